#pragma once

#include "plugins.h"

#include <QMessageBox>

// The plugin of something the window opens on demand; nullptr, after telling
// the pupil over `over` that `what` is not installed, when it cannot be loaded.
template <typename Interface>
Interface* pluginOrWarning(QWidget* over, const QString& fileName, const QString& title, const QString& what)
{
    QString why;
    Interface* plugin = loadPlugin<Interface>(fileName, &why);
    if (!plugin)
        QMessageBox::warning(over, title, what + QStringLiteral("没有装好：") + why);
    return plugin;
}
