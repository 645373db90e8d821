/*
 * Turns one profile's adaptive-practice history into per-strand level lists a parent can read. For
 * each strand it finds that has any history, it gives every recorded day with its rung and that
 * rung in words.
 */
#include "adaptive_levels.h"

#include "adaptive_practice.h"

namespace {

// A rung as a parent reads it: what the child can do on it; below the first, what comes first.
QString rungWords(const Strand& strand, int rung)
{
    if (strand.ladder.empty())
        return strand.name;
    // A rung of -1 or past the ladder's end reads as not yet able to do the first rung.
    if (rung < 0 || rung >= int(strand.ladder.size()))
        return QStringLiteral("还没会%1").arg(Strands::inWords(strand, *strand.ladder.front()));
    return Strands::inWords(strand, *strand.ladder[std::size_t(rung)]);
}

} // namespace

std::vector<StrandLevels> strandLevels(const AdaptivePractice& adaptive, int profile)
{
    std::vector<StrandLevels> all;
    for (const QString& name : AdaptivePractice::strands()) {
        const Strand* strand = Strands::find(name);
        // Strand names that Strands cannot find are skipped.
        if (!strand)
            continue;
        StrandLevels levels{name, int(strand->ladder.size()), {}};
        for (const StrandLevel& level : adaptive.levelHistory(profile, name))
            levels.days.push_back({level.day, level.rung, rungWords(*strand, level.rung)});
        // Strands in which this profile has no days are left out.
        if (!levels.days.empty())
            all.push_back(std::move(levels));
    }
    return all;
}

std::vector<StrandLevels> strandLevels(std::vector<PracticeEntry> answers, const std::vector<Profile>& profiles, int profile)
{
    AdaptivePractice adaptive;
    // Learns from every profile's answers, then reads the one asked for.
    adaptive.learn(std::move(answers), profiles);
    return strandLevels(adaptive, profile);
}
