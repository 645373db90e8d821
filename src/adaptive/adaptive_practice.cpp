/*
 * Keeps the ratings of a record and turns them into rounds and standings for one child in one
 * strand. learn() folds the record's pages oldest first into a Ratings object. adopt() then takes
 * that Ratings and replays any page given to learnPage() that is newer than the fold's newest, so
 * learnPage() keeps the ratings current between reads. openRound() picks a centre rung from each
 * rung's chance of a right answer against the profile's challenge target. It keeps the rungs of
 * the centre's page kind within farthestRung of it, plans the round over them and draws one
 * question per planned type. standing(), levelHistory() and ratingsJson() read the same ratings
 * back, as the highest rung reached at a 0.75 chance, by day, or as JSON.
 */
#include "adaptive_practice.h"

#include "elo_rating.h"
#include "main_form.h"
#include "round_plan.h"

#include <QJsonArray>

#include <algorithm>
#include <cstdlib>
#include <span>

namespace {

// The chance that counts as "can do it" in a child's standing, whatever their level of challenge.
constexpr double standingChance = 0.75;
// How many rungs of its ladder a round's question may stand from the round's centre.
constexpr int farthestRung = 3;

// Walks the ladder from its top down and returns the first rung whose chance reaches
// standingChance, so the result is the highest such rung, or -1 if none does. For example, with
// ability 2 and rungs rated 0, 0.5 and 1, δ is 2, 1.5 and 1. Only δ = 2 reaches 0.75, which needs
// δ ≈ 1.8, so the result is rung 0.
int standingRung(const Ratings& ratings, const Strand& strand, double ability)
{
    for (int rung = int(strand.ladder.size()) - 1; rung >= 0; --rung)
        if (chanceRight(ability - ratings.difficulty(*strand.ladder[std::size_t(rung)])) >= standingChance)
            return rung;
    return -1;
}

// A question of each of these types, in their order. The questions of one
// type are taken from one page of its own draws, so that they repeat none of it.
std::vector<Question> drawQuestions(std::span<const ExerciseType* const> types, RandomSource& random)
{
    // Holds, for each type, the questions still unused from its last generated batch. A type
    // listed twice in a round takes its second question from the same batch instead of generating
    // anew.
    std::map<const ExerciseType*, std::vector<Question>> drawn;
    std::vector<Question> questions;
    for (const ExerciseType* type : types) {
        std::vector<Question>& fresh = drawn[type];
        // A type is generated only when its batch is empty: the first time it is asked, or after
        // every drawn question has been used.
        if (fresh.empty())
            fresh = generate(*type, random);
        if (fresh.empty())
            return {}; // a type that draws nothing opens no page
        // Taking the front and erasing it gives the next use of the same type the following
        // question of the batch.
        questions.push_back(fresh.front());
        fresh.erase(fresh.begin());
    }
    return questions;
}

// Builds one object per rung, in ladder order. A type never answered reports the starting
// difficulty that Ratings::difficulty gives it (rung × rungStep) and 0 answers.
QJsonArray difficultiesJson(const Ratings& ratings, const Strand& strand)
{
    QJsonArray types;
    for (std::size_t rung = 0; rung < strand.ladder.size(); ++rung) {
        const ExerciseType& type = *strand.ladder[rung];
        types.append(QJsonObject{{QStringLiteral("type"), type.name},
                                 {QStringLiteral("rung"), int(rung)},
                                 {QStringLiteral("difficulty"), ratings.difficulty(type)},
                                 {QStringLiteral("answers"), ratings.difficultyAnswers(type)}});
    }
    return types;
}

// Maps each profile id to its grade; when two profiles share an id, the later one wins.
std::map<int, QString> gradesOf(const std::vector<Profile>& profiles)
{
    std::map<int, QString> grades;
    for (const Profile& profile : profiles)
        grades[profile.id] = profile.grade;
    return grades;
}

} // namespace

// Built once, on the first call. The chance each level aims at becomes openRound's target, so a
// higher chance asks easier rungs.
const std::vector<ChallengeLevel>& challengeLevels()
{
    static const std::vector<ChallengeLevel> levels{
        {Challenge::easy, QStringLiteral("轻松"), 0.90},
        {Challenge::medium, QStringLiteral("适中"), 0.75},
        {Challenge::hard, QStringLiteral("挑战"), 0.60},
    };
    return levels;
}

const ChallengeLevel& challengeLevel(Challenge challenge)
{
    const std::vector<ChallengeLevel>& levels = challengeLevels();
    // Each of the three Challenge values has an entry in the list above, which is what lets the
    // found iterator be used without comparing it to end.
    return *std::find_if(levels.begin(), levels.end(), [&](const ChallengeLevel& l) { return l.challenge == challenge; });
}

