#pragma once

#include <QString>

#include <compare>
#include <optional>

// An exact number: a fraction of whole numbers, always in lowest terms with a
// positive denominator. The questions' operands and results are held so, and
// an answer is compared with them so: never through a double, so that 0.1 + 0.2
// is exactly 0.3.
class ExactNumber {
public:
    constexpr ExactNumber() = default;
    ExactNumber(long long whole); // a whole number is an exact number
    ExactNumber(long long numerator, long long denominator); // denominator not 0

    // A plain decimal numeral: digits, optionally a point and digits, optionally
    // a leading minus ("12", "0.05", "-3.5"). Nothing else: no blanks, no "+",
    // no ".5", no "3.", no exponent.
    static std::optional<ExactNumber> fromDecimalText(const QString& text);

    long long numerator() const { return top; }
    long long denominator() const { return bottom; }
    bool isWhole() const { return bottom == 1; }
    // Whether the number has a finite decimal form (its denominator has no
    // prime factor but 2 and 5).
    bool isDecimal() const;
    // The shortest decimal form ("3", "0.25", "-1.5"); empty when there is none.
    QString decimalText() const;

    friend ExactNumber operator+(ExactNumber a, ExactNumber b);
    friend ExactNumber operator-(ExactNumber a, ExactNumber b);
    friend ExactNumber operator*(ExactNumber a, ExactNumber b);
    friend ExactNumber operator/(ExactNumber a, ExactNumber b); // b not 0
    friend bool operator==(ExactNumber a, ExactNumber b) = default;
    friend std::strong_ordering operator<=>(ExactNumber a, ExactNumber b);

private:
    long long top = 0;
    long long bottom = 1;
};
