#pragma once

#include "plugin_path.h"

#include <QPluginLoader>
#include <QString>

// A plugin's interface, its library loaded the first time and kept; nullptr
// when it cannot be loaded, with why in `why`.
template <typename Interface>
Interface* loadPlugin(const QString& fileName, QString* why = nullptr)
{
    QPluginLoader loader(pluginPath(fileName));
    auto* plugin = qobject_cast<Interface*>(loader.instance());
    if (!plugin && why)
        *why = loader.errorString();
    return plugin;
}
