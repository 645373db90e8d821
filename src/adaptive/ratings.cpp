/*
 * Folds marked pages into per-profile strand abilities, per-type difficulties and a by-day history
 * of each ability. Each question's update reads and writes what every earlier one left, so the
 * order in which pages are learnt changes the result. A rating is created on the first answer that
 * touches it, seeded from the child's grade or the type's rung. The const readers return those
 * same seeds for ratings not yet created.
 */
#include "ratings.h"

#include "elo_rating.h"
#include "type_grades.h"
#include "type_table.h"

#include <algorithm>

namespace {

// The seconds one question took: its own, or else its share of the page's time.
double secondsOf(const RecordedQuestion& question, const PracticeEntry& page)
{
    // A negative time means the question has none of its own. For example, a page of 60 seconds
    // over 10 questions gives 6 each; a page with no question count gives 0, which answerScore
    // scores at full speed.
    if (question.seconds >= 0)
        return question.seconds;
    return page.questionCount > 0 ? double(std::max(0, page.seconds)) / page.questionCount : 0;
}

} // namespace

void Ratings::setGrades(std::map<int, QString> gradeOfProfile)
{
    grades = std::move(gradeOfProfile);
}

void Ratings::learn(const PracticeEntry& page)
{
    for (const RecordedQuestion& question : page.questions) {
        // A question's own type wins; otherwise it is scored under the page's type.
        const QString& name = question.exerciseType.isEmpty() ? page.exerciseType : question.exerciseType;
        const std::optional<StrandPlace> place = Strands::placeOf(page.tab, name);
        // Types found on no strand's ladder are skipped, so such answers change no rating.
        if (!place)
            continue;
        const ExerciseType& type = *place->strand->ladder[place->rung];
        Rating& ability = abilityRating(page.profile, *place->strand);
        Rating& difficulty = difficultyRating(type);
        const double score = answerScore(question.right, secondsOf(question, page), questionTime(type.paceSeconds));
        const RatingChange change =
            ratingChange(ability.value, difficulty.value, score, ability.answers, difficulty.answers);
        ability.value += change.ability;
        ++ability.answers;
        difficulty.value += change.difficulty;
        ++difficulty.answers;
        // The value kept for a day is the ability after that day's last answer in the strand.
        std::vector<AbilityOnDay>& ofStrand = days[{page.profile, place->strand}];
        const QDate day = page.submitted.date();
        // A page dated before the strand's last day (a clock put back) counts
        // towards that day, so that the days stay oldest first.
        if (ofStrand.empty() || ofStrand.back().day < day)
            ofStrand.push_back({day, ability.value});
        else
            ofStrand.back().ability = ability.value;
    }
}

double Ratings::startingAbility(int profile, const Strand& strand) const
{
    // As able as the strand's first type of the child's half-year is hard.
    const auto grade = grades.find(profile);
    // A profile with no grade, or an index below 0, starts from half-year 0.
    const int half = std::max(0, TypeGrades::gradeIndex(grade == grades.end() ? QString() : grade->second));
    const auto first = std::find_if(strand.ladder.begin(), strand.ladder.end(), [&](const ExerciseType* type) {
        return TypeGrades::gradeIndex(type->grade) >= half;
    });
    // For example, if the first type of the child's half-year sits on rung 4, the ability starts
    // at 4 × 0.5 = 2.0, equal to that type's starting difficulty, so δ starts at 0. If no type is
    // that late, it starts one rung past the ladder's end.
    return rungStep * double(first - strand.ladder.begin());
}

Rating& Ratings::abilityRating(int profile, const Strand& strand)
{
    // try_emplace seeds only on first use: the grade is read then, and a later setGrades leaves
    // this rating where it is.
    const auto [found, added] = abilities.try_emplace({profile, &strand});
    if (added)
        found->second.value = startingAbility(profile, strand);
    return found->second;
}

Rating& Ratings::difficultyRating(const ExerciseType& type)
{
    const auto [found, added] = difficulties.try_emplace(&type);
    if (added)
        found->second.value = rungStep * Strands::placeOf(type.tab, type.name)->rung;
    return found->second;
}

double Ratings::ability(int profile, const Strand& strand) const
{
    const auto found = abilities.find({profile, &strand});
    return found == abilities.end() ? startingAbility(profile, strand) : found->second.value;
}

double Ratings::difficulty(const ExerciseType& type) const
{
    const auto found = difficulties.find(&type);
    if (found != difficulties.end())
        return found->second.value;
    const std::optional<StrandPlace> place = Strands::placeOf(type.tab, type.name);
    return place ? rungStep * place->rung : 0;
}

double Ratings::delta(int profile, const Strand& strand, int rung) const
{
    // at() throws std::out_of_range for a rung outside the ladder.
    return ability(profile, strand) - difficulty(*strand.ladder.at(std::size_t(rung)));
}

int Ratings::abilityAnswers(int profile, const Strand& strand) const
{
    const auto found = abilities.find({profile, &strand});
    return found == abilities.end() ? 0 : found->second.answers;
}

int Ratings::difficultyAnswers(const ExerciseType& type) const
{
    const auto found = difficulties.find(&type);
    return found == difficulties.end() ? 0 : found->second.answers;
}

std::vector<AbilityOnDay> Ratings::history(int profile, const Strand& strand) const
{
    const auto found = days.find({profile, &strand});
    // Returns a copy, so later learning does not change a history already handed out.
    return found == days.end() ? std::vector<AbilityOnDay>{} : found->second;
}
