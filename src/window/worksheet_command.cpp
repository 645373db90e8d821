#include "worksheet_command.h"

#include "catalogue.h"
#include "content_store.h"
#include "drawings.h"
#include "output_file.h"
#include "program_folder.h"
#include "qt_translations.h"
#include "random_source.h"
#include "type_table.h"
#include "worksheet.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextStream>

#include <cstring>
#include <map>
#include <numeric>

namespace {

// A sheet holds at most this many questions; no sheet of ours comes near it.
constexpr int mostQuestions = 400;
constexpr int mostSheets = 500;
// The pages drawn of each type before the sheets, to measure its questions.
constexpr int samplePages = 3;

std::vector<int> tabsWith(const QString& exerciseType)
{
    std::vector<int> tabs;
    for (int tab = 1; tab <= practiceTabCount; ++tab)
        if (ExerciseTypes::find(tab, exerciseType))
            tabs.push_back(tab);
    return tabs;
}

QString tabList(const std::vector<int>& tabs)
{
    QStringList names;
    for (const int tab : tabs)
        names.append(QStringLiteral("%1（%2）").arg(tab).arg(ExerciseCatalogue::tab(tab).caption));
    return names.join(QStringLiteral("、"));
}

// A name as a teacher may type it, compared as the tree writes it: the ASCII
// brackets for the full-width ones, and no blanks ("看表读时间(上午)", "20以内 加法").
QString comparable(const QString& name)
{
    QString text;
    for (const QChar c : name)
        if (!c.isSpace())
            text += c == u'(' ? QChar(u'（') : c == u')' ? QChar(u'）') : c;
    return text;
}

// The name of today of the type a typed name means, or the typed name when no type has it.
QString typeNamed(const QString& typed, int tab)
{
    // A type renamed since is printed under its name of today.
    const QString name = ExerciseCatalogue::currentName(typed, tab);
    if (!tabsWith(name).empty())
        return name;
    for (const ExerciseType& type : ExerciseTypes::all())
        for (const QString& known : QStringList{type.name} + type.formerNames)
            if (comparable(known) == comparable(typed))
                return type.name;
    return name;
}

// The edits (a character put in, left out or changed) that make one text the other.
int editDistance(const QString& from, const QString& to)
{
    std::vector<int> previous(to.size() + 1);
    std::iota(previous.begin(), previous.end(), 0);
    for (qsizetype i = 0; i < from.size(); ++i) {
        std::vector<int> current{int(i) + 1};
        for (qsizetype j = 0; j < to.size(); ++j)
            current.push_back(std::min({previous[j + 1] + 1, current[j] + 1, previous[j] + (from[i] == to[j] ? 0 : 1)}));
        previous = std::move(current);
    }
    return previous.back();
}

// The tab of each type: the one tab that has it, or, for a type on several
// tabs, the one --tab names. Says why when a type is on no tab (with the names
// nearest to it), or on several and --tab names none of them, or when --tab
// names a tab that has none of the types.
std::optional<std::vector<WorksheetPart>> choosingTabs(const WorksheetRequest& request, QTextStream& errors)
{
    std::vector<WorksheetPart> parts = request.parts;
    bool tabUsed = false;
    for (WorksheetPart& part : parts) {
        part.exerciseType = typeNamed(part.exerciseType, request.tab);
        const std::vector<int> tabs = tabsWith(part.exerciseType);
        const bool onChosenTab = std::find(tabs.begin(), tabs.end(), request.tab) != tabs.end();
        if (tabs.empty()) {
            errors << "没有这个题型：" << part.exerciseType << " 你是不是要找：" << nearestTypeNames(part.exerciseType, 3).join(u'、')
                   << Qt::endl;
            return std::nullopt;
        }
        if (tabs.size() > 1 && request.tab == 0) {
            errors << part.exerciseType << " 在几个标签里都有：" << tabList(tabs) << "。请用 --tab 说明是哪一个。" << Qt::endl;
            return std::nullopt;
        }
        if (tabs.size() > 1 && !onChosenTab) {
            errors << "标签 " << request.tab << " 里没有 " << part.exerciseType << "，它在：" << tabList(tabs) << Qt::endl;
            return std::nullopt;
        }
        part.tab = onChosenTab ? request.tab : tabs.front();
        tabUsed = tabUsed || onChosenTab;
    }
    if (request.tab != 0 && !tabUsed) {
        const WorksheetPart& first = parts.front();
        errors << "标签 " << request.tab << " 里没有 " << first.exerciseType << "，它在：" << tabList(tabsWith(first.exerciseType))
               << Qt::endl;
        return std::nullopt;
    }
    return parts;
}

// n questions split in the parts' shares, the remainders to the largest
// fractions, so that 80 and 20 of 50 give 40 and 10. Every part keeps at least
// one question while there are as many questions as parts.
std::vector<int> splitInShares(int n, const std::vector<WorksheetPart>& parts)
{
    long long whole = 0;
    for (const WorksheetPart& part : parts)
        whole += part.share;
    std::vector<int> counts;
    std::vector<std::pair<long long, std::size_t>> remainders;
    int given = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const long long exact = 1LL * n * parts[k].share;
        counts.push_back(int(exact / whole));
        remainders.push_back({exact % whole, k});
        given += counts.back();
    }
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; given < n; ++k, ++given)
        ++counts[remainders[k % remainders.size()].second];
    for (std::size_t k = 0; k < counts.size() && n >= int(parts.size()); ++k) {
        if (counts[k] > 0)
            continue;
        const auto largest = std::max_element(counts.begin(), counts.end());
        --*largest;
        ++counts[k];
    }
    return counts;
}

