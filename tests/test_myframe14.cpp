/*
 * Tests the 小数运算 tab (tab 3). It checks how one-decimal values are drawn and rounded, the first
 * question of a page from scripted draws, and every exercise type over many seeded pages,
 * including layout and marking. It also checks that （容易） and （较难） levels differ by carrying, and
 * that two subtraction types give different pages. The helpers read each question caption back
 * into whole hundredths, so the test's own arithmetic is exact. `fault` then holds the key, and
 * the words of the type's name, against that reading. Each test builds a DecimalPractice, gives it
 * random draws, clicks a type and reads the Label12 captions and the main key.
 */
#include "catalogue.h"
#include "page_checks.h"
#include "test_support.h"

#include <QRegularExpression>
#include <QTest>

#include <limits>
#include <optional>

using Values = std::vector<float>;
// Lets a vector of scripted draws be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Values)

namespace {

// A practice window on the 小数运算 tab.
struct DecimalPractice : Practice {
    // Tab 3 is selected in the constructor, so every test that builds a DecimalPractice is on the
    // decimal tab before its first click.
    DecimalPractice() { model.selectTab(3); }
};

// A decimal numeral as a whole number of hundredths ("10.35" is 1035), so that
// the test's arithmetic is exact; nothing for a text that is not a numeral of
// at most two decimals without a needless zero ("10.0", "010" are not).
std::optional<long long> hundredths(const QString& text)
{
    // Accepts a lone 0 or an integer part without a leading zero, then optionally one or two
    // decimals whose last digit is not 0. "10.35", "0.5" and "7" match; "10.0", "010", "1." and
    // "1.350" do not. Static, so it is compiled once.
    static const QRegularExpression shortest(QStringLiteral("^(0|[1-9]\\d*)(?:\\.(\\d?[1-9]))?$"));
    const auto match = shortest.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Example: "10.35" is 10 × 100 + 35 = 1035, and "2.3" pads "3" to "30", giving 230. For "7"
    // the empty second group pads to "00", giving 700.
    return match.captured(1).toLongLong() * 100 + match.captured(2).leftJustified(2, u'0').toLongLong();
}

int decimalsOf(long long value) // of a value in hundredths
{
    // Counts the decimals of the shortest numeral: 700 has 0, 230 has 1, 1035 has 2.
    return value % 100 == 0 ? 0 : value % 10 == 0 ? 1 : 2;
}

// The operator is kept as the character shown in the caption; the right operand is in hundredths
// like the left one.
struct Parsed {
    long long left; // hundredths
    QChar op;
    long long right;
};

// Reads a question such as " 10.35÷ 2.3=（" back into its numbers.
std::optional<Parsed> parse(const QString& question)
{
    // A caption is a space, a numeral, the operator, a space, a numeral and "=（". The numeral
    // groups go through `hundredths`, so a caption with "10.0" or "010" fails to parse, and
    // everyType's QVERIFY2(parsed) rejects it.
    static const QRegularExpression pattern(QStringLiteral("^ ([\\d.]+)([-+×÷]) ([\\d.]+)=（$"));
    const auto match = pattern.match(question);
    if (!match.hasMatch())
        return std::nullopt;
    const auto left = hundredths(match.captured(1));
    const auto right = hundredths(match.captured(3));
    if (!left || !right)
        return std::nullopt;
    // The operator group matches exactly one character, so at(0) is that character.
    return Parsed{*left, match.captured(2).at(0), *right};
}

// Example: a product carries ten-thousandths, so 3.7 × 5.2 is 370 × 520 = 192400, divided by 100
// gives 1924 (19.24). A quotient scales the dividend first: 12535 × 100 / 230 = 5450 (54.5).
// Integer division truncates, so `fault` checks that a division is exact before using this.
long long answerOf(const Parsed& q) // in hundredths; a quotient only when exact in hundredths
{
    // Switches on the UTF-16 code unit; ÷ and any other character fall to the default.
    switch (q.op.unicode()) {
    case u'+':
        return q.left + q.right;
    case u'-':
        return q.left - q.right;
    case u'×':
        return q.left * q.right / 100;
    default:
        return q.left * 100 / q.right;
    }
}

int digitsBeforePoint(long long value) // of a value in hundredths
{
    // Takes the integer part of the value: 1035 gives "10", two digits. 42 (0.42) gives "0", so a
    // value below 1 counts as one digit.
    return int(QString::number(value / 100).size());
}

bool isPowerOfTen(long long value) // of a value in hundredths
{
    // In hundredths these are 1, 10, 100 and 1000.
    return value == 100 || value == 1000 || value == 10000 || value == 100000;
}

// A question that asks nothing: a - a, a factor (the divisor or the quotient
// of a division) of 1, 10, 100 or 1000.
bool isFiller(const Parsed& q)
{
    // a − a always has the answer 0.
    if (q.op == u'-')
        return q.left == q.right;
    // Multiplying by 1, 10, 100 or 1000 only moves the point.
    if (q.op == u'×')
        return isPowerOfTen(q.left) || isPowerOfTen(q.right);
    // For a division, either the divisor or the quotient counts. Example: 25 ÷ 2.5 has quotient 10
    // (1000 hundredths), so it is a filler.
    if (q.op == u'÷')
        return isPowerOfTen(q.right) || isPowerOfTen(answerOf(q));
    // Addition never counts as a filler.
    return false;
}

// A value in hundredths without its point and its zeros: 0.42 is 42, 5.6 is 56, 8 is 8.
long long withoutPoint(long long value)
{
    // The value > 0 test stops the loop at 0, for which value % 10 == 0 holds forever. Example:
    // 560 becomes 56; 800 becomes 80, then 8.
    while (value % 10 == 0 && value > 0)
        value /= 10;
    return value;
}

// Why a question's key is not the shortest text of its exact answer, or why
// the question breaks the words of its type's name; empty when all is well.
QString fault(const QString& type, const Parsed& q, const QString& key)
{
    // The index of a digit word plus one is its count: 一 is 1, 两 is 2, … 六 is 6.
    static const QString digitWords = QStringLiteral("一两三四五六");
    // Matches anywhere in the name, so 250内两位数乘一位数 yields 两 for the left operand and 一 for the
    // right.
    static const QRegularExpression pair(QStringLiteral("([一两三四五六])位数([加减乘]|除以)([一两三四五六])位数"));
    // Only whole names such as 一位数乘法 match. The check below then wants one digit before the point
    // on both operands.
    static const QRegularExpression single(QStringLiteral("^([一两三四五六])位数乘法$"));
    // The number and its word lead the name, as in 20以内加法, 250内两位数乘一位数 or 10000以上三位数乘两位数. 以内 is
    // tried before 内.
    static const QRegularExpression bound(QStringLiteral("^(\\d+)(以内|以上|内)"));
    const bool division = q.op == u'÷';
    const bool timesTable = type.contains(QStringLiteral("乘法口诀"));
    // Operands have one decimal, from 1.0 up; a dividend two; the times table goes below 1.
    if (decimalsOf(q.right) > 1 || decimalsOf(q.left) > (division ? 2 : 1) || (!timesTable && (q.left < 100 || q.right < 100)))
        return QStringLiteral("operand not a one-decimal number");
    // Example: 125.35 ÷ 2.3 is 12535 × 100 % 230 = 0, so it is exact. The check comes before
    // `answerOf` so its truncating quotient is the true answer.
    if (division && (q.left * 100) % q.right != 0)
        return QStringLiteral("the division does not come out in hundredths");
    const long long answer = answerOf(q);
    // A missing optional compares unequal, so a key that is not a shortest numeral fails. Example:
    // 3.5 + 2.5 = 600 hundredths needs the key "6", not "6.0". Negative differences fail too.
    if (answer < 0 || hundredths(key) != answer)
        return QStringLiteral("key is not the shortest text of the answer");
    // Example: 三位数除以一位数 wants 125.35 to have three digits before the point ("125") and 2.3 to have
    // one.
    if (const auto match = pair.match(type); match.hasMatch()) {
        if (digitsBeforePoint(q.left) != digitWords.indexOf(match.captured(1)) + 1
            || digitsBeforePoint(q.right) != digitWords.indexOf(match.captured(3)) + 1)
            return QStringLiteral("digits before the point");
    } else if (single.match(type).hasMatch() && (digitsBeforePoint(q.left) != 1 || digitsBeforePoint(q.right) != 1)) {
        // Same fault text as the two-operand case, for names like 一位数乘法.
        return QStringLiteral("digits before the point");
    }
    if (const auto match = bound.match(type); match.hasMatch()) {
        // The bound in hundredths: "250" is 25000.
        const long long limit = match.captured(1).toLongLong() * 100;
        const QString word = match.captured(2);
        // 以内 bounds both operands and the answer. 10以内加法 keeps 5.5 + 4.5 = 10 (1000 ≤ 1000) but
        // rejects an operand of 11.0.
        if (word == u"以内" && std::max({q.left, q.right, answer}) > limit)
            return QStringLiteral("above the 以内 bound");
        // 内 bounds only the answer, inclusively: 62.5 × 80 = 5000 passes 5000内.
        if (word == u"内" && answer > limit)
            return QStringLiteral("product above the 内 bound");
        // 以上 is a lower bound on the answer.
        if (word == u"以上" && answer < limit)
            return QStringLiteral("product below the 以上 bound");
    }
    if (timesTable) {
        // Example: 0.42 ÷ 0.6 = 0.7 gives divisor 60 → 6 and quotient 70 → 7. 4.2 ÷ 0.6 = 7 gives
        // 6 and 700 → 7. Both must be single digits 1 to 9.
        const long long divisor = withoutPoint(q.right);
        const long long quotient = withoutPoint(answer);
        if (divisor < 1 || divisor > 9 || quotient < 1 || quotient > 9)
            return QStringLiteral("not the times table with the points taken away");
        // 42 ÷ 6 = 7 would pass the digit test, but it has no decimal anywhere, so it is rejected.
        if (decimalsOf(q.left) + decimalsOf(q.right) + decimalsOf(answer) == 0)
            return QStringLiteral("no decimal in a decimal question");
    }
    // An empty text means the question and key are right.
    return {};
}

} // namespace

