#pragma once

#include "exact_number.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a question asks of which numbers, so that its answer can be marked by
// value, a wrong answer explained, and the question kept and asked again.

// The kind of mathematics a question practises. It decides which likely causes
// of a wrong answer are looked for.
enum class Family {
    Other,
    WholeAddition,
    WholeSubtraction,
    WholeMultiplication, // one-digit factors are the times table
    WholeDivision,
    DecimalAddition,
    DecimalSubtraction,
    DecimalMultiplication,
    DecimalDivision,
    ClockReading,
    TimeConversion,   // operands in their units, result in the smaller unit
    TimeInterval,     // from one time of day to another, in minutes
    TimeArithmetic,   // durations added, subtracted, multiplied, divided
    MoneyConversion,
    MoneyArithmetic,
    FractionAddition,
    FractionSubtraction,
    FractionMultiplication,
    FractionDivision,
    FractionToDecimal,
    GreatestCommonDivisor,
    LeastCommonMultiple,
    ReadingNumbers, // digits to Chinese numerals
    WritingNumbers, // Chinese numerals to digits
    Equation,
    ChainedOperations,
    MixedOperations,
    NumberPattern,
    NumberSense,
    Proportion,
    PrimeFactors,
    Interest,
};

// How a typed answer is held against the question's result.
enum class AnswerKind {
    Text,             // exactly the key's text (after the usual tidying)
    Whole,            // a whole number: "03" is 3, "3.0" is not
    Decimal,          // any plain decimal numeral of the value: 3, 3.0, 3.00
    DecimalTwoPlaces, // a value rounded to two places: at most two decimals typed
    ClockTime,        // a time of day: 8:35, 8时35分, 8点35分; afternoon ones on the 24-hour clock
    TwoBoxes,         // the larger unit and what remains of the smaller, a whole number in each box
    Fraction,         // numerator over denominator in lowest terms; a whole result may stand alone
    Equation,         // the solution, with or without "x ="
};

struct Question {
    Family family = Family::Other;
    AnswerKind kind = AnswerKind::Text;
    // The numbers the question shows, in the order it shows them: "2小时50分 +
    // 1小时30分" is 2, 50, 1, 30; a fraction is one operand.
    std::vector<ExactNumber> operands;
    // The sign that joins them where a family has several (+ - × ÷); 0 otherwise.
    char16_t operation = 0;
    // The exact answer. A clock time: minutes after midnight. Two boxes: the
    // whole amount in the smaller unit.
    ExactNumber result;
    // The units of the answer, largest first: {"小时", "分"} for two boxes,
    // {"秒"} for one; empty for a bare number.
    QStringList units;
    int perLargerUnit = 0; // two boxes: 60 (minutes to the hour, seconds to the minute) or 10 (jiao to the yuan)
    // The captions of the question's labels in the page's order (for a row:
    // the text before the box, between the boxes, after the last box).
    QStringList pieces;
    // What each answer box expects, exactly as the page has always written it.
    QStringList keys;
    // The whole question on one line, as a worksheet, the record and the
    // mistake book show it: "47 + 38 =（ ）", "钟面 7:45".
    QString text;

    bool operator==(const Question&) const = default;

    // The question as a value that can be stored and read back: canonical JSON
    // (the same question always gives the same text).
    QJsonObject toJson() const;
    static std::optional<Question> fromJson(const QJsonObject& json);
    QString toJsonText() const;
    static std::optional<Question> fromJsonText(const QString& text);
};

// The stored questions (Question::toJsonText) that still read as questions,
// in their order. A value damaged, or kept by a program that wrote questions
// differently, is left out.
std::vector<Question> readableQuestions(const QStringList& values);

// The names that a stored question uses for its family and kind.
QString familyName(Family family);
QString answerKindName(AnswerKind kind);
