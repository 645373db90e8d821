// Worksheets: the questions read from generated pages, the sheets drawn from
// them, the PDF that --worksheet writes (read back with poppler's tools), the
// files it cannot write, and the print dialog that Ctrl+P opens.

#include "qt_translations.h"
#include "test_support.h"
#include "type_table.h"
#include "window_test_support.h"
#include "worksheet_layout.h"
#include "worksheet_questions.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <numeric>
#include <unistd.h>

namespace {

// --worksheet with these arguments, written into pdf.
ProgramRun writeSheets(const QString& pdf, const QStringList& arguments)
{
    return runProgram(QStringList{QStringLiteral("--worksheet")} + arguments + QStringList{QStringLiteral("-o"), pdf});
}

QString output(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of one page, with or without the page's own line breaks and spacing.
QString pageText(const QString& pdf, int page, bool asLaidOut = false)
{
    QStringList arguments{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
    if (asLaidOut)
        arguments << QStringLiteral("-layout");
    const QString text = output(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    return asLaidOut ? text : QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
}

QString pdfInfo(const QString& pdf, const QString& field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(output(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

// The lines and curves a page strokes (its text is filled, not stroked).
int strokesOn(const QString& pdf, int page)
{
    const QString svg = QFileInfo(pdf).absolutePath() + QStringLiteral("/page.svg");
    output(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), pdf, svg});
    QFile file(svg);
    return file.open(QIODevice::ReadOnly) ? int(QString::fromUtf8(file.readAll()).count(QStringLiteral("stroke-width"))) : -1;
}

// Every match of a pattern in a page's text, in reading order (row by row
// where the text is as laid out).
QStringList matches(const QString& text, const QRegularExpression& pattern)
{
    QStringList found;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

int count(const QString& text, const QRegularExpression& pattern)
{
    return int(matches(text, pattern).size());
}

// A word of a page where poppler finds it, in points from the paper's top left.
struct Word {
    QString text;
    double left;
    double top;
    double bottom;
};

double points(double sheetUnits)
{
    return sheetUnits / mm * 72 / 25.4;
}

// The words of a page above its foot, in the order poppler reads them.
QList<Word> wordsOn(const QString& pdf, int page)
{
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const double foot = points(topMargin + sheetHeight - footerHeight);
    QList<Word> words;
    const QString html = output(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                              QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    for (QRegularExpressionMatchIterator it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const Word found{match.captured(4), match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble()};
        if (found.top < foot)
            words << found;
    }
    return words;
}

// The answers on an answer page by the number of their sheet, each sheet's row
// by row: the words under a box's heading "第 3 张 答案" and right of its left edge.
QMap<int, QStringList> answersBySheet(const QString& pdf, int page)
{
    const QList<Word> words = wordsOn(pdf, page);
    struct Heading {
        int sheet;
        Word at;
    };
    QList<Heading> headings;
    for (qsizetype k = 0; k + 3 < words.size(); ++k)
        if (words[k].text == u"第" && words[k + 2].text == u"张" && words[k + 3].text == u"答案")
            headings.append({words[k + 1].text.toInt(), words[k]});
    QMap<int, QList<Word>> inBox;
    for (const Word& word : words) {
        const Heading* box = nullptr;
        for (const Heading& heading : headings)
            if (heading.at.left <= word.left + 0.5 && heading.at.bottom < word.top
                && (!box || heading.at.top > box->at.top || (heading.at.top == box->at.top && heading.at.left > box->at.left)))
                box = &heading;
        if (box)
            inBox[box->sheet] << word;
    }
    QMap<int, QStringList> answers;
    for (const Heading& heading : headings) {
        QList<Word>& ofBox = inBox[heading.sheet];
        std::stable_sort(ofBox.begin(), ofBox.end(), [](const Word& a, const Word& b) {
            return qRound(a.top) != qRound(b.top) ? a.top < b.top : a.left < b.left;
        });
        answers[heading.sheet]; // a box without answers is still a box
        for (const Word& word : ofBox)
            answers[heading.sheet] << word.text;
    }
    return answers;
}

// How far down the room between a sheet's heading and its foot its questions reach, from 0 to 1.
double filled(const QString& pdf)
{
    const double top = points(topMargin + headingHeight);
    const double foot = points(topMargin + sheetHeight - footerHeight);
    double lowest = top;
    for (const Word& word : wordsOn(pdf, 1))
        lowest = std::max(lowest, word.bottom);
    return (lowest - top) / (foot - top);
}

// The columns a block's questions stand in: the places across of the words
// that hold this text, those closer than a column's width counted as one.
int columnsOf(const QString& pdf, const QString& text)
{
    QList<double> lefts;
    for (const Word& word : wordsOn(pdf, 1))
        if (word.text.contains(text))
            lefts << word.left;
    std::sort(lefts.begin(), lefts.end());
    int columns = lefts.isEmpty() ? 0 : 1;
    for (qsizetype k = 1; k < lefts.size(); ++k)
        columns += lefts[k] - lefts[k - 1] > points(30 * mm) ? 1 : 0;
    return columns;
}

// The sums of a question sheet, in reading order, as the answers they have.
QStringList sumsOf(const QString& laidOut)
{
    static const QRegularExpression sum(QStringLiteral("(\\d+) ?\\+ ?(\\d+) ?="));
    QStringList sums;
    for (QRegularExpressionMatchIterator it = sum.globalMatch(laidOut); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        sums << QString::number(match.captured(1).toInt() + match.captured(2).toInt());
    }
    return sums;
}

// A tmpfs of its own; mounting needs root and a system that lets it.
class SmallDisk {
public:
    SmallDisk(const QString& folder, const QString& options) : folder(folder)
    {
        mounted = geteuid() == 0
            && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                            options, QStringLiteral("tmpfs"), folder})
                == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {folder});
    }
    bool remountReadOnly()
    {
        return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}) == 0;
    }
    bool mounted = false;

private:
    QString folder;
};

// A page of the type drawn from this seed, as a worksheet reads it.
PageQuestions firstPageOf(int tab, const QString& exerciseType, unsigned long long seed = 1)
{
    SeededRandom random(seed);
    return QuestionSource(*ExerciseTypes::find(tab, exerciseType), random).page();
}

struct Fraction {
    long long numerator;
    long long denominator;
};

Fraction reduced(Fraction f)
{
    const long long divisor = std::gcd(f.numerator, f.denominator);
    return divisor == 0 ? f : Fraction{f.numerator / divisor, f.denominator / divisor};
}

} // namespace

class WorksheetsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        loadQtTranslations(QCoreApplication::instance());
    }

    // Every practice type's page reads as questions whose answers are the keys
    // of the page drawn from the same seed, whose blanks took their brackets
    // with them, in the shape of its page.
    void everyPageReadsAsQuestions()
    {
        for (const ExerciseType& type : ExerciseTypes::all()) {
            const PageQuestions read = firstPageOf(type.tab, type.name, 5);
            SeededRandom sameSeed(5);
            const std::vector<Question> asked = generate(type, sameSeed);
            QVERIFY2(!read.title.isEmpty(), qPrintable(type.name));
            QCOMPARE(read.questions.size(), asked.size());
            for (std::size_t i = 0; i < read.questions.size(); ++i) {
                const SheetQuestion& question = read.questions[i];
                const QString where = type.name + QStringLiteral(" question %1").arg(i);
                QCOMPARE(question.page, type.page);
                QCOMPARE(question.title, read.title);
                QVERIFY2(!question.answerForm.isEmpty(), qPrintable(where)); // every block says how to answer
                QVERIFY2(question.answers == asked[i].keys, qPrintable(where));
                const bool twoBlanks = question.page == 3 || question.page == 7;
                QVERIFY2(question.answers.size() == (twoBlanks ? 2 : 1), qPrintable(where));
                if (question.shape == QuestionShape::ClockFace) {
                    QCOMPARE(QStringLiteral("%1:%2").arg(question.hour).arg(question.minute, 2, 10, QLatin1Char('0')),
                             asked[i].keys.value(0));
                    continue;
                }
                if (question.shape == QuestionShape::Fractions) {
                    QVERIFY2(!question.left.denominator.isEmpty() && !question.right.denominator.isEmpty(), qPrintable(where));
                    continue;
                }
                QVERIFY2(question.texts.size() == question.answers.size() + 1, qPrintable(where));
                QVERIFY2(!question.texts.join(QString()).isEmpty(), qPrintable(where));
                for (const QString& text : question.texts) {
                    QVERIFY2(!text.endsWith(u'(') && !text.endsWith(u'（'), qPrintable(where + u' ' + text));
                    QVERIFY2(!text.startsWith(u')') && !text.startsWith(u'）'), qPrintable(where + u' ' + text));
                }
            }
        }
    }

    // A sum reads as its two numbers and its sign, and its answer is what they make.
    void questionsReadAsTheyAsk_data()
    {
        QTest::addColumn<QString>("exerciseType");
        QTest::addColumn<QString>("sign");
        QTest::newRow("sums") << "20以内加法" << "+";
        QTest::newRow("differences") << "20以内减法" << "-";
    }
    void questionsReadAsTheyAsk()
    {
        QFETCH(QString, exerciseType);
        QFETCH(QString, sign);
        const QRegularExpression asked(QStringLiteral("^(\\d+) \\%1 (\\d+) =$").arg(sign));
        for (const SheetQuestion& question : firstPageOf(1, exerciseType).questions) {
            const QRegularExpressionMatch match = asked.match(question.texts.value(0));
            QVERIFY2(match.hasMatch(), qPrintable(question.texts.value(0)));
            const int a = match.captured(1).toInt();
            const int b = match.captured(2).toInt();
            QCOMPARE(question.answers.value(0).toInt(), sign == u"+" ? a + b : a - b);
            QCOMPARE(question.texts.value(1), QString());
        }
    }

    // The two fractions are read in their places: their sum is the answer.
    void fractionsReadInTheirPlaces()
    {
        for (const SheetQuestion& question : firstPageOf(5, QStringLiteral("分子为任意加法（简单）")).questions) {
            QCOMPARE(question.sign, QStringLiteral("+"));
            const long long a = question.left.numerator.toLongLong(), b = question.left.denominator.toLongLong();
            const long long c = question.right.numerator.toLongLong(), d = question.right.denominator.toLongLong();
            const Fraction sum = reduced({a * d + c * b, b * d});
            QCOMPARE(question.answers.value(0).toLongLong(), sum.numerator);
            QCOMPARE(question.answers.value(1).toLongLong(), sum.denominator);
        }
    }

    // A sheet's questions differ as far as the type has different ones; those
    // that must come twice come after every one came once, never side by side.
    void sheetQuestionsDiffer_data()
    {
        QTest::addColumn<QString>("exerciseType");
        QTest::addColumn<bool>("typeHasEnough");
        QTest::newRow("a type with more questions than a sheet holds") << "20以内减法" << true;
        QTest::newRow("a type with fewer questions than a sheet holds") << "10以内加法" << false;
    }
    void sheetQuestionsDiffer()
    {
        QFETCH(QString, exerciseType);
        QFETCH(bool, typeHasEnough);
        SeededRandom random(3);
        const int wanted = 88;
        const std::vector<SheetQuestion> sheet = QuestionSource(*ExerciseTypes::find(1, exerciseType), random).draw(wanted);
        QCOMPARE(int(sheet.size()), wanted);
        QSet<QString> different;
        for (const SheetQuestion& question : sheet)
            different.insert(question.identity());
        QCOMPARE(different.size() == wanted, typeHasEnough);
        QSet<QString> firstOnes;
        for (qsizetype k = 0; k < different.size(); ++k)
            firstOnes.insert(sheet[k].identity());
        QCOMPARE(firstOnes.size(), different.size());
        for (std::size_t k = 1; k < sheet.size(); ++k)
            QVERIFY2(sheet[k].identity() != sheet[k - 1].identity(), qPrintable(sheet[k].texts.join(u' ')));
    }

    // Four of one type to one of another: the second type at every fifth place.
    void sharesAreSpreadEvenly()
    {
        auto questions = [](const QString& text, int n) {
            std::vector<SheetQuestion> list(n);
            for (SheetQuestion& question : list)
                question.texts = QStringList{text};
            return list;
        };
        const std::vector<SheetQuestion> mixed = mixEvenly({questions(QStringLiteral("a"), 8), questions(QStringLiteral("b"), 2)});
        QStringList order;
        for (const SheetQuestion& question : mixed)
            order << question.texts.front();
        QCOMPARE(order.join(QString()), QStringLiteral("aabaaaabaa"));
    }

    // However long a type's questions, a full sheet of them stays inside the
    // paper: rows above the foot, and no question wider than the sheet; and
    // its answers' box stays inside an answer page.
    void fullSheetsStayOnThePaper()
    {
        for (const ExerciseType& type : ExerciseTypes::all()) {
            const PageQuestions read = firstPageOf(type.tab, type.name, 9);
            const SheetLayout layout(read.title, read.instruction, read.questions);
            const Block& block = layout.blocks().front();
            QVERIFY2(block.questionWidth <= sheetWidth, qPrintable(type.name));
            int most = 0;
            while (layout.holds({{block.page, most + 1}}))
                ++most;
            QVERIFY2(most >= 8, qPrintable(type.name));
            std::vector<SheetQuestion> full;
            for (int k = 0; k < most; ++k)
                full.push_back(read.questions[k % read.questions.size()]);
            const std::vector<PlacedBlock> placed = layout.arrange(full);
            QCOMPARE(int(placed.size()), 1);
            const PlacedBlock& only = placed.front();
            QVERIFY2(only.top + only.height() <= sheetHeight - footerHeight + 0.01, qPrintable(type.name));
            const std::vector<std::vector<SheetAnswerBox>> answerPages = layout.answerPages({full});
            QCOMPARE(int(answerPages.size()), 1);
            const QRectF box = answerPages.front().front().rect;
            QVERIFY2(box.bottom() <= sheetHeight - footerHeight + 0.01 && box.right() <= sheetWidth + 0.01, qPrintable(type.name));
        }
    }

    // A full sheet of sums in portrait: the heading to write in, at least sixty
    // sums with a line each, the sheet's number, then its answers.
    void sheetOfSums()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("20以内加法.pdf"));
        const QStringList arguments{QStringLiteral("20以内加法"), QStringLiteral("--tab"), QStringLiteral("1"),
                                    QStringLiteral("--seed"), QStringLiteral("7")};
        const ProgramRun run = writeSheets(pdf, arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.output, QStringLiteral("写好了 1 张练习纸和答案：%1，共 2 页\n").arg(pdf));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
        QVERIFY2(pdfInfo(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842")),
                 qPrintable(pdfInfo(pdf, QStringLiteral("Page size"))));
        const QString sheet = pageText(pdf, 1);
        for (const char* words : {"20以内加法", "姓名", "日期", "用时", "对了", "第1张，共1张"})
            QVERIFY2(sheet.contains(QString::fromUtf8(words)), words);
        const int sums = count(sheet, QRegularExpression(QStringLiteral("\\d+\\+\\d+=")));
        QVERIFY2(sums >= 60, qPrintable(QString::number(sums)));
        QVERIFY(sheet.contains(QStringLiteral("共%1题").arg(sums)));
        QVERIFY(strokesOn(pdf, 1) >= sums); // a line to write each answer on

        // The same seed writes the same sheet.
        QCOMPARE(writeSheets(pdf, arguments).exitCode, 0);
        QCOMPARE(pageText(pdf, 1), sheet);
    }

    // Three sheets, then one page of their answers in three boxes, each headed
    // with its sheet's number; every answer is the sum in the same place of its
    // own sheet.
    void answersFollowAllTheSheets()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("class.pdf"));
        const ProgramRun run = writeSheets(pdf, {QStringLiteral("20以内加法"), QStringLiteral("--tab"), QStringLiteral("1"),
                                               QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--seed"),
                                               QStringLiteral("11")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.output, QStringLiteral("写好了 3 张练习纸和答案：%1，共 4 页\n").arg(pdf));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("4"));
        const QString answerPage = pageText(pdf, 4);
        QVERIFY(!answerPage.contains(QStringLiteral("姓名")));
        QVERIFY(answerPage.contains(QStringLiteral("20以内加法")));
        QVERIFY(answerPage.contains(QStringLiteral("答案第1页，共1页")));
        const QMap<int, QStringList> answers = answersBySheet(pdf, 4);
        QCOMPARE(answers.keys(), QList<int>({1, 2, 3}));
        for (int sheet = 1; sheet <= 3; ++sheet) {
            QVERIFY(pageText(pdf, sheet).contains(QStringLiteral("第%1张，共3张").arg(sheet)));
            const QStringList expected = sumsOf(pageText(pdf, sheet, true));
            QVERIFY(expected.size() >= 60);
            QCOMPARE(answers[sheet], expected);
        }
        QVERIFY(pageText(pdf, 1) != pageText(pdf, 2));
    }

    // The answers of a class's sheets share pages: every sheet's box once, in
    // order, several on a page; a box is never cut across two pages.
    void answersOfManySheetsSharePages_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("mostAnswerPages");
        QTest::newRow("forty sheets of sums") << QStringList{"20以内加法", "--tab", "1"} << 40 << 5;
        QTest::newRow("twelve sheets of fractions") << QStringList{"分子为任意加法（简单）"} << 12 << 2;
        QTest::newRow("nine sheets of clocks and conversions")
            << QStringList{"看表读时间（上午）", "--worksheet", "分转时（简单）"} << 9 << 2;
    }
    void answersOfManySheetsSharePages()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, sheets);
        QFETCH(int, mostAnswerPages);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("class.pdf"));
        const ProgramRun run = writeSheets(pdf, arguments + QStringList{QStringLiteral("--count"), QString::number(sheets)});
        QCOMPARE(run.exitCode, 0);
        const int pages = pdfInfo(pdf, QStringLiteral("Pages")).toInt();
        QVERIFY2(pages > sheets && pages <= sheets + mostAnswerPages, qPrintable(run.output));
        QList<int> boxes;
        for (int page = sheets + 1; page <= pages; ++page) {
            const QMap<int, QStringList> answers = answersBySheet(pdf, page);
            QVERIFY2(answers.size() >= 2 || page == pages, qPrintable(QString::number(page)));
            for (auto it = answers.begin(); it != answers.end(); ++it) {
                boxes << it.key();
                const QRegularExpressionMatch total =
                    QRegularExpression(QStringLiteral("共(\\d+)题")).match(pageText(pdf, it.key()));
                QVERIFY(total.hasMatch());
                QVERIFY2(it.value().size() >= total.captured(1).toInt(), qPrintable(it.value().join(u' ')));
            }
        }
        QList<int> everySheet(sheets);
        std::iota(everySheet.begin(), everySheet.end(), 1);
        QCOMPARE(boxes, everySheet);
    }

    // 80 to 20 of fifty questions: forty sums and ten differences, and fifty answers.
    void mixedSheetKeepsTheShares()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("mixed.pdf"));
        const ProgramRun run = writeSheets(pdf, {QStringLiteral("20以内加法:80"), QStringLiteral("--worksheet"),
                                               QStringLiteral("20以内减法:20"), QStringLiteral("--tab"), QStringLiteral("1"),
                                               QStringLiteral("--questions"), QStringLiteral("50")});
        QCOMPARE(run.exitCode, 0);
        const QString sheet = pageText(pdf, 1);
        QCOMPARE(count(sheet, QRegularExpression(QStringLiteral("\\d+\\+\\d+="))), 40);
        QCOMPARE(count(sheet, QRegularExpression(QStringLiteral("\\d+-\\d+="))), 10);
        QVERIFY(sheet.contains(QStringLiteral("共50题")));
        QCOMPARE(answersBySheet(pdf, 2).value(1).size(), 50);
    }

    // A sheet of several types is as full as a sheet of one: the blocks fill
    // the room to the foot, and a block of rows stands in as many columns as
    // its questions leave room for.
    void mixedSheetsFillAsASingleType_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("rowWord");
        QTest::addColumn<int>("columns");
        QTest::newRow("clock faces and conversions")
            << QStringList{"看表读时间（上午）", "--worksheet", "时转分（简单）"} << "小时" << 2;
        QTest::newRow("fractions and greatest common divisors")
            << QStringList{"分子为任意加法（简单）", "--worksheet", "求最大公因数（简单）"} << "最大公因数" << 2;
        QTest::newRow("sums and a fifth of clock faces")
            << QStringList{"20以内加法:80", "--worksheet", "看表读时间（上午）:20", "--tab", "1"} << "+" << 4;
        QTest::newRow("conversions and money in two boxes")
            << QStringList{"时转秒（简单）", "--worksheet", "人民币（加法）", "--worksheet", "看表读时间（下午）"} << "小时" << 2;
    }
    void mixedSheetsFillAsASingleType()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, rowWord);
        QFETCH(int, columns);
        QTemporaryDir folder;
        const QString single = folder.filePath(QStringLiteral("single.pdf"));
        QCOMPARE(writeSheets(single, {QStringLiteral("20以内加法"), QStringLiteral("--tab"), QStringLiteral("1")}).exitCode, 0);
        const QString mixed = folder.filePath(QStringLiteral("mixed.pdf"));
        const ProgramRun run = writeSheets(mixed, arguments + QStringList{QStringLiteral("--seed"), QStringLiteral("4")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(filled(mixed) >= filled(single) - 0.05,
                 qPrintable(QStringLiteral("%1 against %2").arg(filled(mixed)).arg(filled(single))));
        QCOMPARE(columnsOf(mixed, rowWord), columns);
    }

    // Every block says in a line under its heading the form its answers take.
    void everyBlockStatesItsAnswerForm_data()
    {
        QTest::addColumn<QString>("exerciseType");
        QTest::addColumn<QString>("form");
        QTest::newRow("fractions") << "分子为1减法（中等）" << "结果写成最简分数";
        QTest::newRow("rounding") << "分数转小数（中等）" << "保留两位小数";
        QTest::newRow("afternoon clocks") << "看表读时间（下午）" << "24时计时法";
    }
    void everyBlockStatesItsAnswerForm()
    {
        QFETCH(QString, exerciseType);
        QFETCH(QString, form);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
        QCOMPARE(writeSheets(pdf, {exerciseType}).exitCode, 0);
        // Read in the page's own line order: unordered text may put the line after the questions.
        const QString sheet = pageText(pdf, 1, true).remove(QRegularExpression(QStringLiteral("\\s")));
        // Right under the heading, whose name line ends "（共 N 题）", before the questions.
        const qsizetype heading = sheet.indexOf(QStringLiteral("题）"));
        const qsizetype line = sheet.indexOf(form, heading);
        QVERIFY2(heading > 0 && line > heading && line - heading < 30, qPrintable(sheet));
    }

    // On a sheet of several types each block is headed with its types' titles,
    // and under them the form their answers take, as their pages say it.
    void mixedBlocksAreHeadedWithTheirTitles()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
        const QStringList types{QStringLiteral("看表读时间（上午）"), QStringLiteral("时转分（简单）")};
        QCOMPARE(writeSheets(pdf, {types[0], QStringLiteral("--worksheet"), types[1]}).exitCode, 0);
        const QString sheet = pageText(pdf, 1);
        for (const QString& type : types) {
            const QString form = firstPageOf(2, type).questions.front().answerForm;
            QVERIFY(!form.isEmpty());
            QVERIFY2(sheet.contains(type + QString(form).remove(u' ')), qPrintable(sheet));
        }
    }

    // Clock faces and fractions are drawn, not only numbered: a dial's circle,
    // its sixty marks and two hands; a fraction's two bars and the answer's.
    void clocksAndFractionsAreDrawn_data()
    {
        QTest::addColumn<QString>("exerciseType");
        QTest::addColumn<int>("strokesEach");
        QTest::addColumn<QString>("answerPattern");
        QTest::newRow("clock faces") << "看表读时间（上午）" << 63 << "\\d{1,2}:\\d\\d";
        QTest::newRow("fractions") << "分子为任意加法（简单）" << 3 << "\\d+(/\\d+)?";
    }
    void clocksAndFractionsAreDrawn()
    {
        QFETCH(QString, exerciseType);
        QFETCH(int, strokesEach);
        QFETCH(QString, answerPattern);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("drawn.pdf"));
        const ProgramRun run = writeSheets(pdf, {exerciseType, QStringLiteral("--seed"), QStringLiteral("2")});
        QCOMPARE(run.exitCode, 0);
        const QRegularExpressionMatch total = QRegularExpression(QStringLiteral("共(\\d+)题")).match(pageText(pdf, 1));
        QVERIFY(total.hasMatch());
        const int questions = total.captured(1).toInt();
        QVERIFY2(questions >= 16, qPrintable(total.captured(0)));
        QVERIFY2(strokesOn(pdf, 1) >= questions * strokesEach, qPrintable(QString::number(strokesOn(pdf, 1))));
        const QStringList answers = answersBySheet(pdf, 2).value(1);
        QVERIFY2(answers.filter(QRegularExpression(QStringLiteral("^%1$").arg(answerPattern))).size() >= questions,
                 qPrintable(answers.join(u' ')));
    }

    // A name as a teacher types it prints its type under the tree's name of
    // today: a name the type had before it took the textbook's wording, ASCII
    // brackets for the full-width ones, blanks anywhere.
    void aNameAsTypedPrintsItsType_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("name");
        QTest::newRow("除 for 除以, on the tab asked") << QStringList{"两位数除一位数", "--tab", "1"} << "两位数除以一位数";
        QTest::newRow("最大公约数, on its one tab") << QStringList{"求最大公约数（中等）"} << "求最大公因数";
        QTest::newRow("ASCII brackets") << QStringList{"看表读时间(上午)"} << "看表读时间（上午）";
        QTest::newRow("one ASCII bracket") << QStringList{"分子为1加法（简单)"} << "分子为1加法（简单）";
        QTest::newRow("a blank inside") << QStringList{"20以内 加法", "--tab", "1"} << "20以内加法";
        QTest::newRow("a full-width blank and brackets")
            << QStringList{"时转分　(简单)"} << "时转分（简单）";
        QTest::newRow("a former name with ASCII brackets") << QStringList{"求最大公约数(较难)"} << "求最大公因数";
    }
    void aNameAsTypedPrintsItsType()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
        const ProgramRun run = writeSheets(pdf, arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(pageText(pdf, 1).contains(name), qPrintable(pageText(pdf, 1)));
    }

    // A name that is no type's is refused in one line that lists the names
    // nearest to it, the nearest first.
    void anUnknownNameListsTheNearest_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nearest");
        QTest::newRow("a word of its own") << "看表读时间（中午）" << "看表读时间（上午）";
        QTest::newRow("a character wrong") << "20以内咖法" << "20以内加法";
        QTest::newRow("a character left out") << "时转（简单）" << "时转分（简单）";
        QTest::newRow("the level left out") << "分转时" << "分转时（简单）";
        QTest::newRow("the page's title, not the tree's name") << "小数20以内加法" << "20以内加法";
    }
    void anUnknownNameListsTheNearest()
    {
        QFETCH(QString, typed);
        QFETCH(QString, nearest);
        QTemporaryDir folder;
        const ProgramRun run = writeSheets(folder.filePath(QStringLiteral("sheet.pdf")), {typed});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.errors.count(u'\n'), 1);
        const QString prefix = QStringLiteral("没有这个题型：%1 你是不是要找：").arg(typed);
        QVERIFY2(run.errors.startsWith(prefix), qPrintable(run.errors));
        const QStringList names = run.errors.mid(prefix.size()).trimmed().split(u'、');
        QCOMPARE(names.size(), 3);
        QCOMPARE(names.front(), nearest);
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    void requestsThatCannotBeMet_data()
    {
        // A name on two practice tabs, wherever the catalogue has one.
        QString onTwoTabs;
        for (int tab = 1; tab <= practiceTabCount && onTwoTabs.isEmpty(); ++tab)
            for (const QString& type : ExerciseCatalogue::tab(tab).exerciseTypes())
                for (int other = tab + 1; other <= practiceTabCount && onTwoTabs.isEmpty(); ++other)
                    if (ExerciseCatalogue::tab(other).exerciseTypes().contains(type))
                        onTwoTabs = type;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("a type on no tab") << QStringList{"--worksheet", "乘法"} << "没有这个题型：乘法 你是不是要找：";
        if (!onTwoTabs.isEmpty())
            QTest::newRow("a type on two tabs") << QStringList{"--worksheet", onTwoTabs} << "--tab";
        QTest::newRow("a tab without the type") << QStringList{"--worksheet", "20以内减法", "--tab", "2"} << "标签 2";
        QTest::newRow("a tab out of range") << QStringList{"--worksheet", "20以内减法", "--tab", "9"} << "--tab";
        QTest::newRow("no sheets") << QStringList{"--worksheet", "20以内减法", "--tab", "1", "--count", "0"} << "--count";
        QTest::newRow("more questions than a sheet holds")
            << QStringList{"--worksheet", "20以内减法", "--tab", "1", "--questions", "300"} << "最多放";
        QTest::newRow("no questions") << QStringList{"--worksheet", "20以内减法", "--tab", "1", "--questions", "0"}
                                      << "--questions";
        QTest::newRow("a share of nothing") << QStringList{"--worksheet", "20以内减法:0", "--tab", "1"} << "份数";
        QTest::newRow("a seed that is no number") << QStringList{"--worksheet", "20以内减法", "--seed", "x"} << "--seed";
        QTest::newRow("an option the program does not know") << QStringList{"--worksheet", "20以内减法", "--colour"} << "colour";
        QTest::newRow("no file") << QStringList{"--worksheet", "20以内减法", "--tab", "1", "-o", ""} << "-o";
    }
    void requestsThatCannotBeMet()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        QTemporaryDir folder;
        if (!arguments.contains(QStringLiteral("-o")))
            arguments += {QStringLiteral("-o"), folder.filePath(QStringLiteral("sheet.pdf"))};
        const ProgramRun run = runProgram(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(says), qPrintable(run.errors));
        QCOMPARE(run.errors.count(u'\n'), 1);
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    // A file that cannot be written whole: status 1, one line that says why,
    // nothing else on standard error, and no file (whole or half) left behind.
    void filesThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("says");
        QTest::newRow("a missing folder") << "missing folder" << "不存在";
        QTest::newRow("no permission") << "read-only disk" << "没有权限";
        QTest::newRow("an older file on a read-only disk") << "older file" << "没有权限";
        QTest::newRow("a full disk") << "full disk" << "磁盘空间不够";
    }
    void filesThatCannotBeWritten()
    {
        QFETCH(QString, place);
        QFETCH(QString, says);
        QTemporaryDir folder;
        QString target = folder.filePath(QStringLiteral("sheet.pdf"));
        std::optional<SmallDisk> disk;
        const QByteArray older("an older worksheet");
        if (place == u"missing folder") {
            target = folder.filePath(QStringLiteral("missing/sheet.pdf"));
        } else if (place == u"read-only disk" && geteuid() != 0) {
            QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else {
            // Root may write anywhere but on a disk that is full or read-only.
            disk.emplace(folder.path(), place == u"read-only disk" ? QStringLiteral("ro,size=1m") : QStringLiteral("size=16k"));
            if (!disk->mounted)
                QSKIP("This test mounts a small tmpfs, which needs root and a system that permits mounting.");
            if (place == u"older file") {
                QFile file(target);
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
                file.close();
                QVERIFY(disk->remountReadOnly());
            }
        }
        const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const ProgramRun run = writeSheets(target, {QStringLiteral("20以内加法"), QStringLiteral("--tab"), QStringLiteral("1"),
                                                  QStringLiteral("--count"), QStringLiteral("10")});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.output, QString());
        QVERIFY2(run.errors.startsWith(QStringLiteral("写不出 ")) && run.errors.contains(says), qPrintable(run.errors));
        QCOMPARE(run.errors.count(u'\n'), 1);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        if (place == u"older file") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), older);
        }
    }

    // Ctrl+P asks first: the page in view, or a 口算题卡 of some sheets of its
    // type. Then the print dialog, in Chinese and in the system's look, not the
    // window's orange buttons.
    void printDialogIsChineseInTheSystemLook()
    {
        QTemporaryDir folder;
        MainWindow window(buildDir(), folder.filePath(QStringLiteral("record.db")), folder.filePath(QStringLiteral("window.conf")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clickNode(window, QStringLiteral("20以内加法"));
        bool choiceSeen = false;
        bool printDialogSeen = false;
        QTimer choice;
        choice.setInterval(20);
        QObject::connect(&choice, &QTimer::timeout, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown)
                return;
            if (shown->objectName() == u"worksheetChoice") {
                choiceSeen = true;
                auto* sheets = shown->findChild<QSpinBox*>(QStringLiteral("sheets"));
                QVERIFY(shown->findChild<QRadioButton*>(QStringLiteral("thisPage"))->isChecked());
                sheets->setValue(2); // choosing a number chooses the 口算题卡
                QVERIFY(shown->findChild<QRadioButton*>(QStringLiteral("card"))->isChecked());
                shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            } else if (auto* dialog = qobject_cast<QPrintDialog*>(shown)) {
                printDialogSeen = true;
                QStringList captions;
                for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                    if (button->isVisible())
                        captions << button->text();
                for (QLabel* label : dialog->findChildren<QLabel*>())
                    if (label->isVisible())
                        captions << label->text();
                QVERIFY2(!captions.filter(QRegularExpression(QStringLiteral("^打印"))).isEmpty(), qPrintable(captions.join(u'|')));
                QVERIFY2(captions.contains(QStringLiteral("取消")), qPrintable(captions.join(u'|')));
                QVERIFY2(!captions.contains(QStringLiteral("Cancel")), qPrintable(captions.join(u'|')));
                for (QWidget* above = dialog; above; above = above->parentWidget())
                    QVERIFY2(above->styleSheet().isEmpty(), qPrintable(above->objectName()));
                QVERIFY(qApp->styleSheet().isEmpty());
                if (qEnvironmentVariableIsSet("TALLOWBY_SCREENSHOTS"))
                    dialog->grab().save(qEnvironmentVariable("TALLOWBY_SCREENSHOTS"));
                dialog->reject();
            }
        });
        choice.start();
        window.printPage();
        QVERIFY(choiceSeen);
        QVERIFY(printDialogSeen);
    }

    // Printed into a PDF file, the page says where the file went.
    void printingIntoAFileSaysWhere()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("练习纸.pdf"));
        MainWindow window(buildDir(), folder.filePath(QStringLiteral("record.db")), folder.filePath(QStringLiteral("window.conf")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clickNode(window, QStringLiteral("20以内加法"));
        QString told;
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown)
                return;
            if (shown->objectName() == u"worksheetChoice") {
                shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            } else if (auto* dialog = qobject_cast<QPrintDialog*>(shown)) {
                // The dialog hands its own file field to the printer when accepted.
                auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                QVERIFY(file);
                file->setText(pdf);
                dialog->printer()->setOutputFileName(pdf);
                dialog->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                told = box->text();
                box->accept();
            }
        });
        answer.start();
        window.printPage();
        QTRY_VERIFY(!told.isEmpty());
        QCOMPARE(told, QStringLiteral("练习纸存到了：%1").arg(QDir::toNativeSeparators(pdf)));
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

QTEST_MAIN(WorksheetsTest)
#include "test_worksheets.moc"