// Each private slot is one test; a slot named X_data supplies the rows that X runs once each.
class Myframe14Test : public QObject {
    Q_OBJECT

private slots:
    // D(n, m): r × n + m in single precision, then one decimal, halves up.
    void drawOneDecimal_data()
    {
        // r is the single scripted draw. The expected text keeps a trailing ".0", unlike the
        // question captions, which show a drawn 10.0 as 10.
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("m");
        QTest::addColumn<QString>("text");
        QTest::newRow("the lower end") << 0.0f << 10 << 1 << "1.0";
        QTest::newRow("rounded down") << 0.3556f << 9 << 1 << "4.2";         // 4.2004
        QTest::newRow("rounded up") << 0.32f << 10 << 1 << "4.2";             // 4.1999998
        QTest::newRow("the upper end, only by rounding") << 0.99999f << 9 << 1 << "10.0"; // 9.99991
        // 0.99999 × 1 + 10 = 10.99999, which rounds to 11.0, one above n + m.
        QTest::newRow("D(1, 10) reaches 11.0") << 0.99999f << 1 << 10 << "11.0";
        QTest::newRow("an exact half rounds up") << 0.25f << 1 << 10 << "10.3"; // 10.25
        QTest::newRow("another exact half") << 0.125f << 2 << 1 << "1.3";      // 1.25
        // 0.999999 × 9000 + 1000 lands just under 10000 in single precision and rounds to 10000.0.
        QTest::newRow("thousands") << 0.999999f << 9000 << 1000 << "10000.0"; // 9999.991
    }
    void drawOneDecimal()
    {
        QFETCH(float, r);
        QFETCH(int, n);
        QFETCH(int, m);
        QFETCH(QString, text);
        // A random source that hands out exactly the listed values in order.
        ScriptedRandom random({r});
        QCOMPARE(DrawOneDecimal(random, n, m), text);
        // None left over, so DrawOneDecimal consumes exactly one draw.
        QCOMPARE(int(random.remaining()), 0);
    }

