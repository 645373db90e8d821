#pragma once

#include "exact_number.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a pupil typed into a box, read as the marking and the likely causes
// read it. Every reading starts from normalizedAnswer; nothing typed is ever
// rounded or guessed at.

// What the pupil typed, as the marking compares it: surrounding blanks dropped
// (a pupil cannot see them), the full-width digits, letters, colon, point,
// slash, minus and equals sign of a Chinese input method turned into their
// ASCII twins, and the full stop "。" that such a method types for the point
// between two digits made a point ("4。7" is 4.7). Everything else stays as
// typed: "12。" is still not "12".
QString normalizedAnswer(const QString& typed);

// A typed whole number: digits only, leading zeros allowed ("03" is 3).
std::optional<long long> typedWholeNumber(const QString& typed);

// A typed decimal numeral: no sign, at most maxDecimals decimals when that is
// not negative ("3", "3.50"); leading zeros allowed, as in a whole number
// ("07.4" is 7.4, as "094" is 94).
std::optional<ExactNumber> typedDecimal(const QString& typed, int maxDecimals = -1);

// The typed text without the unit that the box's label already writes behind
// it ("363分" for a box followed by 分 is 363); unchanged when it does not end
// with that unit.
QString withoutUnit(const QString& typed, const QString& unit);

// The unit a typed answer ends with, when it is a number followed by a word
// ("363秒" ends with 秒); empty otherwise.
QString typedUnit(const QString& typed);

// A reading in Chinese numerals with 两 said as 二, as both are right before
// 百, 千, 万 and 亿 (两千零四十三 and 二千零四十三 read the same number).
QString withTwoAsEr(const QString& reading);

// "x=48", "X = 48": the solution of an equation, the letter and the sign left out.
QString withoutUnknown(const QString& typed);

// A typed time of day in minutes after midnight: "8:35", "08:35", "8时35分",
// "8点35分", "8点35", "8时", "8点半", each perhaps after 上午, 下午 or 晚上.
std::optional<int> typedClockTime(const QString& typed);

// A typed fraction: the numerator box over the denominator box; a whole number
// may stand alone in the numerator box.
struct TypedFraction {
    long long numerator;
    long long denominator;
};
std::optional<TypedFraction> typedFraction(const QStringList& typed);
