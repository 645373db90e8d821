#pragma once

// The rating of answers on one scale for children and exercise types (Elo, as
// Math Garden scores it: "high speed, high stakes"). A child's ability θ and
// a type's difficulty β meet in δ = θ − β. An answer is scored by its
// correctness and its speed against the question's time limit d:
//   S = (2x − 1)(1 − t/d) for t < d, and 0 once the limit has passed,
// so a fast right answer scores near +1, a fast wrong one near −1, and a slow
// one of either kind near 0. Its expected value is E(δ) = coth δ − 1/δ.
// After each answer θ += K(S − E) and β −= K(S − E), with K shrinking as the
// child (or the type) has more answers behind it.

// The time of one question, in seconds: the type's fluent pace and the limit
// after which an answer scores nothing. A child who needs three times as long
// as a fluent one has not answered fluently; the shortest limit leaves time
// to read any question.
inline constexpr double timeLimitFactor = 3.0;
inline constexpr double shortestTimeLimit = 10.0;
struct QuestionTime {
    double pace = 0;
    double limit = shortestTimeLimit;
};
QuestionTime questionTime(int paceSeconds);

// The score S of one answer; seconds below 0 count as 0, and a NaN scores 0.
double answerScore(bool right, double seconds, QuestionTime time);

// E(δ) = coth δ − 1/δ, smooth through δ = 0 (where it is 0).
double expectedScore(double delta);

// The chance that an answer at a fluent pace is right: (1 + E(δ)) / 2, the
// share of right answers at which the update stands still. 0.75 at δ ≈ 1.8,
// 0.90 at δ = 5, 0.60 at δ ≈ 0.62.
double chanceRight(double delta);
// The δ at which chanceRight gives this chance (0 < chance < 1).
double deltaForChance(double chance);

// The step K after `answers` earlier answers. A type's difficulty stays as it
// is, so its step shrinks soon: 0.4 / sqrt(1 + n/10), never below 0.05. A
// child's ability grows as they learn, so its step shrinks four times slower
// and stays larger: 0.4 / sqrt(1 + n/40), never below 0.15.
double abilityStep(int answers);
double difficultyStep(int answers);

// One answer's change to the two ratings.
struct RatingChange {
    double ability;    // added to θ
    double difficulty; // added to β
};
RatingChange ratingChange(double ability, double difficulty, double score, int abilityAnswers, int difficultyAnswers);
