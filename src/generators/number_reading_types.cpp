// 读数字 and 写数字: a number to read in Chinese words, or a reading to write
// in digits, by the reading rules of chinese_numerals.h.

#include "chinese_numerals.h"
#include "generator_tables.h"
#include "number_text.h"
#include "question_page.h"
#include "random_source.h"
#include "topic_questions.h"

#include <algorithm>
#include <iterator>

namespace {

enum class Direction { Read, Write };

// One exercise type: numbers of fewestDigits..mostDigits digits, and the
// width of the box, enough for the longest answer in the window's font.
struct ReadingType {
    TypeFacts facts;
    Direction direction;
    int fewestDigits;
    int mostDigits;
    int boxWidth;
};

using enum Direction;

const ReadingType types[] = {
    // facts                                      direction digits    box
    {{"e1", "读数字（简单）", "二年级下", 10, 0}, Read,     4,  4,  1950}, // up to 7 characters: 九千九百九十九
    {{"e1", "读数字（中等）", "四年级上", 20, 1}, Read,     5,  8,  3150}, // up to longestReading characters
    {{"e1", "读数字（较难）", "四年级上", 30, 2}, Read,     9,  12, 3150},
    {{"f1", "写数字（简单）", "二年级下", 10, 0}, Write,    4,  4,  900},
    {{"f1", "写数字（中等）", "四年级上", 20, 1}, Write,    5,  8,  1350},
    {{"f1", "写数字（较难）", "四年级上", 30, 2}, Write,    9,  12, 1800},
};

// A longer reading is drawn again: a wrong answer's mark repeats the reading
// behind the box that holds it, and both must fit the row.
constexpr int longestReading = 12;

// What every page trains, by item: the zeros read as one 零 (items 0, 3, 6
// and 9) and the zeros at the end that are not read (items 1, 4 and 7).
enum class Zeros { ReadAsLing, AtTheEnd, Any };
constexpr Zeros zerosOfItem[3] = {Zeros::ReadAsLing, Zeros::AtTheEnd, Zeros::Any};

long long drawNumber(const ReadingType& type, RandomSource& random)
{
    const int digits = draw(random, type.mostDigits - type.fewestDigits + 1, type.fewestDigits);
    long long number = draw(random, 9, 1);
    // Int(Rnd × 18) − 8 is −8..9; the nine values below 1 give a 0, so half
    // the digits after the first are 0, as in the numbers that train reading.
    for (int digit = 1; digit < digits; ++digit)
        number = number * 10 + std::max(0, draw(random, 18, -8));
    return number;
}

bool hasZeros(long long number, const QString& reading, Zeros zeros)
{
    switch (zeros) {
    case Zeros::ReadAsLing:
        return reading.contains(u'零');
    case Zeros::AtTheEnd:
        return number % 10 == 0;
    case Zeros::Any:
        break;
    }
    return true;
}

long long drawAskedNumber(const ReadingType& type, RandomSource& random, Zeros zeros)
{
    for (;;) {
        const long long number = drawNumber(type, random);
        const QString reading = chineseReading(number);
        if (reading.size() <= longestReading && hasZeros(number, reading, zeros))
            return number;
    }
}

Question question(Direction direction, long long number)
{
    const QString digits = decimalText(double(number));
    const QString reading = chineseReading(number);
    // The question groups a long number's digits by level, which is how it is
    // read; the pupil writes a number as plain digits.
    Question question = direction == Read
        ? topicQuestion(Family::ReadingNumbers, AnswerKind::Text, digitsByLevel(number) + QStringLiteral(" 读作：（"),
                        QStringLiteral("）"), reading)
        : topicQuestion(Family::WritingNumbers, AnswerKind::Text, reading + QStringLiteral(" 写作：（"),
                        QStringLiteral("）"), digits);
    question.operands = {number};
    question.result = number;
    return question;
}

std::vector<Question> drawPage(const ReadingType& type, RandomSource& random)
{
    const auto numbers = drawQuestions<long long>(
        [&](int i) { return drawAskedNumber(type, random, zerosOfItem[i % std::size(zerosOfItem)]); },
        [&](long long number) { return question(type.direction, number); });
    return asQuestions(numbers, [&](long long number) { return question(type.direction, number); });
}

} // namespace

std::vector<ExerciseType> numberReadingTypes()
{
    return typesOfTable(7, types, [](const ReadingType& type) {
        const char* task = type.direction == Read ? "在括号内用汉字写出读法" : "在括号内用数字写出这个数";
        return TypePage{8, topicCaption(type.facts, task), topicRows(type.boxWidth)};
    });
}
