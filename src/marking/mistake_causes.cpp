/*
 * Finds the likely cause of a wrong answer. The typed boxes are read once into a Typed value, then
 * each known error listed for the question's family is tried in table order. The first error that
 * returns a non-empty explanation wins, so the row order decides which cause is reported when two
 * errors give the same answer. A family that no row lists, such as Other, never gets a cause.
 */
#include "mistake_causes.h"

#include "known_errors.h"
#include "typed_answer.h"

#include <algorithm>
#include <vector>

namespace {

Typed readTyped(const QStringList& typed)
{
    Typed result;
    for (const QString& box : typed)
        result.boxes.append(normalizedAnswer(box));
    // A missing box reads as an empty text, which typedWholeNumber rejects, so first and second
    // stay empty rather than 0.
    result.first = typedWholeNumber(result.boxes.value(0));
    result.second = typedWholeNumber(result.boxes.value(1));
    // The first box with any leading "x =" removed; fromDecimalText accepts a minus sign but
    // rejects leading zeros such as "07" and any unit.
    result.number = ExactNumber::fromDecimalText(withoutUnknown(result.boxes.value(0)));
    return result;
}

struct KnownError {
    // The families for which the error is tried; one error may serve several families.
    std::vector<Family> families;
    // Returns the explanation when the typed answer is exactly what the error gives for the
    // question, else an empty text.
    QString (*explain)(const Question&, const Typed&);
};

const std::vector<KnownError>& knownErrors()
{
    using enum Family;
    // Built once, on the first call; rows are tried top to bottom, so their order is part of the
    // result.
    static const std::vector<KnownError> table = {
        // family                                   the error that gives the typed answer
        {{WholeAddition},                            carryForgotten},
        {{WholeAddition},                            columnSumsSideBySide},
        {{WholeSubtraction},                         borrowMishandled},
        {{WholeMultiplication, WholeDivision},       timesTableNeighbour},
        {{WholeMultiplication},                      timesTableMixUp},
        {{WholeMultiplication},                      multiplicationCarryForgotten},
        {{WholeMultiplication, WholeDivision},       operationMistaken},
        {{WholeAddition, WholeSubtraction, WholeMultiplication, WholeDivision}, wholePlaceValue},
        {{DecimalAddition, DecimalSubtraction},      pointsNotLinedUp},
        {{DecimalAddition, DecimalSubtraction, DecimalMultiplication, DecimalDivision}, decimalPoint},
        {{FractionToDecimal},                        cutNotRounded},
        {{MixedOperations},                          workedLeftToRight},
        {{NumberSense},                              quotientForRemainder},
        {{Interest},                                 interestWithoutTwelfths},
        {{ClockReading},                             clockHourOneTooMany},
        {{ClockReading},                             clockHandsSwapped},
        {{TimeConversion, MoneyConversion},          conversionIntoSmallerUnit},
        {{TimeConversion, MoneyConversion},          conversionIntoTwoUnits},
        {{TimeArithmetic, MoneyArithmetic},          arithmeticInTwoUnits},
        {{TimeInterval},                             intervalInHundreds},
        {{FractionAddition, FractionSubtraction},    numeratorsAndDenominatorsAdded},
        {{FractionDivision},                         divisorNotTurnedOver},
        {{GreatestCommonDivisor, LeastCommonMultiple}, otherOfDivisorAndMultiple},
        {{ReadingNumbers},                           zerosInWords},
        {{WritingNumbers},                           zerosInDigits},
        {{Equation},                                 inverseTheWrongWay},
    };
    return table;
}

} // namespace

QString likelyCause(const Question& question, const QStringList& typed)
{
    const Typed read = readTyped(typed);
    for (const KnownError& error : knownErrors()) {
        // A row that does not list the question's family is skipped without calling its check.
        if (std::find(error.families.begin(), error.families.end(), question.family) == error.families.end())
            continue;
        if (QString cause = error.explain(question, read); !cause.isEmpty())
            return cause;
    }
    // No listed error reproduces the typed answer.
    return {};
}

