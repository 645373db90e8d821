#pragma once

#include "question.h"

#include <QString>

#include <array>
#include <cstdint>

// The expected answers of a page, exactly as the pupil must type them. Entries
// 0..9 belong to the questions of the page; entry 10 is never used.
using AnswerKey = std::array<QString, 11>;

// How the rows of a page are spaced, as its exercise type wants them.
struct RowSpacing {
    int boxGap = 0;   // between a question and its box, and between the box and the text behind it (page 2)
    int boxWidth = 0; // 0: the box keeps its width; pages 5 and 8 widen theirs for long answers
    int markGap = 0;  // between the text behind the box and the mark (pages 5 and 8)
};

struct PracticeState {
    std::int16_t currentTab = 1;
    // Seconds since the last dispatch. It stops at its ceiling (about nine
    // hours) rather than wrapping to a negative number.
    std::int16_t elapsedSeconds = 0;
    AnswerKey mainKey;
    AnswerKey secondKey;
    AnswerKey thirdKey;
    // The page's questions as values, which its marking reads.
    std::array<Question, 10> questions{};
    RowSpacing spacing;
    // The likely cause of each wrong answer of the marked page, or empty.
    std::array<QString, 10> causes{};
    // The page whose questions the keys belong to (-1: none yet); no other page
    // can be submitted, so an empty or stale page is never marked.
    int questionsPage = -1;
    // The tree node whose exercise type that page shows, by key, and its name.
    QString pageNodeKey;
    QString exerciseType;
    bool pageMarked = false; // whether the page has been marked once

};
