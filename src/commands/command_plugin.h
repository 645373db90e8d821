#pragma once

#include <QStringList>
#include <QtPlugin>

// A command without a window that lives in a plugin (--worksheet, --report):
// the program reads only its name on the command line and loads the plugin
// to run it, so that a start of the window carries none of its code.
class CommandPlugin {
public:
    virtual ~CommandPlugin() = default;
    // Runs the command on the application's arguments; returns the exit status.
    virtual int run(const QStringList& arguments) = 0;
};

#define CommandPlugin_iid "org.tallowby.CommandPlugin/1"
Q_DECLARE_INTERFACE(CommandPlugin, CommandPlugin_iid)
