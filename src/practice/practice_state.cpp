/*
 * Derives the answer keys a submit compares against from the ten current questions, and the time
 * each answer took. mainKey takes each question's first key. secondKey and thirdKey follow the
 * description of questionsPage and stay empty while no page holds questions. answerSeconds turns
 * the moments answers were seen into durations.
 */
#include "practice_state.h"

#include "practice_pages.h"

#include <algorithm>

namespace {

// Each question's entry, as `copy` makes it from the question.
template <typename Copy>
AnswerKey keysOf(const std::array<Question, 10>& questions, Copy copy)
{
    AnswerKey keys;
    for (std::size_t i = 0; i < questions.size(); ++i)
        keys[i] = copy(questions[i]);
    return keys;
}

} // namespace

AnswerKey PracticeState::mainKey() const
{
    return keysOf(questions, [](const Question& question) { return question.keys.value(0); });
}

AnswerKey PracticeState::secondKey() const
{
    const SecondKey second = questionsPage < 0 ? SecondKey::None : pageDescription(questionsPage).secondKey;
    return keysOf(questions, [&](const Question& question) {
        switch (second) {
        case SecondKey::SecondBox:
            return question.keys.value(1);
        case SecondKey::FullWidthColon:
            // On the clock page a key such as 7:30 is also accepted typed as 7：30.
            return question.keys.value(0).replace(u':', u'：');
        case SecondKey::None:
            break;
        }
        return QString();
    });
}

AnswerKey PracticeState::thirdKey() const
{
    if (questionsPage < 0 || !pageDescription(questionsPage).thirdKey)
        return {};
    return mainKey();
}

std::array<double, 10> PracticeState::answerSeconds() const
{
    std::array<double, 10> seconds;
    seconds.fill(-1);
    std::array<std::size_t, 10> order;
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The answers in the order they were typed: each took the time since the one before.
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return answersSeen[a].at < answersSeen[b].at; });
    // For example, answers seen at 12, 30 and 45 with one slot unseen (-1) give 12, 18 and 15; the
    // unseen slot sorts first, is skipped and stays -1.
    int before = 0;
    for (const std::size_t slot : order) {
        if (answersSeen[slot].at < 0)
            continue;
        seconds[slot] = answersSeen[slot].at - before;
        before = answersSeen[slot].at;
    }
    return seconds;
}
