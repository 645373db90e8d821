#pragma once

#include "exercise_type.h"
#include "question.h"

#include <QString>

#include <array>
#include <cstdint>

// The expected answers of a page, exactly as the pupil must type them. Entries
// 0..9 belong to the questions of the page; entry 10 is never used.
using AnswerKey = std::array<QString, 11>;

struct PracticeState {
    std::int16_t currentTab = 1;
    // Seconds since the last dispatch. It stops at its ceiling (about nine
    // hours) rather than wrapping to a negative number.
    std::int16_t elapsedSeconds = 0;
    // The page's questions as values, which its marking reads.
    std::array<Question, 10> questions{};
    // The keys of the page, read from its questions: mainKey is every
    // question's first key; secondKey the second box's (pages 3 and 7) or the
    // clock time with a full-width colon (page 1); thirdKey the first key again
    // on page 5. An entry no question of the page fills is empty.
    AnswerKey mainKey() const;
    AnswerKey secondKey() const;
    AnswerKey thirdKey() const;
    // The likely cause of each wrong answer of the marked page, or empty.
    std::array<QString, 10> causes{};
    // The page whose questions the keys belong to (-1: none yet); no other page
    // can be submitted, so an empty or stale page is never marked.
    int questionsPage = -1;
    // The tree node whose exercise type that page shows, by key, and its name.
    QString pageNodeKey;
    QString exerciseType;
    const ExerciseType* type = nullptr; // null for a page opened without one
    bool pageMarked = false; // whether the page has been marked once

};
