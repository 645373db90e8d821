// Errors of reading the question: the other operation worked, the order of
// operations left aside, the quotient given for the remainder, two decimals
// cut off instead of rounded, months taken as years, a clock face misread.

#include "known_errors.h"
#include "typed_answer.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

namespace {

// ---- A question written in one line: "36 + 4 × 7 = (" ------------------------

struct Token {
    QChar symbol; // 0 for a number
    long long number = 0;
};

std::vector<Token> tokensOf(const QString& text)
{
    // Matches a run of digits or one sign; the full-width brackets are turned into ASCII ones when
    // stored, so later checks only need to test '(' and ')'.
    static const QRegularExpression token(QStringLiteral("\\d+|[-+×÷()（）]"));
    std::vector<Token> tokens;
    // Only the text before the first '=' is read, so the answer box in "36 + 4 × 7 = (" is not
    // taken for an opening bracket, which would wrongly make hasBrackets true.
    const QString sum = text.section(u'=', 0, 0);
    for (auto it = token.globalMatch(sum); it.hasNext();) {
        const QString found = it.next().captured();
        if (found[0].isDigit())
            tokens.push_back({QChar(), found.toLongLong()});
        else
            tokens.push_back({found == u"（" ? QChar(u'(') : found == u"）" ? QChar(u')') : found[0]});
    }
    return tokens;
}

// Any sign other than +, - and × is worked as division, and only an exact one gives a value: 7 ÷ 2
// gives nullopt, so no wrong working is proposed.
std::optional<long long> apply(long long left, QChar operation, long long right)
{
    if (operation == u'+')
        return left + right;
    if (operation == u'-')
        return left - right;
    if (operation == u'×')
        return left * right;
    if (right == 0 || left % right != 0)
        return std::nullopt;
    return left / right;
}

// Numbers and signs worked strictly from left to right, brackets left out.
std::optional<long long> leftToRight(const std::vector<Token>& tokens)
{
    // Empty until the first number is seen; pending keeps the latest sign, applied when the next
    // number arrives.
    std::optional<long long> value;
    QChar pending;
    for (const Token& token : tokens) {
        if (token.symbol == u'(' || token.symbol == u')')
            continue;
        // Tracing 36 + 4 × 7: 36, then 36 + 4 = 40, then 40 × 7 = 280, where the right result is
        // 64.
        if (!token.symbol.isNull())
            pending = token.symbol;
        else if (!value)
            value = token.number;
        else if (!(value = apply(*value, pending, token.number)))
            return std::nullopt;
    }
    return value;
}

// Multiplication and division first, then addition and subtraction, brackets left out.
std::optional<long long> withoutBrackets(const std::vector<Token>& tokens)
{
    // Each additive term is kept with the sign that came before it, and all are summed at the end.
    // Tracing (36 + 4) × 7 with brackets skipped gives 36 + 28 = 64, where the right result is
    // 280.
    std::vector<long long> terms; // each signed
    long long term = 0;
    QChar termSign = u'+';
    QChar pending;
    bool inTerm = false;
    for (const Token& token : tokens) {
        if (token.symbol == u'(' || token.symbol == u')')
            continue;
        if (token.symbol == u'+' || token.symbol == u'-') {
            // A + or - closes the current term, so × and ÷ have already been applied inside it.
            terms.push_back(termSign == u'+' ? term : -term);
            termSign = token.symbol;
            inTerm = false;
        } else if (!token.symbol.isNull()) {
            pending = token.symbol;
        } else if (!inTerm) {
            term = token.number;
            inTerm = true;
        } else if (const auto next = apply(term, pending, token.number)) {
            term = *next;
        } else {
            return std::nullopt;
        }
    }
    // The last term has no following + or - to close it, so it is pushed here.
    terms.push_back(termSign == u'+' ? term : -term);
    long long sum = 0;
    for (const long long t : terms)
        sum += t;
    return sum;
}

bool hasBrackets(const std::vector<Token>& tokens)
{
    return std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.symbol == u'('; });
}

bool mixesOrders(const std::vector<Token>& tokens)
{
    auto has = [&](std::initializer_list<char16_t> signs) {
        return std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) {
            return std::find(signs.begin(), signs.end(), t.symbol.unicode()) != signs.end();
        });
    };
    // Without both kinds of sign, working from left to right gives the right result, so there is
    // no mistake to detect.
    return has({u'+', u'-'}) && has({u'×', u'÷'});
}

// ---- A clock face -------------------------------------------------------------

struct ClockTime {
    int hour;
    int minute;
};

std::optional<ClockTime> typedTime(const Typed& typed)
{
    // The first box is read as a count of minutes, then split into hour and minute.
    const auto minutes = typedClockTime(typed.boxes.value(0));
    if (!minutes)
        return std::nullopt;
    return ClockTime{*minutes / 60, *minutes % 60};
}

} // namespace

QString operationMistaken(const Question& question, const Typed& typed)
{
    if (!operandsAreWhole(question, 2) || !typed.first)
        return {};
    const long long a = whole(question, 0);
    const long long b = whole(question, 1);
    // A division answered with the product, as 12 ÷ 3 typed 36. The check that a × b differs from
    // the result leaves out cases such as 5 ÷ 1, where the product is right anyway.
    if (question.family == Family::WholeDivision && *typed.first == a * b && a * b != question.result)
        return QStringLiteral("看清运算符号：这道题是除法，不是乘法");
    // A multiplication answered with the quotient, as 12 × 3 typed 4. This is only tried when b
    // divides a exactly.
    if (question.family == Family::WholeMultiplication && b != 0 && a % b == 0 && *typed.first == a / b
        && ExactNumber(a / b) != question.result)
        return QStringLiteral("看清运算符号：这道题是乘法，不是除法");
    return {};
}