    // The first questions of a page from scripted values, a seeded tail
    // finishing the page.
    void scriptedQuestions_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("key");
        // Int(Rnd × 8) + 2 gives n for this value.
        auto digit = [](int n) { return (float(n - 2) + 0.5f) / 8; };
        QTest::newRow("a drawn 10.0 is shown as 10") << "20以内加法" << Values{0.0f, 0.125f} << " 10+ 3.5=（" << "13.5";
        QTest::newRow("a whole sum has no decimals") << "一位数加一位数" << Values{0.27778f, 0.166667f} << " 3.5+ 2.5=（" << "6";
        // 0.3556 and 0.99999 draw 4.2 and 10.0 by the rows of drawOneDecimal_data. 10.0 is not one
        // digit, so both are drawn again and the page takes the pair of the row above.
        QTest::newRow("10.0 is no one-digit number: drawn again") << "一位数加一位数" << Values{0.3556f, 0.99999f, 0.27778f, 0.166667f}
                                                                  << " 3.5+ 2.5=（" << "6";
        QTest::newRow("10000.0 is no four-digit number: drawn again") << "四位数加四位数" << Values{0.999999f, 0.999999f, 0.0f, 0.0000556f}
                                                                      << " 1000+ 1000.5=（" << "2000.5";
        QTest::newRow("10以内加法 keeps a sum of exactly 10") << "10以内加法" << Values{0.45f, 0.35f} << " 5.5+ 4.5=（" << "10";
        QTest::newRow("10以内加法 redraws 11.0 + 1.0") << "10以内加法" << Values{0.99999f, 0.0f, 0.32f, 0.4f} << " 4.2+ 5=（" << "9.2";
        QTest::newRow("100以内加法 first a from 40.0") << "100以内加法" << Values{0.0f, 0.205f} << " 40+ 21.5=（" << "61.5";
        QTest::newRow("100以内加法 redrawn a from 50.0") << "100以内加法" << Values{0.0f, 0.99999f, 0.0f, 0.205f} << " 50+ 21.5=（" << "71.5";
        QTest::newRow("100以内加法 redraws a redrawn 101.0") << "100以内加法" << Values{0.0f, 0.99999f, 0.99999f, 0.0f, 0.0f, 0.205f}
                                                           << " 50+ 21.5=（" << "71.5";
        QTest::newRow("1000以内加法 first b up to 1001.0, redrawn b up to 101.0")
            << "1000以内加法" << Values{0.0f, 0.99999f, 0.5f, 0.99999f} << " 750.5+ 101=（" << "851.5";
        QTest::newRow("（容易） draws a sum that carries again") << "两位数加一位数（容易）" << Values{0.5f, 0.5f, 0.5f, 0.0f}
                                                                 << " 30.5+ 1=（" << "31.5";
        QTest::newRow("（较难） draws a sum without carrying again") << "两位数加一位数（较难）" << Values{0.0f, 0.0f, 0.5f, 0.5f}
                                                                     << " 75+ 5.5=（" << "80.5";
        QTest::newRow("10以内减法 takes back a sum of 10以内加法") << "10以内减法" << Values{0.3f, 0.45f} << " 9.5- 5.5=（" << "4";
        QTest::newRow("equal operands ask nothing: drawn again") << "一位数减一位数" << Values{0.7f, 0.7f, 0.72f, 0.166667f}
                                                                 << " 7.5- 2.5=（" << "5";
        QTest::newRow("a whole difference in its shortest form") << "一位数减一位数" << Values{0.72f, 0.166667f} << " 7.5- 2.5=（"
                                                                 << "5";
        QTest::newRow("a difference below 1") << "一位数减一位数" << Values{0.3f, 0.24444f} << " 3.7- 3.2=（" << "0.5";
        QTest::newRow("subtraction redraws b above a") << "一位数减一位数" << Values{0.11111f, 0.44444f, 0.7f, 0.222f} << " 7.3- 3=（"
                                                       << "4.3";
        QTest::newRow("（容易） draws a difference that borrows again") << "两位数减一位数（容易）" << Values{0.0f, 0.5f, 0.2f, 0.0f}
                                                                        << " 18.2- 1=（" << "17.2";
        QTest::newRow("a difference of thousands in its shortest form") << "四位数减四位数" << Values{0.5f, 0.0000556f} << " 5500- 1000.5=（"
                                                                        << "4499.5";
        QTest::newRow("a whole product has no decimals") << "一位数乘法" << Values{0.166667f, 0.33333f} << " 2.5× 4=（" << "10";
        QTest::newRow("two decimals") << "一位数乘法" << Values{0.3f, 0.46667f} << " 3.7× 5.2=（" << "19.24";
        QTest::newRow("250内两位数乘一位数 redraws a from 10.0") << "250内两位数乘一位数" << Values{0.99f, 0.99f, 0.5f, 0.3f}
                                                                 << " 55× 3.7=（" << "203.5";
        QTest::newRow("5000内两位数乘两位数 keeps exactly 5000") << "5000内两位数乘两位数" << Values{0.25f, 0.6f} << " 62.5× 80=（"
                                                                 << "5000";
        QTest::newRow("10000以上 draws a product below 10000 again") << "10000以上三位数乘两位数" << Values{0.0f, 0.0f, 0.5f, 0.51f}
                                                                     << " 550× 75.5=（" << "41525";
        QTest::newRow("the times table with the point in the quotient") << "直用乘法口诀除法" << Values{digit(8), digit(7), 0.1f}
                                                                        << " 5.6÷ 8=（" << "0.7";
        QTest::newRow("the times table with the point in the divisor") << "直用乘法口诀除法" << Values{digit(6), digit(7), 0.5f}
                                                                       << " 4.2÷ 0.6=（" << "7";
        QTest::newRow("the times table with a point in both") << "直用乘法口诀除法" << Values{digit(6), digit(7), 0.9f}
                                                              << " 0.42÷ 0.6=（" << "0.7";
        QTest::newRow("the dividend without binary noise") << "三位数除以一位数" << Values{0.0375f, 0.09f} << " 125.35÷ 2.3=（"
                                                           << "54.5";
        QTest::newRow("a divisor of two digits") << "两位数除以两位数" << Values{0.25f, 0.3125f} << " 70÷ 20=（" << "3.5";
        QTest::newRow("a dividend of four digits is drawn again") << "三位数除以三位数" << Values{0.99f, 0.99f, 0.005f, 0.5f}
                                                                  << " 252.5÷ 101=（" << "2.5";
    }
    void scriptedQuestions()
    {
        QFETCH(QString, type);
        QFETCH(Values, values);
        QFETCH(QString, question);
        QFETCH(QString, key);
        DecimalPractice practice;
        // Scripted values come first; 5000 seeded values follow so the other nine rows of the page
        // still get draws.
        practice.script->append(values);
        practice.script->append(seededValues(14, 5000));
        QVERIFY(practice.click(type));
        // Only row 0 is checked; the seeded tail decides the rest.
        QCOMPARE(practice.form().Label12[0].caption(), question);
        QCOMPARE(practice.form().state.mainKey()[0], key);
    }

    // Every type of the tab over 50 pages: each key is the shortest text of the
    // exact answer to its question, the question keeps the words of its name,
    // each row reads question, box, closing bracket, a key typed in is marked
    // right, and a correction still fits beside the page's picture; no page
    // shows a question twice, more than one filler or one answer more than
    // three times.
    void everyType_data()
    {
        QTest::addColumn<QString>("type");
        // Rows come from the catalogue's list for tab 3, so a type added to the tab is tested here
        // without an edit.
        const QStringList types = ExerciseCatalogue::tab(3).exerciseTypes();
        for (const QString& name : types)
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyType()
    {
        QFETCH(QString, type);
        DecimalPractice practice;
        MainForm& form = practice.form();
        // Each type gets its own seed from the hash of its name, so its pages do not depend on
        // which types ran before.
        form.setRandomSource(std::make_unique<SeededRandom>(qHash(type)));
        const bool addition = type.contains(u'加');
        // Example: addition types other than 10以内加法 show 小数 ahead of their name, so 20以内加法 is
        // titled 小数20以内加法.
        const QString caption = addition && type != QStringLiteral("10以内加法") ? QStringLiteral("小数") + type : type;
        for (int page = 0; page < 50; ++page) {
            QVERIFY(practice.click(type));
            QCOMPARE(form.seenPage(), 4);
            QCOMPARE(form.Frame1[4].caption, caption);
            QStringList questions;
            QStringList keys;
            int fillers = 0;
            // The boxes stand in one column, behind the longest question.
            int column = 0;
            // The rightmost end of the ten question labels; every box must start exactly there.
            for (int i = 0; i < 10; ++i)
                column = std::max(column, form.Label12[i].rect.left + form.Label12[i].rect.width);
            for (int i = 0; i < 10; ++i) {
                const QString question = form.Label12[i].caption();
                const auto parsed = parse(question);
                QVERIFY2(parsed, qPrintable(question));
                const QString problem = fault(type, *parsed, form.state.mainKey()[i]);
                QVERIFY2(problem.isEmpty(), qPrintable(question + form.state.mainKey()[i] + u' ' + problem));
                QCOMPARE(form.Label14[i].caption(), QStringLiteral("）"));
                // A question label is exactly as wide as its text measures, so the column follows
                // from the longest caption.
                QCOMPARE(form.Label12[i].rect.width, practice.metrics.widthTwips(question));
                QCOMPARE(form.Text6[i].rect.left, column);
                QCOMPARE(form.Label14[i].rect.left, form.Text6[i].rect.left + form.Text6[i].rect.width);
                // Even rows get their key, odd rows stay empty: five of ten right, which the
                // hand-in line below expects.
                form.Text6[i].text = i % 2 == 0 ? form.state.mainKey()[i] : QString();
                questions.append(question);
                keys.append(form.state.mainKey()[i]);
                // The bool adds as 0 or 1.
                fillers += isFiller(*parsed);
            }
            // repeatedQuestion gives the doubled question, or an empty text when there is none.
            QVERIFY2(repeatedQuestion(questions).isEmpty(), qPrintable(repeatedQuestion(questions) + QStringLiteral(" twice")));
            QVERIFY2(fillers <= fillersAtMost, qPrintable(questions.join(u'|')));
            QVERIFY2(mostOfOneAnswer(keys) <= sameAnswerAtMost, qPrintable(keys.join(u' ')));
            // Command10 hands in page 4.
            QVERIFY(practice.handIn(QStringLiteral("Command10")));
            QCOMPARE(form.Label13.caption(), QStringLiteral("用时 0秒,答对了 5道题。"));
            for (int i = 0; i < 10; ++i) {
                const Label& mark = form.Label14[i];
                // Even rows get a tick, odd rows a cross and their key.
                QCOMPARE(mark.caption(), i % 2 == 0 ? QStringLiteral("） √") : QStringLiteral("） × 正确答案是") + form.state.mainKey()[i]);
                // A mark reaching below the picture's top must end left of the picture; other
                // marks need only stay within the frame.
                const bool besidePicture = mark.rect.top + mark.rect.height > form.Picture7.rect.top;
                QVERIFY(mark.rect.left + mark.rect.width <= (besidePicture ? form.Picture7.rect.left : form.Frame1[4].rect.width));
            }
        }
    }

    // （容易） and （较难） differ as questions without and with carrying (or
    // borrowing) do: every （容易） question is done without, every （较难）
    // one carries or borrows in a column at least, tenths included.
    void levelsRiseWithCarrying_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("carries");
        // Four families, each with an easy level expected never to carry and a hard level expected
        // always to carry.
        for (const char* family : {"两位数加一位数", "两位数加两位数", "两位数减一位数", "两位数减两位数"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1（容易）").arg(family))) << QStringLiteral("%1（容易）").arg(family) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1（较难）").arg(family))) << QStringLiteral("%1（较难）").arg(family) << true;
        }
    }
    void levelsRiseWithCarrying()
    {
        QFETCH(QString, type);
        QFETCH(bool, carries);
        DecimalPractice practice;
        practice.form().setRandomSource(std::make_unique<SeededRandom>(qHash(type)));
        for (int page = 0; page < 50; ++page) {
            QVERIFY(practice.click(type));
            for (int i = 0; i < 10; ++i) {
                const auto parsed = parse(practice.form().Label12[i].caption());
                QVERIFY(parsed);
                // Operands have one decimal, so dividing hundredths by 10 leaves whole tenths:
                // 30.5 is 305. The tenths column then counts as a column that can carry or borrow.
                const int carried = columnsCarried(parsed->left / 10, parsed->right / 10, parsed->op); // in tenths
                QVERIFY2((carried > 0) == carries, qPrintable(practice.form().Label12[i].caption()));
            }
        }
    }

    // Two types of one tab are two kinds of question: from the same draws,
    // 10以内减法 and 一位数减一位数 give different pages.
    void twoTypesNeverShareAPage()
    {
        // Each call builds a fresh practice seeded with 27, so both types see the same draws. A
        // failed click leaves the list empty.
        auto page = [](const QString& type) {
            DecimalPractice practice;
            practice.form().setRandomSource(std::make_unique<SeededRandom>(27));
            QStringList questions;
            if (practice.click(type))
                for (int i = 0; i < 10; ++i)
                    questions.append(practice.form().Label12[i].caption());
            return questions;
        };
        const QStringList withinTen = page(QStringLiteral("10以内减法"));
        const QStringList oneDigit = page(QStringLiteral("一位数减一位数"));
        // Ten questions proves the first click worked; the loop then finds none of them on the
        // other page.
        QCOMPARE(withinTen.size(), 10);
        for (const QString& question : withinTen)
            QVERIFY2(!oneDigit.contains(question), qPrintable(question));
    }
};

// A test main without a GUI application. The moc include is needed because the Q_OBJECT class sits
// in this .cpp.
QTEST_GUILESS_MAIN(Myframe14Test)
#include "test_myframe14.moc"
