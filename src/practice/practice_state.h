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
    // The exercise type of each question: the page's own at every slot, but
    // on a round of 智能练习 each question's own. Null for an empty slot.
    std::array<const ExerciseType*, 10> questionTypes{};
    // The round's strand on a page of 智能练习; empty on any other page.
    QString strand;
    // Each answer as last seen while the clock ran and the second it was seen
    // then (-1 while the question has no answer): how long each answer took.
    struct AnswerSeen {
        QString typed;
        int at = -1;
    };
    std::array<AnswerSeen, 10> answersSeen{};
    // The seconds each answer took, from the page's start or the answer seen
    // before it; -1 for a question left unanswered.
    std::array<double, 10> answerSeconds() const;
};
