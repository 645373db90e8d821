// The 四则运算 tab on page 2: the chained types draw for draw, the mixed forms
// by item, the equations and mixed operations from scripted draws, and every
// type's keys worked out again from the question text by an evaluator of the
// test's own, in exact fractions.

#include "catalogue.h"
#include "form_arithmetic.h"
#include "test_support.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

using Values = std::vector<float>;
Q_DECLARE_METATYPE(Values)

struct Range {
    // The lowest value a Range accepts; both ends are inclusive.
    long long least;
    long long most;
    // Both ends count: Range{4, 20} holds 4 and 20 but not 3 or 21.
    bool holds(long long n) const { return n >= least && n <= most; }
};
using Ranges = QList<Range>;
// Range and Ranges are registered so they can be fetched as QTest columns of
// everyTypeKeysItsQuestions.
Q_DECLARE_METATYPE(Range)
Q_DECLARE_METATYPE(Ranges)

namespace {

// An exact number, in lowest terms, the denominator positive.
struct Fraction {
    long long top = 0;
    long long bottom = 1;

    // A whole number n is n over 1, which is already in lowest terms, so no reduction is needed.
    Fraction(long long whole = 0) : top(whole) {}
    // Moves the sign onto the numerator, then divides both parts by their gcd, which std::gcd
    // gives as non-negative. For example, Fraction(6, -4) first becomes -6/4 and then -3/2, and
    // 0/5 becomes 0/1, so every zero equals Fraction(0).
    Fraction(long long numerator, long long denominator) : top(numerator), bottom(denominator)
    {
        if (bottom < 0) {
            top = -top;
            bottom = -bottom;
        }
        const long long common = std::gcd(top, bottom);
        if (common > 1) {
            top /= common;
            bottom /= common;
        }
    }
    // Whole only because the constructors reduce: 4/2 is stored as 2/1, so the test on the
    // denominator is enough.
    bool isWhole() const { return bottom == 1; }
    // Memberwise equality is exact equality of values only because every Fraction is kept reduced
    // with a positive denominator.
    bool operator==(const Fraction&) const = default;
};

// Each operator builds its result through the two-argument constructor, so the result is reduced
// again: 1/2 + 1/3 = (3 + 2)/6 = 5/6, and 1/2 + 1/2 = 4/4 = 1.
Fraction operator+(Fraction a, Fraction b) { return {a.top * b.bottom + b.top * a.bottom, a.bottom * b.bottom}; }
Fraction operator-(Fraction a, Fraction b) { return {a.top * b.bottom - b.top * a.bottom, a.bottom * b.bottom}; }
Fraction operator*(Fraction a, Fraction b) { return {a.top * b.top, a.bottom * b.bottom}; }
// A zero divisor would give a zero denominator, so callers must not pass one; evaluate refuses
// such a division before it reaches this operator.
Fraction operator/(Fraction a, Fraction b) { return {a.top * b.bottom, a.bottom * b.top}; }

// constant + perX · x: what a side of a linear equation stands for.
struct Linear {
    Fraction constant;
    // The coefficient of x; zero means the side holds no x at all.
    Fraction perX;
    // Decided by the coefficient after working, so 4x - 4x counts as having no x.
    bool hasX() const { return perX.top != 0; }
};

struct Token {
    QChar symbol; // 'n' for a number, 'x', or one of + - × ÷ ( )
    // Only meaningful when symbol is 'n'.
    Fraction number = 0;
};

// Splits question text into tokens. Spaces are skipped, a run of digits becomes one number, and
// any character outside the digits, x, + - × ÷ and brackets rejects the whole text. For example,
// "12x + 3" gives 12, ×, x, +, 3.
std::optional<QList<Token>> tokensOf(QStringView text)
{
    QList<Token> tokens;
    // The index moves inside each branch, because one number can use up several characters.
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u' ') {
            ++i;
        } else if (c.isDigit()) {
            qsizetype end = i;
            while (end < text.size() && text[end].isDigit())
                ++end;
            tokens.append({u'n', text.mid(i, end - i).toLongLong()});
            i = end;
        } else if (QStringView(u"x+-×÷()").contains(c)) {
            tokens.append({c});
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // A number written right before x multiplies it: "4x".
    for (qsizetype i = 1; i < tokens.size(); ++i)
        if (tokens[i - 1].symbol == u'n' && tokens[i].symbol == u'x')
            tokens.insert(i++, {u'×'});
    return tokens;
}

// Only called for the four operators, since brackets are handled before it; anything other than +
// and - ranks as × ÷.
int precedence(QChar op)
{
    return op == u'+' || op == u'-' ? 1 : 2;
}

// Reverse Polish order by the shunting yard: brackets first, × ÷ before + -,
// equal levels from left to right.
std::optional<QList<Token>> postfixOf(const QList<Token>& tokens)
{
    // out holds the postfix result. waiting is the operator stack, with an open bracket marking
    // where its group starts.
    QList<Token> out, waiting;
    for (const Token& token : tokens) {
        if (token.symbol == u'n' || token.symbol == u'x') {
            out.append(token);
        } else if (token.symbol == u'(') {
            waiting.append(token);
        } else if (token.symbol == u')') {
            // A closing bracket releases every operator waiting since its open bracket.
            while (!waiting.isEmpty() && waiting.last().symbol != u'(')
                out.append(waiting.takeLast());
            // No open bracket left to match means an unbalanced ')', and the text is rejected.
            if (waiting.isEmpty())
                return std::nullopt;
            waiting.removeLast();
        } else {
            // Popping on equal precedence gives left-to-right order: "a - b + c" becomes a b - c
            // +, so 36 - 4 + 7 gives 39, not 25.
            while (!waiting.isEmpty() && waiting.last().symbol != u'('
                   && precedence(waiting.last().symbol) >= precedence(token.symbol))
                out.append(waiting.takeLast());
            waiting.append(token);
        }
    }
    // Any open bracket still waiting was never closed, as in "(a + b × c", and the text is
    // rejected.
    while (!waiting.isEmpty()) {
        if (waiting.last().symbol == u'(')
            return std::nullopt;
        out.append(waiting.takeLast());
    }
    return out;
}

struct TestStep {
    QChar op;
    Fraction left, right, result;
};

struct Evaluated {
    Linear value;
    // Records operations in the order they are worked (postfix order), not the order they are
    // written.
    std::vector<TestStep> steps; // only when no x is left in them
    QString operators;
};

// Evaluates an expression, x standing for itself unless its value is given.
std::optional<Evaluated> evaluate(QStringView text, std::optional<Fraction> x = std::nullopt)
{
    // Either stage failing leaves postfix empty, so a bad character and an unbalanced bracket both
    // end in nullopt here.
    const auto tokens = tokensOf(text);
    const auto postfix = tokens ? postfixOf(*tokens) : std::nullopt;
    if (!postfix)
        return std::nullopt;
    Evaluated evaluated;
    // Each stack entry is constant + perX · x, so a side holding the unknown can be carried
    // through without a value for x.
    QList<Linear> stack;
    for (const Token& token : *postfix) {
        if (token.symbol == u'n') {
            stack.append({token.number, 0});
        } else if (token.symbol == u'x') {
            // With no value given, x is pushed as 0 + 1 · x.
            stack.append(x ? Linear{*x, 0} : Linear{0, 1});
        } else {
            // Fewer than two operands means a sign with nothing to act on, such as "+ 3".
            if (stack.size() < 2)
                return std::nullopt;
            const Linear right = stack.takeLast();
            const Linear left = stack.takeLast();
            Linear result;
            if (token.symbol == u'+') {
                result = {left.constant + right.constant, left.perX + right.perX};
            } else if (token.symbol == u'-') {
                result = {left.constant - right.constant, left.perX - right.perX};
            } else if (token.symbol == u'×') {
                // x times x would not be linear, so it is refused rather than losing the x² term.
                if (left.hasX() && right.hasX())
                    return std::nullopt;
                // (c1 + p1·x)(c2 + p2·x) with one of p1 and p2 zero. For example, 5 × x gives
                // constant 0 and perX 5.
                result = {left.constant * right.constant, left.constant * right.perX + left.perX * right.constant};
            } else {
                // Only a nonzero number without x may divide. The left side may hold x: x ÷ 4
                // gives perX 1/4.
                if (right.hasX() || right.constant.top == 0)
                    return std::nullopt;
                result = {left.constant / right.constant, left.perX / right.constant};
            }
            // A step is recorded only when no x is involved, so an equation evaluated with x
            // unknown has no steps. "36 + 4 × 7" records (×, 4, 7, 28) and then (+, 36, 28, 64).
            if (!result.hasX() && !left.hasX() && !right.hasX())
                evaluated.steps.push_back({token.symbol, left.constant, right.constant, result.constant});
            evaluated.operators += token.symbol;
            stack.append(result);
        }
    }
    // More than one value left means operands with no operator between them, such as "3 4".
    if (stack.size() != 1)
        return std::nullopt;
    evaluated.value = stack.first();
    return evaluated;
}

// A question worked out: the answer, every step on the way, the numbers it
// shows and the operations it asks for.
struct Answered {
    Fraction answer;
    std::vector<TestStep> steps;
    // Every run of digits in the question, in written order.
    QList<long long> numbers;
    QString operators;
};

// "5x + 26 = 41" gives 5, 26 and 41; x and the signs are not matched.
QList<long long> numbersIn(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QList<long long> numbers;
    for (const auto& match : digits.globalMatch(text))
        numbers.append(match.captured().toLongLong());
    return numbers;
}

// "… = (" asks for the value of the expression; "… = b，x = (" for the x that
// solves the equation.
std::optional<Answered> answerOf(const QString& question)
{
    // The equation ending also ends in " = (", so it must be tested first, or an equation would be
    // read as an expression.
    static const QString equationEnd = QStringLiteral("，x = (");
    static const QString expressionEnd = QStringLiteral(" = (");
    if (question.endsWith(equationEnd)) {
        const QString equation = question.chopped(equationEnd.size());
        // An equation needs exactly one '=', which gives two sides.
        const QStringList sides = equation.split(u'=');
        if (sides.size() != 2)
            return std::nullopt;
        const auto left = evaluate(sides[0]);
        const auto right = evaluate(sides[1]);
        if (!left || !right)
            return std::nullopt;
        // a + p·x = b + q·x solves as x = (b - a)/(p - q). For "5x + 26 = 41": (41 - 26)/(5 - 0) =
        // 3. A zero slope leaves no single answer.
        const Fraction slope = left->value.perX - right->value.perX;
        if (slope.top == 0)
            return std::nullopt;
        const Fraction x = (right->value.constant - left->value.constant) / slope;
        // The left side is worked again with x filled in, so its steps carry values: 5 × 3 = 15,
        // then 15 + 26 = 41.
        const auto solved = evaluate(sides[0], x); // the left side's steps, x put in
        // The operators are collected from both sides while x is still unknown, including the ×
        // implied before x.
        return Answered{x, solved->steps, numbersIn(equation), left->operators + right->operators};
    }
    if (!question.endsWith(expressionEnd))
        return std::nullopt;
    const QString expression = question.chopped(expressionEnd.size());
    const auto worked = evaluate(expression);
    // An expression that still holds x has no single value.
    if (!worked || worked->value.hasX())
        return std::nullopt;
    return Answered{worked->value.constant, worked->steps, numbersIn(expression), worked->operators};
}

// A × step passes when both factors are at most 9. A ÷ step passes when its divisor and quotient
// are at most 9, so it undoes a times-table fact. + and - always pass. Only numerators are read;
// breach has already checked each earlier result to be whole.
bool withinTimesTable(const TestStep& step)
{
    if (step.op == u'×')
        return step.left.top <= 9 && step.right.top <= 9;
    if (step.op == u'÷')
        return step.right.top <= 9 && step.result.top <= 9;
    return true;
}

// Why a question breaks its type's promise; empty when it keeps it.
struct Promise {
    // Must match the whole question text, including its closing " = (" or "，x = (".
    QRegularExpression shape;
    // Counts the operations the evaluator works, including the × implied by a number written
    // before x.
    int operations;
    Ranges numbers;       // the numbers shown, in order; empty: see largestNumber
    Range largestNumber;  // the largest number a question shows
    // Range of the answer itself.
    Range key;
    // Upper bound on every step's result, with intermediate results included.
    long long largestStep;
    // Whether every × and ÷ step must pass withinTimesTable.
    bool timesTable;
};

// Runs the checks in a fixed order and returns the first broken one: shape, solvable, key,
// operation count, the steps, then the numbers shown.
QString breach(const Promise& promise, const QString& question, const QString& key)
{
    if (!promise.shape.match(question).hasMatch())
        return QStringLiteral("shape");
    const auto answered = answerOf(question);
    if (!answered)
        return QStringLiteral("cannot be worked out");
    // Compared as text against the answer's decimal form, so a key with a leading zero or a
    // fraction answer fails.
    if (!answered->answer.isWhole() || key != QString::number(answered->answer.top))
        return QStringLiteral("key is not the answer");
    if (!promise.key.holds(answered->answer.top))
        return QStringLiteral("key out of range");
    // "12x = 36" counts as one operation, because tokensOf inserts the × before x.
    if (answered->operators.size() != promise.operations)
        return QStringLiteral("number of operations");
    // Steps are checked in the order they are worked, so each operand reaching withinTimesTable is
    // whole.
    for (const TestStep& step : answered->steps) {
        if (!step.result.isWhole() || step.result.top < 0)
            return QStringLiteral("a step is negative or not whole");
        if (step.result.top > promise.largestStep)
            return QStringLiteral("a step is too large");
        if (promise.timesTable && !withinTimesTable(step))
            return QStringLiteral("outside the times table");
    }
    // When no ranges are given in order, only the overall bounds that follow apply.
    if (!promise.numbers.isEmpty()) {
        if (answered->numbers.size() != promise.numbers.size())
            return QStringLiteral("count of numbers");
        for (qsizetype i = 0; i < answered->numbers.size(); ++i)
            if (!promise.numbers[i].holds(answered->numbers[i]))
                return QStringLiteral("number %1 out of range").arg(i);
    }
    // Every shape in the data requires a digit, so by this point the list of numbers is not empty.
    const long long largest = *std::max_element(answered->numbers.begin(), answered->numbers.end());
    // The smallest-number check rejects a 0 shown anywhere in the question.
    if (!promise.largestNumber.holds(largest) || *std::min_element(answered->numbers.begin(), answered->numbers.end()) < 1)
        return QStringLiteral("numbers out of range");
    return {};
}

// The operations of a question in the order they are written.
QString writtenOperators(const QString& question)
{
    // Collected from the text before the first '=' only, so the right side is skipped. A × implied
    // before x is not written and is not counted: "12x = 36" gives an empty string, while "(36 +
    // 4) × 7 = (" gives "+×".
    QString operators;
    for (const QChar c : question.section(u'=', 0, 0))
        if (QStringView(u"+-×÷").contains(c))
            operators += c;
    return operators;
}

Values seededValues(int count)
{
    // The fixed seed gives the same tail on every run, so draws past the scripted ones stay
    // reproducible.
    SeededRandom random(7);
    Values values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.next());
    return values;
}

