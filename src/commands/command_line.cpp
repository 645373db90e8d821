/*
 * Lets the program run a command without opening its window. commandLineHas looks at the raw argv
 * before any QApplication exists, so the program can choose the command path. runWithoutWindow
 * then builds a quiet application that needs no screen and hands it to a command; runPluginCommand
 * does the same for a command loaded from a plugin. readCommandOptions is for such a command to
 * check its own options.
 */
#include "command_line.h"

#include "command_plugin.h"
#include "plugins.h"
#include "qt_translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <cstring>

namespace {

void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug, info and warning messages are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << message << Qt::endl;
}

} // namespace

bool commandLineHas(int argc, char* argv[], const char* option)
{
    const std::size_t length = std::strlen(option);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], option, length) == 0 && (argv[i][length] == '\0' || argv[i][length] == '='))
            return true;
    return false;
}

int runWithoutWindow(int argc, char* argv[], const std::function<int(const QStringList& arguments)>& command)
{
    // Installed before QApplication is built, so messages from its construction are already
    // filtered.
    qInstallMessageHandler(quietQtMessages);
    // A platform the user set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallowby"));
    QApplication::setApplicationVersion(QStringLiteral(TALLOWBY_VERSION));
    loadQtTranslations(&application);
    return command(QApplication::arguments());
}

int runPluginCommand(int argc, char* argv[], const QString& pluginFile)
{
    return runWithoutWindow(argc, argv, [&](const QStringList& arguments) {
        QString why;
        CommandPlugin* command = loadPlugin<CommandPlugin>(pluginFile, &why);
        if (!command) {
            QTextStream(stderr) << "tallowby：这个命令没有装好：" << why << Qt::endl;
            return 1;
        }
        return command->run(arguments);
    });
}

bool readCommandOptions(QCommandLineParser& options, const QStringList& arguments, const QCommandLineOption& help,
                        QTextStream& errors, const QString& seeHelp)
{
    if (!options.parse(arguments)) {
        errors << options.errorText() << Qt::endl;
        return false;
    }
    if (options.isSet(help))
        options.showHelp(0);
    if (!options.positionalArguments().isEmpty()) {
        // Only the first stray word is named.
        errors << "不认识 " << options.positionalArguments().front() << "（" << seeHelp << "）" << Qt::endl;
        return false;
    }
    return true;
}
