#pragma once

#include <QScreen>
#include <QSize>
#include <QWidget>

// Gives a window the size it asks for, or less where its screen has less
// room, so that it opens whole on a netbook's 1024×600 with its panel: the
// room left by the screen's panels, less the frame and title bar a window
// manager draws round it, which are not known before the window is shown.
inline void resizeWithinScreen(QWidget* window, QSize wanted)
{
    constexpr int frameWidths = 16;
    constexpr int titleBarAndFrame = 48;
    const QSize room = window->screen()->availableGeometry().size() - QSize(frameWidths, titleBarAndFrame);
    window->resize(wanted.boundedTo(room));
}
