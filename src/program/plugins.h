#pragma once

#include <QPluginLoader>
#include <QString>

// Where a plugin of the program lies: beside the executable in the build
// folder, in lib/tallowby next to the bin folder of an installed program.
QString pluginPath(const QString& fileName);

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