// A stored number that matches no level's enum value, such as 3 or -1, falls back to medium, so a
// record with an unknown number still yields a level.
Challenge challengeOf(int stored)
{
    for (const ChallengeLevel& level : challengeLevels())
        if (int(level.challenge) == stored)
            return level.challenge;
    return Challenge::medium;
}

QStringList AdaptivePractice::strands()
{
    return Strands::names();
}

void AdaptivePractice::learn(std::vector<PracticeEntry> pages, const std::vector<Profile>& profiles)
{
    adopt(fold(std::move(pages), profiles), profiles);
}

LearntRatings AdaptivePractice::fold(std::vector<PracticeEntry> pages, const std::vector<Profile>& profiles)
{
    // Order matters because each answer's update starts from the ratings that every earlier answer
    // left.
    const auto older = [](const PracticeEntry& a, const PracticeEntry& b) { return a.submitted < b.submitted; };
    // A record gives its pages in the order they were added, which is oldest first unless clocks disagreed.
    if (!std::is_sorted(pages.begin(), pages.end(), older))
        std::stable_sort(pages.begin(), pages.end(), older);
    LearntRatings learnt;
    // Grades must be set before the first learn(), because a strand's ability is seeded from the
    // profile's grade at the first answer that touches it.
    learnt.ratings.setGrades(gradesOf(profiles));
    for (const PracticeEntry& page : pages)
        learnt.ratings.learn(page);
    // newest stays a default, invalid QDateTime when there were no pages; adopt() compares the
    // learnt pages against it.
    if (!pages.empty())
        learnt.newest = pages.back().submitted;
    return learnt;
}

void AdaptivePractice::adopt(LearntRatings learnt, const std::vector<Profile>& profiles)
{
    // Replacing the ratings wholesale drops everything learnPage() added since the record was
    // read; the loop below puts back what the fold lacks.
    ratings = std::move(learnt.ratings);
    // Besides the grades, this refreshes each listed profile's challenge.
    setProfiles(profiles);
    std::vector<PracticeEntry> missed;
    // Pages submitted at or before the newest folded time are taken as part of the fold and
    // dropped; the newer ones are replayed in the order they were learnt.
    for (PracticeEntry& page : learntSinceRead)
        if (page.submitted > learnt.newest)
            missed.push_back(std::move(page));
    // The list is cleared before replaying because learnPage() appends each replayed page to it
    // again, so those pages are still held for the next adopt().
    learntSinceRead.clear();
    for (const PracticeEntry& page : missed)
        learnPage(page);
}

void AdaptivePractice::setProfiles(const std::vector<Profile>& profiles)
{
    // Profiles missing from the list keep their earlier challenge. setGrades replaces the whole
    // grade map, though, and the new grades only seed abilities created after this call.
    for (const Profile& profile : profiles)
        challenges[profile.id] = challengeOf(profile.challenge);
    ratings.setGrades(gradesOf(profiles));
}

// Keeping the page lets a later adopt() of a fold that was read before this page replay it on top
// of the new ratings.
void AdaptivePractice::learnPage(const PracticeEntry& page)
{
    ratings.learn(page);
    learntSinceRead.push_back(page);
}

bool AdaptivePractice::openRound(MainForm& form, int profile, const QString& strandName)
{
    const Strand* strand = Strands::find(strandName);
    if (!strand || strand->ladder.empty())
        return false;
    // The target is the chance of the profile's level (0.90, 0.75 or 0.60); medium is used for a
    // profile with no level set.
    const double target = challengeLevel(challenge(profile)).chance;
    std::vector<double> chances;
    // One chance per ladder rung, indexed like the ladder, from the profile's ability against that
    // rung's current difficulty.
    for (std::size_t rung = 0; rung < strand->ladder.size(); ++rung)
        chances.push_back(chanceRight(ratings.delta(profile, *strand, int(rung))));
    const int centreRung = edgeRung(chances, target);
    const ExerciseType& centre = *strand->ladder[std::size_t(centreRung)];
    // One page kind a page: the rungs asked on the centre's page, and near
    // it, so that a ladder whose next rung of that kind is far above (人民币)
    // does not ask a first-year child a question of the fourth year.
    std::vector<const ExerciseType*> askable;
    std::vector<double> askableChances;
    // For example, with centreRung 5 this keeps rungs 2 to 8 that share the centre's page. askable
    // and askableChances grow together, so the same index names a type and its chance.
    for (std::size_t rung = 0; rung < strand->ladder.size(); ++rung) {
        if (strand->ladder[rung]->page != centre.page || std::abs(int(rung) - centreRung) > farthestRung)
            continue;
        askable.push_back(strand->ladder[rung]);
        askableChances.push_back(chances[rung]);
    }
    // The centre always passes the filter above (same page, distance 0), so find locates it, and
    // edge is its index within askable.
    const int edge = int(std::find(askable.begin(), askable.end(), &centre) - askable.begin());
    std::vector<const ExerciseType*> types;
    // planRound's results are used as indices into askable, not into the ladder.
    for (const int rung : planRound(askableChances, edge, target))
        types.push_back(askable[std::size_t(rung)]);
    const std::vector<Question> questions = drawQuestions(types, form.random());
    // Any type that drew nothing empties the whole list, and the form is left untouched.
    if (questions.empty())
        return false;
    form.openRound(centre, QStringLiteral("智能练习 · %1").arg(strand->name), questions, types, strand->name,
                   [this, profile, strandName](MainForm& again) { openRound(again, profile, strandName); });
    return true;
}

