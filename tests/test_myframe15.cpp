// The 找规律 tab: the number patterns from scripted draws, the marking of
// pages 5 and 6, and every type of the tab over many seeded pages, each
// question read back and answered by the test itself.

#include "catalogue.h"
#include "page_checks.h"
#include "page_geometry.h"
#include "test_support.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>

using Values = std::vector<float>;
// Lets a vector of scripted draws be a QTest data column.
Q_DECLARE_METATYPE(Values)

namespace {

// The tab index passed both to selectTab and to the catalogue.
constexpr int patternTab = 4;
// The one type of this tab shown on page 6; every other type is checked on page 5.
const QString pictureType = QStringLiteral("多多少（简单）");

// One question of page 5 as the pupil sees it, and its key.
struct Row {
    QString before; // Label15
    QString after;  // Label16
    // The main key; the tests also require thirdKey to hold the same text.
    QString key;
};

struct Range {
    // Both ends are inclusive.
    long long least;
    long long most;

    bool holds(long long n) const { return n >= least && n <= most; }
};

// Why a row does not ask what its type promises, or has the wrong key; empty
// when it is right.
using Check = std::function<QString(const Row&)>;

// The key as a whole number, if it is written as plain digits.
std::optional<long long> keyOf(const Row& row)
{
    // Only plain digits without a leading zero count. "018", "8只" or full-width digits give
    // nothing, and every Check then reports a malformed row.
    static const QRegularExpression digits(QStringLiteral("^(0|[1-9]\\d*)$"));
    return digits.match(row.key).hasMatch() ? std::optional(row.key.toLongLong()) : std::nullopt;
}

std::optional<QRegularExpressionMatch> matched(const QString& pattern, const QString& text)
{
    // Compiles the pattern on each call. Returning the match only on a hit lets callers test it as
    // a bool and then read its groups.
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() ? std::optional(match) : std::nullopt;
}

// One shape per 规律运算 level: 最简单, 简单 and 中等.
enum class Pattern { Consecutive, Steps, Multiples };

Check pattern(Pattern kind)
{
    return [kind](const Row& row) -> QString {
        const auto key = keyOf(row);
        // The text before the box is a space, then terms joined by "  ,   ", ending " , （". The
        // text after is "）" and zero or more "  ,   n".
        if (!matched(QStringLiteral("^ \\d+(  ,   \\d+)* , （$"), row.before)
            || !matched(QStringLiteral("^）(  ,   \\d+)*$"), row.after) || !key)
            return QStringLiteral("not a row of terms");
        const std::vector<long long> shown = numbersIn(row.before);
        const std::vector<long long> later = numbersIn(row.after);
        std::vector<long long> terms = shown;
        terms.push_back(*key);
        terms.insert(terms.end(), later.begin(), later.end());
        // The before-text holds at least one term and the key is added, so terms[1] always exists.
        // Every later difference must equal this first one.
        const long long step = terms[1] - terms[0];
        for (std::size_t k = 1; k < terms.size(); ++k)
            if (terms[k] - terms[k - 1] != step)
                return QStringLiteral("the key does not continue the pattern");
        if (*std::max_element(terms.begin(), terms.end()) > 282)
            return QStringLiteral("a term above 282");
        const int before = int(shown.size());
        switch (kind) {
        case Pattern::Consecutive:
            // Example: 3, 4, 5, (6), 7, 8, 9, 10 is eight terms with step 1, starting in 1 to 12,
            // with 3 to 6 terms before the box.
            if (step != 1 || terms.size() != 8 || !Range{1, 12}.holds(terms[0]) || before < 3 || before > 6)
                return QStringLiteral("not eight consecutive numbers with the 4th to 7th missing");
            break;
        case Pattern::Steps: {
            bool aDrawnN = false; // the terms on either side of the gap come from one n of 1..4
            for (int n = 1; n <= 4; ++n)
                aDrawnN = aDrawnN || (before == 2 + n / step && int(later.size()) == 1 + (4 - n) / step);
            if ((step != 2 && step != 3) || !Range{1, 12}.holds(terms[0]) || terms.size() < 4 || !aDrawnN)
                return QStringLiteral("not steps of 2 or 3 of the drawn lengths");
            break;
        }
        case Pattern::Multiples:
            // The first term is the step and there are six terms: 4, 8, 12, (16), 20, 24.
            if (step != terms[0] || terms.size() != 6 || !Range{4, 9}.holds(terms[0]) || before < 2 || before > 5)
                return QStringLiteral("not six multiples with the 3rd to 6th missing");
            break;
        }
        return {};
    };
}

Check remainderAfterQuotient(Range divisor, Range quotient)
{
    return [=](const Row& row) -> QString {
        // Example: "17 ÷ 5 = 3 ……（" needs the key 2, since 17 = 5 × 3 + 2 and 1 ≤ 2 < 5.
        const auto match = matched(QStringLiteral("^(\\d+) ÷ (\\d+) = (\\d+) ……（$"), row.before);
        const auto r = keyOf(row);
        if (!match || row.after != u"）" || !r)
            return QStringLiteral("not a division with a remainder");
        const long long a = match->captured(1).toLongLong(), d = match->captured(2).toLongLong(),
                        q = match->captured(3).toLongLong();
        if (a != d * q + *r || *r < 1 || *r >= d)
            return QStringLiteral("the key is not the remainder");
        if (!divisor.holds(d) || !quotient.holds(q))
            return QStringLiteral("divisor or quotient out of range");
        return {};
    };
}

Check remainderOf(Range divisor, Range dividend)
{
    return [=](const Row& row) -> QString {
        // The key must be a ÷ d's remainder and must not be 0. Ranges bound the divisor and the
        // dividend.
        const auto match = matched(QStringLiteral("^(\\d+) ÷ (\\d+) 的余数是（$"), row.before);
        const auto r = keyOf(row);
        if (!match || row.after != u"）" || !r)
            return QStringLiteral("not a question for a remainder");
        const long long a = match->captured(1).toLongLong(), d = match->captured(2).toLongLong();
        if (*r != a % d || *r == 0)
            return QStringLiteral("the key is not a remainder other than 0");
        if (!divisor.holds(d) || !dividend.holds(a))
            return QStringLiteral("divisor or dividend out of range");
        return {};
    };
}

// The measure word that goes with each thing a child may have.
const std::map<QString, QString> measureWords = {
    {QStringLiteral("画片"), QStringLiteral("张")}, {QStringLiteral("铅笔"), QStringLiteral("支")},
    {QStringLiteral("书"), QStringLiteral("本")},   {QStringLiteral("苹果"), QStringLiteral("个")},
    {QStringLiteral("糖"), QStringLiteral("颗")},   {QStringLiteral("花"), QStringLiteral("朵")},
    {QStringLiteral("橡皮"), QStringLiteral("块")}, {QStringLiteral("邮票"), QStringLiteral("枚")},
};

// 多 asks how many more the first named of the question has, 少 how many fewer.
Check compared(QChar asked, Range amounts)
{
    return [=](const Row& row) -> QString {
        // Two two-character names, each with an amount and a measure word; the first also names
        // the thing. A question "X比Y多" or "X比Y少" follows.
        const auto match = matched(QStringLiteral("^(\\p{Han}{2})有 (\\d+) (\\p{Han})(\\p{Han}+)，(\\p{Han}{2})有 (\\d+) "
                                                  "(\\p{Han})。(\\p{Han}{2})比(\\p{Han}{2})([多少])（$"),
                                   row.before);
        const auto difference = keyOf(row);
        if (!match || !difference)
            return QStringLiteral("not a comparison of two children");
        const QString first = match->captured(1), second = match->captured(5);
        const long long a = match->captured(2).toLongLong(), b = match->captured(6).toLongLong();
        const QString measure = match->captured(3);
        const auto agreed = measureWords.find(match->captured(4));
        // The thing must be listed and take that measure word. The second child's amount and the
        // text after the box must use the same word.
        if (agreed == measureWords.end() || agreed->second != measure || match->captured(7) != measure
            || row.after != u'）' + measure)
            return QStringLiteral("a thing counted with a wrong measure word");
        const QString subject = match->captured(8), object = match->captured(9);
        // The two names must differ, the question must name exactly those two, and it must ask 多
        // or 少 as the type does.
        if (first == second || QSet<QString>{subject, object} != QSet<QString>{first, second} || match->captured(10) != asked)
            return QStringLiteral("the question does not compare the two children as asked");
        if (!amounts.holds(a) || !amounts.holds(b) || a == b)
            return QStringLiteral("amounts out of range or equal");
        const long long subjectHas = subject == first ? a : b, objectHas = subject == first ? b : a;
        // Example: if the first has 15 and the second 8, "first比second多" passes with key 7. Asking
        // 少 of the same pair would fail.
        if ((asked == u'多') != (subjectHas > objectHas) || *difference != std::abs(a - b))
            return QStringLiteral("the key is not the difference asked for");
        return {};
    };
}

Check inOrder(Range numbers)
{
    return [=](const Row& row) -> QString {
        // Five numbers, then those already placed before the box, each followed by " < ". The key
        // follows, then the rest after the box as " < n".
        const auto match = matched(QStringLiteral("^(\\d+)、(\\d+)、(\\d+)、(\\d+)、(\\d+) 从小到大排列：((?:\\d+ < )*)（$"),
                                   row.before);
        const auto key = keyOf(row);
        if (!match || !matched(QStringLiteral("^）( < \\d+)*$"), row.after) || !key)
            return QStringLiteral("not numbers to put in order");
        std::vector<long long> shown;
        for (int k = 1; k <= 5; ++k)
            shown.push_back(match->captured(k).toLongLong());
        std::vector<long long> ordered = numbersIn(match->captured(6));
        ordered.push_back(*key);
        for (const long long n : numbersIn(row.after))
            ordered.push_back(n);
        std::vector<long long> sorted = shown;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return QStringLiteral("a number shown twice");
        if (std::is_sorted(shown.begin(), shown.end()))
            return QStringLiteral("the numbers are shown in order already");
        if (!std::all_of(shown.begin(), shown.end(), [&](long long n) { return numbers.holds(n); }))
            return QStringLiteral("a number out of range");
        // Example: shown 7, 3, 12, 1, 9 sorts to 1, 3, 7, 9, 12. The row must read "1 < 3 < （7） <
        // 9 < 12".
        if (ordered != sorted)
            return QStringLiteral("the ordered row with the key is not the numbers in order");
        return {};
    };
}

// `wholes` wholes at most: the part of k × whole lies one whole further up for each k.
Check complement(long long whole, Range part, int wholes = 1)
{
    return [=](const Row& row) -> QString {
        const auto shown = matched(QStringLiteral("^(\\d+) \\+ （$"), row.before);
        const auto sum = matched(QStringLiteral("^） = (\\d+)$"), row.after);
        const auto key = keyOf(row);
        if (!shown || !sum || !key)
            return QStringLiteral("not a complement");
        const long long a = shown->captured(1).toLongLong();
        const long long total = sum->captured(1).toLongLong();
        // Example: complement(10, {1, 9}, 2) with a total of 20 gives times 2, so the shown part
        // must lie in 11 to 19. A total of 10 keeps 1 to 9. A total below the whole gives times 0
        // and fails.
        const long long times = total / whole;
        const Range partOfTotal{part.least + (times - 1) * whole, part.most + (times - 1) * whole};
        if (total % whole != 0 || times < 1 || times > wholes || !partOfTotal.holds(a) || a + *key != total)
            return QStringLiteral("wrong whole, part out of range or a wrong key");
        return {};
    };
}

Check mean(int count, Range numbers)
{
    return [=](const Row& row) -> QString {
        const auto match = matched(QStringLiteral("^(\\d+(?:、\\d+)*) 的平均数是（$"), row.before);
        const auto key = keyOf(row);
        if (!match || row.after != u"）" || !key)
            return QStringLiteral("not a mean");
        const std::vector<long long> values = numbersIn(match->captured(1));
        if (int(values.size()) != count
            || !std::all_of(values.begin(), values.end(), [&](long long n) { return numbers.holds(n); }))
            return QStringLiteral("wrong count of numbers or a number out of range");
        // Comparing the sum with key × count needs no division, and a mean that is not whole
        // cannot pass. Example: 4、8、9 sums to 21 = 7 × 3.
        if (std::accumulate(values.begin(), values.end(), 0LL) != *key * count)
            return QStringLiteral("the key is not the mean");
        return {};
    };
}

Check power(int exponent, Range base)
{
    return [=](const Row& row) -> QString {
        const auto match = matched(QStringLiteral("^(\\d+)([²³]) = （$"), row.before);
        const auto key = keyOf(row);
        if (!match || row.after != u"）" || !key)
            return QStringLiteral("not a power");
        const long long b = match->captured(1).toLongLong();
        long long value = 1;
        for (int k = 0; k < exponent; ++k)
            value *= b;
        // The superscript must match the exponent; the key is the base multiplied by itself that
        // many times.
        if (match->captured(2) != (exponent == 2 ? u"²" : u"³") || !base.holds(b) || *key != value)
            return QStringLiteral("wrong exponent, base out of range or a wrong key");
        return {};
    };
}

// What each type of page 5 promises, as the tab's design gives it.
const std::map<QString, Check>& pageFiveChecks()
{
    // Built once. everyTypeOverManyPages looks types up with at(), so every page-5 type of the tab
    // must have an entry. The ranges in each entry are inclusive.
    static const std::map<QString, Check> checks = {
        {QStringLiteral("规律运算（最简单）"), pattern(Pattern::Consecutive)},
        {QStringLiteral("规律运算（简单）"), pattern(Pattern::Steps)},
        {QStringLiteral("规律运算（中等）"), pattern(Pattern::Multiples)},
        {QStringLiteral("求余数（简单）"), remainderAfterQuotient({2, 9}, {1, 9})},
        {QStringLiteral("求余数（中等）"), remainderOf({2, 9}, {10, 99})},
        {QStringLiteral("求余数（较难）"), remainderOf({11, 99}, {100, 999})},
        {QStringLiteral("多多少（较难）"), compared(u'多', {10, 100})},
        {QStringLiteral("少多少（简单）"), compared(u'少', {1, 20})},
        {QStringLiteral("少多少（较难）"), compared(u'少', {10, 100})},
        {QStringLiteral("数字排序（简单）"), inOrder({1, 20})},
        {QStringLiteral("数字排序（中等）"), inOrder({10, 99})},
        {QStringLiteral("数字排序（困难）"), inOrder({100, 999})},
        {QStringLiteral("求补数（简单）"), complement(10, {1, 9}, 2)},
        {QStringLiteral("求补数（中等）"), complement(100, {10, 99})},
        {QStringLiteral("求补数（较难）"), complement(1000, {100, 999})},
        {QStringLiteral("求平均数（简单）"), mean(3, {1, 30})},
        {QStringLiteral("求平均数（中等）"), mean(4, {10, 99})},
        {QStringLiteral("求平均数（较难）"), mean(5, {50, 200})},
        {QStringLiteral("10以内平方计算"), power(2, {1, 10})},
        {QStringLiteral("20以内平方计算"), power(2, {11, 20})},
        {QStringLiteral("10以内立方计算"), power(3, {1, 10})},
    };
    return checks;
}

// The widest mark a row can get: the cross and the key.
QString widestMark(const QString& key)
{
    // The cross with the key is longer than the tick, so a row that fits it fits any mark.
    return QStringLiteral("× 正确答案是：") + key;
}

Practice& onPatternTab(Practice& practice)
{
    // The tab must be selected before any type is clicked.
    practice.model.selectTab(patternTab);
    return practice;
}

// Ticks the practice clock as the window does: only while it runs.
void tick(MainForm& form, int seconds)
{
    // A second only counts while Timer1 runs at 1000 ms. After a hand-in stops it (interval 0),
    // further ticks change nothing.
    for (int s = 0; s < seconds; ++s)
        if (form.Timer1.interval() == 1000)
            form.Timer1_Timer();
}

} // namespace

