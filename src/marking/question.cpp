/*
 * Turns a Question into a JSON object and back, and into compact JSON text and back, so it can be
 * stored and read again as an equal value. Family and answer kind are written by name from two
 * lookup tables. Every exact number is written as a "numerator/denominator" or whole-number
 * string, never as a JSON number. Reading is strict for family, kind, result and operands, which
 * must all parse, and lenient for the lists and optional fields, which default to empty or 0.
 * readableQuestions applies fromJsonText to many texts and keeps those that read.
 */
#include "question.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <iterator>

namespace {

// The stored names: they live in the pupil's record, so they never change.
const struct {
    // familyName takes the first row with the family and fromJson the first row with the name. A
    // family with no row is written with an empty name, which fromJson then refuses.
    Family family;
    const char* name;
} familyNames[] = {
    {Family::Other, "other"},
    {Family::WholeAddition, "whole-addition"},
    {Family::WholeSubtraction, "whole-subtraction"},
    {Family::WholeMultiplication, "whole-multiplication"},
    {Family::WholeDivision, "whole-division"},
    {Family::DecimalAddition, "decimal-addition"},
    {Family::DecimalSubtraction, "decimal-subtraction"},
    {Family::DecimalMultiplication, "decimal-multiplication"},
    {Family::DecimalDivision, "decimal-division"},
    {Family::ClockReading, "clock-reading"},
    {Family::TimeConversion, "time-conversion"},
    {Family::TimeInterval, "time-interval"},
    {Family::TimeArithmetic, "time-arithmetic"},
    {Family::MoneyConversion, "money-conversion"},
    {Family::MoneyArithmetic, "money-arithmetic"},
    {Family::FractionAddition, "fraction-addition"},
    {Family::FractionSubtraction, "fraction-subtraction"},
    {Family::FractionMultiplication, "fraction-multiplication"},
    {Family::FractionDivision, "fraction-division"},
    {Family::FractionToDecimal, "fraction-to-decimal"},
    {Family::GreatestCommonDivisor, "greatest-common-divisor"},
    {Family::LeastCommonMultiple, "least-common-multiple"},
    {Family::ReadingNumbers, "reading-numbers"},
    {Family::WritingNumbers, "writing-numbers"},
    {Family::Equation, "equation"},
    {Family::ChainedOperations, "chained-operations"},
    {Family::MixedOperations, "mixed-operations"},
    {Family::NumberPattern, "number-pattern"},
    {Family::NumberSense, "number-sense"},
    {Family::Proportion, "proportion"},
    {Family::PrimeFactors, "prime-factors"},
    {Family::Interest, "interest"},
};

const struct {
    // Looked up in the same way as the family table, for AnswerKind.
    AnswerKind kind;
    const char* name;
} kindNames[] = {
    {AnswerKind::Text, "text"},
    {AnswerKind::Whole, "whole"},
    {AnswerKind::Decimal, "decimal"},
    {AnswerKind::DecimalTwoPlaces, "decimal-two-places"},
    {AnswerKind::ClockTime, "clock-time"},
    {AnswerKind::TwoBoxes, "two-boxes"},
    {AnswerKind::Fraction, "fraction"},
    {AnswerKind::Equation, "equation"},
};

// An exact number as it is stored: "7", "-3/4".
QString storedText(const ExactNumber& number)
{
    // Whole numbers are written without "/1". The sign is always on the numerator because
    // ExactNumber keeps the denominator positive.
    return number.isWhole() ? QString::number(number.numerator())
                            : QStringLiteral("%1/%2").arg(number.numerator()).arg(number.denominator());
}

std::optional<ExactNumber> storedRational(const QJsonValue& value)
{
    // A non-string value gives an empty text; splitting it yields one empty part, whose numerator
    // then fails to parse.
    const QStringList parts = value.toString().split(u'/');
    bool numeratorRead = false;
    // With no denominator part, the denominator counts as read with value 1, so "7" is 7/1.
    bool denominatorRead = true;
    const long long numerator = parts.value(0).toLongLong(&numeratorRead);
    const long long denominator = parts.size() == 2 ? parts[1].toLongLong(&denominatorRead) : 1;
    // Rejects "1/2/3", parts that are not whole numbers, and a zero or negative denominator. A
    // pair not in lowest terms, such as "3/6", is accepted and reduced to 1/2.
    if (!value.isString() || parts.size() > 2 || !numeratorRead || !denominatorRead || denominator <= 0)
        return std::nullopt;
    return ExactNumber(numerator, denominator);
}

} // namespace

