// The 比例与分数 tab: fractions on page 7, proportions on page 8, fractions
// to decimals on page 2. Every page is read back from its texts and checked
// with exact arithmetic of the test's own.

#include "catalogue.h"
#include "exercise_procedures.h"
#include "page_checks.h"
#include "practice_pages.h"
#include "test_support.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <numeric>

using Values = std::vector<float>;
// Registers the float list so QTest columns and QFETCH can carry it; each list is the scripted
// draws handed to ScriptedRandom before a click.
Q_DECLARE_METATYPE(Values)

namespace {

// The tab index selected before any click, once in initTestCase and again for the separately built
// Practice in aNameInTwoListsKeepsTheSecondPage.
constexpr int fractionTab = 5;

// An exact fraction held as two integers, so keys are compared as whole numbers with no floating
// rounding.
struct Ratio {
    long long numerator;
    long long denominator;
};

// Divides both parts by their greatest common divisor. std::gcd is never negative, so a negative
// difference keeps its sign in the numerator: (-3, 12) becomes (-1, 4), which breach then rejects
// as not positive.
Ratio lowestTerms(long long numerator, long long denominator)
{
    const long long divisor = std::gcd(numerator, denominator);
    return {numerator / divisor, denominator / divisor};
}

// A page-7 question read back from its three rows.
struct FractionQuestion {
    // First fraction n1/d1 and second n2/d2, in the order they stand on the page.
    long long n1, d1, n2, d2;
    // The operator from the bar row, one of + - × ÷.
    QChar op;
};

// Gives nullopt unless all three rows have exactly the expected layout, so a layout change fails
// the page check with the rows printed instead of being misread.
std::optional<FractionQuestion> readFractions(const QString& numerators, const QString& bars, const QString& denominators)
{
    // Two numbers separated by blanks, with at most one leading blank: the data shows " 4
    // 4" when the first denominator has one digit and "12         7" when it has two.
    static const QRegularExpression twoNumbers(QStringLiteral("^ ?(\\d+) +(\\d+)$"));
    // A bar, the operator, a bar, then "=" and the wider result bar; only the operator is
    // captured.
    static const QRegularExpression barRow(QStringLiteral("^—— ([-+×÷]) —— = ———$"));
    const auto top = twoNumbers.match(numerators);
    const auto bottom = twoNumbers.match(denominators);
    const auto middle = barRow.match(bars);
    if (!top.hasMatch() || !bottom.hasMatch() || !middle.hasMatch())
        return std::nullopt;
    // Each row holds one number of each fraction, so n1 and d1 are the first captures of the top
    // and bottom rows, and n2 and d2 the second captures.
    return FractionQuestion{top.captured(1).toLongLong(), bottom.captured(1).toLongLong(), top.captured(2).toLongLong(),
                            bottom.captured(2).toLongLong(), middle.captured(1).at(0)};
}

// Works out the exact answer by cross multiplying, then reduces it. For example, 1/50 + 1/20 gives
// (20 + 50)/1000 = 70/1000, which reduces to 7/100, the key the 较难 data row expects.
Ratio resultOf(const FractionQuestion& q)
{
    // The switch is on the UTF-16 code unit. × is a single unit, so a char16_t case label can
    // match it.
    switch (q.op.unicode()) {
    case u'+':
        return lowestTerms(q.n1 * q.d2 + q.n2 * q.d1, q.d1 * q.d2);
    case u'-':
        return lowestTerms(q.n1 * q.d2 - q.n2 * q.d1, q.d1 * q.d2);
    case u'×':
        return lowestTerms(q.n1 * q.n2, q.d1 * q.d2);
    // Any other operator, ÷ on the page, multiplies by the reciprocal: n1·d2 over d1·n2. For
    // example, 1/2 ÷ 1/3 = 3/2.
    default:
        return lowestTerms(q.n1 * q.d2, q.d1 * q.n2);
    }
}

// What the name and the level of a page-7 type promise of every question.
struct FractionPromise {
    // Inclusive bounds for both denominators. The default range 1..0 rejects every denominator, so
    // only fraction types, which always set it, reach breach.
    int lowest = 1;  // denominators of the two fractions
    int highest = 0;
    bool unitFractions = false;    // 分子为1: numerators 1; 任意: proper and in lowest terms
    bool mayBeWhole = false;       // only the six first types keep whole results
    // Zero leaves this unchecked; otherwise it caps the least common multiple of the two
    // denominators.
    int commonDenominatorAtMost = 0;
    // When set, the denominators must differ and share a factor above 1: 12 and 18 pass, while 12
    // and 12 fail, and so do 7 and 9.
    bool denominatorsDifferButShareAFactor = false;
    // Zero leaves this unchecked; otherwise it caps d1·d2.
    int denominatorProductAtMost = 0;
    // The least number of cancelling pairs, as counted by crossCancellations(); 0 asks for none.
    int crossCancellations = 0;
    // Zero leaves this unchecked; otherwise it caps the denominator of the reduced result.
    int resultDenominatorAtMost = 0;
};

// Counts the pairs that can be cancelled before multiplying. For × these are n1 with d2 and n2
// with d1; for ÷, after the second fraction is inverted, they are n1 with n2 and d1 with d2. For
// example, 4/9 × 3/8 has gcd(4,8)=4 and gcd(3,9)=3, so the count is 2. Addition and subtraction
// count 0.
int crossCancellations(const FractionQuestion& q)
{
    if (q.op == u'×')
        return int(std::gcd(q.n1, q.d2) > 1) + int(std::gcd(q.n2, q.d1) > 1);
    if (q.op == u'÷')
        return int(std::gcd(q.n1, q.n2) > 1) + int(std::gcd(q.d2, q.d1) > 1);
    return 0;
}

// Returns a short reason for the first promise that fails, or an empty string when all hold. The
// checks run in a fixed order, so the message names the earliest failure.
QString breach(const FractionPromise& promise, const FractionQuestion& q, Ratio result)
{
    // Both fractions face the same two checks: first the range of the denominator, then the
    // numerator.
    for (const auto& [n, d] : {std::pair(q.n1, q.d1), std::pair(q.n2, q.d2)}) {
        if (d < promise.lowest || d > promise.highest)
            return QStringLiteral("denominator out of range");
        // Unit types need numerator 1. The others need a proper fraction in lowest terms: 3/4
        // passes, 4/4 and 2/4 fail.
        if (promise.unitFractions ? n != 1 : (n >= d || std::gcd(n, d) != 1))
            return QStringLiteral("numerator");
    }
    // The result is reduced with its sign in the numerator, so zero or a negative difference fails
    // here. Subtraction pages must therefore put the larger fraction first.
    if (result.numerator <= 0)
        return QStringLiteral("result not positive");
    // Denominator 1 means a whole result, such as 1/2 + 1/2 keyed as 1/1.
    if (!promise.mayBeWhole && result.denominator == 1)
        return QStringLiteral("whole result");
    // For example, 1/50 + 1/20 has lcm 100, just inside the 较难 unit limit of 100.
    if (promise.commonDenominatorAtMost && std::lcm(q.d1, q.d2) > promise.commonDenominatorAtMost)
        return QStringLiteral("common denominator too large");
    if (promise.denominatorsDifferButShareAFactor && (q.d1 == q.d2 || std::gcd(q.d1, q.d2) == 1))
        return QStringLiteral("denominators do not share a factor");
    // Only the 分子为1 乘法/除法 较难 rows set this, at 300; for example, 1/12 and 1/25 give 300 and pass.
    if (promise.denominatorProductAtMost && q.d1 * q.d2 > promise.denominatorProductAtMost)
        return QStringLiteral("denominator product too large");
    // With the default of 0 this check always passes.
    if (crossCancellations(q) < promise.crossCancellations)
        return QStringLiteral("too few cross cancellations");
    // Only the 分子为任意 乘法/除法 较难 rows set this, at 100.
    if (promise.resultDenominatorAtMost && result.denominator > promise.resultDenominatorAtMost)
        return QStringLiteral("result denominator too large");
    return {};
}

// "解比例：6 ∶ 9 = 10 ∶ x    x = （" read back: the four terms, 0 for the unknown.
std::optional<std::array<long long, 4>> readProportion(const QString& question)
{
    // Each of the four terms is digits or x, and the fixed tail "    x = （" ends the text where
    // the answer box sits.
    static const QRegularExpression pattern(
        QStringLiteral("^解比例：(\\d+|x) ∶ (\\d+|x) = (\\d+|x) ∶ (\\d+|x)    x = （$"));
    const auto match = pattern.match(question);
    // The tail already holds one x, so a count of two means exactly one of the four terms is the
    // unknown.
    if (!match.hasMatch() || question.count(u'x') != 2)
        return std::nullopt;
    std::array<long long, 4> terms;
    for (int i = 0; i < 4; ++i)
        terms[i] = match.captured(i + 1) == u"x" ? 0 : match.captured(i + 1).toLongLong();
    return terms;
}

// The seeded source is installed before the click, so the same seed rebuilds the same page; the
// page must then be shown and framed with the type's name. A failed check returns from this helper
// only, so callers find it through QTest::currentTestFailed.
void generateSeeded(Practice& practice, const QString& type, unsigned long long seed)
{
    practice.form().setRandomSource(std::make_unique<SeededRandom>(seed));
    QVERIFY(practice.click(type));
    QVERIFY(practice.form().seenPage() >= 0);
    QCOMPARE(practice.form().Frame1[practice.form().seenPage()].caption, type);
}

// Every question keeps its type's promise; the page shows ten different
// questions and no answer more than three times.
void checkFractionPage(MainForm& form, const FractionPromise& promise)
{
    // Each question is kept as its three rows joined, so repeatedQuestion compares whole
    // questions.
    QStringList questions;
    QStringList answers;
    for (int i = 0; i < 10; ++i) {
        // Label22 is the numerator row, Label24 the bar row and Label23 the denominator row.
        const auto q = readFractions(form.Label22[i].caption(), form.Label24[i].caption(), form.Label23[i].caption());
        QVERIFY2(q, qPrintable(form.Label22[i].caption() + u'|' + form.Label24[i].caption() + u'|' + form.Label23[i].caption()));
        const Ratio result = resultOf(*q);
        // The key is split in two: mainKey holds the reduced numerator and secondKey the reduced
        // denominator, both as decimal text.
        QCOMPARE(form.state.mainKey()[i], QString::number(result.numerator));
        QCOMPARE(form.state.secondKey()[i], QString::number(result.denominator));
        const QString why = breach(promise, *q, result);
        QVERIFY2(why.isEmpty(), qPrintable(why + QStringLiteral(": ") + form.Label22[i].caption() + QStringLiteral(" / ") + form.Label23[i].caption()));
        questions.append(form.Label22[i].caption() + form.Label24[i].caption() + form.Label23[i].caption());
        // Answers are compared as "numerator/denominator", so 1/2 and 2/4 could only collide if
        // the keys were unreduced.
        answers.append(form.state.mainKey()[i] + u'/' + form.state.secondKey()[i]);
    }
    // repeatedQuestion is empty when all ten questions differ; otherwise its text becomes the
    // failure message.
    QVERIFY2(repeatedQuestion(questions).isEmpty(), qPrintable(repeatedQuestion(questions)));
    QVERIFY2(mostOfOneAnswer(answers) <= sameAnswerAtMost, qPrintable(answers.join(u' ')));
}

// The number of decimal digits of a positive term: 7 gives 1 and 12 gives 2.
int digitsOf(long long term)
{
    return int(QString::number(term).size());
}

// The proportion is true with the key in place of x, made from a ratio p ∶ q
// in lowest terms (2..9) times two different multipliers (1..12). The level
// decides the digits of the terms: 简单 asks the last term from three
// one-digit ones, 中等 mixes one-digit and two-digit terms (a given one among
// the two-digit ones), 较难 has two-digit terms only.
void checkProportionPage(MainForm& form, const QString& type)
{
    QStringList questions;
    QStringList answers;
    for (int i = 0; i < 10; ++i) {
        auto terms = readProportion(form.Label27[i].caption());
        QVERIFY2(terms, qPrintable(form.Label27[i].caption()));
        // The closing bracket stands in its own label after the answer box.
        QCOMPARE(form.Label28[i].caption(), QStringLiteral("）"));
        // The position 0..3 of the only zero term, which is the unknown.
        const auto unknown = std::find(terms->begin(), terms->end(), 0) - terms->begin();
        // Two-digit terms are counted over the given terms only. The one-digit count also adds the
        // answer once the key fills the unknown.
        int givenTwoDigit = 0;
        int oneDigit = 0;
        for (int k = 0; k < 4; ++k) {
            givenTwoDigit += k != unknown && digitsOf((*terms)[k]) == 2;
            oneDigit += k != unknown && digitsOf((*terms)[k]) == 1;
        }
        bool whole = false;
        (*terms)[unknown] = form.state.mainKey()[i].toLongLong(&whole);
        // The answer must be a positive whole number of at most two digits.
        QVERIFY(whole && (*terms)[unknown] > 0 && (*terms)[unknown] <= 99);
        oneDigit += digitsOf((*terms)[unknown]) == 1;
        const auto [a, b, c, d] = *terms;
        // A true proportion a ∶ b = c ∶ d has equal cross products: 2 ∶ 3 = 4 ∶ 6 gives 12 = 12.
        QCOMPARE(a * d, b * c);
        // Since p ∶ q is in lowest terms, gcd(a, b) recovers the first multiplier and gcd(c, d)
        // the second; 4 ∶ 6 gives 2.
        const long long m = std::gcd(a, b);
        const long long n = std::gcd(c, d);
        // The two multipliers differ, so the two sides never repeat the same pair of terms.
        QVERIFY(m != n && m >= 1 && m <= 12 && n >= 1 && n <= 12);
        // Dividing by m gives p and q back, and each must lie between 2 and 9.
        QVERIFY(a / m >= 2 && a / m <= 9 && b / m >= 2 && b / m <= 9);
        const QString question = form.Label27[i].caption();
        // 简单 always asks for the fourth term and gives no two-digit term. 中等 needs some two-digit
        // given term and some one-digit term, the answer included. 较难 needs all four terms, the
        // answer included, to have two digits.
        if (type == QStringLiteral("解比例（简单）"))
            QVERIFY2(unknown == 3 && givenTwoDigit == 0, qPrintable(question));
        else if (type == QStringLiteral("解比例（中等）"))
            QVERIFY2(givenTwoDigit > 0 && oneDigit > 0, qPrintable(question));
        else
            QVERIFY2(std::all_of(terms->begin(), terms->end(), [](long long t) { return digitsOf(t) == 2; }), qPrintable(question));
        questions.append(question);
        answers.append(form.state.mainKey()[i]);
    }
    QVERIFY2(repeatedQuestion(questions).isEmpty(), qPrintable(repeatedQuestion(questions)));
    QVERIFY2(mostOfOneAnswer(answers) <= sameAnswerAtMost, qPrintable(answers.join(u' ')));
}

// The key is the value rounded half up to exactly two decimals, "=" stands for
// an exact value and "≈" for a rounded one, and only an exact value may be
// typed with fewer decimals.
void checkFractionToDecimalPage(MainForm& form, const QString& type)
{
    // A question such as "3/8 ≈ (": the numerator, the denominator, the sign, then the open
    // bracket.
    static const QRegularExpression questionPattern(QStringLiteral("^(\\d+)/(\\d+) ([=≈]) \\($"));
    // An exact value keyed as its shortest decimal (0.5, 2), a rounded one with its two places.
    static const QRegularExpression keyPattern(QStringLiteral("^(\\d+)(?:\\.(\\d{1,2}))?$"));
    QSet<QString> shown;
    QStringList answers;
    for (int i = 0; i < 10; ++i) {
        const auto question = questionPattern.match(form.Label5[i].caption());
        const auto key = keyPattern.match(form.state.mainKey()[i]);
        QVERIFY2(question.hasMatch() && key.hasMatch(), qPrintable(form.Label5[i].caption() + u' ' + form.state.mainKey()[i]));
        const long long n = question.captured(1).toLongLong();
        const long long d = question.captured(2).toLongLong();
        // Turns the key into hundredths, padding the decimals on the right: "0.5" gives 0·100 + 50
        // = 50, "2.67" gives 267, and "2" gives 200.
        const long long hundredths = key.captured(1).toLongLong() * 100 + key.captured(2).leftJustified(2, u'0').toLongLong();
        // An integer check that the key is n/d rounded half up: (h − ½)/100 ≤ n/d < (h + ½)/100,
        // scaled by 200d. For 3/8 with h = 38: 75·8 = 600 ≤ 600 < 77·8 = 616, so 0.375 rounds up
        // to 0.38.
        QVERIFY((2 * hundredths - 1) * d <= 200 * n && 200 * n < (2 * hundredths + 1) * d);
        // The value is exact when two decimals hold all of it. For 1/2 with h = 50, 100 = 100; for
        // 1/3 with h = 33, 100 differs from 99.
        const bool exact = 100 * n == hundredths * d;
        QCOMPARE(question.captured(3), exact ? QStringLiteral("=") : QStringLiteral("≈"));
        // The kind stored with each question follows exactness: DecimalTwoPlaces for exact values
        // and Text for rounded ones.
        QCOMPARE(form.state.questions[i].kind, exact ? AnswerKind::DecimalTwoPlaces : AnswerKind::Text);
        QCOMPARE(form.Label6[i].caption(), QStringLiteral(")"));
        // Fractions are shown in lowest terms.
        QCOMPARE(std::gcd(n, d), 1LL);
        // Every 简单 denominator divides 100, so each value is exact within two decimals. 中等 uses
        // the listed denominators, which need rounding or more places. 较难 fractions are improper,
        // with a numerator above the denominator and at most four times it.
        if (type == QStringLiteral("分数转小数（简单）"))
            QVERIFY(QList<long long>({2, 4, 5, 10, 20, 25}).contains(d) && n < d);
        else if (type == QStringLiteral("分数转小数（中等）"))
            QVERIFY(QList<long long>({3, 6, 7, 8, 9, 11, 12}).contains(d) && n < d);
        else
            QVERIFY(d >= 2 && d <= 12 && n > d && n <= 4 * d);
        shown.insert(form.Label5[i].caption());
        answers.append(form.state.mainKey()[i]);
    }
    // Repeats are found through a set of the question texts: ten entries means ten different
    // questions.
    QCOMPARE(shown.size(), 10);
    QVERIFY2(mostOfOneAnswer(answers) <= sameAnswerAtMost, qPrintable(answers.join(u' ')));
}

} // namespace

