/*
 * Tests the library pages, from JSON page sources to rendered pages: the exact evaluator behind
 * each answer's calc, the reading of numbers out of answer text, the answer check that compares
 * the two, the source reader's errors, the HTML and rich-text renderers, and the
 * make-library-pages tool run as a separate process. Fixtures are small JSON texts kept below.
 * initTestCase reads the shipped sources under content/library once into m_sources, which
 * shippedSourcesAreSound and shippedPapersAreComputed then walk. Rendered output is read back as
 * strict XML through parsePage, and pageFileProblem applies the same rules to the files the build
 * wrote into 123_files. The tool tests write sources and style sheets into temporary folders, then
 * check the exit code, standard output or error, and the output folder.
 */
#include "answer_check.h"
#include "answer_numbers.h"
#include "catalogue.h"
#include "expression.h"
#include "page_renderer.h"
#include "page_source.h"
#include "rich_text.h"
#include "test_support.h"

#include <QDir>
#include <QtEndian>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

QString libraryFolder()
{
    // Sources are read from the source tree, while the rendered pages below come from the build
    // tree.
    return sourceDir() + QStringLiteral("/content/library");
}

QString pagesFolder()
{
    // The build writes both renderings of each page into 123_files under the build folder.
    return buildDir() + QStringLiteral("/123_files");
}

// The leaves of the 名人故事, 趣味数学, 试卷 and 奥数 tabs, puzzle answers included.
QStringList libraryTitles()
{
    QStringList titles;
    // Dispatch lists 24 to 31 each hold comma-separated leaf names; SkipEmptyParts drops the empty
    // pieces left by a doubled or trailing comma.
    for (int list = 24; list <= 31; ++list)
        titles += ExerciseCatalogue::dispatchList(list).names.split(u',', Qt::SkipEmptyParts);
    // A name that stands in more than one dispatch list is kept once, so each page is checked
    // once.
    titles.removeDuplicates();
    return titles;
}

// "25|1/4" for a number that also reads as its hundredth.
QString numbersText(const QList<ShownNumber>& numbers)
{
    QStringList texts;
    // hundredth is set only for a number that also reads as its hundredth: 25% gives value 25 and
    // hundredth 1/4, written 25|1/4. Numbers are joined by single spaces, and an empty list gives
    // an empty string.
    for (const ShownNumber& number : numbers)
        texts.append(number.value.toString() + (number.hundredth ? u'|' + number.hundredth->toString() : QString()));
    return texts.join(u' ');
}

// What a rendered page holds, read back as XML.
struct ParsedPage {
    QString error; // the XML error, if the page is not well-formed
    QString text;  // all text of <body>
    QStringList links; // every href and src
    // Name of every start tag in document order, head included and repeats kept, so
    // pageFileProblem can look for script or title anywhere in the page.
    QStringList elements;
};

// Reads a rendered page as strict XML rather than forgiving HTML, so an unclosed tag or a bare &
// that a browser would accept is reported as an error here.
ParsedPage parsePage(const QString& html)
{
    ParsedPage page;
    QXmlStreamReader xml(html);
    bool inBody = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // inBody turns true at the first body start tag and stays true, so only character data
            // from that point on counts as text.
            inBody = inBody || xml.name() == u"body";
            page.elements.append(xml.name().toString());
            // Links are gathered from every element, the head included; each page's library.css
            // link is why the expected link lists in rendersEachKind start with it.
            for (const QString& attribute : {QStringLiteral("href"), QStringLiteral("src")})
                if (xml.attributes().hasAttribute(attribute))
                    page.links.append(xml.attributes().value(attribute).toString());
        } else if (xml.isCharacters() && inBody) {
            page.text += xml.text();
        }
    }
    // After an error atEnd() is true, so the loop stops at the first fault. The text and links
    // read up to that point are kept, and error carries the reader's message and line.
    if (xml.hasError())
        page.error = QStringLiteral("%1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber());
    return page;
}

// The two renderings of a page: HTML for a browser, and the rich text of the
// program's text view, which has a title and may also link to its fractions
// and to the answers behind its buttons.
enum class Rendering { Html, RichText };

// Why a rendered page file is not fit to show, or nothing: well-formed, no
// script, and linking only to files beside it.
QString pageFileProblem(const QString& path, Rendering rendering = Rendering::Html)
{
    // Checks run in a fixed order and the first failure is returned: missing file, not
    // well-formed, a script element, no title in rich text, then each link. An empty string means
    // the page passed.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing");
    const ParsedPage page = parsePage(QString::fromUtf8(file.readAll()));
    if (!page.error.isEmpty())
        return QStringLiteral("not well-formed: ") + page.error;
    if (page.elements.contains(QStringLiteral("script")))
        return QStringLiteral("holds a script");
    if (rendering == Rendering::RichText && !page.elements.contains(QStringLiteral("title")))
        return QStringLiteral("has no title");
    for (const QString& link : page.links) {
        // The text view's fraction: images and #answer- anchors are made by the renderer and name
        // no file, so they are skipped in rich text but would still fail an HTML page.
        if (rendering == Rendering::RichText
            && (link.startsWith(QStringLiteral("fraction:")) || link.startsWith(QStringLiteral("#answer-"))))
            continue;
        const QUrl url(link);
        // A link with a scheme, such as http: or file:, is not relative, and one that starts with
        // / is rooted elsewhere; both count as leaving the folder.
        if (!url.isRelative() || link.startsWith(u'/'))
            return QStringLiteral("links outside its folder: ") + link;
        // Only the URL's path is checked, so page.htm#x checks page.htm and a bare #x, whose path
        // is empty, is skipped. The path is taken relative to the folder of the page being
        // checked.
        const QString target = url.path();
        if (!target.isEmpty() && !QFileInfo::exists(QFileInfo(path).dir().filePath(target)))
            return QStringLiteral("links to a missing file: ") + link;
    }
    return {};
}

// Holds exactly the fields a story knows (title, kind, subtitle, paragraphs, think), the same list
// the misspelt-field error in readerErrors_data gives.
const char* const storyFixture = R"({
  "title": "小数点的故事", "kind": "story", "subtitle": "一个小故事",
  "paragraphs": ["从前有一个小数点。", "它很小，可是很重要。"],
  "think": "3.5 和 35 差多少？"
})";

// Renders to two pages, the puzzle and its answer page. Its 40×20 figure comes out of the tool as
// an 80×40 PNG, and its calc 6/3 gives the 2 in the answer.
const char* const puzzleFixture = R"({
  "title": "分苹果", "kind": "puzzle",
  "paragraphs": ["6 个苹果分给 3 个人，每人几个？"],
  "table": [["人", "苹果"], ["甲", "？"]],
  "figure": "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><circle cx='10' cy='10' r='8'/></svg>",
  "answer": { "paragraphs": ["6÷3＝2"], "a": "答：每人 2 个。", "calc": "6/3" }
})";

// The first item's text holds <, & and > to test escaping, plus {1/2} as fraction markup; its calc
// 1/2/2 works left to right to 1/4, which matches the answer {1/4}. The second item is a choice
// with a solution and no calc.
const char* const examFixture = R"({
  "title": "小测验", "kind": "exam", "subtitle": "（时间：10分钟）",
  "sections": [
    { "heading": "一、填空题（每空50分，共100分）", "points": 100,
      "items": [
        { "q": "比较：3 < 5 & 5 > 3，{1/2} 的一半是（　　）", "a": "{1/4}", "calc": "1/2/2" },
        { "q": "选一选", "choices": ["A. 1", "B. 2"], "a": "B", "solution": ["因为 2 比 1 大。"] }
      ] }
  ]
})";

// One problem, whose calc 11*5 gives the 55 of its answer.
const char* const olympiadFixture = R"({
  "title": "奥数小卷", "kind": "olympiad",
  "problems": [ { "q": "1+2+…+10＝？", "a": "55", "solution": ["首尾相加，11×5＝55。"], "calc": "11*5" } ]
})";

QByteArray storyWith(const char* extraField)
{
    // extraField is spliced in before the closing brace, so it must begin with a comma: ,
    // "subtitle": "  " gives a story with a blank subtitle.
    return QByteArray(R"({"title": "故事", "kind": "story", "paragraphs": ["一段。"], "think": "想？")") + extraField
        + "}";
}

