// Tallowby: arithmetic practice and a small reference library for primary-school pupils.

#include "browser_host.h"
#include "engine_notices.h"
#include "font_configuration.h"
#include "main_window.h"
#include "practice_record.h"
#include "program_folder.h"
#include "timing_report.h"
#include "worksheet_command.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <cstring>
#include <optional>

namespace {

bool asksForWorksheets(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--worksheet") == 0 || std::strncmp(argv[i], "--worksheet=", 12) == 0)
            return true;
    return false;
}

// The command line: nothing opens the window; --worksheet writes worksheets instead.
int worksheetsFromCommandLine(const QApplication& application)
{
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Tallowby：小学数学练习。--worksheet 不开窗口，把练习纸和答案写成 PDF。"));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption type(QStringLiteral("worksheet"), QStringLiteral("题目类型，如“20以内加法”。"), QStringLiteral("TYPE"));
    const QCommandLineOption tab(QStringLiteral("tab"), QStringLiteral("题目所在的标签（1 到 7）。"), QStringLiteral("N"));
    const QCommandLineOption count(QStringLiteral("count"), QStringLiteral("几张不同的练习纸（默认 1）。"), QStringLiteral("K"),
                                   QStringLiteral("1"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("随机数种子，同一种子出同样的题。"), QStringLiteral("S"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("写到这个 PDF 文件。"),
                                    QStringLiteral("FILE"));
    options.addOptions({type, tab, count, seed, output});
    options.process(application);

    QTextStream errors(stderr);
    WorksheetRequest request;
    request.exerciseType = options.value(type);
    bool ok = true;
    if (options.isSet(tab)) {
        request.tab = options.value(tab).toInt(&ok);
        if (!ok || request.tab < 1 || request.tab > 7) {
            errors << "--tab 要写 1 到 7 的整数。" << Qt::endl;
            return 2;
        }
    }
    request.count = options.value(count).toInt(&ok);
    if (!ok || request.count < 1 || request.count > 500) {
        errors << "--count 要写 1 到 500 的整数。" << Qt::endl;
        return 2;
    }
    if (options.isSet(seed)) {
        request.seed = options.value(seed).toULongLong(&ok);
        if (!ok) {
            errors << "--seed 要写一个不带符号的整数。" << Qt::endl;
            return 2;
        }
    }
    request.output = options.value(output);
    if (request.output.isEmpty()) {
        errors << "请用 -o 说明要写的 PDF 文件。" << Qt::endl;
        return 2;
    }
    return writeWorksheets(request, programFolder(), errors);
}

const char* const usage = R"(用法：tallowby [选项]
快乐学数学：给一至六年级小学生的数学练习。不带选项时打开窗口。

选项：
  -h, --help         显示这段说明
  -v, --version      显示版本号
  --worksheet 类型   不开窗口，把这种题目的练习纸和答案写成 PDF，例如
                     tallowby --worksheet 20以内加法 --tab 1 --count 30 --seed 7 -o 练习.pdf
                     （tallowby --worksheet 类型 --help 说明它的选项）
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
    if (asksForWorksheets(argc, argv)) {
        // Worksheets need fonts, not a screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        QApplication::setApplicationVersion(QStringLiteral(TALLOWBY_VERSION));
        return worksheetsFromCommandLine(application);
    }
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    const FontConfigurationReader fonts;
    prepareBrowserEngine();
    QApplication application(argc, argv);
    quietenEngineNoticesOffscreen();
    QApplication::setApplicationName(QStringLiteral("tallowby"));
    QApplication::setApplicationVersion(QStringLiteral(TALLOWBY_VERSION));
    MainWindow window(programFolder(), PracticeRecord::defaultPath(), MainWindow::defaultSettingsPath());
    reportTimingsIfAsked(window);
    window.show();
    return application.exec();
}