QString workedLeftToRight(const Question& question, const Typed& typed)
{
    if (!typed.first || question.pieces.isEmpty())
        return {};
    const std::vector<Token> tokens = tokensOf(question.pieces.front());
    // With brackets, the wrong working ignores them but keeps the usual order. Without brackets,
    // it is only proposed when the signs mix orders, and then goes strictly left to right.
    const auto wrong = hasBrackets(tokens) ? withoutBrackets(tokens) : mixesOrders(tokens) ? leftToRight(tokens) : std::nullopt;
    // No cause is given when the wrong working lands on the right result, as 2 × 3 + 4 gives 10
    // either way.
    if (!wrong || ExactNumber(*wrong) == question.result || *wrong != *typed.first)
        return {};
    return hasBrackets(tokens) ? QStringLiteral("有括号的，要先算括号里面的")
                               : QStringLiteral("没有括号的，要先算乘除，再算加减，不能从左往右一步步算");
}

QString quotientForRemainder(const Question& question, const Typed& typed)
{
    static const QRegularExpression division(QStringLiteral("^\\s*(\\d+)\\s*÷\\s*(\\d+)"));
    const QRegularExpressionMatch match = division.match(question.pieces.value(0));
    if (!match.hasMatch() || !typed.first)
        return {};
    const long long divisor = match.captured(2).toLongLong();
    if (divisor == 0)
        return {};
    const long long quotient = match.captured(1).toLongLong() / divisor;
    // For "17 ÷ 5", a typed 3 is the quotient given where the remainder 2 was asked. It is skipped
    // if the quotient is itself the result.
    if (*typed.first != quotient || ExactNumber(quotient) == question.result)
        return {};
    return QStringLiteral("题目问的是余数，不是商：%1 ÷ %2 的余数比%2小").arg(match.captured(1), match.captured(2));
}

QString cutNotRounded(const Question& question, const Typed& typed)
{
    if (!typed.number || question.result.denominator() == 0)
        return {};
    const ExactNumber value = question.result;
    // Tracing 2/3: 200 / 3 is truncated to 66, giving 0.66, where rounding gives 0.67.
    const long long cut = value.numerator() * 100 / value.denominator(); // hundredths, the rest dropped
    const ExactNumber cutValue(cut, 100);
    // No cause is given when the key itself equals the cut value, as with 1/4, whose hundredths
    // 0.25 need no rounding.
    if (*typed.number != cutValue || question.keys.value(0) == cutValue.decimalText()
        || ExactNumber::fromDecimalText(question.keys.value(0)) == cutValue)
        return {};
    return QStringLiteral("保留两位小数要用四舍五入法：看第三位小数，满5要向前一位进1");
}

QString interestWithoutTwelfths(const Question& question, const Typed& typed)
{
    if (question.operands.size() != 3 || !typed.number)
        return {};
    const ExactNumber principal = question.operands[0];
    const ExactNumber percent = question.operands[1];
    const ExactNumber months = question.operands[2];
    // Months counted as years: the year's rate times the months, not their twelfths.
    const ExactNumber wrong = principal * percent / ExactNumber(100) * months;
    // The wrong amount is cut to hundredths, the fen, so an answer that truncates it also matches.
    const ExactNumber wrongToTheFen(wrong.numerator() * 100 / wrong.denominator(), 100);
    if (wrong == question.result || (*typed.number != wrong && *typed.number != wrongToTheFen))
        return {};
    return QStringLiteral("年利率是一年的利率：存%1个月是%1/12年，要先除以12").arg(months.numerator());
}

QString clockHourOneTooMany(const Question& question, const Typed& typed)
{
    const auto time = typedTime(typed);
    // The result counts minutes from the hour 0: 4:40 is 280.
    const long long asked = question.result.numerator();
    // Past the half hour the hour hand stands near the next number; the hour is still the one it has passed.
    if (!time || asked % 60 < 30 || time->minute != asked % 60 || (time->hour + 24 - asked / 60) % 12 != 1)
        return {};
    // Hour 0 on the face is shown as 12.
    return QStringLiteral("时针刚走过%1，还没到%2，是%1时多").arg(asked / 60 % 12 == 0 ? 12 : asked / 60 % 12).arg(asked / 60 % 12 + 1);
}

QString clockHandsSwapped(const Question& question, const Typed& typed)
{
    const auto time = typedTime(typed);
    const long long asked = question.result.numerator();
    const long long hour = asked / 60 % 12;
    const long long minute = asked % 60;
    // The long hand read as the hour and the short one as the minutes: 1:15 read as 3:05.
    const long long numberOfMinuteHand = minute / 5 == 0 ? 12 : minute / 5;
    // The minute must be a multiple of 5 so the long hand stands on a number. A time that reads
    // the same either way, such as 2:10, is left out.
    if (!time || minute % 5 != 0 || time->hour % 12 != numberOfMinuteHand % 12 || time->minute != hour * 5
        || (time->hour % 12 == hour && time->minute == minute))
        return {};
    return QStringLiteral("长针是分针，短针是时针，别把两根针看反了");
}
