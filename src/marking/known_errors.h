#pragma once

// The known errors behind wrong answers, family by family (causes_*.cpp), and
// what they share: the typed answer read every way an error may need it.
// Each error returns its explanation when the typed answer is exactly what it
// gives for the question, and an empty text otherwise.

#include "question.h"

#include <QStringList>

#include <optional>

// What the pupil typed, read every way a known error may need it.
struct Typed {
    QStringList boxes; // normalised
    std::optional<long long> first, second; // whole numbers in the boxes
    std::optional<ExactNumber> number; // the first box as a decimal, or an equation's solution
};

inline bool typedPair(const Typed& typed, long long first, long long second)
{
    return typed.first == first && typed.second == second;
}

// Operand `index` as a whole number; 0 when the question has no such operand.
inline long long whole(const Question& question, std::size_t index)
{
    return index < question.operands.size() ? question.operands[index].numerator() : 0;
}

// Whether the question shows exactly `count` operands, all whole and not negative.
inline bool operandsAreWhole(const Question& question, std::size_t count)
{
    if (question.operands.size() != count)
        return false;
    for (const ExactNumber& operand : question.operands)
        if (!operand.isWhole() || operand.numerator() < 0)
            return false;
    return true;
}

// Written arithmetic (causes_written_arithmetic.cpp).
QString carryForgotten(const Question& question, const Typed& typed);
QString borrowMishandled(const Question& question, const Typed& typed);
QString timesTableNeighbour(const Question& question, const Typed& typed);
QString wholePlaceValue(const Question& question, const Typed& typed);
QString decimalPoint(const Question& question, const Typed& typed);
QString timesTableMixUp(const Question& question, const Typed& typed);
QString multiplicationCarryForgotten(const Question& question, const Typed& typed);
QString columnSumsSideBySide(const Question& question, const Typed& typed);
QString pointsNotLinedUp(const Question& question, const Typed& typed);

// Reading the question: the operation, the order of operations, what is asked
// (causes_reading_the_question.cpp).
QString operationMistaken(const Question& question, const Typed& typed);
QString workedLeftToRight(const Question& question, const Typed& typed);
QString quotientForRemainder(const Question& question, const Typed& typed);
QString cutNotRounded(const Question& question, const Typed& typed);
QString interestWithoutTwelfths(const Question& question, const Typed& typed);
QString clockHourOneTooMany(const Question& question, const Typed& typed);
QString clockHandsSwapped(const Question& question, const Typed& typed);

// Units of time and money (causes_units.cpp).
QString conversionIntoSmallerUnit(const Question& question, const Typed& typed);
QString conversionIntoTwoUnits(const Question& question, const Typed& typed);
QString arithmeticInTwoUnits(const Question& question, const Typed& typed);
QString intervalInHundreds(const Question& question, const Typed& typed);

// Fractions, divisors, numbers in words and equations (causes_number_topics.cpp).
QString numeratorsAndDenominatorsAdded(const Question& question, const Typed& typed);
QString divisorNotTurnedOver(const Question& question, const Typed& typed);
QString otherOfDivisorAndMultiple(const Question& question, const Typed& typed);
QString zerosInWords(const Question& question, const Typed& typed);
QString zerosInDigits(const Question& question, const Typed& typed);
QString inverseTheWrongWay(const Question& question, const Typed& typed);
