// The plugin of a school's commands: --school-setup, --class-add and --class-report.

#include "command_plugin.h"
#include "school_commands.h"

#include <QObject>

class SchoolCommands final : public QObject, public CommandPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CommandPlugin_iid)
    Q_INTERFACES(CommandPlugin)

public:
    int run(const QStringList& arguments) override { return schoolCommandFromArguments(arguments); }
};

#include "school_plugin.moc"
