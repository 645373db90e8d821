#include "round_plan.h"

#include <algorithm>
#include <cmath>

int edgeRung(const std::vector<double>& chances, double target)
{
    for (int rung = int(chances.size()) - 1; rung >= 0; --rung)
        if (chances[std::size_t(rung)] >= target)
            return rung;
    return 0;
}

std::vector<int> planRound(const std::vector<double>& chances, int edge, double target)
{
    const int last = int(chances.size()) - 1;
    if (last < 0)
        return {};
    const int e = std::clamp(edge, 0, last);
    auto chance = [&](int rung) { return chances[std::size_t(rung)]; };
    auto add = [](std::vector<int>& rungs, int rung, int count) { rungs.insert(rungs.end(), std::size_t(count), rung); };

    std::vector<int> below;
    for (int step = 1; step <= questionsFromBelow; ++step)
        below.push_back(std::max(0, e - step)); // the first rung itself when none is below it
    const int coreQuestions = roundQuestions - questionsFromBelow - questionsFromAbove;
    // The core is shared between the edge and the rung above it, so that the
    // whole page comes as close as it can to the target; a child who cannot
    // do the edge yet (the first rung, below the target) gets no harder ones.
    const int mostHarder = e < last && chance(e) >= target ? coreQuestions : 0;
    int bestHarder = 0;
    double bestMiss = INFINITY;
    for (int harder = 0; harder <= mostHarder; ++harder) {
        const int above = std::min(last, harder > 0 ? e + 2 : e + 1);
        double expected = chance(above) * questionsFromAbove + chance(e) * (coreQuestions - harder)
                          + chance(std::min(last, e + 1)) * harder;
        for (const int rung : below)
            expected += chance(rung);
        const double miss = std::abs(expected / roundQuestions - target);
        if (miss < bestMiss - 1e-9) {
            bestMiss = miss;
            bestHarder = harder;
        }
    }
    std::vector<int> rungs = below;
    add(rungs, e, coreQuestions - bestHarder);
    add(rungs, std::min(last, e + 1), bestHarder);
    add(rungs, std::min(last, bestHarder > 0 ? e + 2 : e + 1), questionsFromAbove);
    std::sort(rungs.begin(), rungs.end());
    return rungs;
}
