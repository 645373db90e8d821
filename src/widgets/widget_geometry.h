#pragma once

#include "twips.h"

class QWidget;

// A widget placed and shown as its control says. Each call changes the widget
// only when the value differs: the window renders after every event.
void setGeometryOf(QWidget* widget, const Rect& rect, Zoom zoom);
void setShown(QWidget* widget, bool visible);