QByteArray examWithItem(const char* item)
{
    // item goes into the items array of a single 100-point section, so it may be one object or
    // several separated by commas.
    return QByteArray(R"({"title": "卷", "kind": "exam", "sections": [{"heading": "一、填空题（共100分）", "points": 100, "items": [)")
        + item + "]}]}";
}

QString makeLibraryPages()
{
    // The page tool is a program of its own, built beside the tests and run through QProcess.
    return buildDir() + QStringLiteral("/make-library-pages");
}

bool writeText(const QString& path, const QByteArray& content)
{
    // Parent folders are made first so that paths such as stories/x.json can be written into an
    // empty folder; if making them fails, open fails too and false is returned.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A source folder with the two style sheets the tool copies and embeds.
bool writeStyleSheets(const QTemporaryDir& source)
{
    // The tool needs both sheets in every run; buildWithoutSourcesFails expects an error naming
    // library.css when the source folder is missing.
    return writeText(source.filePath(QStringLiteral("library.css")), "body {}\n")
        && writeText(source.filePath(QStringLiteral("text_view.css")), "p { color: #333333; }\n");
}

} // namespace

// m_sources holds the shipped page sources, read once in initTestCase and shared by the tests that
// check them.
class LibraryPagesTest : public QObject {
    Q_OBJECT

    QList<SourceFile> m_sources;

private slots:
    // Without the sources every test of them would pass on nothing.
    void initTestCase()
    {
        // The folder is checked first so that a wrong sourceDir() is reported as such, not as an
        // empty list of sources.
        QVERIFY2(QFileInfo(libraryFolder()).isDir(), qPrintable(libraryFolder() + QStringLiteral(" is not a folder")));
        m_sources = readLibrarySources(libraryFolder());
        QVERIFY2(!m_sources.isEmpty(), qPrintable(QStringLiteral("no page sources under ") + libraryFolder()));
        // The count is printed so that the log of a run shows how many sources were checked.
        qInfo("%lld page sources under %s", qint64(m_sources.size()), qPrintable(libraryFolder()));
    }

    void evaluate_data()
    {
        // Each row gives an expression and then either its exact value, written as a whole number
        // or n/d in lowest terms, or a piece of the expected error; the other column is empty.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("value"); // empty when an error is expected
        QTest::addColumn<QString>("error"); // a part of the error text

        QTest::newRow("sum") << "7+2" << "9" << "";
        QTest::newRow("product before sum") << "2+3*4" << "14" << "";
        QTest::newRow("parentheses") << "(2+3)*4" << "20" << "";
        // Full-width parentheses, × and ÷, and blanks are all accepted: (2+3)×6÷4 is 30/4, kept
        // exact as 15/2.
        QTest::newRow("full-width parentheses, × ÷ and blanks") << "（ 2 + 3 ）× 6 ÷ 4" << "15/2" << "";
        QTest::newRow("left to right") << "12/3/2-1-1" << "0" << "";
        QTest::newRow("fractions stay exact") << "1/3+1/6" << "1/2" << "";
        // 0.1 and 0.2 are read as the fractions 1/10 and 2/10, so their sum is exactly 3/10 with
        // no binary rounding.
        QTest::newRow("decimals stay exact") << "0.1+0.2" << "3/10" << "";
        // 3.14 stays 314/100, so multiplying by 10^2 gives exactly 314.
        QTest::newRow("pi as 3.14") << "3.14*10^2" << "314" << "";
        QTest::newRow("unary minus") << "-3+5" << "2" << "";
        QTest::newRow("minus after an operator") << "2*-3" << "-6" << "";
        QTest::newRow("double minus") << "--3" << "3" << "";
        // Power binds tighter than unary minus, so -2^2 is -(2^2) = -4. It also groups from the
        // right: 2^3^2 is 2^(3^2) = 2^9 = 512.
        QTest::newRow("power before unary minus") << "-2^2" << "-4" << "";
        QTest::newRow("power is right-associative") << "2^3^2" << "512" << "";
        QTest::newRow("negative exponent") << "2^-2" << "1/4" << "";
        QTest::newRow("fraction to a power") << "(2/3)^3" << "8/27" << "";
        // An exponent of 10^18 on the base 1 must still give 1.
        QTest::newRow("huge exponent of one") << "1^1000000000000000000" << "1" << "";
        QTest::newRow("gcd of three") << "gcd(12,18,30)" << "6" << "";
        QTest::newRow("gcd with a full-width comma") << "gcd(12，18)" << "6" << "";
        QTest::newRow("lcm of three") << "lcm(4,6,10)" << "60" << "";
        // round takes halves away from zero. 2.345 to two places is 2.35 = 47/20, -2.5 to no
        // places is -3, and 3.14×2.5^2 = 19.625 to one place is 19.6 = 98/5.
        QTest::newRow("round half up") << "round(2.345,2)" << "47/20" << "";
        QTest::newRow("round a half to whole") << "round(2.5,0)" << "3" << "";
        QTest::newRow("round keeps the sign") << "round(-2.5,0)" << "-3" << "";
        QTest::newRow("round an area") << "round(3.14*2.5^2,1)" << "98/5" << "";
        QTest::newRow("floor") << "floor(7/2)" << "3" << "";
        // floor goes towards minus infinity: -7/2 = -3.5 gives -4.
        QTest::newRow("floor of a negative") << "floor(-7/2)" << "-4" << "";
        QTest::newRow("full-width plus and minus") << "8＋5－3" << "10" << "";
        QTest::newRow("ratio sign") << "0.5∶2" << "1/4" << "";
        QTest::newRow("max, min, abs") << "max(3,7,5)-min(3,7,5)+abs(-2)" << "6" << "";
        // mod(17,7) = 3 and mod(-1,7) = 6 rather than -1, so the sum is 9.
        QTest::newRow("mod is never negative") << "mod(17,7)+mod(-1,7)" << "9" << "";
        QTest::newRow("largest number") << "9223372036854775807" << "9223372036854775807" << "";
        // 9223372036854775807 is the largest signed 64-bit value. Halving it and doubling again
        // must give it back, which only works if the fraction cancels before the product is
        // formed.
        QTest::newRow("product that fits after cancelling") << "(9223372036854775807/2)*2" << "9223372036854775807" << "";

        QTest::newRow("division by zero") << "1/0" << "" << "division by zero";
        QTest::newRow("division by a zero result") << "5÷(2-2)" << "" << "division by zero";
        QTest::newRow("zero to a negative power") << "0^-1" << "" << "0 has no power -1";
        // Each overflow row leaves the signed 64-bit range: 3037000500² is just above
        // 9223372036854775807, and 2^63 is one past it.
        QTest::newRow("sum overflows") << "9223372036854775807+1" << "" << "does not fit in 64 bits";
        QTest::newRow("product overflows") << "3037000500*3037000500" << "" << "does not fit in 64 bits";
        QTest::newRow("power overflows") << "2^63" << "" << "does not fit in 64 bits";
        QTest::newRow("lcm overflows") << "lcm(9223372036854775807,2)" << "" << "does not fit in 64 bits";
        // A literal too long for 64 bits is refused while it is read, before any arithmetic.
        QTest::newRow("number too long") << "99999999999999999999" << "" << "the number 99999999999999999999 does not fit";
        QTest::newRow("empty") << "" << "" << "a number expected at the end";
        QTest::newRow("trailing operator") << "2+" << "" << "a number expected at the end";
        QTest::newRow("unclosed parenthesis") << "(2+3" << "" << "“)” expected at the end";
        // Positions count characters from 1: in "2 3" the 3 is at position 3, and in "1<2<3" the
        // second < is at position 4.
        QTest::newRow("two numbers") << "2 3" << "" << "unexpected “3” at position 3";
        QTest::newRow("percent sign") << "50%" << "" << "unexpected “%” at position 3";
        QTest::newRow("two points") << "3..4" << "" << "“3..4” is not a number";
        QTest::newRow("unknown function") << "sqrt(4)" << "" << "unknown function “sqrt”";
        QTest::newRow("gcd of a fraction") << "gcd(5/2,5)" << "" << "gcd takes whole numbers, not 5/2";
        QTest::newRow("round without places") << "round(2.5)" << "" << "round does not take 1 argument(s)";
        QTest::newRow("round to negative places") << "round(25,-1)" << "" << "round keeps 0 to 18 decimals";
        QTest::newRow("fractional exponent") << "2^0.5" << "" << "the exponent 1/2 is not a whole number";
        // 500 nested parentheses and a chain of 100000 minus signs must both end in the same
        // nested-too-deeply error.
        QTest::newRow("nested too deeply") << QString(500, u'(') + u'1' + QString(500, u')') << "" << "nested too deeply";
        QTest::newRow("minus chain too long") << QString(100000, u'-') + u'1' << "" << "nested too deeply";
        QTest::newRow("mod by zero") << "mod(5,0)" << "" << "division by zero";
        // x is allowed only when a choice's value is supplied, as conditionOnAChoice does.
        QTest::newRow("x outside a 选择 item") << "x>6" << "" << "x stands for the value of a choice";
        QTest::newRow("and between numbers") << "1 and 2" << "" << "“and” joins relations, not the number 1";
        QTest::newRow("chained relation") << "1<2<3" << "" << "unexpected “<” at position 4";
        // and counts only as a whole word, so in "1=1 andy" the a at position 5 is unexpected.
        QTest::newRow("and inside a word") << "1=1 andy" << "" << "unexpected “a” at position 5";
    }
    void evaluate()
    {
        QFETCH(QString, expression);
        QFETCH(QString, value);
        QFETCH(QString, error);
        const Evaluation result = evaluateExpression(expression);
        // QString::contains with an empty string is always true, so the second clause is what
        // makes a success row fail on any error at all.
        QVERIFY2(result.error.contains(error) && (error.isEmpty() == result.error.isEmpty()), qPrintable(result.error));
        // A value is expected exactly when the row gives one; toString() then writes it in the
        // same form as the value column.
        QCOMPARE(result.value.has_value(), !value.isEmpty());
        if (result.value)
            QCOMPARE(result.value->toString(), value);
    }

