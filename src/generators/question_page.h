#pragma once

// Drawing the ten questions of a page so that a teacher could hand it out as
// it is: no question twice, at most one filler (a question such as 7 + 0,
// 8 × 1 or 36 ÷ 1 that asks nothing), and no answer more than three times,
// which pupils notice and guess from.

#include "question.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

inline constexpr int fillersOnAPageAtMost = 1;
inline constexpr int sameAnswerOnAPageAtMost = 3;

// Enough tries for a type of a few dozen questions to fill its page by those
// rules; few enough that a type with fewer questions, or a source which keeps
// repeating itself, cannot hold the page up: after the last try the page
// takes the question as drawn.
inline constexpr int triesForAFittingQuestion = 100;

// For the types in which no question is filler.
inline constexpr auto noFiller = [](const auto&) { return false; };

// Whether a page that already shows `earlier` can take `question`. Equal
// questions (==) are repeats; answerOf(q) gives a value that compares with ==.
template <typename DrawnQuestion, typename AnswerOf, typename IsFiller>
bool pageTakes(const DrawnQuestion& question, std::span<const DrawnQuestion> earlier, AnswerOf answerOf, IsFiller isFiller)
{
    const auto answer = answerOf(question);
    const auto sameAnswers = std::count_if(earlier.begin(), earlier.end(),
                                           [&](const DrawnQuestion& shown) { return answerOf(shown) == answer; });
    const auto fillers = std::count_if(earlier.begin(), earlier.end(), isFiller);
    return std::find(earlier.begin(), earlier.end(), question) == earlier.end()
        && sameAnswers < sameAnswerOnAPageAtMost && (!isFiller(question) || fillers < fillersOnAPageAtMost);
}

// The ten questions of a page, drawQuestion(i) drawing item i (0..9); a
// question the page cannot take is drawn again.
template <typename DrawnQuestion, typename DrawQuestion, typename AnswerOf, typename IsFiller = decltype(noFiller)>
std::array<DrawnQuestion, 10> drawQuestions(DrawQuestion drawQuestion, AnswerOf answerOf, IsFiller isFiller = noFiller)
{
    std::array<DrawnQuestion, 10> page;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::span<const DrawnQuestion> earlier(page.data(), i);
        page[i] = drawQuestion(int(i));
        for (int tries = 1; tries < triesForAFittingQuestion && !pageTakes(page[i], earlier, answerOf, isFiller); ++tries)
            page[i] = drawQuestion(int(i));
    }
    return page;
}

// A page drawn as the generator's own values, each made into the question it asks.
template <typename DrawnQuestion, typename AsQuestion>
std::vector<Question> asQuestions(const std::array<DrawnQuestion, 10>& page, AsQuestion asQuestion)
{
    std::vector<Question> questions;
    for (const DrawnQuestion& drawn : page)
        questions.push_back(asQuestion(drawn));
    return questions;
}