QStringList tab6Types()
{
    // Used to check that each data row names a type the tab really offers.
    return ExerciseCatalogue::tab(6).exerciseTypes();
}

// Opens tab 6 and a page of one type: the given values first, then a seeded tail.
void generate(Practice& practice, const QString& type, const Values& first)
{
    practice.model.selectTab(6);
    // The given values go first, so the page's first draws are exactly the ones a data row lists.
    practice.script->append(first);
    practice.script->append(seededValues(4000));
    // On failure QVERIFY returns from this helper only; the test is marked failed, but the caller
    // goes on.
    QVERIFY(practice.click(type));
}

// Text a row shows after its box when marked wrong, followed by the key. It is used both to check
// the marks and to measure a row at its longest.
const QString wrongMark = QStringLiteral(")  × 正确答案是");

} // namespace

// The class needs moc because of Q_OBJECT, which is why the generated .moc file is included at the
// end.
class Myframe16Test : public QObject {
    Q_OBJECT

private slots:
    // The first question of a page from scripted draws.
    void firstQuestions_data()
    {
        // Scripted draws go in, and the exact captions and keys of the first items are expected,
        // spaces included.
        QTest::addColumn<QString>("type");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("keys");
        // Captions are compared character for character, so the double spaces the form writes
        // between the terms matter.
        QTest::newRow("连加运算（简单）, the worked example") << "连加运算（简单）" << Values{0.45f, 0.25f, 0.8f, 0.0f}
                                                           << QStringList{" 5 +  3 +  8 +  1 = ("} << QStringList{"17"};
        QTest::newRow("连减运算（简单） 28 - 9 - 9 - 9 leaves 1") << "连减运算（简单）" << Values{0.0f, 0.9f, 0.9f, 0.9f}
                                                                << QStringList{" 28 -  9 -  9 -  9 = ("} << QStringList{"1"};
        QTest::newRow("连减运算（较难） 451 - 150 - 150 - 150 leaves 1")
            << "连减运算（较难）" << Values{0.0f, 0.99f, 0.99f, 0.99f} << QStringList{" 451 -  150 -  150 -  150 = ("}
            << QStringList{"1"};
        QTest::newRow("连加运算（较难） at its largest is 360") << "连加运算（较难）" << Values{0.99f, 0.99f, 0.99f, 0.99f}
                                                                << QStringList{" 60 +  60 +  120 +  120 = ("} << QStringList{"360"};
        QTest::newRow("加减混合运算（较难） starts at 200") << "加减混合运算（较难）" << Values{0.0f, 0.99f, 0.0f, 0.99f}
                                                            << QStringList{" 200 +  99 +  10 -  99 = ("} << QStringList{"210"};
        QTest::newRow("方程运算1（简单）, x drawn first") << "方程运算1（简单）" << Values{0.265f, 0.145f}
                                                          << QStringList{"x + 15 = 42，x = ("} << QStringList{"27"};
        // Two questions are listed, so items 0 and 1 are both checked.
        QTest::newRow("方程运算1（较难） writes a + x second") << "方程运算1（较难）" << Values{0.5f, 0.0f, 0.0f, 0.5f}
                                                              << QStringList{"x + 100 = 600，x = (", "500 + x = 600，x = ("}
                                                              << QStringList{"500", "100"};
        // 50 - 50 leaves nothing: both letters are drawn again.
        QTest::newRow("方程运算2（较难） redraws a - x = 0") << "方程运算2（较难）" << Values{0.5f, 0.49f, 0.095f, 0.285f}
                                                              << QStringList{"30 - x = 20，x = ("} << QStringList{"10"};
        QTest::newRow("方程运算3（较难） writes the factor before x") << "方程运算3（较难）" << Values{0.04f, 0.1f}
                                                                      << QStringList{"12x = 36，x = ("} << QStringList{"3"};
        QTest::newRow("方程运算4（简单） makes x a multiple") << "方程运算4（简单）" << Values{0.3f, 0.15f}
                                                              << QStringList{"x ÷ 4 = 3，x = ("} << QStringList{"12"};
        QTest::newRow("方程运算4（较难） alternates + and -") << "方程运算4（较难）" << Values{0.1f, 0.4f, 0.5f, 0.1f, 0.4f, 0.09f}
                                                              << QStringList{"5x + 26 = 41，x = (", "5x - 5 = 10，x = ("}
                                                              << QStringList{"3", "3"};
        QTest::newRow("加减乘混合运算（中等）, with and without brackets") << "加减乘混合运算（中等）" << Values{0.295f, 0.3f, 0.7f}
                                                                       << QStringList{"36 + 4 × 7 = (", "(36 + 4) × 7 = ("}
                                                                       << QStringList{"64", "280"};
        QTest::newRow("加减乘除混合运算（简单） divides exactly") << "加减乘除混合运算（简单）" << Values{0.3f, 0.3f, 0.2f}
                                                                 << QStringList{"12 + 8 ÷ 4 = (", "(12 + 8) ÷ 4 = ("}
                                                                 << QStringList{"14", "5"};
        // (7 + 8) × 2 leaves the times table: all three letters are drawn again.
        QTest::newRow("加减乘混合运算（简单） keeps to the times table") << "加减乘混合运算（简单）"
                                                                          << Values{0.99f, 0.99f, 0.0f, 0.2f, 0.3f, 0.5f}
                                                                          << QStringList{"2 + 4 × 6 = (", "(2 + 4) × 6 = ("}
                                                                          << QStringList{"26", "36"};
    }
    // Compares only as many items as the row lists, starting from item 0.
    void firstQuestions()
    {
        QFETCH(QString, type);
        QFETCH(Values, values);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, keys);
        // A fresh Practice per row keeps one row's script from feeding the next.
        Practice practice;
        generate(practice, type, values);
        for (int i = 0; i < questions.size(); ++i) {
            QCOMPARE(practice.form().Label5[i].caption(), questions[i]);
            QCOMPARE(practice.form().state.mainKey()[i], keys[i]);
        }
    }

    // Every page of a mixed addition and subtraction holds two questions of each
    // form, in this order, with the blanks of each form.
    void mixedFormsByItem()
    {
        // Four draws per item for ten items; the existing comment gives the numbers they stand
        // for.
        Values values;
        // 25, 3, 6 and 2, then 4 in the second of each pair, which would otherwise repeat the first.
        for (int i = 0; i < 10; ++i)
            values.insert(values.end(), {0.35f, 0.35f, 0.75f, i % 2 == 0 ? 0.2f : 0.5f});
        Practice practice;
        generate(practice, QStringLiteral("加减混合运算（简单）"), values);
        // Each form is shared by two items, and its spacing, which differs between forms, is part
        // of the caption compared.
        const QString forms[5] = {" 25 +  3 +  6 -  %1 = (", " 25 +  3  -  6 -  %1 = (", " 25 +  3  -  6+  %1 = (",
                                  " 25  -  3 +  6+  %1 = (", " 25  -  3 +  6  -  %1 = ("};
        // Worked from the forms: 25 + 3 + 6 - 2 = 32 and 25 + 3 + 6 - 4 = 30, then 25 + 3 - 6 - 2
        // = 20 and 25 + 3 - 6 - 4 = 18.
        const QString keys[10] = {"32", "30", "20", "18", "24", "26", "30", "32", "26", "24"};
        for (int i = 0; i < 10; ++i) {
            // i / 2 picks the form, and i % 2 picks the last number, 2 or 4.
            QCOMPARE(practice.form().Label5[i].caption(), forms[i / 2].arg(i % 2 == 0 ? 2 : 4));
            QCOMPARE(practice.form().state.mainKey()[i], keys[i]);
        }
    }

    // Over many seeded pages of every type of the tab: the page is page 2 under
    // the type's own name with the check flag raised, each key is the answer the
    // test works out from the question, every question keeps its type's
    // promise, and each row, marked wrong, stays inside the page.
    void everyTypeKeysItsQuestions_data()
    {
        // Each row names a type and the promise its questions must keep, checked over thirty
        // seeded pages.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("operations");
        QTest::addColumn<Ranges>("numbers");
        QTest::addColumn<Range>("largestNumber");
        QTest::addColumn<Range>("key");
        QTest::addColumn<long long>("largestStep");
        QTest::addColumn<bool>("timesTable");
        QTest::addColumn<QString>("operatorsOnAPage"); // every sign written on a page, no other
        QTest::addColumn<QStringList>("signsByPair");  // the operations of items 0-1, 2-3, ... where fixed
        QTest::addColumn<bool>("bracketPairs");        // items 2k and 2k + 1 differ only by brackets
        // A leading space, a number, then exactly three signed terms, matching the chained
        // captions.
        const QString chained = QStringLiteral("^ \\d+( *[-+] +\\d+){3} = \\($");
        // Starts with a digit or bracket and ends with a digit or ')', allowing the four signs and
        // brackets between.
        const QString mixed = QStringLiteral("^[\\d()][\\d ()+×÷-]*[\\d)] = \\($");
        // Five pairs for the ten items, each pair written with the same three signs.
        const QStringList plus(5, QStringLiteral("+++")), minus(5, QStringLiteral("---"));
        const QStringList mixedSigns{"++-", "+--", "+-+", "-++", "-+-"};
        // Bounds only the largest number shown where each number is already ranged in order.
        const Range any{1, 999};
        // Returns the new row so the columns can be chained on; the type name is both the row name
        // and the first column.
        auto row = [](const char* type) -> QTestData& { return QTest::newRow(type) << QString::fromUtf8(type); };
        // type                      shape      ops  numbers in order                                   largest number  key          step  table  operators  signs       pairs
        row("连加运算（简单）")          << chained << 3 << Ranges{{1, 9}, {1, 9}, {1, 9}, {1, 9}}           << any << Range{4, 20}    << 20LL   << false << "+"   << plus       << false;
        row("连加运算（中等）")          << chained << 3 << Ranges{{10, 20}, {10, 20}, {10, 20}, {10, 20}}   << any << Range{40, 80}   << 80LL   << false << "+"   << plus       << false;
        row("连加运算（较难）")          << chained << 3 << Ranges{{10, 60}, {10, 60}, {100, 120}, {100, 120}} << any << Range{220, 360} << 360LL << false << "+"   << plus       << false;
        row("连减运算（简单）")          << chained << 3 << Ranges{{28, 35}, {1, 9}, {1, 9}, {1, 9}}         << any << Range{1, 32}    << 34LL   << false << "-"   << minus      << false;
        row("连减运算（中等）")          << chained << 3 << Ranges{{80, 99}, {1, 30}, {1, 20}, {1, 20}}      << any << Range{10, 96}   << 99LL   << false << "-"   << minus      << false;
        row("连减运算（较难）")          << chained << 3 << Ranges{{451, 500}, {100, 150}, {100, 150}, {100, 150}} << any << Range{1, 200} << 400LL << false << "-" << minus  << false;
        row("加减混合运算（简单）")      << chained << 3 << Ranges{{22, 30}, {1, 7}, {1, 7}, {1, 7}}         << any << Range{9, 43}    << 44LL   << false << "+-"  << mixedSigns << false;
        row("加减混合运算（中等）")      << chained << 3 << Ranges{{61, 80}, {10, 20}, {10, 20}, {10, 20}}   << any << Range{31, 100}  << 100LL  << false << "+-"  << mixedSigns << false;
        row("加减混合运算（较难）")      << chained << 3 << Ranges{{200, 500}, {10, 99}, {10, 99}, {10, 99}} << any << Range{12, 688}  << 698LL  << false << "+-"  << mixedSigns << false;
        row("方程运算1（简单）")         << "^x \\+ \\d+ = \\d+，x = \\($"                 << 1 << Ranges{{1, 99}, {2, 100}}    << any << Range{1, 99}    << 100LL  << false << "+"   << QStringList() << false;
        row("方程运算1（较难）")         << "^(x \\+ \\d+|\\d+ \\+ x) = \\d+，x = \\($"   << 1 << Ranges{{100, 899}, {200, 999}} << any << Range{100, 899} << 999LL << false << "+" << QStringList() << false;
        row("方程运算2（简单）")         << "^x - \\d+ = \\d+，x = \\($"                  << 1 << Ranges{{1, 99}, {1, 99}}     << any << Range{2, 100}   << 99LL   << false << "-"   << QStringList() << false;
        row("方程运算2（较难）")         << "^\\d+ - x = \\d+，x = \\($"                  << 1 << Ranges{{2, 100}, {1, 99}}    << any << Range{1, 99}    << 99LL   << false << "-"   << QStringList() << false;
        // One operation but no written sign: the only operation is the × implied by "12x".
        row("方程运算3（简单）")         << "^\\d+x = \\d+，x = \\($"                     << 1 << Ranges{{2, 9}, {4, 108}}     << any << Range{2, 12}    << 108LL  << false << ""    << QStringList() << false;
        row("方程运算3（较难）")         << "^\\d+x = \\d+，x = \\($"                     << 1 << Ranges{{11, 25}, {22, 1000}} << Range{1, 1000} << Range{2, 40} << 1000LL << false << "" << QStringList() << false;
        row("方程运算4（简单）")         << "^x ÷ \\d+ = \\d+，x = \\($"                  << 1 << Ranges{{2, 9}, {2, 12}}      << any << Range{4, 108}   << 12LL   << false << "÷"   << QStringList() << false;
        row("方程运算4（较难）")         << "^\\d+x [-+] \\d+ = \\d+，x = \\($"           << 2 << Ranges{{2, 9}, {1, 50}, {1, 230}} << any << Range{2, 20} << 230LL << false << "+-" << QStringList() << false;
        // Mixed types leave the ordered ranges empty, so only the largest number shown is bounded.
        // Items come in bracketed pairs.
        row("加减乘混合运算（简单）")    << mixed << 2 << Ranges() << Range{1, 9}   << Range{1, 100}  << 100LL  << true  << "+-×"  << QStringList() << true;
        row("加减乘混合运算（中等）")    << mixed << 2 << Ranges() << Range{10, 99} << Range{1, 999}  << 999LL  << false << "+-×"  << QStringList() << true;
        row("加减乘混合运算（较难）")    << mixed << 3 << Ranges() << any           << Range{1, 2000} << 2000LL << false << "+-×"  << QStringList() << true;
        row("加减乘除混合运算（简单）")  << mixed << 2 << Ranges() << Range{1, 81}  << Range{1, 100}  << 100LL  << true  << "+-×÷" << QStringList() << true;
        row("加减乘除混合运算（中等）")  << mixed << 2 << Ranges() << Range{10, 171} << Range{1, 999}  << 999LL  << false << "+-×÷" << QStringList() << true;
        row("加减乘除混合运算（较难）")  << mixed << 3 << Ranges() << any           << Range{1, 2000} << 2000LL << false << "+-×÷" << QStringList() << true;
    }
    void everyTypeKeysItsQuestions()
    {
        QFETCH(QString, type);
        QFETCH(QString, shape);
        QFETCH(int, operations);
        QFETCH(Ranges, numbers);
        QFETCH(Range, largestNumber);
        QFETCH(Range, key);
        QFETCH(long long, largestStep);
        QFETCH(bool, timesTable);
        QFETCH(QString, operatorsOnAPage);
        QFETCH(QStringList, signsByPair);
        QFETCH(bool, bracketPairs);
        // Fails early if a data row names a type the tab does not offer.
        QVERIFY(tab6Types().contains(type));
        const Promise promise{QRegularExpression(shape), operations, numbers, largestNumber, key, largestStep, timesTable};
        Practice practice;
        practice.model.selectTab(6);
        // Seeded by the hash of the type name, so each type gets its own fixed sequence of pages.
        practice.model.form.setRandomSource(std::make_unique<SeededRandom>(qHash(type)));
        MainForm& form = practice.form();
        // Thirty pages give many questions per type while staying reproducible.
        for (int page = 0; page < 30; ++page) {
            QVERIFY(practice.click(type));
            QCOMPARE(form.seenPage(), 2);
            QCOMPARE(form.Frame1[2].caption, type);
            QCOMPARE(form.Label32.caption(), QStringLiteral("1"));
            QString operatorsUsed;
            for (int i = 0; i < 10; ++i) {
                const QString question = form.Label5[i].caption();
                const QString why = breach(promise, question, form.state.mainKey()[i]);
                // The message shows the question, its key and the broken promise.
                QVERIFY2(why.isEmpty(), qPrintable(question + QStringLiteral(" → ") + form.state.mainKey()[i] + u' ' + why));
                operatorsUsed += writtenOperators(question);
                if (!signsByPair.isEmpty())
                    QCOMPARE(writtenOperators(question), signsByPair[i / 2]);
                if (bracketPairs && i % 2 == 1) {
                    const QString plain = form.Label5[i - 1].caption();
                    // chopped(4) drops the four characters of " = (".
                    const QString bracketed = question.chopped(4); // without its " = ("
                    QVERIFY2(!plain.chopped(4).contains(u'(') && bracketed.contains(u'('), qPrintable(question));
                    // Removing the brackets must leave exactly the plain question, and the keys
                    // must differ, so the brackets change the value.
                    QCOMPARE(QString(bracketed).remove(u'(').remove(u')'), plain.chopped(4));
                    QVERIFY(form.state.mainKey()[i] != form.state.mainKey()[i - 1]);
                }
                // The row: question, box and closing bracket; the boxes in one
                // column behind the longest question.
                QCOMPARE(form.Label5[i].rect.width, practice.metrics.widthTwips(question));
                QCOMPARE(form.Label6[i].caption(), QStringLiteral(")"));
                // The box column starts at the right edge of the widest question among all ten.
                int column = 0;
                for (const Label& label : form.Label5)
                    column = std::max(column, label.rect.left + label.rect.width);
                QCOMPARE(form.Text3[i].rect.left, column);
                QCOMPARE(form.Label6[i].rect.left, form.Text3[i].rect.left + form.Text3[i].rect.width);
                QVERIFY(form.Text3[i].text.isEmpty() && form.Text3[i].enabled);
                // Marked wrong, the row is at its longest; it stays inside the page and clear of its picture.
                const Rect& row = form.Label6[i].rect;
                // The row's far end when marked wrong: the box's closing label followed by the
                // wrong mark and the key.
                const int end = row.left + practice.metrics.widthTwips(wrongMark + form.state.mainKey()[i]);
                const Rect& picture = form.Picture15.rect;
                // True when the row's vertical span overlaps the picture's; touching edges do not
                // count.
                const bool besidePicture = row.top < picture.top + picture.height && row.top + row.height > picture.top;
                // A row beside the picture must end before the picture, and any other row before
                // the frame's edge.
                QVERIFY2(end <= (besidePicture ? picture.left : form.Frame1[2].rect.width), qPrintable(question));
            }
            // Both directions are checked: every expected sign appears somewhere on the page, and
            // no other sign does.
            for (const QChar op : operatorsOnAPage)
                QVERIFY2(operatorsUsed.contains(op), qPrintable(type));
            for (const QChar op : operatorsUsed)
                QVERIFY2(operatorsOnAPage.contains(op), qPrintable(type));
        }
    }

    // A page opens afresh: the clock from 0, boxes empty, and Command5 draws the
    // same type again.
    void aNewPageRestartsTheRound()
    {
        Practice practice;
        practice.model.selectTab(6);
        practice.model.form.setRandomSource(std::make_unique<SeededRandom>(3));
        MainForm& form = practice.form();
        // Seed 3 fixes the questions, so the comparison of first questions below is reproducible.
        QVERIFY(practice.click(QStringLiteral("连减运算（中等）")));
        form.Text3[0].text = QStringLiteral("12");
        // Each call stands for one second of the clock.
        for (int tick = 0; tick < 5; ++tick)
            form.Timer1_Timer();
        QVERIFY(practice.handIn(QStringLiteral("Command6")));
        // A non-empty result line shows the hand-in was marked, so the reset below has something
        // to clear.
        QVERIFY(!form.Label7.caption().isEmpty());
        const QString firstQuestion = form.Label5[0].caption();
        form.pressButton(QStringLiteral("Command5"));
        QCOMPARE(form.Frame1[2].caption, QStringLiteral("连减运算（中等）"));
        QCOMPARE(form.state.elapsedSeconds, 0);
        QCOMPARE(form.Timer1.interval(), 1000);
        QCOMPARE(form.Label7.caption(), QString());
        QCOMPARE(form.Text3[0].text, QString());
        QVERIFY(form.Text3[0].enabled);
        QCOMPARE(form.Label6[0].caption(), QStringLiteral(")"));
        // A new draw is taken: with this seed, the next page's first question differs.
        QVERIFY(form.Label5[0].caption() != firstQuestion);
    }

    // The submit marks the page with the plain marks, stops the clock and
    // closes the boxes.
    void theSubmitMarksWithThePlainMarks()
    {
        Practice practice;
        practice.model.selectTab(6);
        practice.model.form.setRandomSource(std::make_unique<SeededRandom>(5));
        MainForm& form = practice.form();
        QVERIFY(practice.click(QStringLiteral("加减乘除混合运算（较难）")));
        for (int i = 0; i < 8; ++i)
            form.Text3[i].text = form.state.mainKey()[i];
        // Appending a zero makes a different number, so item 8 is wrong; item 9 is left empty and
        // is wrong too.
        form.Text3[8].text = form.state.mainKey()[8] + QStringLiteral("0");
        for (int tick = 0; tick < 7; ++tick)
            form.Timer1_Timer();
        QVERIFY(practice.handIn(QStringLiteral("Command6")));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(form.Label6[i].caption(), QStringLiteral(")  √"));
        QCOMPARE(form.Label6[8].caption(), wrongMark + form.state.mainKey()[8]);
        QCOMPARE(form.Label6[9].caption(), wrongMark + form.state.mainKey()[9]);
        // Eight right and seven ticks, so the summary reports 8 and 7.
        QCOMPARE(form.Label7.caption(), QStringLiteral("您答对了 8道题，用时 7秒。"));
        QVERIFY(!form.Text3[0].enabled);
        // An interval of 0 means the clock has stopped.
        QCOMPARE(form.Timer1.interval(), 0);
    }

    // The working-out that makes the keys: the school order, and no answer
    // where a division leaves a remainder or the form cannot be read.
    void workingOut_data()
    {
        // Letter forms worked by workOut from the form code, not by the test's own evaluator.
        QTest::addColumn<QString>("form");
        // A count of the steps workOut records, compared as an int.
        QTest::addColumn<long long>("value"); // -1: nothing
        QTest::addColumn<int>("steps");
        // With a = 36, b = 4 and c = 7: 36 + 4 × 7 = 36 + 28 = 64, and (36 + 4) × 7 = 280.
        QTest::newRow("× before +") << "a + b × c" << 64LL << 2;
        QTest::newRow("brackets first") << "(a + b) × c" << 280LL << 2;
        // 36 - 4 + 7 = 39 and 36 ÷ 4 × 7 = 9 × 7 = 63, both worked from the left.
        QTest::newRow("- and + from the left") << "a - b + c" << 39LL << 2;
        QTest::newRow("÷ and × from the left") << "a ÷ b × c" << 63LL << 2;
        // With x = 4, "bx" reads as 4 × 4 = 16 in one step.
        QTest::newRow("a number before x multiplies it") << "bx" << 16LL << 1;
        // 36 ÷ 7 leaves a remainder, so no value is given.
        QTest::newRow("a remainder") << "a ÷ c" << -1LL << 0;
        QTest::newRow("an open bracket") << "(a + b × c" << -1LL << 0;
        QTest::newRow("a sign it does not know") << "a * b" << -1LL << 0;
    }
    void workingOut()
    {
        QFETCH(QString, form);
        QFETCH(long long, value);
        QFETCH(int, steps);
        LetterValues values{};
        // Letters are indexed by their distance from 'a'; only a, b, c and x are given values
        // here.
        values['a' - 'a'] = 36;
        values['b' - 'a'] = 4;
        values['c' - 'a'] = 7;
        values['x' - 'a'] = 4;
        const auto worked = workOut(form, values);
        // No result is compared as -1 with 0 steps, matching the data's sentinel.
        QCOMPARE(worked ? worked->value : -1LL, value);
        QCOMPARE(worked ? int(worked->steps.size()) : 0, steps);
    }

};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(Myframe16Test)
#include "test_myframe16.moc"