    void relations_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<bool>("truth");
        QTest::addColumn<QString>("sign"); // of a single relation
        // The sign column is the relation as reported: <= comes back as ≤ and != as ≠, and the
        // sign is empty when and or or join several relations.
        QTest::newRow("false equation") << "9-3=5" << false << "=";
        QTest::newRow("full-width signs") << "4＋2＝6" << true << "=";
        QTest::newRow("less than") << "3<8" << true << "<";
        QTest::newRow("full-width greater") << "7＞5" << true << ">";
        QTest::newRow("at most") << "5<=5" << true << "≤";
        QTest::newRow("at least, written ≥") << "4≥5" << false << "≥";
        QTest::newRow("not equal") << "1/2!=2/4" << false << "≠";
        QTest::newRow("fractions compared exactly") << "1/3+1/6=0.5" << true << "=";
        // and binds before or: (1>2 and 2>1) or 3>2 is true, while 1>2 and (2>1 or 3>2) would be
        // false.
        QTest::newRow("and binds before or") << "1>2 and 2>1 or 3>2" << true << "";
        // mod(19,10) is 9 and floor(19/10) is 1, so both sides are false.
        QTest::newRow("and") << "mod(19,10)=1 and floor(19/10)=9" << false << "";
        QTest::newRow("or") << "1=2 or 2=2" << true << "";
    }
    void relations()
    {
        QFETCH(QString, expression);
        QFETCH(bool, truth);
        QFETCH(QString, sign);
        const Evaluation result = evaluateExpression(expression);
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        // A relation gives a truth value and no number.
        QVERIFY(!result.value);
        QCOMPARE(result.truth, std::optional<bool>(truth));
        QCOMPARE(result.relation, sign);
    }

    void conditionOnAChoice_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("x");
        QTest::addColumn<bool>("truth");
        QTest::newRow("meets") << "x>6" << "8" << true;
        QTest::newRow("misses") << "x>6" << "6" << false;
        QTest::newRow("x in a function") << "mod(x,4)=0" << "2028" << true;
    }
    void conditionOnAChoice()
    {
        QFETCH(QString, condition);
        QFETCH(QString, x);
        QFETCH(bool, truth);
        // The second argument supplies x, read from decimal text; mod(2028,4) is 0, so that row
        // holds.
        const Evaluation result = evaluateExpression(condition, Rational::fromDecimal(x));
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QCOMPARE(result.truth, std::optional<bool>(truth));
    }

    void answerNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("a sentence") << "答：鱼缸里一共有 12 条鱼。" << "12";
        QTest::newRow("several numbers") << "999999；1000000；1" << "999999 1000000 1";
        // Numbers come back in order of appearance and in lowest terms, so 7.5 reads as 15/2.
        QTest::newRow("decimal") << "每千克 7.5 元" << "15/2";
        // A full stop right after a number ends it rather than starting a decimal, so "是 3." gives
        // 3.
        QTest::newRow("full stop after a number") << "是 3." << "3";
        QTest::newRow("fraction") << "{3/4}" << "3/4";
        // 2{1/3} is a mixed number: 2 + 1/3 = 7/3.
        QTest::newRow("mixed number") << "2{1/3} 小时" << "7/3";
        QTest::newRow("percent reads two ways") << "出勤率是 25%。" << "25|1/4";
        // A percent sign, ASCII or full-width, gives both the number and its hundredth: 12.5％ is
        // 25/2 and 1/8.
        QTest::newRow("full-width percent") << "12.5％" << "25/2|1/8";
        // 星期日 and 星期天 both read as 7.
        QTest::newRow("weekdays") << "星期六，星期日，星期天" << "6 7 7";
        // Per these rows, a minus opens a negative number at the start, after a blank or after a
        // parenthesis. After a digit or a letter it only separates, so 5－2 gives 5 and 2, and x-4
        // gives 4.
        QTest::newRow("full-width minus opens a negative") << "－3 和 5－2" << "-3 5 2";
        QTest::newRow("minus at the start") << "-3" << "-3";
        QTest::newRow("minus after a blank") << "气温是 -3 ℃" << "-3";
        QTest::newRow("minus after a parenthesis") << "（-2）和(-5)" << "-2 -5";
        QTest::newRow("negative fraction") << "-{1/2}" << "-1/2";
        QTest::newRow("minus between numbers") << "8-3＝5" << "8 3 5";
        QTest::newRow("minus after a letter") << "x-4" << "4";
        // A fraction with a zero denominator and a number too long for 64 bits are left out, while
        // the rest of the text is still read.
        QTest::newRow("zero denominator left out") << "{1/0} 和 4" << "4";
        QTest::newRow("too long left out") << "99999999999999999999 和 7" << "7";
        // Full-width digits are not read as numbers, and a text without digits gives an empty
        // list.
        QTest::newRow("full-width digits not read") << "１２" << "";
        QTest::newRow("no numbers") << "√" << "";
    }
    void answerNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, numbers);
        QCOMPARE(numbersText(numbersInText(text)), numbers);
    }

    void checkAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("calc");
        // problem is matched only against the first problem reported. computed says whether any
        // calc was checked against the answer, as opposed to the item passing as free text.
        QTest::addColumn<QString>("problem"); // empty: the answer passes
        QTest::addColumn<bool>("computed");
        const QStringList none;
        const QStringList sums{"A. 5＋3", "B. 4＋5", "C. 10－2"};

        // Numbers in the answer are matched to calcs by position: 8 with 6+2 and 4 with 6-2.
        QTest::newRow("numbers by position") << "8，4" << none << QStringList{"6+2", "6-2"} << "" << true;
        // 25% passes against both 1/4 and 25, since it reads both ways.
        QTest::newRow("a percent reads either way") << "25%，25%" << none << QStringList{"1/4", "25"} << "" << true;
        QTest::newRow("one number computed among copied ones") << "1，2" << none << QStringList{"1", "-2+4"} << "" << true;
        // Calcs that only restate numbers check nothing, so the item counts as free text. A single
        // calc with arithmetic among them, -2+4 in the row above, makes the item computed.
        QTest::newRow("only copied numbers: free text") << "-2，1" << none << QStringList{"-2", "1"} << "" << false;
        QTest::newRow("no calc: free text") << "右" << none << none << "" << false;
        // mod(4+100-1,7)+1 = mod(103,7)+1 = 5+1 = 6, which the answer names as 星期六.
        QTest::newRow("a weekday") << "答：那一天是星期六。" << none << QStringList{"mod(4+100-1,7)+1"} << "" << true;
        QTest::newRow("signs by position") << "＞　＜　＝" << none << QStringList{"7>5", "3<8", "4+2=6"} << "" << true;
        // A 判断 answer of √ needs a true relation, and × needs a false one.
        QTest::newRow("a true judgement") << "√" << none << QStringList{"5-3=2"} << "" << true;
        QTest::newRow("a false judgement") << "×" << none << QStringList{"mod(19,10)=1 and floor(19/10)=9"} << "" << true;
        QTest::newRow("choice by value") << "B" << sums << QStringList{"7+2"} << "" << true;
        // With choices, x stands for each choice's value in turn; only A's 8 is above 6.
        QTest::newRow("choice by condition") << "A" << QStringList{"A. 8", "B. 6", "C. 5"} << QStringList{"x>6"} << "" << true;
        // 12÷3/4 = 16 is above 12 while 12×3/4 = 9 is not, so only B fits.
        QTest::newRow("choice of a fraction") << "B" << QStringList{"A. 12×{3/4}", "B. 12÷{3/4}"} << QStringList{"x>12"} << "" << true;
        QTest::newRow("choice of a percent") << "A" << QStringList{"A. 95%", "B. 5%", "C. 100%"} << QStringList{"95/100"} << "" << true;
        QTest::newRow("choice by comparing words") << "A" << QStringList{"A. 大", "B. 小", "C. 相等"} << QStringList{"9+6>14"} << "" << true;
        // 7+45/60-15/60 is 15/2, which must fit B's 7:30. Likewise, in the next row, (8+5)/10 =
        // 13/10 must fit A's 1 元 3 角.
        QTest::newRow("choice of a time") << "B" << QStringList{"A. 8:00", "B. 7:30", "C. 8 时 30 分"} << QStringList{"7+45/60-15/60"} << "" << true;
        QTest::newRow("choice of money") << "A" << QStringList{"A. 1 元 3 角", "B. 13 元", "C. 3 角"} << QStringList{"(8+5)/10"} << "" << true;
        // mod(30+180,360) = 210 must fit B's direction and no other.
        QTest::newRow("choice of a direction") << "B" << QStringList{"A. 北偏东 30°", "B. 南偏西 30°", "C. 西北"} << QStringList{"mod(30+180,360)"} << "" << true;

        // Failure rows follow. Each message names the position in the answer, the value shown and
        // the value the calc gives.
        QTest::newRow("wrong number") << "5" << none << QStringList{"6-2"} << "number 1 of the answer is 5, but calc “6-2” gives 4" << true;
        QTest::newRow("swapped numbers") << "4，8" << none << QStringList{"6+2", "6-2"} << "number 1 of the answer is 4, but calc “6+2” gives 8" << true;
        // A number in the answer that has no calc of its own is a problem; it is not ignored.
        QTest::newRow("a number without its calc") << "8，4，2" << none << QStringList{"6+2", "6-2"}
                                                   << "the answer shows 3 number(s) (8, 4, 2), but the calcs give 2 (8, 4)" << true;
        // The answer's decimal is quoted as written, 3.6, while the calc's value 7/2 is shown as
        // 3.5.
        QTest::newRow("a decimal named as written") << "3.6" << none << QStringList{"7/2"} << "number 1 of the answer is 3.6, but calc “7/2” gives 3.5" << true;
        QTest::newRow("wrong sign") << "＞　＞　＝" << none << QStringList{"7>5", "3<8", "4+2=6"}
                                    << "sign 2 of the answer is >, but calc “3<8” holds with <" << true;
        QTest::newRow("a sign too few") << "＞" << none << QStringList{"7>5", "3<8"} << "the answer shows 1 sign(s) (>), but the calcs give 2 (>, <)" << true;
        QTest::newRow("relation that does not hold") << "＜" << none << QStringList{"7<5"} << "calc “7<5” does not hold" << true;
        // A relation joined by and can only be shown by √ or ×, not by a sign in a fill-in.
        QTest::newRow("and in a fill-in") << "＜" << none << QStringList{"1<2 and 2<3"} << "which only a 判断 answer (√ or ×) can show" << true;
        QTest::newRow("wrong judgement") << "√" << none << QStringList{"9-3=5"} << "the answer is √, but calc “9-3=5” is false, which is ×" << true;
        QTest::newRow("judgement with a number") << "√" << none << QStringList{"9-3"} << "needs a relation such as “9-3=5”, but calc “9-3” gives the number 6" << true;
        QTest::newRow("wrong choice") << "C" << sums << QStringList{"7+2"} << "the answer is C (10－2 = 8), but calc “7+2” gives 9, which fits B (4＋5 = 9)" << true;
        // A condition must pick out exactly one choice, but x>6 holds for both 8 and 7.
        QTest::newRow("two choices fit") << "A" << QStringList{"A. 8", "B. 7", "C. 5"} << QStringList{"x>6"}
                                         << "the answer is A (8), but calc “x>6” holds for B (7) too" << true;
        QTest::newRow("no choice fits") << "A" << QStringList{"A. 8", "B. 6"} << QStringList{"2+3"} << "but calc “2+3” gives 5, which fits no choice" << true;
        QTest::newRow("comparing words, wrong one") << "B" << QStringList{"A. 大", "B. 小"} << QStringList{"9+6>14"}
                                                    << "the answer is B (小), but calc “9+6>14” holds with >, which fits A (大)" << true;
        QTest::newRow("answer is no letter") << "E" << QStringList{"A. 1", "B. 2"} << QStringList{"1+0"} << "the answer “E” is not the letter of a choice" << true;
        // A choice takes one calc. With two calcs nothing is computed, so computed is false.
        QTest::newRow("two calcs for a choice") << "A" << QStringList{"A. 1", "B. 2"} << QStringList{"1", "2"} << "a 选择 item takes one calc, not 2" << false;
        QTest::newRow("broken calc") << "7" << none << QStringList{"7+"} << "calc “7+”: a number expected at the end" << true;
        QTest::newRow("x in a fill-in") << "7" << none << QStringList{"x+1"} << "calc “x+1”: x stands for the value of a choice" << true;
    }
    void checkAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, choices);
        QFETCH(QStringList, calc);
        QFETCH(QString, problem);
        QFETCH(bool, computed);
        // The global checkAnswer is named with :: because the slot of the same name hides it
        // inside the class.
        const AnswerCheck check = ::checkAnswer(answer, choices, calc);
        if (problem.isEmpty())
            QVERIFY2(check.problems.isEmpty(), qPrintable(check.problems.join(u'\n')));
        else
            QVERIFY2(!check.problems.isEmpty() && check.problems.front().contains(problem), qPrintable(check.problems.join(u'\n')));
        QCOMPARE(check.computed, computed);
    }

    void readerErrors_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        // Errors start with the file name as given and, for bad JSON, where the parse failed.
        QTest::newRow("not JSON") << QByteArray("{\n  \"title\": }") << "x.json: line 2, column ";
        QTest::newRow("not an object") << QByteArray("[]") << "x.json: the page must be one JSON object";
        QTest::newRow("missing title") << QByteArray(R"({"kind": "story"})") << "x.json: field title is missing";
        QTest::newRow("unknown kind") << QByteArray(R"({"title": "t", "kind": "poem"})")
                                      << "x.json: field kind must be story, puzzle, exam or olympiad, not poem";
        QTest::newRow("missing think") << QByteArray(R"({"title": "t", "kind": "story", "paragraphs": ["p"]})")
                                       << "x.json: field think is missing";
        QTest::newRow("paragraphs as one text") << QByteArray(R"({"title": "t", "kind": "story", "paragraphs": "p", "think": "?"})")
                                                << "x.json: field paragraphs must be a list of texts";
        QTest::newRow("empty paragraph list") << QByteArray(R"({"title": "t", "kind": "story", "paragraphs": [], "think": "?"})")
                                              << "x.json: field paragraphs is an empty list";
        QTest::newRow("blank text") << storyWith(R"(, "subtitle": "  ")") << "x.json: field subtitle is empty";
        // An unknown field is reported with the fields known for that kind, in alphabetical order.
        QTest::newRow("misspelt field") << storyWith(R"(, "subtitel": "s")")
                                        << "x.json: unknown field subtitel (known here: kind, paragraphs, subtitle, think, title)";
        // sections is a field of an exam, but in a story it is as unknown as a misspelling.
        QTest::newRow("field of another kind") << storyWith(R"(, "sections": [])") << "x.json: unknown field sections";
        QTest::newRow("points as text") << QByteArray(R"({"title": "t", "kind": "exam", "sections": [{"heading": "h", "points": "20", "items": []}]})")
                                        << "x.json: field sections[0].points must be a positive number";
        // Field paths name list indices, so a fault in the second item reads items[1].
        QTest::newRow("item field misspelt") << examWithItem(R"({"q": "1+1", "a": "2"}, {"q": "2+2", "a": "4", "clac": "2+2"})")
                                             << "x.json: unknown field sections[0].items[1].clac";
        QTest::newRow("item without answer") << examWithItem(R"({"q": "1+1"})") << "x.json: field sections[0].items[0].a is missing";
        QTest::newRow("calc as a number") << examWithItem(R"({"q": "1+1", "a": "2", "calc": 2})")
                                          << "x.json: field sections[0].items[0].calc must be a text or a list of texts";
        QTest::newRow("calc list with a number") << examWithItem(R"({"q": "1+1", "a": "2", "calc": ["1+1", 2]})")
                                                 << "x.json: field sections[0].items[0].calc must be a list of texts";
        QTest::newRow("choices as text") << examWithItem(R"({"q": "?", "a": "A", "choices": "A. 1"})")
                                         << "x.json: field sections[0].items[0].choices must be a list of texts";
        QTest::newRow("table row as text") << examWithItem(R"({"q": "?", "a": "1", "table": ["a", "b"]})")
                                           << "x.json: field sections[0].items[0].table must be a list of rows, each a list of texts";
        // A figure must be well-formed XML that starts with <svg>, holds no script, and links only
        // to parts of itself.
        QTest::newRow("broken figure") << examWithItem(R"({"q": "?", "a": "1", "figure": "<svg><rect></svg>"})")
                                       << "x.json: field sections[0].items[0].figure is not well-formed XML";
        QTest::newRow("figure not svg") << examWithItem(R"({"q": "?", "a": "1", "figure": "<img src='x.png'/>"})")
                                        << "x.json: field sections[0].items[0].figure must start with <svg>, not <img>";
        QTest::newRow("figure with a script") << examWithItem(R"({"q": "?", "a": "1", "figure": "<svg><script>alert(1)</script></svg>"})")
                                              << "x.json: field sections[0].items[0].figure may not hold <script>";
        QTest::newRow("figure fetching a picture") << examWithItem(R"({"q": "?", "a": "1", "figure": "<svg><image href='http://x/a.png'/></svg>"})")
                                                   << "x.json: field sections[0].items[0].figure may only link inside itself";
        QTest::newRow("olympiad problem without solution") << QByteArray(R"({"title": "t", "kind": "olympiad", "problems": [{"q": "?", "a": "1"}]})")
                                                           << "x.json: field problems[0].solution is missing";
        // A puzzle's answer needs its own a text.
        QTest::newRow("puzzle answer without a") << QByteArray(R"({"title": "t", "kind": "puzzle", "paragraphs": ["p"], "answer": {"paragraphs": ["s"]}})")
                                                 << "x.json: field answer.a is missing";
    }
    void readerErrors()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const PageSourceRead read = parsePageSource(json, QStringLiteral("x.json"));
        QVERIFY2(read.error.startsWith(error), qPrintable(read.error));
    }

    void sourceFileErrors_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        // The story fixture is written at each row's path. Its title must equal the file name
        // without .json, and its kind must match the folder it sits in.
        QTest::newRow("title differs from the file name") << "stories/别的故事.json"
                                                          << "stories/别的故事.json: the title “小数点的故事” differs from the file name";
        QTest::newRow("kind in the wrong folder") << "puzzles/小数点的故事.json"
                                                  << "puzzles/小数点的故事.json: a page of kind story belongs in stories/";
        QTest::newRow("outside the kind folders") << "小数点的故事.json"
                                                  << "小数点的故事.json: a page source belongs in stories/, puzzles/, exams/ or olympiad/";
        QTest::newRow("right place") << "stories/小数点的故事.json" << "";
    }
    void sourceFileErrors()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        // Exactly one source is found in each case, and its path comes back relative to the folder
        // that was read.
        QTemporaryDir folder;
        QVERIFY(writeText(folder.filePath(path), storyFixture));
        const QList<SourceFile> sources = readLibrarySources(folder.path());
        QCOMPARE(sources.size(), 1);
        QCOMPARE(sources.front().path, path);
        // An empty error means the file sits in the right place under the right name.
        QCOMPARE(sources.front().read.error, error);
    }

    void rendersEachKind_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("fileNames");
        QTest::addColumn<QStringList>("texts");  // per page, in the order they must appear
        QTest::addColumn<QStringList>("links");  // per page, besides library.css
        // Pieces are separated by |, and each must appear in the body text after the previous one.
        QTest::newRow("story") << QByteArray(storyFixture) << QStringList{"小数点的故事.htm"}
                               << QStringList{"小数点的故事|一个小故事|从前有一个小数点。|想一想|3.5 和 35 差多少？"}
                               << QStringList{""};
        // The answer page links back to its puzzle, its only link besides library.css.
        QTest::newRow("puzzle") << QByteArray(puzzleFixture) << QStringList{"分苹果.htm", "分苹果答案.htm"}
                                << QStringList{"分苹果|6 个苹果分给 3 个人，每人几个？|甲|看答案|6÷3＝2|答：每人 2 个。",
                                               "分苹果答案|6÷3＝2|答：每人 2 个。|回到题目"}
                                << QStringList{"", "分苹果.htm"};
        // {1/2} renders as a stacked numerator and denominator whose text reads 1 then 2, so the
        // body text holds "12 的一半是"; the key's {1/4} likewise reads 14.
        QTest::newRow("exam") << QByteArray(examFixture) << QStringList{"小测验.htm"}
                              << QStringList{"小测验|（时间：10分钟）|姓名|一、填空题（每空50分，共100分）|比较：3 < 5 & 5 > 3，12 的一半是|"
                                             "A. 1|B. 2|参考答案|一、填空题|14|B|因为 2 比 1 大。"}
                              << QStringList{""};
        QTest::newRow("olympiad") << QByteArray(olympiadFixture) << QStringList{"奥数小卷.htm"}
                                  << QStringList{"奥数小卷|第1题|1+2+…+10＝？|看答案|解答|首尾相加，11×5＝55。|答案：55"}
                                  << QStringList{""};
    }
    void rendersEachKind()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, fileNames);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, links);
        // The file name only labels errors, and here the fixture must read without any.
        const PageSourceRead read = parsePageSource(json, QStringLiteral("fixture.json"));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        const QList<RenderedPage> pages = renderPages(read.page);
        QCOMPARE(pages.size(), fileNames.size());
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QCOMPARE(pages[p].fileName, fileNames[p]);
            // Every page starts with the same HTML5 doctype and a zh-CN lang attribute.
            QVERIFY(pages[p].html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh-CN\">")));
            const ParsedPage page = parsePage(pages[p].html);
            QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
            qsizetype at = 0;
            for (const QString& text : texts[p].split(u'|')) {
                // Each search starts where the previous piece was found, so the pieces must appear
                // in the order given.
                at = page.text.indexOf(text, at);
                QVERIFY2(at >= 0, qPrintable(QStringLiteral("“%1” missing or out of order in %2").arg(text, page.text)));
            }
            // Pages link to library.css first. The row's further links are split on |, with empty
            // pieces dropped, so an empty row means library.css alone.
            const QStringList expectedLinks = QStringList{QStringLiteral("library.css")} + links[p].split(u'|', Qt::SkipEmptyParts);
            QCOMPARE(page.links, expectedLinks);
        }
    }

    void escapesTextAndStacksFractions()
    {
        const PageSourceRead read = parsePageSource(examFixture, QStringLiteral("fixture.json"));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        const QString html = renderPages(read.page).front().html;
        // The item text is escaped when it is written into HTML.
        QVERIFY(html.contains(QStringLiteral("比较：3 &lt; 5 &amp; 5 &gt; 3，")));
        // {1/2} becomes a span of class frac that holds a num span and a den span.
        QVERIFY(html.contains(QStringLiteral(
            "<span class=\"frac\"><span class=\"num\">1</span><span class=\"den\">2</span></span> 的一半")));
        // Text inside a fraction is escaped too, and braces without a slash, as in {不是分数}, are
        // left as written.
        QCOMPARE(richText(QStringLiteral("2{1/3} 和 {a<b/2} 和 {不是分数}")),
                 QStringLiteral("2<span class=\"frac\"><span class=\"num\">1</span><span class=\"den\">3</span></span> 和 "
                                "<span class=\"frac\"><span class=\"num\">a&lt;b</span><span class=\"den\">2</span></span> 和 "
                                "{不是分数}"));
    }

    // Each kind once more as the text view's rich text: every piece that
    // stands for something Qt's rich text lacks, in the order it must come.
    void richTextOfEachKind_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("pieces");
        // In a story the title also goes into <title>, the style sheet passed in is embedded in
        // <style>, and the think box becomes a table.
        QTest::newRow("story") << QByteArray(storyFixture)
                               << QStringList{"<title>小数点的故事</title>", "<style>\np { color: #333333; }\n</style>",
                                              "<h1>小数点的故事</h1>", "<p class=\"subtitle\">一个小故事</p>",
                                              "<p class=\"text\">从前有一个小数点。</p>", "<table class=\"think\"",
                                              "<h2 class=\"think\">想一想</h2>", "<p class=\"think\">3.5 和 35 差多少？</p>"};
        // The figure becomes a PNG named after the page plus -figure1, with the SVG's size. The
        // answer sits in blocks with -qt-user-state:1, behind a link to #answer-1 inside a block
        // with -qt-user-state:0.
        QTest::newRow("puzzle") << QByteArray(puzzleFixture)
                                << QStringList{"<img src=\"分苹果-figure1.png\" width=\"40\" height=\"20\"/>",
                                               "<table class=\"grid\"", "<th>人</th><th>苹果</th>", "<td>甲</td>",
                                               "<p class=\"reveal\" style=\"-qt-user-state:0\"><a class=\"reveal\" href=\"#answer-1\">　看答案　</a></p>",
                                               "<h2 class=\"solution\" style=\"-qt-user-state:1\">解答</h2>",
                                               "<p class=\"solution\" style=\"-qt-user-state:1\">6÷3＝2</p>",
                                               "<p class=\"answer\" style=\"-qt-user-state:1\"><b>答：每人 2 个。</b></p>"};
        // A fraction becomes an image whose source is fraction:1/2, set between U+2060 word
        // joiners so it stays joined to the text around it. The key starts on a new printed page.
        QTest::newRow("exam") << QByteArray(examFixture)
                              << QStringList{"<p class=\"pupil\">", "<h2>一、填空题（每空50分，共100分）</h2>",
                                             "<p class=\"item\"><b class=\"number\">1.</b> 比较：3 &lt; 5 &amp; 5 &gt; 3，"
                                             "\u2060<img src=\"fraction:1/2\"/>\u2060 的一半是（　　）</p>",
                                             "<p class=\"item\"><b class=\"number\">2.</b> 选一选</p>",
                                             "<p class=\"choices\">A. 1　　　B. 2</p>",
                                             "<p class=\"reveal\" style=\"-qt-user-state:0\"><a class=\"reveal\" href=\"#answer-1\">　看答案　</a></p>",
                                             "<h2 class=\"key\" style=\"-qt-user-state:1;page-break-before:always\">参考答案</h2>",
                                             "<h3 class=\"key\" style=\"-qt-user-state:1\">一、填空题</h3>",
                                             "<b class=\"number\">1.</b> \u2060<img src=\"fraction:1/4\"/>\u2060</p>",
                                             "<h4 class=\"solution\" style=\"-qt-user-state:1\">解答</h4>",
                                             "<p class=\"solution\" style=\"-qt-user-state:1\">因为 2 比 1 大。</p>"};
        // Olympiad problems are headed 第1题, and their answers hide behind the same reveal link.
        QTest::newRow("olympiad") << QByteArray(olympiadFixture)
                                  << QStringList{"<h2>第1题</h2>", "<p class=\"q\">1+2+…+10＝？</p>", "href=\"#answer-1\"",
                                                 "<p class=\"solution\" style=\"-qt-user-state:1\">首尾相加，11×5＝55。</p>",
                                                 "<p class=\"answer\" style=\"-qt-user-state:1\"><b>答案：</b>55</p>"};
    }
    void richTextOfEachKind()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, pieces);
        const PageSourceRead read = parsePageSource(json, QStringLiteral("fixture.json"));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        const RenderedPage page = renderPages(read.page).front();
        // chopped(4) drops ".htm" to give the base name that figure files take. The third
        // argument, empty here, is the prefix put before picture names, and the last is the style
        // sheet text to embed.
        const RichTextPage rich = richTextPage(page.html, page.fileName.chopped(4), QString(), QStringLiteral("p { color: #333333; }\n"));
        QVERIFY2(rich.error.isEmpty(), qPrintable(rich.error));
        // The rich text must itself read as well-formed XML.
        QVERIFY2(parsePage(rich.html).error.isEmpty(), qPrintable(parsePage(rich.html).error));
        qsizetype at = 0;
        for (const QString& piece : pieces) {
            const qsizetype found = rich.html.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("“%1” missing or out of order in\n%2").arg(piece, rich.html.mid(at))));
            // Unlike rendersEachKind, each search here starts after the end of the previous piece.
            at = found + piece.size();
        }
    }

    // The short answers of a paper's key stand five to a line, in a
    // paragraph that hides behind 看答案 with the rest of the key; a longer
    // one, or one with its solution, on a line of its own.
    void richTextKeyOfShortAnswersStandsInLines()
    {
        // Six fill-in items with calcs, whose answers run from 2 to 12.
        const QByteArray paper = examWithItem(R"({"q": "1＋1＝", "a": "2", "calc": "1+1"}, {"q": "2＋2＝", "a": "4", "calc": "2+2"}, )"
                                              R"({"q": "3＋3＝", "a": "6", "calc": "3+3"}, {"q": "4＋4＝", "a": "8", "calc": "4+4"}, )"
                                              R"({"q": "5＋5＝", "a": "10", "calc": "5+5"}, {"q": "6＋6＝", "a": "12", "calc": "6+6"})");
        const RenderedPage page = renderPages(parsePageSource(paper, QStringLiteral("卷.json")).page).front();
        // The expected text puts answers 1 to 5 in one key paragraph, separated by three
        // full-width spaces, and answer 6 alone in the next paragraph.
        const QString html = richTextPage(page.html, QStringLiteral("卷"), QString(), QString()).html;
        QVERIFY2(html.contains(QStringLiteral("<p class=\"key\" style=\"-qt-user-state:1\"><span class=\"number\">1.</span> 2　　　"
                                              "<span class=\"number\">2.</span> 4　　　<span class=\"number\">3.</span> 6　　　"
                                              "<span class=\"number\">4.</span> 8　　　<span class=\"number\">5.</span> 10</p>\n"
                                              "<p class=\"key\" style=\"-qt-user-state:1\"><span class=\"number\">6.</span> 12</p>")),
                 qPrintable(html));
    }

    // The start page is written by hand: its boxes and its drawing come
    // through, the drawing as a picture in 123_files.
    void richTextOfTheStartPage()
    {
        // A page with a head title, an SVG figure, a box div and a think paragraph.
        const QString start = QStringLiteral(
            "<!DOCTYPE html>\n<html><head><title>书房</title></head><body>\n<h1>欢迎</h1>\n"
            "<figure><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"42\" height=\"12\"><text x=\"1\" y=\"9\">字</text></svg></figure>\n"
            "<div class=\"box\"><h2>数学字典</h2><p>六十多个概念。</p></div>\n<p class=\"think\">看累了就休息。</p>\n</body></html>\n");
        // With 123 as base name and 123_files/ as prefix, the figure becomes
        // 123_files/123-figure1.png.
        const RichTextPage rich = richTextPage(start, QStringLiteral("123"), QStringLiteral("123_files/"), QString());
        QVERIFY2(rich.error.isEmpty(), qPrintable(rich.error));
        QVERIFY(rich.html.contains(QStringLiteral("<img src=\"123_files/123-figure1.png\" width=\"42\" height=\"12\"/>")));
        // The box div becomes a one-cell bordered table, and its heading and paragraph take the
        // box class.
        QVERIFY(rich.html.contains(QStringLiteral("<table class=\"box\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"10\">"
                                                  "<tr><td><h2 class=\"box\">数学字典</h2>\n<p class=\"box\">六十多个概念。</p>\n</td></tr></table>")));
        QVERIFY(rich.html.contains(QStringLiteral("<table class=\"think\"")));
        // figures carries each drawing's size and SVG source, so a PNG can be drawn from it.
        QCOMPARE(rich.figures.size(), 1);
        QCOMPARE(rich.figures.front().size, QSize(42, 12));
        QVERIFY(rich.figures.front().svg.contains("<text x=\"1\" y=\"9\">字</text>"));
    }

    // What the conversion does not know stops it, rather than leaving a part out.
    void richTextRefusesWhatItDoesNotKnow_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown block") << "<video src=\"x\"></video>" << "unknown block <video>";
        QTest::newRow("unknown inline element") << "<p>一<em>二</em></p>" << "unknown inline element <em>";
        QTest::newRow("text outside a paragraph") << "散文" << "text outside a paragraph: “散文”";
        QTest::newRow("figure without its size") << "<figure><svg viewBox=\"0 0 4 4\"></svg></figure>"
                                                 << "a figure without its width and height";
        QTest::newRow("figure of a picture") << "<figure><img src=\"a.png\"/></figure>" << "a figure holds <img>, not an <svg>";
        QTest::newRow("half a fraction") << "<p><span class=\"frac\"><span class=\"num\">1</span></span></p>"
                                         << "a fraction without its numerator or denominator";
        QTest::newRow("not well-formed") << "<p>一<p>" << "not well-formed";
    }
    void richTextRefusesWhatItDoesNotKnow()
    {
        QFETCH(QString, body);
        QFETCH(QString, error);
        // The body is wrapped in a minimal page with a title, so only the row's body can cause the
        // error.
        const QString html = QStringLiteral("<html><head><title>t</title></head><body>%1</body></html>").arg(body);
        const RichTextPage rich = richTextPage(html, QStringLiteral("t"), QString(), QString());
        QVERIFY2(rich.error.startsWith(error), qPrintable(rich.error));
        // No rich text comes back alongside an error.
        QVERIFY(rich.html.isEmpty());
    }

    // A bad source stops the whole run before any page is written; once fixed, all pages come.
    void brokenSourceGivesAnErrorNotAPage()
    {
        QTemporaryDir source, output;
        QVERIFY(writeStyleSheets(source));
        QVERIFY(writeText(source.filePath(QStringLiteral("stories/小数点的故事.json")), storyFixture));
        // Renaming the answer's "a": to "b": leaves answer.a missing, the only fault in the run;
        // the story source reads without error.
        QVERIFY(writeText(source.filePath(QStringLiteral("puzzles/分苹果.json")), QByteArray(puzzleFixture).replace("\"a\":", "\"b\":")));
        QProcess tool;
        tool.start(makeLibraryPages(), {source.path(), output.path()});
        QVERIFY(tool.waitForFinished());
        // The whole run exits with 1, and the error names the puzzle source and the missing field.
        QCOMPARE(tool.exitCode(), 1);
        const QString errors = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("puzzles/分苹果.json: field answer.a is missing")), qPrintable(errors));
        // After the failed run the output folder itself holds no files.
        QCOMPARE(QDir(output.path()).entryList(QDir::Files), QStringList());

        // With the puzzle fixture written back, the same two folders build with exit code 0.
        QVERIFY(writeText(source.filePath(QStringLiteral("puzzles/分苹果.json")), puzzleFixture));
        QCOMPARE(QProcess::execute(makeLibraryPages(), {source.path(), output.path()}), 0);
        QDir pages(output.filePath(QStringLiteral("123_files")));
        QStringList written = pages.entryList(QDir::Files);
        written.sort();
        // Each page gets both renderings, the puzzle's answer page included. library.css is
        // copied, but text_view.css is not, since its text goes into the rich pages.
        QCOMPARE(written, (QStringList{"library.css", "分苹果-figure1.png", "分苹果.htm", "分苹果.rich.html", "分苹果答案.htm",
                                       "分苹果答案.rich.html", "小数点的故事.htm", "小数点的故事.rich.html"}));
        // Each written page must pass the same check as the pages the build installs.
        for (const QString& name : pages.entryList({QStringLiteral("*.htm")}))
            QVERIFY2(pageFileProblem(pages.filePath(name)).isEmpty(), qPrintable(name + u' ' + pageFileProblem(pages.filePath(name))));
        for (const QString& name : pages.entryList({QStringLiteral("*.rich.html")}))
            QVERIFY2(pageFileProblem(pages.filePath(name), Rendering::RichText).isEmpty(), qPrintable(name + u' ' + pageFileProblem(pages.filePath(name), Rendering::RichText)));
        // The figure is drawn at twice its size, for zoom and paper: a PNG gives its size in its header.
        QFile figure(pages.filePath(QStringLiteral("分苹果-figure1.png")));
        // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and its type
        // at bytes 12 to 15, with the width at byte 16 and the height at byte 20, both big-endian.
        QVERIFY(figure.open(QIODevice::ReadOnly));
        const QByteArray header = figure.read(24);
        QCOMPARE(header.mid(12, 4), QByteArray("IHDR"));
        // 80 by 40 is twice the fixture's 40 by 20 SVG.
        QCOMPARE(qFromBigEndian<quint32>(header.constData() + 16), 80u);
        QCOMPARE(qFromBigEndian<quint32>(header.constData() + 20), 40u);
    }

    // The shipped sources: each reads, belongs to a tree leaf and has the shape of its kind.
    void shippedSourcesAreSound()
    {
        // Problems from all sources are collected, so one run lists every one of them.
        const QStringList titles = libraryTitles();
        QStringList problems;
        for (const SourceFile& source : m_sources) {
            const PageSource& page = source.read.page;
            // A source that failed to read is reported by its error alone and gets no further
            // checks.
            if (!source.read.error.isEmpty()) {
                problems.append(source.read.error);
                continue;
            }
            // Each title must be a leaf of the library tabs, since otherwise no leaf would show
            // the page.
            if (!titles.contains(page.title))
                problems.append(source.path + QStringLiteral(": the title is not a leaf of the library tabs"));
            // shapeProblem adds the size rules of each kind.
            const QString shape = shapeProblem(page);
            if (!shape.isEmpty())
                problems.append(source.path + QStringLiteral(": ") + shape);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(u'\n' + problems.join(u'\n')));
    }

    // The build stops on any answer that differs from its calc, naming the
    // file, the item, and the value shown and the value computed.
    void buildStopsOnAWrongAnswer_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("message");
        // Messages name the file, the section heading without its points, the item number and the
        // question, then the answer check's message.
        QTest::newRow("wrong number") << QByteArray(R"({"q": "比 6 小 2 的数是（　　）。", "a": "5", "calc": "6-2"})")
                                      << "exams/卷.json: 一、填空题 第1题 (比 6 小 2 的数是（　　）。): number 1 of the answer is 5, but calc “6-2” gives 4";
        QTest::newRow("wrong 判断") << QByteArray(R"({"q": "9－3＝5。", "a": "√", "calc": "9-3=5"})")
                                    << "exams/卷.json: 一、填空题 第1题 (9－3＝5。): the answer is √, but calc “9-3=5” is false, which is ×";
        // A question longer than 16 characters is quoted as its first 16 followed by …, as in this
        // row and the next.
        QTest::newRow("wrong 选择") << QByteArray(R"({"q": "和 7＋2 得数相等的是（　　）。", "choices": ["A. 5＋3", "B. 4＋5", "C. 10－2"], "a": "C", "calc": "7+2"})")
                                    << "exams/卷.json: 一、填空题 第1题 (和 7＋2 得数相等的是（　　）…): "
                                       "the answer is C (10－2 = 8), but calc “7+2” gives 9, which fits B (4＋5 = 9)";
        // Each wrong number gets a line of its own, and both lines must appear.
        QTest::newRow("two numbers swapped") << QByteArray(R"({"q": "比 6 大 2 的数是（　　），比 6 小 2 的数是（　　）。", "a": "4，8", "calc": ["6+2", "6-2"]})")
                                             << "exams/卷.json: 一、填空题 第1题 (比 6 大 2 的数是（　　），…): number 1 of the answer is 4, but calc “6+2” gives 8\n"
                                                "exams/卷.json: 一、填空题 第1题 (比 6 大 2 的数是（　　），…): number 2 of the answer is 8, but calc “6-2” gives 4";
    }
    void buildStopsOnAWrongAnswer()
    {
        QFETCH(QByteArray, item);
        QFETCH(QString, message);
        QTemporaryDir source, output;
        QVERIFY(writeStyleSheets(source));
        QVERIFY(writeText(source.filePath(QStringLiteral("exams/卷.json")), examWithItem(item)));
        QProcess tool;
        tool.start(makeLibraryPages(), {source.path(), output.path()});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 1);
        const QString errors = QString::fromUtf8(tool.readAllStandardError());
        // The tool prints each source's full path, so each expected line is prefixed with the
        // temporary source folder.
        for (const QString& line : message.split(u'\n'))
            QVERIFY2(errors.contains(source.path() + u'/' + line), qPrintable(errors));
        // As with a broken source, nothing is written at the top of the output folder.
        QCOMPARE(QDir(output.path()).entryList(QDir::Files), QStringList());
    }

    void buildPrintsTheCoverage()
    {
        QTemporaryDir source, output;
        QVERIFY(writeStyleSheets(source));
        // One item has a calc and one drawing task has none, so half of the items are computed.
        QVERIFY(writeText(source.filePath(QStringLiteral("exams/卷.json")),
                          examWithItem(R"({"q": "7＋2＝（　　）", "a": "9", "calc": "7+2"}, {"q": "画一个直角。", "a": "画法正确即可。"})")));
        QProcess tool;
        tool.start(makeLibraryPages(), {source.path(), output.path()});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 0);
        const QString report = QString::fromUtf8(tool.readAllStandardOutput());
        // The report gives a total line and a line per kind, here exam papers at 50.0%.
        QVERIFY2(report.contains(QStringLiteral("2 items, 1 computed and checked, 1 free text")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("exam papers: 2 items, 1 computed (50.0%), 1 free text")), qPrintable(report));
    }

    void buildWithoutSourcesFails_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("error");
        // Without the folder, the tool first misses library.css; with the style sheets but no
        // JSON, it reports no page sources.
        QTest::newRow("no folder") << false << "library.css";
        QTest::newRow("a folder without sources") << true << "no page sources";
    }
    void buildWithoutSourcesFails()
    {
        QFETCH(bool, folder);
        QFETCH(QString, error);
        QTemporaryDir root, output;
        const QString source = root.filePath(QStringLiteral("library"));
        // Only the style sheets are written, with no page source beside them.
        if (folder)
            QVERIFY(writeText(source + QStringLiteral("/library.css"), "body {}\n")
                    && writeText(source + QStringLiteral("/text_view.css"), "p {}\n"));
        QProcess tool;
        tool.start(makeLibraryPages(), {source, output.path()});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 1);
        const QString errors = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(errors.contains(error), qPrintable(errors));
    }

    // The shipped papers pass the build's check; nine items in ten of them
    // must be computed, so that the check reaches nearly every answer.
    void shippedPapersAreComputed()
    {
        // checkLibraryAnswers runs the answer check over every shipped source.
        const AnswerReport report = checkLibraryAnswers(m_sources);
        QVERIFY2(report.problems.isEmpty(), qPrintable(u'\n' + report.problems.join(u'\n')));
        // The coverage lines are printed so the share of computed items shows in the log.
        for (const QString& line : coverageLines(report.coverage))
            qInfo("%s", qPrintable(line));
        const AnswerCoverage exams = report.coverage.value(PageKind::Exam);
        const AnswerCoverage olympiad = report.coverage.value(PageKind::Olympiad);
        const int items = exams.items + olympiad.items;
        const int computed = exams.computed + olympiad.computed;
        // The check stays in integers: computed/items ≥ 9/10 becomes computed×10 ≥ items×9, so 200
        // items need 180 computed. items > 0 keeps an empty report from passing.
        QVERIFY2(items > 0 && computed * 10 >= items * 9,
                 qPrintable(QStringLiteral("%1 of %2 items computed").arg(computed).arg(items)));
    }

    // A page for every leaf, well-formed, linking only to files beside it,
    // for a browser and for the program's text view.
    void everyLeafHasItsRenderedPage()
    {
        QStringList problems;
        const QStringList titles = libraryTitles();
        for (const QString& title : titles) {
            // Each leaf needs both its HTML page and its .rich.html in 123_files under the build
            // folder.
            const QString problem = pageFileProblem(pagesFolder() + u'/' + title + QStringLiteral(".htm"));
            if (!problem.isEmpty())
                problems.append(title + QStringLiteral(".htm: ") + problem);
            const QString richText = pageFileProblem(pagesFolder() + u'/' + title + QStringLiteral(".rich.html"), Rendering::RichText);
            if (!richText.isEmpty())
                problems.append(title + QStringLiteral(".rich.html: ") + richText);
        }
        // For the hand-written start page, only the rich text is checked here, at the top of the
        // build folder.
        const QString startPage = pageFileProblem(buildDir() + QStringLiteral("/123.rich.html"), Rendering::RichText);
        if (!startPage.isEmpty())
            problems.append(QStringLiteral("123.rich.html: ") + startPage);
        qInfo("%lld of %lld library pages in %s are fit to show", qint64(titles.size() - problems.size()),
              qint64(titles.size()), qPrintable(pagesFolder()));
        QVERIFY2(problems.isEmpty(), qPrintable(u'\n' + problems.join(u'\n')));
    }

