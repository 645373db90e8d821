#pragma once

// Drawing the ten questions of a page so that a teacher could hand it out as
// it is: no question twice, not even with its numbers swapped (2 + 7 beside
// 7 + 2), no filler (a question such as 7 + 0, 8 × 1 or 36 ÷ 1 that asks
// nothing) but on the types that teach 0 and 1, and there once at most, and
// no answer more than three times, which pupils notice and guess from.

#include "question.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

inline constexpr int sameAnswerOnAPageAtMost = 3;

// How many fillers a page may show: one where 0 and 1 are what the type
// teaches (10以内加法, the times table), none elsewhere.
enum class Fillers { None = 0, OneAtMost = 1 };

// Enough tries for a type of a few dozen questions to fill its page by those
// rules; few enough that a type with fewer questions, or a source which keeps
// repeating itself, cannot hold the page up: after the last try the page
// takes the question as drawn.
inline constexpr int triesForAFittingQuestion = 100;

// For the types in which no question is filler.
inline constexpr auto noFiller = [](const auto&) { return false; };

// Whether a pupil reads the two questions as one: the same question, or one
// whose two halves, joined by + or ×, or asked for their greatest common
// divisor or least common multiple, are the other's swapped (2 + 7 and 7 + 2,
// 1/8 + 1/9 and 1/9 + 1/8, 3元4角 + 2元5角 and 2元5角 + 3元4角), or a
// number factored again with another of its factors hidden.
bool asksTheSame(const Question& one, const Question& other);

// One drawn question with the question it asks.
template <typename Drawn>
struct DrawnAndAsked {
    Drawn drawn{};
    Question asked;
};

// Whether a page that already shows `earlier` can take `question`.
template <typename Drawn, typename IsFiller>
bool pageTakes(const DrawnAndAsked<Drawn>& question, std::span<const DrawnAndAsked<Drawn>> earlier, IsFiller isFiller,
               Fillers fillers)
{
    const auto sameAnswers = std::count_if(earlier.begin(), earlier.end(), [&](const DrawnAndAsked<Drawn>& shown) {
        return shown.asked.keys == question.asked.keys;
    });
    const auto fillersShown = std::count_if(earlier.begin(), earlier.end(),
                                            [&](const DrawnAndAsked<Drawn>& shown) { return isFiller(shown.drawn); });
    const bool repeats = std::any_of(earlier.begin(), earlier.end(), [&](const DrawnAndAsked<Drawn>& shown) {
        return asksTheSame(shown.asked, question.asked);
    });
    return !repeats && sameAnswers < sameAnswerOnAPageAtMost
        && (!isFiller(question.drawn) || fillersShown < int(fillers));
}

// The ten questions of a page as the generator's own values: drawQuestion(i)
// draws item i (0..9), asQuestion makes a drawn value the question it asks,
// and a question the page cannot take is drawn again. isFiller reads the
// drawn value.
template <typename Drawn, typename DrawQuestion, typename AsQuestion, typename IsFiller = decltype(noFiller)>
std::array<Drawn, 10> drawQuestions(DrawQuestion drawQuestion, AsQuestion asQuestion, IsFiller isFiller = noFiller,
                                    Fillers fillers = Fillers::None)
{
    std::array<DrawnAndAsked<Drawn>, 10> page;
    auto drawItem = [&](int item) {
        Drawn drawn = drawQuestion(item);
        Question asked = asQuestion(drawn);
        return DrawnAndAsked<Drawn>{std::move(drawn), std::move(asked)};
    };
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::span<const DrawnAndAsked<Drawn>> earlier(page.data(), i);
        page[i] = drawItem(int(i));
        for (int tries = 1; tries < triesForAFittingQuestion && !pageTakes(page[i], earlier, isFiller, fillers); ++tries)
            page[i] = drawItem(int(i));
    }
    std::array<Drawn, 10> drawn;
    std::transform(page.begin(), page.end(), drawn.begin(), [](DrawnAndAsked<Drawn>& item) { return std::move(item.drawn); });
    return drawn;
}

// A page drawn as the generator's own values, each made into the question it asks.
template <typename Drawn, typename AsQuestion>
std::vector<Question> asQuestions(const std::array<Drawn, 10>& page, AsQuestion asQuestion)
{
    std::vector<Question> questions;
    for (const Drawn& drawn : page)
        questions.push_back(asQuestion(drawn));
    return questions;
}

// The page of a generator that draws its questions as questions.
template <typename DrawQuestion, typename IsFiller = decltype(noFiller)>
std::vector<Question> drawQuestionPage(DrawQuestion drawQuestion, IsFiller isFiller = noFiller, Fillers fillers = Fillers::None)
{
    const auto itself = [](const Question& question) { return question; };
    const auto page = drawQuestions<Question>(drawQuestion, itself, isFiller, fillers);
    return {page.begin(), page.end()};
}
