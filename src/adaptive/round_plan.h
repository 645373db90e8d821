#pragma once

// Which rungs of a strand's ladder a round of 智能练习 asks, from the child's
// chance of a right answer on each: most questions at the child's edge, so
// that the page as a whole is answered right with the target chance, one or
// two from below to keep what is learnt and one from above to try.

#include <vector>

inline constexpr int roundQuestions = 10;
inline constexpr int questionsFromBelow = 2;
inline constexpr int questionsFromAbove = 1;

// The edge: the highest rung whose chance reaches the target; the first rung when none does.
int edgeRung(const std::vector<double>& chances, double target);

// The rung of each question, easier first. Seven at the edge and the rung
// above it, as many of each as bring the page's chance closest to the target
// (none above while the edge's own chance is below it), two below the edge and
// one above the harder of those. `chances` are those of the rungs
// that may be asked (one page kind), easiest first; `edge` indexes them. Empty
// when there are no rungs.
std::vector<int> planRound(const std::vector<double>& chances, int edge, double target);
