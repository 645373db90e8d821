/*
 * Makes a PDF of worksheets from the command line without opening a window.
 * worksheetsFromArguments parses and range-checks the options into a WorksheetRequest, and any bad
 * option ends it with status 2. writeWorksheets then refuses an unusable output path, settles each
 * type's tab with choosingTabs, and draws the sheets. It renders them into memory and only at the
 * end saves the PDF to the file. Each failure leaves exactly one line on the error stream.
 */
#include "worksheet_command.h"

#include "catalogue.h"
#include "command_line.h"
#include "content_store.h"
#include "drawings.h"
#include "output_file.h"
#include "program_folder.h"
#include "sheet_drawing.h"
#include "type_names.h"
#include "worksheet.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Upper bound for --count, the same 500 that the window's sheet spin box allows.
constexpr int mostSheets = 500;

// --worksheet 20以内加法:80: the type and its share.
std::optional<WorksheetPart> partOf(const QString& value)
{
    // The name part is greedy, so the share is taken after the last ASCII or full-width colon:
    // "a:b:80" gives name "a:b" and share 80. At most four digits keeps the share within int.
    static const QRegularExpression withShare(QStringLiteral("^(.+)[:：](\\d{1,4})$"));
    const QRegularExpressionMatch match = withShare.match(value.trimmed());
    // With no trailing share, the whole trimmed value is the type name and the share keeps its
    // default of 1.
    if (!match.hasMatch())
        return WorksheetPart{value.trimmed()};
    const int share = match.captured(2).toInt();
    // A share such as "0" or "0000" matches the pattern but is refused, so the caller can report
    // it.
    if (share < 1)
        return std::nullopt;
    return WorksheetPart{match.captured(1).trimmed(), share};
}

} // namespace

int worksheetsFromArguments(const QStringList& arguments)
{
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Tallowby：小学数学练习。--worksheet 不开窗口，把口算题卡和答案写成 PDF。"));
    const QCommandLineOption help = options.addHelpOption();
    const QCommandLineOption version = options.addVersionOption();
    const QCommandLineOption type(QStringLiteral("worksheet"),
                                  QStringLiteral("题目类型，如“20以内加法”；可以写几次，每种后面可加“:份数”，如 20以内加法:80。"),
                                  QStringLiteral("TYPE"));
    const QCommandLineOption tab(QStringLiteral("tab"), QStringLiteral("题目所在的标签（1 到 7）。"), QStringLiteral("N"));
    const QCommandLineOption count(QStringLiteral("count"), QStringLiteral("几张不同的练习纸（默认 1）。"), QStringLiteral("K"),
                                   QStringLiteral("1"));
    const QCommandLineOption questions(QStringLiteral("questions"), QStringLiteral("每张几道题（默认放满一张）。"),
                                       QStringLiteral("N"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("随机数种子，同一种子出同样的题。"), QStringLiteral("S"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("写到这个 PDF 文件。"),
                                    QStringLiteral("FILE"));
    options.addOptions({type, tab, count, questions, seed, output});

    QTextStream out(stdout);
    QTextStream errors(stderr);
    // A false result ends the run with status 2 before any option value is looked at.
    if (!readCommandOptions(options, arguments, help, errors, QStringLiteral("tallowby --worksheet 类型 --help 列出选项")))
        return 2;
    // QCommandLineParser::showVersion prints the version and exits the process, so nothing below
    // runs.
    if (options.isSet(version))
        options.showVersion();
    WorksheetRequest request;
    // Each repeated --worksheet becomes one part, in the order typed.
    for (const QString& value : options.values(type)) {
        const std::optional<WorksheetPart> part = partOf(value);
        if (!part) {
            errors << "--worksheet " << value << "：份数要写 1 以上的整数，如 20以内加法:80。" << Qt::endl;
            return 2;
        }
        request.parts.push_back(*part);
    }
    // A whole number in a range, or a line that says what is wanted.
    auto number = [&](const QCommandLineOption& option, int least, int most, int& into) {
        if (!options.isSet(option))
            return true;
        bool ok = false;
        into = options.value(option).toInt(&ok);
        if (ok && into >= least && into <= most)
            return true;
        errors << "--" << option.names().constFirst() << " 要写 " << least << " 到 " << most << " 的整数。" << Qt::endl;
        return false;
    };
    // The checks run in order with short-circuiting, so only the first bad option is reported. For
    // example, "--count 0" is caught here and --questions is never checked.
    if (!number(tab, 1, practiceTabCount, request.tab) || !number(count, 1, mostSheets, request.count)
        || !number(questions, 1, mostQuestionsOnSheet, request.questions))
        return 2;
    if (options.isSet(seed)) {
        bool ok = false;
        // A negative or non-numeric seed fails toULongLong and is refused, not wrapped.
        request.seed = options.value(seed).toULongLong(&ok);
        if (!ok) {
            errors << "--seed 要写一个不带符号的整数。" << Qt::endl;
            return 2;
        }
    }
    request.output = options.value(output);
    // -o is required; an unset option reads as empty.
    if (request.output.isEmpty()) {
        errors << "请用 -o 说明要写的 PDF 文件。" << Qt::endl;
        return 2;
    }
    return writeWorksheets(request, out, errors);
}

int writeWorksheets(const WorksheetRequest& request, QTextStream& out, QTextStream& errors)
{
    // The question database is named as a file the program reads, so outputRefusal can refuse to
    // write over it.
    const ReadFile content{QDir(programFolder()).filePath(ContentStore::databaseFileName()), QStringLiteral("题目数据库")};
    const QString refused = outputRefusal(request.output, {content}, QStringLiteral("口算.pdf"));
    if (!refused.isEmpty()) {
        errors << "写不出 " << request.output << "：" << refused << "。" << Qt::endl;
        return 2;
    }
    const std::optional<std::vector<WorksheetPart>> parts = choosingTabs(request.parts, request.tab, errors);
    // choosingTabs has already written its reason, so no second line is added here.
    if (!parts)
        return 2;
    const DrawnWorksheets drawn = drawWorksheets(*parts, request.count, request.questions, request.seed);
    // A null layout is how drawWorksheets refuses; its refusal text is the only message.
    if (!drawn.layout) {
        errors << drawn.refusal << Qt::endl;
        return 2;
    }

    // Rendering goes into memory first, so a failed render never creates or overwrites the output
    // file.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(drawn.layout->title());
        writer.setCreator(QStringLiteral("Tallowby"));
        useSheetPaper(writer);
        const Drawings drawings(programFolder(), 2); // the sharper drawings, for paper
        pages = printWorksheets(writer, *drawn.layout, drawn.sheets, drawings);
    }
    // Zero pages counts as failure even if saving would succeed. Status 1 here, unlike 2 above,
    // means a valid request whose file could not be made.
    const QString why = pages > 0 ? savedPdf(request.output, pdf.data(), QStringLiteral("口算.pdf")) : QStringLiteral("PDF 没有做成");
    if (!why.isEmpty()) {
        errors << "写不出 " << request.output << "：" << why << "。" << Qt::endl;
        return 1;
    }
    // The page count includes the answer sheets that printWorksheets adds.
    out << "写好了 " << request.count << " 张练习纸和答案：" << request.output << "，共 " << pages << " 页" << Qt::endl;
    return 0;
}
