#include "verdict.h"

#include "mistake_causes.h"
#include "typed_answer.h"

#include <algorithm>
#include <numeric>

namespace {

// A reading in words may say 两 or 二 before 千 (两千零四十三); a text of any
// other question is compared as it is.
bool sameTexts(const Question& question, const QStringList& typed)
{
    auto asCompared = [&](const QString& text) {
        return question.family == Family::ReadingNumbers ? withTwoAsEr(text) : text;
    };
    for (qsizetype box = 0; box < question.keys.size(); ++box)
        if (question.keys[box].isEmpty() || asCompared(normalizedAnswer(typed.value(box))) != asCompared(question.keys[box]))
            return false;
    return !question.keys.isEmpty();
}

constexpr int minutesPerHalfDay = 12 * 60;

// The unit that the label behind a box writes: the question's unit for that
// box, or for a question of one box without units the word of the label
// behind it ("）元").
QString unitBehindBox(const Question& question, qsizetype box)
{
    if (!question.units.isEmpty())
        return question.units.value(box);
    if (question.keys.size() != 1 || question.pieces.size() != 2)
        return {};
    QString label = question.pieces.back();
    label.remove(u'）').remove(u')');
    label = label.trimmed();
    const bool oneWord = !label.isEmpty() && label.size() <= 2
        && std::all_of(label.begin(), label.end(), [](QChar c) { return c.isLetter(); });
    return oneWord ? label : QString();
}

// The boxes as typed, each without the unit that its label already writes behind it.
QStringList withoutUnits(const Question& question, const QStringList& typed)
{
    QStringList boxes;
    for (qsizetype box = 0; box < typed.size(); ++box)
        boxes.append(withoutUnit(typed[box], unitBehindBox(question, box)));
    return boxes;
}

// The hint for a right number written in a way the page does not take: a
// whole number with a point (16.0), or with a unit other than the box's.
QString formHint(const Question& question, const QStringList& typed)
{
    for (qsizetype box = 0; box < typed.size(); ++box) {
        const QString unit = typedUnit(typed[box]);
        const QString expected = unitBehindBox(question, box);
        if (!unit.isEmpty() && !expected.isEmpty() && unit != expected)
            return QStringLiteral("括号后面的单位是“%1”，括号里只填数").arg(expected);
    }
    const bool wholeAnswer = question.kind == AnswerKind::Whole || question.kind == AnswerKind::Equation
        || question.kind == AnswerKind::TwoBoxes;
    const bool pointTyped = std::any_of(typed.begin(), typed.end(), [](const QString& box) {
        return !typedWholeNumber(withoutUnknown(box)) && typedDecimal(withoutUnknown(box)).has_value();
    });
    if (!wholeAnswer || !pointTyped)
        return {};
    QStringList asWhole;
    for (const QString& box : typed) {
        const auto value = typedDecimal(withoutUnknown(box));
        asWhole.append(value && value->isWhole() ? value->decimalText() : box);
    }
    return judge(question, asWhole).right ? QStringLiteral("整数不用写小数点") : QString();
}

} // namespace

Verdict judge(const Question& question, const QStringList& typedAsIs)
{
    if (question.keys.isEmpty() || question.keys.front().isEmpty())
        return {};
    const QStringList typed = withoutUnits(question, typedAsIs);
    std::optional<ExactNumber> value;
    switch (question.kind) {
    case AnswerKind::Text:
        if (sameTexts(question, typed))
            return {true, {}};
        break;
    case AnswerKind::Whole:
        if (const auto whole = typedWholeNumber(typed.value(0)))
            value = ExactNumber(*whole);
        break;
    case AnswerKind::Decimal:
        value = typedDecimal(typed.value(0));
        break;
    case AnswerKind::DecimalTwoPlaces:
        value = typedDecimal(typed.value(0), 2);
        break;
    case AnswerKind::Equation:
        if (const auto whole = typedWholeNumber(withoutUnknown(typed.value(0))))
            value = ExactNumber(*whole);
        break;
    case AnswerKind::ClockTime:
        if (const auto minutes = typedClockTime(typed.value(0))) {
            if (ExactNumber(*minutes) == question.result)
                return {true, {}};
            // A face read right, with the hour of a 12-hour clock for an afternoon time.
            if (ExactNumber(*minutes + minutesPerHalfDay) == question.result)
                return {false, QStringLiteral("下午的时间用24时计时法写：下午%1时就是%2时")
                                   .arg(*minutes / 60)
                                   .arg(*minutes / 60 + 12)};
        }
        break;
    case AnswerKind::TwoBoxes: {
        const auto larger = typedWholeNumber(typed.value(0));
        const auto smaller = typedWholeNumber(typed.value(1));
        // Both boxes as the key splits the amount: 2 and 5, not 1 and 65.
        if (larger && smaller && *smaller < question.perLargerUnit)
            value = ExactNumber(*larger * question.perLargerUnit + *smaller);
        break;
    }
    case AnswerKind::Fraction:
        if (const auto fraction = typedFraction(typed)) {
            if (ExactNumber(fraction->numerator, fraction->denominator) == question.result) {
                const bool lowestTerms = std::gcd(fraction->numerator, fraction->denominator) == 1;
                return {lowestTerms, lowestTerms ? QString() : notInLowestTerms};
            }
        }
        break;
    }
    if (value && *value == question.result)
        return {true, {}};
    if (QString hint = formHint(question, typed); !hint.isEmpty())
        return {false, hint};
    return {false, likelyCause(question, typed)};
}
