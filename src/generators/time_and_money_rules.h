#pragma once

// The draw rules of the 时间换算 tab: clock faces to read (page 1), and time
// units, intervals, durations and money with one answer box per question
// (page 2) or two, the larger unit and the smaller (page 3). The table of the
// tab's types, time_and_money_types.cpp, writes each type as one of them.

#include "question.h"

#include <array>
#include <vector>

class RandomSource;

// Int(Rnd × n) + m. With n = 0 it is the fixed value m and takes nothing from
// the random source; the unused draws of a row are such zeros.
struct Draw {
    int n = 0;
    int m = 0;
};
constexpr Draw fixed(int value)
{
    return {0, value};
}

// A type's numbers: as drawn, in order, or as the question shows them, %1 to %4.
using Numbers = std::array<long long, 4>;
using Draws = Draw[4];
using N = const Numbers&;

// What a type's numbers count as in a key.
constexpr long long minutes(long long h, long long m)
{
    return h * 60 + m;
}
constexpr long long seconds(long long h, long long m, long long s)
{
    return h * 3600 + m * 60 + s;
}
constexpr long long jiao(long long yuan, long long j)
{
    return yuan * 10 + j;
}

inline Numbers asDrawn(N drawn)
{
    return drawn;
}

// A division drawn quotient first, so that it comes out exactly: the question
// shows the quotient × the divisor, in the larger unit and what remains.
template <int perLargerUnit>
Numbers dividendOfQuotient(N drawn)
{
    const long long quotient = drawn[0];
    const long long divisor = drawn[1];
    const long long dividend = quotient * divisor;
    return {dividend / perLargerUnit, dividend % perLargerUnit, divisor, 0};
}

// Page 1: the hour is drawn first, then the minute, which is drawn again,
// with the redraw rule, until it is a multiple of 5.
struct ClockFaces {
    Draw hour;
    Draw minute;
    Draw minuteRedraw;
};

// Page 2: the question, the box `gap` twips behind it, the unit label behind
// the box. All numbers are drawn again, in the same order, until `keep` holds.
struct OneBox {
    Family family;
    const char* question; // %1 to %4: the numbers
    const char* unit;     // the label behind the box
    int gap;
    Draws draws;
    long long (*key)(N);
    bool (*keep)(N) = nullptr;
};

// Page 3: the question, then box, middle label, box, closing label. The
// result is counted in the smaller unit; the boxes take it apart into the
// larger unit and what remains.
struct TwoBoxes {
    Family family;
    const char* question;
    const char* middle;
    const char* closing;
    int perLargerUnit; // 60 minutes to the hour or seconds to the minute, 10 jiao to the yuan
    Draws draws;
    long long (*result)(N);        // from the numbers the question shows
    Numbers (*shown)(N) = asDrawn; // the numbers the question shows, made from those drawn
    bool (*keep)(N) = nullptr;     // holds for the numbers the question shows
    Draws redraws{};               // the rules of a redraw where they differ from the first draws
    const Draws* drawsByItem = nullptr; // for a type whose draws change down the page: one set per item
};

std::vector<Question> drawPage(const ClockFaces& rule, RandomSource& random);
std::vector<Question> drawPage(const OneBox& rule, RandomSource& random);
std::vector<Question> drawPage(const TwoBoxes& rule, RandomSource& random);
