// Errors with units of time and money: an hour taken as 100 minutes, a yuan
// as 100 jiao, a carry or a borrow across the units forgotten.

#include "known_errors.h"

#include <QString>

namespace {

struct UnitPair {
    const char* larger;
    const char* smaller;
    int base;
    const char* rule;
};

const UnitPair unitPairs[] = {
    {"小时", "分", 60, "1小时=60分"},
    {"分", "秒", 60, "1分=60秒"},
    {"元", "角", 10, "1元=10角"},
};

const UnitPair* pairOf(const QString& larger)
{
    for (const UnitPair& pair : unitPairs)
        if (larger == QString::fromUtf8(pair.larger))
            return &pair;
    return nullptr;
}

QString rule(const UnitPair& pair)
{
    return QString::fromUtf8(pair.rule);
}

// The base a child took for the pair's: 100, the base of the digits.
constexpr int digitsBase = 100;

} // namespace

// Hours and minutes (minutes and seconds, yuan and jiao) into the smaller unit:
// "2小时15分=（ ）分" answered 215.
QString conversionIntoSmallerUnit(const Question& question, const Typed& typed)
{
    if (question.units.size() != 1 || !typed.first)
        return {};
    // The units shown, largest first, end in the answer's unit.
    const QString unit = question.units.front();
    if (question.operands.size() == 2) {
        const UnitPair* pair = nullptr;
        for (const UnitPair& candidate : unitPairs)
            if (unit == QString::fromUtf8(candidate.smaller))
                pair = &candidate;
        if (pair && *typed.first == whole(question, 0) * digitsBase + whole(question, 1))
            return QStringLiteral("%1，不是%2").arg(rule(*pair), QString::number(digitsBase) + QString::fromUtf8(pair->smaller));
        return {};
    }
    if (question.operands.size() == 3 && unit == u"秒") {
        const long long h = whole(question, 0), m = whole(question, 1), s = whole(question, 2);
        // An hour may be taken as 60 × 60, 100 × 60 or 100 × 100 seconds, a minute as 60 or 100.
        for (const int secondsPerHour : {3600, 60 * digitsBase, digitsBase * digitsBase})
            for (const int secondsPerMinute : {60, digitsBase}) {
                if ((secondsPerHour == 3600 && secondsPerMinute == 60)
                    || *typed.first != h * secondsPerHour + m * secondsPerMinute + s)
                    continue;
                QStringList rules;
                if (secondsPerHour != 3600)
                    rules << rule(unitPairs[0]);
                if (secondsPerMinute != 60 || secondsPerHour == digitsBase * digitsBase)
                    rules << rule(unitPairs[1]);
                return rules.join(u'，');
            }
    }
    return {};
}

// An amount of the smaller unit taken apart by 100: "135分=（1）小时（35）分".
QString conversionIntoTwoUnits(const Question& question, const Typed& typed)
{
    const UnitPair* pair = question.units.size() == 2 ? pairOf(question.units.front()) : nullptr;
    if (!pair || question.operands.size() != 1)
        return {};
    const long long amount = whole(question, 0);
    return typedPair(typed, amount / digitsBase, amount % digitsBase) ? rule(*pair) : QString();
}

// Durations and amounts in two units, worked as if the smaller unit went 100
// to the larger, or left over the base: "2小时50分 + 1小时30分 = 3小时80分".
QString arithmeticInTwoUnits(const Question& question, const Typed& typed)
{
    const UnitPair* pair = question.units.size() == 2 ? pairOf(question.units.front()) : nullptr;
    if (!pair || !typed.first || !typed.second)
        return {};
    const long long base = pair->base;
    const std::size_t count = question.operands.size();
    const long long x = whole(question, 0), y = whole(question, 1), z = whole(question, 2);
    // The amounts as a child wrote them together: 2小时50分 as 250.
    auto together = [](long long larger, long long smaller) { return larger * digitsBase + smaller; };
    auto apart = [&](long long digits) { return typedPair(typed, digits / digitsBase, digits % digitsBase); };
    const QString carried = QStringLiteral("满%1%2要进1%3（%4）").arg(base).arg(QString::fromUtf8(pair->smaller),
                                                                      QString::fromUtf8(pair->larger), rule(*pair));
    const QString borrowed = QStringLiteral("借1%1是%2%3（%4）").arg(QString::fromUtf8(pair->larger)).arg(base).arg(
        QString::fromUtf8(pair->smaller), rule(*pair));
    switch (question.operation) {
    case u'+':
        if (count == 4) {
            const long long w = whole(question, 3);
            if (y + w >= base && (typedPair(typed, x + z, y + w) || apart(together(x, y) + together(z, w))))
                return carried;
        }
        break;
    case u'-': {
        // 5小时10分 − 2小时40分; 10元 − 3元5角 shows no smaller unit in the first amount.
        const long long firstSmaller = count == 4 ? y : 0;
        const long long secondLarger = count == 4 ? z : y;
        const long long secondSmaller = count == 4 ? whole(question, 3) : z;
        if (firstSmaller < secondSmaller
            && (typedPair(typed, x - secondLarger, secondSmaller - firstSmaller)
                || apart(together(x, firstSmaller) - together(secondLarger, secondSmaller))))
            return borrowed;
        break;
    }
    case u'×':
        if (count == 3 && y * z >= base && (typedPair(typed, x * z, y * z) || apart(together(x, y) * z)))
            return carried;
        break;
    case u'÷':
        if (count == 3 && z > 0 && together(x, y) % z == 0 && apart(together(x, y) / z))
            return rule(*pair);
        break;
    default:
        break;
    }
    return {};
}

// From one time of day to another, counted as if an hour had 100 minutes.
QString intervalInHundreds(const Question& question, const Typed& typed)
{
    if (question.operands.size() != 4 || !typed.first || !question.result.isWhole())
        return {};
    const long long from = whole(question, 0) * digitsBase + whole(question, 1);
    const long long to = whole(question, 2) * digitsBase + whole(question, 3);
    const long long minutes = question.result.numerator();
    const long long hoursAndMinutesAsDigits = minutes / 60 * digitsBase + minutes % 60;
    const bool nextDay = to <= from;
    const long long inHundreds = (nextDay ? 24 * digitsBase : 0) + to - from;
    if (*typed.first == inHundreds || *typed.first == hoursAndMinutesAsDigits)
        return QStringLiteral("经过了%1小时%2分，1小时=60分，要化成分").arg(minutes / 60).arg(minutes % 60);
    return {};
}
