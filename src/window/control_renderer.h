#pragma once

#include "form.h"
#include "twips.h"
#include "widget_geometry.h"

class QWidget;

// Brings a control's widget in line with the control in the form model, drawn at this zoom.
void renderControl(Form::ControlPointer control, QWidget* widget, Zoom zoom);

