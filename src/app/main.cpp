// Tallowby: arithmetic practice and a small reference library for primary-school pupils.

#include "browser_host.h"
#include "class_membership.h"
#include "command_line.h"
#include "engine_notices.h"
#include "font_configuration.h"
#include "main_window.h"
#include "practice_record.h"
#include "profile_choice.h"
#include "program_folder.h"
#include "qt_translations.h"
#include "timing_report.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <malloc.h>

#include <optional>

namespace {

const char* const usage = R"(用法：tallowby [选项]
快乐学数学：给一至六年级小学生的数学练习。不带选项时打开窗口。

选项：
  -h, --help         显示这段说明
  -v, --version      显示版本号
  --worksheet 类型   不开窗口，把这种题目的口算题卡和答案写成 PDF，例如
                     tallowby --worksheet 20以内加法 --tab 1 --count 30 -o 练习.pdf
                     几种题目混在一张上：--worksheet 20以内加法:80 --worksheet 20以内减法:20
                     （tallowby --worksheet 类型 --help 说明它的选项）
  --report           不开窗口，把一个人一周的练习写成给家长看的一页 PDF，例如
                     tallowby --report --profile 小明 --week 2026-12-07 -o 周报.pdf
                     （--record 文件：另一个练习记录；tallowby --report --help 说明它的选项）
  --school-setup 地址 在学校的服务器上建好练习记录（数据库的所有者运行一次），地址如
                     postgresql://所有者:密码@服务器/数据库
  --class-add 地址   加一个班和它的学生，写出登录卡，例如
                     tallowby --class-add 地址 --class 三年级2班 --pupils 名单.csv -o 登录卡.pdf
  --class-report     不开窗口，把一个班一周的练习写成班级周报，例如
                     tallowby --class-report --record 地址 --class 三年级2班 -o 班级周报.pdf --csv 班级周报.csv
)";

// Options that Qt takes from the command line itself (QGuiApplication,
// QApplication and the X11 platform): they pass on to Qt untouched.
const char* const qtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                          "qwindowgeometry", "qwindowicon", "qwindowtitle", "geometry",
                                          "display", "session", "style", "stylesheet", "qmljsdebugger"};
const char* const qtFlags[] = {"reverse", "widgetcount"};

// The argument in which the parser met an option of this name, as it was typed.
QString typedOption(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments.mid(1)) {
        QString bare = argument.section(u'=', 0, 0);
        while (bare.startsWith(u'-'))
            bare.remove(0, 1);
        if (argument.startsWith(u'-') && bare == name)
            return argument.section(u'=', 0, 0);
    }
    return name;
}

// The command line of the window: --help and --version answer on the terminal
// without a window (and so without a display); anything the program does not
// know is refused with exit status 2. Nothing when the window is to open.
std::optional<int> answerCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions); // -platform, as Qt reads it
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    parser.addOptions({help, version});
    for (const char* name : qtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("value")));
    for (const char* name : qtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    QTextStream errors(stderr);
    const QString seeHelp = QStringLiteral("（tallowby --help 列出所有选项）");
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            errors << "tallowby：没有 " << typedOption(arguments, unknown.front()) << " 这个选项" << seeHelp << Qt::endl;
        else // the last argument, an option of Qt's, lacks its value
            errors << "tallowby：" << arguments.back() << " 后面要写一个值" << seeHelp << Qt::endl;
        return 2;
    }
    if (parser.isSet(help)) {
        QTextStream(stdout) << QString::fromUtf8(usage);
        return 0;
    }
    if (parser.isSet(version)) {
        QTextStream(stdout) << "tallowby " << TALLOWBY_VERSION << Qt::endl;
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        errors << "tallowby：不认识 " << parser.positionalArguments().front() << "，程序不打开文件" << seeHelp << Qt::endl;
        return 2;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    // The commands without a window are written by the plugins of what they write.
    if (commandLineHas(argc, argv, "--worksheet"))
        return runPluginCommand(argc, argv, QStringLiteral(TALLOWBY_PRINT_PLUGIN));
    if (commandLineHas(argc, argv, "--report"))
        return runPluginCommand(argc, argv, QStringLiteral(TALLOWBY_WEEKLY_REPORT_PLUGIN));
    for (const char* schoolCommand : {"--school-setup", "--class-add", "--class-report"})
        if (commandLineHas(argc, argv, schoolCommand))
            return runPluginCommand(argc, argv, QStringLiteral(TALLOWBY_SCHOOL_PLUGIN));
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    // The window's workers (the fonts, the leaf table, the welcome picture,
    // Qt's painting pool) each run briefly; an allocator arena of their own
    // would stay resident all the time the window is open.
    mallopt(M_ARENA_MAX, 1);
    const FontConfigurationReader fonts;
    prepareBrowserEngine();
    QApplication application(argc, argv);
    quietenEngineNoticesOffscreen();
    QApplication::setApplicationName(QStringLiteral("tallowby"));
    QApplication::setApplicationVersion(QStringLiteral(TALLOWBY_VERSION));
    // A machine that joined a class keeps the record on the class's server.
    const QString settings = MainWindow::defaultSettingsPath();
    MainWindow window(programFolder(), recordPlace(settings, PracticeRecord::defaultPath()), settings);
    reportTimingsIfAsked(window);
    // Qt's own words are wanted only in its dialogs, which no first frame shows.
    afterFirstFrame(&window, [&application] { loadQtTranslations(&application); });
    window.show();
    return application.exec();
}
