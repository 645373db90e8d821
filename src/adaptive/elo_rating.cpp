/*
 * Scores answers on the Elo scale. questionTime and answerScore turn an answer's correctness and
 * seconds into a score between −1 and 1. expectedScore and chanceRight give what δ predicts.
 * ratingChange moves ability and difficulty by the surprise between the two, each scaled by a step
 * that shrinks with answers.
 */
#include "elo_rating.h"

#include <algorithm>
#include <cmath>

QuestionTime questionTime(int paceSeconds)
{
    // A negative pace counts as 0. For example, pace 5 gives a limit of 15, while pace 2 gives 6,
    // which is raised to 10.
    const double pace = std::max(0, paceSeconds);
    return {pace, std::max(shortestTimeLimit, timeLimitFactor * pace)};
}

double answerScore(bool right, double seconds, QuestionTime time)
{
    if (std::isnan(seconds)) // no time at all tells nothing
        return 0;
    const double t = std::max(0.0, seconds);
    if (t >= time.limit)
        return 0;
    // For example, with pace 5, limit 15 and 9 seconds, the speed is (15−9)/10 = 0.6. Any answer
    // at or under the pace is capped at speed 1.
    const double speed = std::min(1.0, (time.limit - t) / std::max(1.0, time.limit - time.pace));
    return (right ? 1.0 : -1.0) * speed;
}

double expectedScore(double delta)
{
    if (std::isnan(delta))
        return 0;
    // coth δ − 1/δ loses every digit near 0: there its series, δ/3 − δ³/45.
    if (std::abs(delta) < 1e-3)
        return delta / 3 - delta * delta * delta / 45;
    return 1 / std::tanh(delta) - 1 / delta;
}

double chanceRight(double delta)
{
    return (1 + expectedScore(delta)) / 2;
}

double deltaForChance(double chance)
{
    // chanceRight grows with δ: halve the interval until it is small.
    double low = -1000, high = 1000;
    const double wanted = std::clamp(chance, 0.0, 1.0);
    // Eighty halvings of a width of 2000 leave an interval far narrower than a double can tell
    // apart at that scale.
    for (int step = 0; step < 80; ++step) {
        const double middle = (low + high) / 2;
        (chanceRight(middle) < wanted ? low : high) = middle;
    }
    return (low + high) / 2;
}

namespace {

double stepSize(int answers, double settling, double smallest)
{
    constexpr double first = 0.4;
    // For example, an ability with 30 answers gets 0.4/√1.75 ≈ 0.30, still above its floor of
    // 0.15.
    return std::max(smallest, first / std::sqrt(1 + std::max(0, answers) / settling));
}

} // namespace

double abilityStep(int answers)
{
    return stepSize(answers, 40, 0.15);
}

double difficultyStep(int answers)
{
    return stepSize(answers, 10, 0.05);
}

RatingChange ratingChange(double ability, double difficulty, double score, int abilityAnswers, int difficultyAnswers)
{
    const double surprise = score - expectedScore(ability - difficulty);
    // The two changes have opposite signs: an answer better than expected raises the ability and
    // lowers the difficulty by their own steps.
    return {abilityStep(abilityAnswers) * surprise, -difficultyStep(difficultyAnswers) * surprise};
}