QString familyName(Family family)
{
    for (const auto& row : familyNames)
        if (row.family == family)
            return QString::fromLatin1(row.name);
    return {};
}

QString answerKindName(AnswerKind kind)
{
    for (const auto& row : kindNames)
        if (row.kind == kind)
            return QString::fromLatin1(row.name);
    return {};
}

QJsonObject Question::toJson() const
{
    QJsonArray numbers;
    for (const ExactNumber& operand : operands)
        numbers.append(storedText(operand));
    // Operands and result go through storedText, so every rational is a JSON string.
    QJsonObject json{
        {QStringLiteral("family"), familyName(family)},
        {QStringLiteral("kind"), answerKindName(kind)},
        {QStringLiteral("operands"), numbers},
        {QStringLiteral("result"), storedText(result)},
        {QStringLiteral("units"), QJsonArray::fromStringList(units)},
        {QStringLiteral("pieces"), QJsonArray::fromStringList(pieces)},
        {QStringLiteral("keys"), QJsonArray::fromStringList(keys)},
        {QStringLiteral("text"), text},
    };
    // Both optional fields are left out when 0, and fromJson reads a missing one back as 0, so the
    // round trip gives an equal Question.
    if (perLargerUnit != 0)
        json[QStringLiteral("perLargerUnit")] = perLargerUnit;
    if (operation != 0)
        json[QStringLiteral("operation")] = QString(QChar(operation));
    return json;
}

std::optional<Question> Question::fromJson(const QJsonObject& json)
{
    Question question;
    const QString family = json.value(QStringLiteral("family")).toString();
    const QString kind = json.value(QStringLiteral("kind")).toString();
    // Names must match a table exactly; an unknown family or kind makes the whole question
    // unreadable.
    const auto familyRow = std::find_if(std::begin(familyNames), std::end(familyNames),
                                        [&](const auto& row) { return family == QLatin1String(row.name); });
    const auto kindRow = std::find_if(std::begin(kindNames), std::end(kindNames),
                                      [&](const auto& row) { return kind == QLatin1String(row.name); });
    // The result is required; operands, lists and text may be missing and then read as empty.
    const std::optional<ExactNumber> result = storedRational(json.value(QStringLiteral("result")));
    if (familyRow == std::end(familyNames) || kindRow == std::end(kindNames) || !result)
        return std::nullopt;
    question.family = familyRow->family;
    question.kind = kindRow->kind;
    question.result = *result;
    // Any unreadable operand rejects the whole question, so a question that reads keeps every
    // operand at its stored position.
    for (const QJsonValue& operand : json.value(QStringLiteral("operands")).toArray()) {
        const std::optional<ExactNumber> number = storedRational(operand);
        if (!number)
            return std::nullopt;
        question.operands.push_back(*number);
    }
    // A non-string list entry becomes an empty text instead of failing the read, so each list
    // keeps its length.
    auto texts = [&](const char* name) {
        QStringList list;
        for (const QJsonValue& value : json.value(QLatin1String(name)).toArray())
            list.append(value.toString());
        return list;
    };
    question.pieces = texts("pieces");
    question.keys = texts("keys");
    question.units = texts("units");
    const QString operation = json.value(QStringLiteral("operation")).toString();
    // An operation text of any length other than one reads as 0, no operation.
    question.operation = operation.size() == 1 ? operation[0].unicode() : 0;
    question.text = json.value(QStringLiteral("text")).toString();
    question.perLargerUnit = json.value(QStringLiteral("perLargerUnit")).toInt();
    return question;
}

QString Question::toJsonText() const
{
    // QJsonObject keeps its keys sorted, so equal questions give equal texts.
    return QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
}

std::optional<Question> Question::fromJsonText(const QString& text)
{
    // Malformed JSON, or JSON that is not an object, gives no question.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() ? fromJson(document.object()) : std::nullopt;
}

std::vector<Question> readableQuestions(const QStringList& values)
{
    std::vector<Question> questions;
    // Order is kept and unreadable texts are skipped silently, so the result can be shorter than
    // values.
    for (const QString& value : values)
        if (std::optional<Question> question = Question::fromJsonText(value))
            questions.push_back(std::move(*question));
    return questions;
}