std::map<int, int> questionsOfPages(const std::vector<int>& counts, const std::vector<int>& pages)
{
    std::map<int, int> ofPage;
    for (std::size_t k = 0; k < counts.size(); ++k)
        ofPage[pages[k]] += counts[k];
    return ofPage;
}

// The questions of each part on one sheet, `wanted` in all (0: as many as fill
// it): in the parts' shares as far as they fit, then one at a time to the part
// furthest below its share that still has room. So the last row of a block and
// the room under the blocks are filled, as a sheet of one type is: eight clock
// faces leave the room of a third row of them to the conversions.
std::vector<int> questionsOfParts(const SheetLayout& layout, const std::vector<WorksheetPart>& parts,
                                  const std::vector<int>& pages, int wanted)
{
    const int total = wanted > 0 ? wanted : mostQuestions;
    auto fits = [&](const std::vector<int>& counts) { return layout.holds(questionsOfPages(counts, pages)); };
    int n = total;
    while (n > 0 && !fits(splitInShares(n, parts)))
        --n;
    std::vector<int> counts = splitInShares(n, parts);
    // Part k is further below its share than part j when counts[k] / share[k] < counts[j] / share[j].
    auto furtherBelow = [&](std::size_t k, std::size_t j) {
        return 1LL * counts[k] * parts[j].share < 1LL * counts[j] * parts[k].share;
    };
    for (; n < total; ++n) {
        std::optional<std::size_t> next;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            std::vector<int> more = counts;
            ++more[k];
            if (fits(more) && (!next || furtherBelow(k, *next)))
                next = k;
        }
        if (!next)
            break;
        ++counts[*next];
    }
    return counts;
}

// --worksheet 20以内加法:80: the type and its share.
std::optional<WorksheetPart> partOf(const QString& value)
{
    static const QRegularExpression withShare(QStringLiteral("^(.+)[:：](\\d{1,4})$"));
    const QRegularExpressionMatch match = withShare.match(value.trimmed());
    if (!match.hasMatch())
        return WorksheetPart{value.trimmed()};
    const int share = match.captured(2).toInt();
    if (share < 1)
        return std::nullopt;
    return WorksheetPart{match.captured(1).trimmed(), share};
}

} // namespace

QStringList nearestTypeNames(const QString& typed, int count)
{
    QStringList names;
    for (const ExerciseType& type : ExerciseTypes::all())
        if (!names.contains(type.name))
            names << type.name;
    const QString wanted = comparable(typed);
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return editDistance(wanted, comparable(a)) < editDistance(wanted, comparable(b));
    });
    return names.mid(0, count);
}

void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << message << Qt::endl;
}

bool commandLineHas(int argc, char* argv[], const char* option)
{
    const std::size_t length = std::strlen(option);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], option, length) == 0 && (argv[i][length] == '\0' || argv[i][length] == '='))
            return true;
    return false;
}

void prepareForNoWindow()
{
    qInstallMessageHandler(quietQtMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
        errors << "不认识 " << options.positionalArguments().front() << "（" << seeHelp << "）" << Qt::endl;
        return false;
    }
    return true;
}

bool asksForWorksheets(int argc, char* argv[])
{
    return commandLineHas(argc, argv, "--worksheet");
}