class Myframe15Test : public QObject {
    Q_OBJECT

private slots:
    // The first row of a pattern page from scripted draws, one value a draw;
    // a seeded tail finishes the page.
    void patternRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("key");
        // Row names give what the scripted draws yield: s the first term, d the step, and n, which
        // sets the terms before the box. That is 2 + n for 最简单, 2 + n / d for 简单 and 1 + n for 中等.
        QTest::newRow("最简单, s 3, n 1") << "规律运算（最简单）" << Values{0.17f, 0.0f} << " 3  ,   4  ,   5 , （"
                                          << "）  ,   7  ,   8  ,   9  ,   10" << "6";
        QTest::newRow("最简单, the longest row before the box: s 12, n 4")
            << "规律运算（最简单）" << Values{0.99f, 0.99f} << " 12  ,   13  ,   14  ,   15  ,   16  ,   17 , （"
            << "）  ,   19" << "18";
        QTest::newRow("简单, d 2, s 3, n 1") << "规律运算（简单）" << Values{0.0f, 0.17f, 0.0f} << " 3  ,   5 , （"
                                             << "）  ,   9  ,   11" << "7";
        QTest::newRow("简单, d 3, s 12, n 2: four terms in all")
            << "规律运算（简单）" << Values{0.5f, 0.99f, 0.3f} << " 12  ,   15 , （" << "）  ,   21" << "18";
        QTest::newRow("简单, d 3, s 1, n 4") << "规律运算（简单）" << Values{0.5f, 0.0f, 0.99f} << " 1  ,   4  ,   7 , （"
                                             << "）  ,   13" << "10";
        QTest::newRow("中等, s 4, n 2") << "规律运算（中等）" << Values{0.06f, 0.3f} << " 4  ,   8  ,   12 , （"
                                        << "）  ,   20  ,   24" << "16";
        QTest::newRow("中等, the largest term: s 9, n 4")
            << "规律运算（中等）" << Values{0.99f, 0.99f} << " 9  ,   18  ,   27  ,   36  ,   45 , （" << "）"
            << "54";
    }
    void patternRows()
    {
        QFETCH(QString, type);
        QFETCH(Values, values);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, key);
        Practice practice;
        onPatternTab(practice);
        practice.script->append(values);
        practice.script->append(seededValues(15, 3000));
        // The scripted draws feed row 0; the seeded tail fills the other nine rows.
        QVERIFY(practice.click(type));
        MainForm& form = practice.form();
        QCOMPARE(form.seenPage(), 5);
        QCOMPARE(form.Frame1[5].caption, type);
        QCOMPARE(form.Label15[0].caption(), before);
        QCOMPARE(form.Label16[0].caption(), after);
        QCOMPARE(form.state.mainKey()[0], key);
        QCOMPARE(form.state.thirdKey()[0], key);
        // The box 100 twips behind the terms before it, the closing terms right
        // behind the box, and the mark 300 twips apart from the last term.
        QCOMPARE(form.Text7[0].rect.left, form.Label15[0].rect.left + form.Label15[0].rect.width + 100);
        QCOMPARE(form.Label16[0].rect.left, form.Text7[0].rect.left + form.Text7[0].rect.width);
        QCOMPARE(form.Label17[0].rect.left, form.Label16[0].rect.left + form.Label16[0].rect.width + 300);
        // The closing label is exactly as wide as its text measures.
        QCOMPARE(form.Label16[0].rect.width, practice.metrics.widthTwips(after));
    }

    void markingPageFive()
    {
        Practice practice;
        onPatternTab(practice);
        // Row 0 is 12 … 17, (18), 19; row k of 1 to 9 is k … k + 7 with k + 3 missing.
        practice.script->append({0.99f, 0.99f});
        for (int k = 1; k <= 9; ++k)
            practice.script->append({(float(k) - 0.5f) / 12, 0.0f});
        QVERIFY(practice.click(QStringLiteral("规律运算（最简单）")));
        MainForm& form = practice.form();
        // Right, one too many, empty, in full-width digits, then right.
        const AnswerKey keys = form.state.mainKey();
        for (int i = 0; i < 10; ++i)
            form.Text7[i].text = keys[i];
        // Row 1 is one too many; rows 2 and 3 are emptied first; row 3 gets its key in full-width
        // digits.
        form.Text7[1].text = QString::number(keys[1].toInt() + 1);
        form.Text7[2].text.clear();
        form.Text7[3].text.clear();
        for (const QChar digit : keys[3])
            form.Text7[3].text += QChar(digit.unicode() - u'0' + 0xFF10);
        tick(form, 42);
        QVERIFY(practice.handIn(QStringLiteral("Command12")));
        for (int i = 0; i < 10; ++i) {
            // Only rows 1 and 2 are crossed, so full-width digits count as right, giving 8 right.
            QCOMPARE(form.Label17[i].caption(), i == 1 || i == 2 ? QStringLiteral("× 正确答案是：") + keys[i] : QStringLiteral("√"));
            QVERIFY(!form.Text7[i].enabled);
        }
        QCOMPARE(form.Label18.caption(), QStringLiteral("用时 42秒答对了 8道题"));
        // After marking, the button, the picture and the clock are all stopped or hidden.
        QVERIFY(!form.Command12.enabled);
        QVERIFY(!form.Picture8.visible);
        QCOMPARE(form.Timer1.interval(), 0);

        // Draws for the new page that Command11 makes; the button then restores the picture and
        // clears boxes and marks.
        practice.script->append(seededValues(15, 3000));
        QVERIFY(practice.model.click(QStringLiteral("Command11")));
        QVERIFY(form.Command12.enabled);
        QVERIFY(form.Picture8.visible);
        QCOMPARE(form.Label18.caption(), QString());
        for (int i = 0; i < 10; ++i) {
            QVERIFY(form.Text7[i].enabled);
            QCOMPARE(form.Text7[i].text, QString());
            QCOMPARE(form.Label17[i].caption(), QString());
        }
    }

    // 数字排序（困难） needs the picture's room, whichever way its page comes;
    // every other page of the tab shows the picture.
    void picture8MakesWayForTheLongestRows_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("shown");
        QTest::newRow("数字排序（困难） after a pattern") << QStringList{"规律运算（中等）", "数字排序（困难）"} << false;
        QTest::newRow("数字排序（困难）, 出题") << QStringList{"数字排序（困难）", "Command11"} << false;
        QTest::newRow("a pattern after 数字排序（困难）") << QStringList{"数字排序（困难）", "规律运算（中等）"} << true;
        QTest::newRow("数字排序（中等）") << QStringList{"数字排序（中等）"} << true;
        QTest::newRow("a new page after marking") << QStringList{"求补数（简单）", "Command12", "求补数（中等）"} << true;
    }
    void picture8MakesWayForTheLongestRows()
    {
        QFETCH(QStringList, clicks);
        QFETCH(bool, shown);
        Practice practice;
        onPatternTab(practice);
        practice.model.form.setRandomSource(std::make_unique<SeededRandom>(8));
        for (const QString& click : clicks)
            QVERIFY(click.startsWith(u"Command") ? practice.model.click(click) : practice.click(click));
        QCOMPARE(practice.form().seenPage(), 5);
        QCOMPARE(practice.form().Picture8.visible, shown);
    }

    void pageSixQuestion()
    {
        Practice practice;
        onPatternTab(practice);
        practice.script->append({0.5f, 0.5f}); // 10 + 7 puppies, then 1 + 8 birds
        QVERIFY(practice.click(pictureType));
        MainForm& form = practice.form();
        QCOMPARE(form.seenPage(), 6);
        QCOMPARE(form.Frame1[6].caption, pictureType);
        // Picture9 shows 17 items and Picture10 9, so the key is their difference, 8.
        QCOMPARE(form.Picture9.items.shown, 17);
        QCOMPARE(form.Picture10.items.shown, 9);
        QCOMPARE(form.state.mainKey()[0], QStringLiteral("8"));
        QCOMPARE(form.Label19.caption(), QStringLiteral("答：小狗比小鸟多（"));
        // The box follows the answer line directly, and Label20 follows the box.
        QCOMPARE(form.Text8.rect.left, form.Label19.rect.left + form.Label19.rect.width);
        QCOMPARE(form.Label20.rect.left, form.Text8.rect.left + form.Text8.rect.width);
    }

    // The one line of page 6: the verdict, the right answer after a wrong one, and the seconds.
    void pageSixLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << "" << "× 答错了，正确答案是 8。用时 12秒";
        QTest::newRow("right") << "8" << "√ 您真棒，答对了。用时 12秒";
        QTest::newRow("wrong") << "9" << "× 答错了，正确答案是 8。用时 12秒";
        // Only the bare digits count; an added measure word is marked wrong.
        QTest::newRow("a word") << "8只" << "× 答错了，正确答案是 8。用时 12秒";
    }
    void pageSixLine()
    {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        Practice practice;
        onPatternTab(practice);
        practice.script->append({0.5f, 0.5f});
        QVERIFY(practice.click(pictureType));
        MainForm& form = practice.form();
        form.Text8.text = typed;
        tick(form, 12);
        QVERIFY(practice.handIn(QStringLiteral("Command14")));
        QCOMPARE(form.Label21.caption(), line);
        QVERIFY(!form.Text8.enabled);
        QVERIFY(!form.Command14.enabled); // marked once, and the clock stopped
        QCOMPARE(form.Timer1.interval(), 0);

        practice.script->append({0.0f, 0.0f}); // 10 puppies, 1 bird
        QVERIFY(practice.model.click(QStringLiteral("Command13")));
        QCOMPARE(form.Label21.caption(), QString());
        QVERIFY(form.Text8.enabled);
        QCOMPARE(form.Text8.text, QString());
        // 10 − 1 = 9.
        QCOMPARE(form.state.mainKey()[0], QStringLiteral("9"));
        QCOMPARE(form.Picture9.items.shown, 10);
        QCOMPARE(form.Picture10.items.shown, 1);
    }

    // Every type of the tab over 30 pages: each question, read back, asks what
    // its type promises within its ranges and has the right key in both keys;
    // each row fits the page with its widest mark, and leaves the picture its
    // corner while it is shown; a page asks ten different questions where the
    // type has as many, and shows no answer more than three times.
    void everyTypeOverManyPages_data()
    {
        QTest::addColumn<QString>("type");
        const QStringList types = ExerciseCatalogue::tab(patternTab).exerciseTypes();
        for (const QString& name : types)
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyTypeOverManyPages()
    {
        QFETCH(QString, type);
        Practice practice;
        onPatternTab(practice);
        practice.model.form.setRandomSource(std::make_unique<SeededRandom>(qHash(type)));
        MainForm& form = practice.form();
        for (int page = 0; page < 30; ++page) {
            QVERIFY(practice.click(type));
            // Page 6: 10 to 24 puppies, at least one bird and fewer birds than puppies. The key is
            // their difference; `continue` skips the page-5 checks.
            if (type == pictureType) {
                QCOMPARE(form.seenPage(), 6);
                QCOMPARE(form.Frame1[6].caption, type);
                const int puppies = form.Picture9.items.shown, birds = form.Picture10.items.shown;
                QVERIFY2(puppies >= 10 && puppies <= 24 && birds >= 1 && birds < puppies,
                         qPrintable(QStringLiteral("%1 puppies, %2 birds").arg(puppies).arg(birds)));
                QCOMPARE(form.state.mainKey()[0], QString::number(puppies - birds));
                continue;
            }
            QCOMPARE(form.seenPage(), 5);
            QCOMPARE(form.Frame1[5].caption, type);
            // Throws for a type missing from the map, so a new page-5 type needs an entry there.
            const Check& check = pageFiveChecks().at(type);
            QSet<QString> asked;
            QStringList keys;
            for (int i = 0; i < 10; ++i) {
                const Row row{form.Label15[i].caption(), form.Label16[i].caption(), form.state.mainKey()[i]};
                const QString fault = check(row);
                QVERIFY2(fault.isEmpty(), qPrintable(row.before + row.after + QStringLiteral(" key ") + row.key
                                                     + QStringLiteral(": ") + fault));
                QCOMPARE(form.state.thirdKey()[i], row.key);
                const Rect& before = form.Label15[i].rect;
                const Rect& box = form.Text7[i].rect;
                const Rect& after = form.Label16[i].rect;
                QCOMPARE(box.left, before.left + before.width + 100);
                QCOMPARE(after.left, box.left + box.width);
                QVERIFY(form.Label17[i].rect.left >= after.left + after.width);
                // The row's end with its widest possible mark must fit the page width.
                const int rowEnd = form.Label17[i].rect.left + practice.metrics.widthTwips(widestMark(row.key));
                QVERIFY2(rowEnd <= pageRect.width, qPrintable(row.before + row.after));
                const Rect& picture = form.Picture8.rect;
                // Only rows reaching down past the picture's top must end left of it, and only
                // while the picture is shown.
                if (form.Picture8.visible && before.top + before.height > picture.top)
                    QVERIFY2(after.left + after.width <= picture.left, qPrintable(row.before + row.after));
                asked.insert(row.before + row.after);
                keys.append(row.key);
            }
            // Rows are compared as the text before and after the box together; a page must have
            // ten different ones.
            QVERIFY2(asked.size() == 10, qPrintable(QStringLiteral("%1 different rows").arg(asked.size())));
            QVERIFY2(mostOfOneAnswer(keys) <= sameAnswerAtMost, qPrintable(keys.join(u' ')));
        }
    }

    // Within a family the levels rise by a measure a teacher knows, on average
    // over many pages: the step of a pattern, the numbers added for a mean,
    // and elsewhere the largest number of the question (a dividend, an amount,
    // a number to order, the whole to complete; page 6's puppies).
    void levelsRiseByTheirMeasure_data()
    {
        QTest::addColumn<QStringList>("levels");
        QTest::newRow("规律运算") << QStringList{"规律运算（最简单）", "规律运算（简单）", "规律运算（中等）"};
        for (const char* family : {"求余数", "数字排序", "求补数", "求平均数"}) {
            QStringList levels;
            // 数字排序's top level is 困难; the other families use 较难.
            for (const char* level : {"（简单）", "（中等）", family == QByteArray("数字排序") ? "（困难）" : "（较难）"})
                levels.append(QString::fromUtf8(family) + QString::fromUtf8(level));
            QTest::newRow(family) << levels;
        }
        QTest::newRow("多多少") << QStringList{"多多少（简单）", "多多少（较难）"};
        QTest::newRow("少多少") << QStringList{"少多少（简单）", "少多少（较难）"};
    }
    void levelsRiseByTheirMeasure()
    {
        QFETCH(QStringList, levels);
        // Page 6 uses the puppies. 规律运算 uses the step between the first two terms and 求平均数 the sum
        // of its numbers. Other types use the largest number in the row, the key not included.
        auto measure = [](MainForm& form, int i) -> double {
            if (form.seenPage() == 6)
                return form.Picture9.items.shown;
            const std::vector<long long> numbers = numbersIn(form.Label15[i].caption() + u' ' + form.Label16[i].caption());
            if (form.Frame1[5].caption.startsWith(QStringLiteral("规律运算")))
                return double(numbers[1] - numbers[0]);
            if (form.Frame1[5].caption.startsWith(QStringLiteral("求平均数")))
                return double(std::accumulate(numbers.begin(), numbers.end(), 0LL));
            return double(*std::max_element(numbers.begin(), numbers.end()));
        };
        Practice practice;
        onPatternTab(practice);
        // One source seeded from the first level's name serves all levels in turn.
        practice.model.form.setRandomSource(std::make_unique<SeededRandom>(qHash(levels.first())));
        double previous = -1;
        for (const QString& type : levels) {
            double sum = 0;
            for (int page = 0; page < 30; ++page) {
                QVERIFY(practice.click(type));
                // Page 6 has a single question, page 5 has ten; dividing by the row count makes
                // each page add its mean measure.
                const int rows = practice.form().seenPage() == 6 ? 1 : 10;
                for (int i = 0; i < rows; ++i)
                    sum += measure(practice.form(), i) / rows;
            }
            // Each level's average over 30 pages must exceed the one before; the first level is
            // only compared with −1.
            QVERIFY2(sum / 30 > previous, qPrintable(QStringLiteral("%1: %2 after %3").arg(type).arg(sum / 30).arg(previous)));
            previous = sum / 30;
        }
    }

};

// A test main without a GUI application. The moc include is needed because the Q_OBJECT class sits
// in this .cpp.
QTEST_GUILESS_MAIN(Myframe15Test)
#include "test_myframe15.moc"
