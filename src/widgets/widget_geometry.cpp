/*
 * Pushes a control's place and visibility onto a widget.
 */
#include "widget_geometry.h"

#include <QWidget>

void setGeometryOf(QWidget* widget, const Rect& rect, Zoom zoom)
{
    const QRect pixels = zoom.toPixels(rect);
    if (widget->geometry() != pixels)
        widget->setGeometry(pixels);
}

void setShown(QWidget* widget, bool visible)
{
    // isHidden equal to visible means the state differs.
    if (widget->isHidden() == visible)
        widget->setVisible(visible);
}