int worksheetsFromCommandLine(int argc, char* argv[])
{
    prepareForNoWindow();
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(TALLOWBY_VERSION));
    loadQtTranslations(&application);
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
    if (!options.parse(application.arguments())) {
        errors << options.errorText() << Qt::endl;
        return 2;
    }
    if (options.isSet(help))
        options.showHelp(0);
    if (options.isSet(version))
        options.showVersion();
    WorksheetRequest request;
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
    if (!number(tab, 1, practiceTabCount, request.tab) || !number(count, 1, mostSheets, request.count)
        || !number(questions, 1, mostQuestions, request.questions))
        return 2;
    if (options.isSet(seed)) {
        bool ok = false;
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
    return writeWorksheets(request, out, errors);
}

DrawnWorksheets drawWorksheets(const std::vector<WorksheetPart>& parts, int count, int questions,
                               std::optional<unsigned long long> seed)
{
    DrawnWorksheets drawn;
    SeededRandom random = seed ? SeededRandom(*seed) : SeededRandom::fromClock();
    std::vector<QuestionSource> sources;
    std::vector<SheetQuestion> sample;
    std::vector<int> pages;
    QStringList titles;
    QStringList instructions;
    for (const WorksheetPart& part : parts) {
        const ExerciseType* type = ExerciseTypes::find(part.tab, part.exerciseType);
        if (!type) {
            drawn.refusal = part.exerciseType + QStringLiteral(" 还不能出题。");
            return drawn;
        }
        QuestionSource& source = sources.emplace_back(*type, random);
        for (int k = 0; k < samplePages; ++k) {
            const PageQuestions page = source.page();
            if (k == 0) {
                titles << page.title;
                instructions << page.instruction;
                pages.push_back(type->page);
            }
            sample.insert(sample.end(), page.questions.begin(), page.questions.end());
        }
    }
    drawn.layout = std::make_unique<SheetLayout>(joinedOnce(titles, QStringLiteral("、")),
                                                 joinedOnce(instructions, QStringLiteral("；")), sample);

    const std::vector<int> counts = questionsOfParts(*drawn.layout, parts, pages, questions);
    if (std::reduce(counts.begin(), counts.end()) < questions) {
        const std::vector<int> full = questionsOfParts(*drawn.layout, parts, pages, 0);
        drawn.refusal = QStringLiteral("一张纸放不下 %1 道题，最多放 %2 道：--questions 请写 1 到 %2。")
                            .arg(questions)
                            .arg(std::reduce(full.begin(), full.end()));
        drawn.layout.reset();
        return drawn;
    }
    for (int sheet = 0; sheet < count; ++sheet) {
        std::vector<std::vector<SheetQuestion>> ofParts;
        for (std::size_t k = 0; k < parts.size(); ++k)
            ofParts.push_back(sources[k].draw(counts[k]));
        drawn.sheets.push_back(mixEvenly(std::move(ofParts)));
    }
    return drawn;
}

int writeWorksheets(const WorksheetRequest& request, QTextStream& out, QTextStream& errors)
{
    const ReadFile content{QDir(programFolder()).filePath(ContentStore::databaseFileName()), QStringLiteral("题目数据库")};
    const QString refused = outputRefusal(request.output, {content}, QStringLiteral("口算.pdf"));
    if (!refused.isEmpty()) {
        errors << "写不出 " << request.output << "：" << refused << "。" << Qt::endl;
        return 2;
    }
    const std::optional<std::vector<WorksheetPart>> parts = choosingTabs(request, errors);
    if (!parts)
        return 2;
    const DrawnWorksheets drawn = drawWorksheets(*parts, request.count, request.questions, request.seed);
    if (!drawn.layout) {
        errors << drawn.refusal << Qt::endl;
        return 2;
    }

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(drawn.layout->title());
        writer.setCreator(QStringLiteral("Tallowby"));
        useSheetPaper(writer);
        const Drawings drawings(2); // the sharper drawings, for paper
        pages = printWorksheets(writer, *drawn.layout, drawn.sheets, drawings);
    }
    const QString why = pages > 0 ? savedPdf(request.output, pdf.data(), QStringLiteral("口算.pdf")) : QStringLiteral("PDF 没有做成");
    if (!why.isEmpty()) {
        errors << "写不出 " << request.output << "：" << why << "。" << Qt::endl;
        return 1;
    }
    out << "写好了 " << request.count << " 张练习纸和答案：" << request.output << "，共 " << pages << " 页" << Qt::endl;
    return 0;
}