QString AdaptivePractice::lineAfterMarking(int profile, const MarkedPage& page) const
{
    // A page whose strand name is empty, or names no strand, gets an empty line.
    return page.strand.isEmpty() || !Strands::find(page.strand) ? QString() : standing(profile, page.strand).words;
}

std::vector<StrandStanding> AdaptivePractice::standings(int profile) const
{
    std::vector<StrandStanding> all;
    for (const Strand& strand : Strands::all())
        all.push_back(standing(profile, strand.name));
    return all;
}

StrandStanding AdaptivePractice::standing(int profile, const QString& strandName) const
{
    const Strand* strand = Strands::find(strandName);
    if (!strand || strand->ladder.empty())
        return {strandName, -1, 0, QString(), QString(), 0};
    StrandStanding standing{strand->name, -1, int(strand->ladder.size()), QString(), QString(), 0};
    standing.ability = ratings.ability(profile, *strand);
    standing.rung = standingRung(ratings, *strand, standing.ability);
    // Below the first rung, exerciseType stays empty and the words point to the ladder's first
    // type.
    if (standing.rung < 0) {
        standing.words = QStringLiteral("%1：先从“%2”开始练吧").arg(strand->name, Strands::inWords(*strand, *strand->ladder.front()));
        return standing;
    }
    const ExerciseType& type = *strand->ladder[std::size_t(standing.rung)];
    standing.exerciseType = type.name;
    standing.words = QStringLiteral("%1：你已经能做%2了").arg(strand->name, Strands::inWords(*strand, type));
    return standing;
}

std::vector<StrandLevel> AdaptivePractice::levelHistory(int profile, const QString& strandName) const
{
    const Strand* strand = Strands::find(strandName);
    if (!strand)
        return {};
    std::vector<StrandLevel> levels;
    // Each day's ability is placed on a rung using today's difficulties, not the difficulties as
    // they stood on that day.
    for (const AbilityOnDay& day : ratings.history(profile, *strand))
        levels.push_back({day.day, standingRung(ratings, *strand, day.ability), day.ability});
    return levels;
}

Challenge AdaptivePractice::challenge(int profile) const
{
    const auto found = challenges.find(profile);
    // A profile never set, by setProfiles or setChallenge, counts as medium.
    return found == challenges.end() ? Challenge::medium : found->second;
}

void AdaptivePractice::setChallenge(int profile, Challenge level)
{
    challenges[profile] = level;
}

QJsonObject AdaptivePractice::ratingsJson(int profile) const
{
    QJsonObject abilities, difficulties;
    for (const Strand& strand : Strands::all()) {
        // this-> is needed because the local named standing is already in scope in its own
        // initializer and would hide the member function.
        const StrandStanding standing = this->standing(profile, strand.name);
        abilities[strand.name] = QJsonObject{{QStringLiteral("ability"), standing.ability},
                                             {QStringLiteral("answers"), ratings.abilityAnswers(profile, strand)},
                                             {QStringLiteral("rung"), standing.rung},
                                             {QStringLiteral("type"), standing.exerciseType},
                                             {QStringLiteral("words"), standing.words}};
        difficulties[strand.name] = difficultiesJson(ratings, strand);
    }
    // The challenge is reported by its level's name rather than its stored number.
    return {{QStringLiteral("profile"), profile},
            {QStringLiteral("challenge"), challengeLevel(challenge(profile)).name},
            {QStringLiteral("abilities"), abilities},
            {QStringLiteral("difficulties"), difficulties}};
}
