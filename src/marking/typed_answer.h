#pragma once

#include "exact_number.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a pupil typed into a box, read as the marking and the likely causes
// read it. Every reading starts from normalizedAnswer; nothing typed is ever
// rounded or guessed at.

// What the pupil typed, as the marking compares it: surrounding blanks dropped
// (a pupil cannot see them) and the full-width digits, letters, colon, point,
// slash, minus and equals sign of a Chinese input method turned into their
// ASCII twins. Everything else stays as typed: "12。" is still not "12".
QString normalizedAnswer(const QString& typed);

// A typed whole number: digits only, leading zeros allowed ("03" is 3).
std::optional<long long> typedWholeNumber(const QString& typed);

// A typed decimal numeral: no sign, no leading zero, at most maxDecimals
// decimals when that is not negative ("3", "3.50").
std::optional<ExactNumber> typedDecimal(const QString& typed, int maxDecimals = -1);

// "x=48", "X = 48": the solution of an equation, the letter and the sign left out.
QString withoutUnknown(const QString& typed);

// A typed time of day in minutes after midnight: "8:35", "08:35", "8时35分",
// "8点35分", "8点35", "8时", "8点半", each perhaps after 上午 or 下午.
std::optional<int> typedClockTime(const QString& typed);

// A typed fraction: the numerator box over the denominator box; a whole number
// may stand alone in the numerator box.
struct TypedFraction {
    long long numerator;
    long long denominator;
};
std::optional<TypedFraction> typedFraction(const QStringList& typed);