private:
    // Size rules for each kind, on top of what the reader checks; an empty result means the page
    // fits.
    static QString shapeProblem(const PageSource& page)
    {
        switch (page.kind) {
        case PageKind::Story: {
            qsizetype characters = 0;
            // Characters are counted as code points through toUcs4, so a character outside the
            // Basic Multilingual Plane counts once, not as two UTF-16 units.
            for (const QString& paragraph : page.paragraphs)
                characters += paragraph.toUcs4().size();
            // Both bounds are included, so stories of exactly 500 or 900 characters pass.
            return characters >= 500 && characters <= 900
                ? QString()
                : QStringLiteral("the story has %1 characters, not 500 to 900").arg(characters);
        }
        case PageKind::Exam: {
            double points = 0;
            qsizetype items = 0;
            for (const Section& section : page.sections) {
                points += section.points;
                items += section.items.size();
            }
            // The points of all sections must add up to exactly 100.
            if (points != 100)
                return QStringLiteral("the sections give %1 points, not 100").arg(points);
            // A paper needs 25 to 40 items across all its sections, both bounds included.
            return items >= 25 && items <= 40 ? QString() : QStringLiteral("the paper has %1 items, not 25 to 40").arg(items);
        }
        case PageKind::Olympiad:
            // An olympiad paper needs 6 to 8 problems, both bounds included.
            return page.problems.size() >= 6 && page.problems.size() <= 8
                ? QString()
                : QStringLiteral("the paper has %1 problems, not 6 to 8").arg(page.problems.size());
        case PageKind::Puzzle:
            // Puzzles have no size rule.
            return {};
        }
        // Reached only for a kind value outside the four cases, which then passes.
        return {};
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication with no GUI; the included moc file
// holds the meta-object code through which QTest finds the slots.
QTEST_GUILESS_MAIN(LibraryPagesTest)
#include "test_library_pages.moc"