// Registers FractionPromise so it can fill the promise column of everyTypeKeysItsPromises_data.
Q_DECLARE_METATYPE(FractionPromise)

class Myframe17Test : public QObject {
    Q_OBJECT

    Practice practice;

private slots:
    // Every test shares this one Practice, with the tab selected once. Each test installs its own
    // random source before it clicks.
    void initTestCase() { practice.model.selectTab(fractionTab); }

    // The six unit-fraction types, value by value: the first question from the
    // given values, the rest of the page from a seeded source.
    void unitFractions_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("denominatorRow");
        QTest::addColumn<QString>("bars");
        QTest::addColumn<QString>("keys");

        // The bar rows expected under the first question for addition and subtraction.
        const QString plus = QStringLiteral("—— + —— = ———");
        const QString minus = QStringLiteral("—— - —— = ———");
        QTest::newRow("1/4 + 1/4, equal denominators") << "分子为1加法（简单）" << Values{0.35f, 0.35f} << " 4          4" << plus << "1/2";
        // The whole result 1/2 + 1/2 is keyed as 1/1, which the unit addition types allow through
        // mayBeWhole.
        QTest::newRow("1/2 + 1/2 is 1/1") << "分子为1加法（简单）" << Values{0.0f, 0.0f} << " 2          2" << plus << "1/1";
        QTest::newRow("the least denominator is 2") << "分子为1加法（简单）" << Values{0.0f, 0.25f} << " 2          4" << plus << "3/4";
        // With a two-digit first denominator the row loses its leading blank. The sum is 1/12 +
        // 1/7 = (7 + 12)/84 = 19/84.
        QTest::newRow("中等: a two-digit a, no blank before it") << "分子为1加法（中等）" << Values{0.125f, 0.7f} << "12         7" << plus << "19/84";
        QTest::newRow("中等: b from 2") << "分子为1加法（中等）" << Values{0.0f, 0.0f} << "10         2" << plus << "3/5";
        // 1/50 + 1/20 = 70/1000 = 7/100.
        QTest::newRow("较难: 1/50 + 1/20 over 100") << "分子为1加法（较难）" << Values{0.98f, 0.2561f} << "50        20" << plus << "7/100";
        QTest::newRow("1/2 - 1/4") << "分子为1减法（简单）" << Values{0.0f, 0.3f} << " 2          4" << minus << "1/4";
        QTest::newRow("1/3 - 1/6") << "分子为1减法（简单）" << Values{0.125f, 0.5f} << " 3          6" << minus << "1/6";
        // By the row's name, the pairs drawn with a ≥ b are discarded, and only the last pair
        // settles the question: 1/2 − 1/3 = 1/6.
        QTest::newRow("a ≥ b draws both again") << "分子为1减法（简单）" << Values{0.5f, 0.1f, 0.4f, 0.4f, 0.0f, 0.15f} << " 2          3" << minus << "1/6";
        // 1/10 − 1/18 = (18 − 10)/180 = 8/180 = 2/45.
        QTest::newRow("中等: six blanks") << "分子为1减法（中等）" << Values{0.0f, 0.5f} << "10       18" << minus << "2/45";
        // 1/10 − 1/50 = (50 − 10)/500 = 40/500 = 2/25.
        QTest::newRow("较难: a ≥ b is drawn again") << "分子为1减法（较难）" << Values{0.5f, 0.0f, 0.0f, 0.98f} << "10        50" << minus << "2/25";
    }
    void unitFractions()
    {
        QFETCH(QString, type);
        QFETCH(Values, values);
        // The scripted values decide the first question. Values from seed 17 are appended so the
        // rest of the page and any redraws have draws to use.
        auto script = std::make_unique<ScriptedRandom>(values);
        script->append(seededValues(17, 5000));
        practice.form().setRandomSource(std::move(script));
        QVERIFY(practice.click(type));
        MainForm& form = practice.form();
        QCOMPARE(form.seenPage(), 7);
        QCOMPARE(form.Frame1[7].caption, type);
        // Unit types always show numerator 1, so the numerator row is the same on every row.
        QCOMPARE(form.Label22[0].caption(), QStringLiteral(" 1          1"));
        QTEST(form.Label23[0].caption(), "denominatorRow");
        QTEST(form.Label24[0].caption(), "bars");
        // The key is checked as "numerator/denominator".
        QTEST(form.state.mainKey()[0] + u'/' + form.state.secondKey()[0], "keys");
    }

    // Only the reduced fraction in both boxes is right, and an unreduced one is
    // told to reduce; the page closes once marked.
    void markingPage7()
    {
        // 1/6 + 1/6 = 1/3, 1/2 + 1/6 = 2/3, 1/3 + 1/6 = 1/2, 1/2 + 1/3 = 5/6.
        auto script = std::make_unique<ScriptedRandom>(Values{0.6f, 0.6f, 0.0f, 0.5f, 0.125f, 0.5f, 0.0f, 0.125f});
        // The seeded tail fills the six other questions.
        script->append(seededValues(3, 5000));
        practice.form().setRandomSource(std::move(script));
        QVERIFY(practice.click(QStringLiteral("分子为1加法（简单）")));
        MainForm& form = practice.form();
        // The typed answers are 2/6 (equal but unreduced), 2/3 (right), 2/4 (unreduced) and a
        // blank numerator over 6.
        const QString typed[4][2] = {{"2", "6"}, {"2", "3"}, {"2", "4"}, {"", "6"}};
        for (int i = 0; i < 4; ++i) {
            form.Text9[i].text = typed[i][0];
            form.Text10[i].text = typed[i][1];
        }
        // Thirty-five timer calls show as 35 seconds in the result line, so each call counts one
        // second.
        for (int second = 0; second < 35; ++second)
            form.Timer1_Timer();
        QVERIFY(practice.handIn(QStringLiteral("Command16")));
        // An answer equal to the key but not reduced gets the reduce message: 2/6 against 1/3.
        QCOMPARE(form.Label25[0].caption(), QStringLiteral("× 还要约分，正确答案是 1/3"));
        QCOMPARE(form.Label25[1].caption(), QStringLiteral("√"));
        QCOMPARE(form.Label25[2].caption(), QStringLiteral("× 还要约分，正确答案是 1/2"));
        // A blank box is marked plainly wrong, in a different message format.
        QCOMPARE(form.Label25[3].caption(), QStringLiteral("×,正确答案是： 5/6"));
        // Only question 2 counts as right; unreduced answers do not count.
        QCOMPARE(form.Label26.caption(), QStringLiteral("答对了 1道题,用时 35秒。"));
        // Marking stops the timer and disables the answer boxes and the hand-in button.
        QCOMPARE(form.Timer1.interval(), 0);
        QVERIFY(!form.Text9[0].enabled && !form.Text10[0].enabled);
        QVERIFY(!form.Command16.enabled);
    }

    // The widest page 7 has (1/99 + 1/100 = 199/9900 and nine more of the
    // largest denominators, all marked wrong) stays inside the page, each
    // column clear of the other, the boxes over and under the result bar that
    // ends the bar row.
    void page7FitsThePage()
    {
        // The script starts empty and only gets the pairs appended below.
        auto script = std::make_unique<ScriptedRandom>();
        // The widest questions of 较难, the common denominator 100 at most.
        const std::pair<int, int> denominators[] = {{50, 20}, {50, 10}, {50, 25}, {40, 20}, {30, 20},
                                                    {36, 12}, {45, 15}, {28, 14}, {44, 11}, {35, 14}};
        // Each pair becomes two draws, with the 0.5 putting each value in the middle of its step.
        // (50, 20) gives 24.5/25 = 0.98 and 10.5/41 ≈ 0.2561, the same draws as the 较难 data row
        // for 1/50 + 1/20.
        for (const auto& [a, b] : denominators)
            script->append({(float(a - 26) + 0.5f) / 25, (float(b - 10) + 0.5f) / 41});
        practice.form().setRandomSource(std::move(script));
        QVERIFY(practice.click(QStringLiteral("分子为1加法（较难）")));
        MainForm& form = practice.form();
        // Handing in with every box empty marks all ten wrong, as the loop checks.
        QVERIFY(practice.handIn(QStringLiteral("Command16")));
        QCOMPARE(form.Label25[0].caption(), QStringLiteral("×,正确答案是： 7/100"));
        // The result bar's width, in the same units as the rects.
        const int resultBarWidth = practice.metrics.widthTwips(QStringLiteral("———"));
        for (int i = 0; i < 10; ++i) {
            QVERIFY(form.Label25[i].caption().startsWith(QStringLiteral("×,正确答案是：")));
            const Rect& bars = form.Label24[i].rect;
            const Rect& upper = form.Text9[i].rect;
            const Rect& lower = form.Text10[i].rect;
            // The answer boxes are centred on the result bar at the end of the bar row, one right
            // above it and one right below it, each at least as wide as the bar.
            QCOMPARE(upper.left + upper.width / 2, bars.left + bars.width - resultBarWidth / 2);
            QCOMPARE(lower.left, upper.left);
            QCOMPARE(lower.width, upper.width);
            QVERIFY(upper.width >= resultBarWidth);
            QCOMPARE(upper.top + upper.height, bars.top);
            QCOMPARE(lower.top, bars.top + bars.height);
            const Rect& mark = form.Label25[i].rect;
            // The mark sits right of the boxes, level with the bar row.
            QVERIFY(mark.left > upper.left + upper.width);
            QCOMPARE(mark.top, bars.top);
            // A mark in the first column (0..4) must end before the bar row of the same line in
            // the second column; a second-column mark must end within 11340.
            QVERIFY(mark.left + mark.width <= (i < 5 ? form.Label24[i + 5].rect.left : 11340));
            // Every denominator row ends above Command15.
            QVERIFY(form.Label23[i].rect.top + form.Label23[i].rect.height <= form.Command15.rect.top);
        }
    }

    // An exact value may be typed as any equal decimal of at most two
    // decimals; a rounded one only as its two decimals.
    void fractionToDecimalMarks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Values>("values"); // the denominator's index in the type's list, then the numerator
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mark");
        const QString easy = QStringLiteral("分数转小数（简单）");
        const QString middle = QStringLiteral("分数转小数（中等）");
        const QString hard = QStringLiteral("分数转小数（较难）");
        // An exact value keyed 0.5 may be typed as 0.5 or 0.50. ".5", with no digit before the
        // point, and "0.500", with three decimals, are wrong.
        QTest::newRow("1/2: 0.5") << easy << Values{0.0f, 0.0f} << "1/2 = (" << "0.5" << ")  √";
        QTest::newRow("1/2: 0.50") << easy << Values{0.0f, 0.0f} << "1/2 = (" << "0.50" << ")  √";
        QTest::newRow("1/2: .5") << easy << Values{0.0f, 0.0f} << "1/2 = (" << ".5" << ")  × 正确答案是0.5";
        QTest::newRow("1/2: 0.500") << easy << Values{0.0f, 0.0f} << "1/2 = (" << "0.500" << ")  × 正确答案是0.5";
        QTest::newRow("3/4: 0.75") << easy << Values{0.2f, 0.7f} << "3/4 = (" << "0.75" << ")  √";
        QTest::newRow("1/10: 0.1") << easy << Values{0.55f, 0.0f} << "1/10 = (" << "0.1" << ")  √";
        // 0.375 rounds half up.
        QTest::newRow("3/8: 0.38") << middle << Values{0.5f, 0.3f} << "3/8 ≈ (" << "0.38" << ")  √";
        // A three-decimal answer is wrong even when it is the exact value.
        QTest::newRow("3/8: 0.375") << middle << Values{0.5f, 0.3f} << "3/8 ≈ (" << "0.375" << ")  × 正确答案是0.38";
        // Cutting off instead of rounding gets an extra line on rounding half up.
        QTest::newRow("3/8: 0.37, cut instead of rounded") << middle << Values{0.5f, 0.3f} << "3/8 ≈ (" << "0.37"
                                                         << ")  × 正确答案是0.38，保留两位小数要用四舍五入法：看第三位小数，满5要向前一位进1";
        QTest::newRow("1/3: 0.33") << middle << Values{0.0f, 0.0f} << "1/3 ≈ (" << "0.33" << ")  √";
        // A rounded value needs both decimals: 0.3 and 0.330 are both wrong.
        QTest::newRow("1/3: 0.3") << middle << Values{0.0f, 0.0f} << "1/3 ≈ (" << "0.3" << ")  × 正确答案是0.33";
        QTest::newRow("1/3: 0.333") << middle << Values{0.0f, 0.0f} << "1/3 ≈ (" << "0.333" << ")  × 正确答案是0.33";
        QTest::newRow("1/3: 0.330") << middle << Values{0.0f, 0.0f} << "1/3 ≈ (" << "0.330" << ")  × 正确答案是0.33";
        // An exact improper value, 5/2 = 2.5, accepts one or two decimals.
        QTest::newRow("5/2: 2.5") << hard << Values{0.0f, 0.4f} << "5/2 = (" << "2.5" << ")  √";
        QTest::newRow("5/2: 2.50") << hard << Values{0.0f, 0.4f} << "5/2 = (" << "2.50" << ")  √";
        // Numerator 8 of 3 is 2.666…
        QTest::newRow("8/3: 2.67") << hard << Values{0.1f, 0.5f} << "8/3 ≈ (" << "2.67" << ")  √";
        QTest::newRow("8/3: 2.66") << hard << Values{0.1f, 0.5f} << "8/3 ≈ (" << "2.66" << ")  × 正确答案是2.67，保留两位小数要用四舍五入法：看第三位小数，满5要向前一位进1";
    }
    void fractionToDecimalMarks()
    {
        QFETCH(QString, type);
        QFETCH(Values, values);
        QFETCH(QString, typed);
        auto script = std::make_unique<ScriptedRandom>(values);
        script->append(seededValues(3, 5000)); // for the nine other questions
        practice.form().setRandomSource(std::move(script));
        QVERIFY(practice.click(type));
        MainForm& form = practice.form();
        // Page 2 is the fraction-to-decimal page; its hand-in button is Command6.
        QCOMPARE(form.seenPage(), 2);
        // The line on rounding stands only over a page that rounds.
        QCOMPARE(form.Label31.visible, type != QStringLiteral("分数转小数（简单）"));
        QTEST(form.Label5[0].caption(), "question");
        QCOMPARE(form.Label6[0].caption(), QStringLiteral(")"));
        // The answer goes in the first box, and the mark replaces the closing bracket's caption.
        form.Text3[0].text = typed;
        QVERIFY(practice.handIn(QStringLiteral("Command6")));
        QTEST(form.Label6[0].caption(), "mark");
    }

    // Every type of the tab, 30 seeded pages each: each question read back from
    // the page, its key worked out exactly, the promises of its name kept.
    void everyTypeKeysItsPromises_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<FractionPromise>("promise");
        // Adds a row named by the UTF-8 type, which fromUtf8 turns into the type's QString.
        auto fractions = [](const char* type, FractionPromise promise) {
            QTest::newRow(type) << QString::fromUtf8(type) << promise;
        };
        // Unit addition and subtraction: numerators 1, whole results allowed, and an optional cap
        // on the common denominator.
        const auto unit = [](int lowest, int highest, int commonDenominatorAtMost = 0) {
            return FractionPromise{.lowest = lowest, .highest = highest, .unitFractions = true, .mayBeWhole = true,
                                   .commonDenominatorAtMost = commonDenominatorAtMost};
        };
        fractions("分子为1加法（简单）", unit(2, 9));
        fractions("分子为1加法（中等）", unit(2, 25));
        fractions("分子为1加法（较难）", unit(10, 50, 100));
        fractions("分子为1减法（简单）", unit(2, 9));
        // Unit subtraction 中等 starts its denominators at 10, while addition 中等 starts at 2.
        fractions("分子为1减法（中等）", unit(10, 25));
        fractions("分子为1减法（较难）", unit(10, 50, 100));
        for (const char* op : {"加法", "减法"}) {
            const QByteArray name = QByteArray("分子为任意") + op;
            fractions(name + "（简单）", {.lowest = 2, .highest = 9});
            fractions(name + "（中等）", {.lowest = 2, .highest = 24, .commonDenominatorAtMost = 60});
            // 较难 also needs denominators that differ but share a factor, so the common denominator
            // is smaller than their product.
            fractions(name + "（较难）", {.lowest = 10, .highest = 60, .commonDenominatorAtMost = 120,
                                          .denominatorsDifferButShareAFactor = true});
        }
        for (const char* op : {"乘法", "除法"}) {
            const QByteArray name = QByteArray("分子为1") + op;
            fractions(name + "（简单）", {.lowest = 2, .highest = 9, .unitFractions = true});
            fractions(name + "（中等）", {.lowest = 2, .highest = 25, .unitFractions = true});
            // Unit × and ÷ keep mayBeWhole false. For example, 1/2 ÷ 1/4 = 2 would break the
            // promise.
            fractions(name + "（较难）", {.lowest = 10, .highest = 25, .unitFractions = true, .denominatorProductAtMost = 300});
        }
        for (const char* op : {"乘法", "除法"}) {
            const QByteArray name = QByteArray("分子为任意") + op;
            fractions(name + "（简单）", {.lowest = 2, .highest = 9});
            // 中等 needs at least one cancelling pair. 较难 needs two, and a reduced result
            // denominator of at most 100.
            fractions(name + "（中等）", {.lowest = 2, .highest = 19, .crossCancellations = 1});
            fractions(name + "（较难）", {.lowest = 10, .highest = 40, .crossCancellations = 2, .resultDenominatorAtMost = 100});
        }
        for (const char* level : {"（简单）", "（中等）", "（较难）"}) {
            // Proportion and decimal types carry an empty promise; their own page checks decide.
            QTest::newRow(QByteArray("解比例") + level) << QStringLiteral("解比例") + QString::fromUtf8(level) << FractionPromise{};
            QTest::newRow(QByteArray("分数转小数") + level) << QStringLiteral("分数转小数") + QString::fromUtf8(level) << FractionPromise{};
        }
    }
    void everyTypeKeysItsPromises()
    {
        QFETCH(QString, type);
        QFETCH(FractionPromise, promise);
        // Thirty seeded pages per type; each seed rebuilds the same page.
        for (unsigned long long seed = 1; seed <= 30; ++seed) {
            generateSeeded(practice, type, seed);
            MainForm& form = practice.form();
            if (type.startsWith(QStringLiteral("解比例")))
                checkProportionPage(form, type);
            else if (type.startsWith(QStringLiteral("分数转小数")))
                checkFractionToDecimalPage(form, type);
            else
                checkFractionPage(form, promise);
            // Stops at the first failing seed and prints it, so that page can be rebuilt with
            // generateSeeded.
            if (QTest::currentTestFailed()) {
                qWarning("seed %llu", seed);
                return;
            }
        }
    }

    // Within a family the levels rise by a measure a teacher knows, on
    // average over many pages: the denominators for the fractions, the
    // two-digit terms of a proportion, and for a fraction written as a decimal
    // whether it must be rounded and whether it is improper.
    void levelsRiseByTheirMeasure_data()
    {
        QTest::addColumn<QString>("family");
        for (const char* family : {"分子为1加法", "分子为1减法", "分子为任意加法", "分子为任意减法", "分子为1乘法", "分子为1除法",
                                   "分子为任意乘法", "分子为任意除法", "解比例", "分数转小数"})
            QTest::newRow(family) << QString::fromUtf8(family);
    }
    void levelsRiseByTheirMeasure()
    {
        QFETCH(QString, family);
        static const QRegularExpression number(QStringLiteral("\\d+"));
        // Every run of digits in the text, in reading order.
        auto numbersIn = [](const QString& text) {
            QList<long long> numbers;
            for (auto it = number.globalMatch(text); it.hasNext();)
                numbers.append(it.next().captured().toLongLong());
            return numbers;
        };
        auto measure = [&](MainForm& form, int i) -> double {
            if (family == u"解比例") {
                // The key is added to the question text, so the answer counts among the two-digit
                // terms.
                const auto terms = numbersIn(form.Label27[i].caption() + form.state.mainKey()[i]);
                return double(std::count_if(terms.begin(), terms.end(), [](long long t) { return t >= 10; }));
            }
            if (family == u"分数转小数") {
                const auto terms = numbersIn(form.Label5[i].caption());
                // Scores 0 to 2: one for a rounded value, one for an improper fraction.
                return double(form.Label5[i].caption().contains(u'≈')) + double(terms[0] > terms[1]);
            }
            const auto denominators = numbersIn(form.Label23[i].caption());
            // The larger of the two denominators on the denominator row.
            return double(std::max(denominators[0], denominators[1]));
        };
        double previous = -1;
        for (const char* level : {"（简单）", "（中等）", "（较难）"}) {
            const QString type = family + QString::fromUtf8(level);
            double sum = 0;
            for (unsigned long long seed = 1; seed <= 30; ++seed) {
                generateSeeded(practice, type, seed);
                for (int i = 0; i < 10; ++i)
                    sum += measure(practice.form(), i);
            }
            // Thirty pages of ten questions each.
            const double mean = sum / 300;
            // The mean must rise strictly from level to level; the start at -1 lets the first
            // level pass.
            QVERIFY2(mean > previous, qPrintable(QStringLiteral("%1: %2 after %3").arg(type).arg(mean).arg(previous)));
            previous = mean;
        }
    }

    // Page 8: the pupil's answers are marked by Command18.
    void markingPage8()
    {
        // p ∶ q = 2 ∶ 3, m = 1, n = 2: 2 ∶ 3 = 4 ∶ x.
        auto script = std::make_unique<ScriptedRandom>(Values{0.0f, 0.125f, 0.1f, 0.3f});
        // The seeded tail fills the nine other proportions.
        script->append(seededValues(11, 5000));
        practice.form().setRandomSource(std::move(script));
        QVERIFY(practice.click(QStringLiteral("解比例（简单）")));
        MainForm& form = practice.form();
        QCOMPARE(form.seenPage(), 8);
        QCOMPARE(form.Label27[0].caption(), QStringLiteral("解比例：2 ∶ 3 = 4 ∶ x    x = （"));
        QCOMPARE(form.Label28[0].caption(), QStringLiteral("）"));
        QCOMPARE(form.state.mainKey()[0], QStringLiteral("6"));
        // The answer box starts where the question ends, and the closing bracket starts where the
        // box ends; the mark lies to the right of both.
        QCOMPARE(form.Text11[0].rect.left, form.Label27[0].rect.left + form.Label27[0].rect.width);
        QCOMPARE(form.Label28[0].rect.left, form.Text11[0].rect.left + form.Text11[0].rect.width);
        QVERIFY(form.Label29[0].rect.left > form.Label28[0].rect.left + form.Label28[0].rect.width - 1);
        form.Text11[0].text = QStringLiteral("6");
        // The right value with ".0" added tests the whole-number rule.
        form.Text11[1].text = form.state.mainKey()[1] + QStringLiteral(".0");
        // Forty timer calls show as 40 seconds.
        for (int second = 0; second < 40; ++second)
            form.Timer1_Timer();
        QVERIFY(practice.handIn(QStringLiteral("Command18")));
        QCOMPARE(form.Label29[0].caption(), QStringLiteral("√"));
        // A whole number written with a point is wrong on every page, and the mark says why.
        QCOMPARE(form.Label29[1].caption(), QStringLiteral("× 正确答案是：") + form.state.mainKey()[1] + QStringLiteral("，整数不用写小数点"));
        // Page 8 words its result line differently from page 7.
        QCOMPARE(form.Label30.caption(), QStringLiteral("用时 40秒，答对 1道题。"));
        QVERIFY(!form.Text11[0].enabled);
    }

    // 分子为任意加法（简单） and （中等） stand in both lists of the tab: the
    // page is built twice and the second one stays, its keys with it.
    void aNameInTwoListsKeepsTheSecondPage()
    {
        // A type listed twice in the tab, per the comment above.
        const QString type = QStringLiteral("分子为任意加法（中等）");
        auto page = [](MainForm& form) {
            QStringList rows;
            for (int i = 0; i < 10; ++i)
                rows << form.Label22[i].caption() + form.Label23[i].caption() + form.state.mainKey()[i] + form.state.secondKey()[i];
            return rows;
        };
        // Builds a fresh Practice with the same seed and the type selected, then calls myframe17
        // the given number of times, so the click can be compared with one build and with two.
        auto builtBy = [&](int calls) {
            Practice direct;
            direct.model.selectTab(fractionTab);
            direct.form().setRandomSource(std::make_unique<SeededRandom>(4));
            direct.form().TreeView1.selectText(type);
            for (int call = 0; call < calls; ++call)
                myframe17(direct.form());
            return page(direct.form());
        };
        practice.form().setRandomSource(std::make_unique<SeededRandom>(4));
        QVERIFY(practice.click(type));
        // The clicked page matches the second build, which drew from the source after the first
        // build had used it, and differs from a single build.
        QCOMPARE(page(practice.form()), builtBy(2));
        QVERIFY(page(practice.form()) != builtBy(1));
    }

    // A category opens no page: the page in progress stays as it is.
    void aCategoryKeepsThePageInProgress()
    {
        practice.form().setRandomSource(std::make_unique<SeededRandom>(5));
        QVERIFY(practice.click(QStringLiteral("分子为1除法（中等）")));
        const QString question = practice.form().Label23[0].caption();
        practice.form().Text9[0].text = QStringLiteral("7");
        // Each category click succeeds, yet the page, its frame caption, the question and the
        // typed text all stay as they were.
        for (const QString& category : {QStringLiteral("分数"), QStringLiteral("分数转小数"), QStringLiteral("比和比例")}) {
            QVERIFY(practice.click(category));
            QCOMPARE(practice.form().seenPage(), 7);
            QCOMPARE(practice.form().Frame1[7].caption, QStringLiteral("分子为1除法（中等）"));
            QCOMPARE(practice.form().Label23[0].caption(), question);
            QCOMPARE(practice.form().Text9[0].text, QStringLiteral("7"));
        }
    }

};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(Myframe17Test)
#include "test_myframe17.moc"
