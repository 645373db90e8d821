#pragma once

// The ratings as a fold over marked pages: the ability of every profile in
// every strand and the difficulty of every exercise type of a strand, with the
// count of answers behind each, and each strand's level by day.

#include "strands.h"

#include "record_entries.h"

#include <QDate>

#include <map>
#include <utility>
#include <vector>

// The difficulty a type starts with: its rung on the ladder, one step a rung.
inline constexpr double rungStep = 0.5;

struct Rating {
    double value = 0;
    int answers = 0;
};

// A strand's ability at the end of a day.
struct AbilityOnDay {
    QDate day;
    double ability = 0;
};

class Ratings {
public:
    // The grades that start the abilities of profiles; a profile not given starts at 一年级上.
    void setGrades(std::map<int, QString> gradeOfProfile);
    // Folds one marked page in: each question of a strand's type, under its own type.
    void learn(const PracticeEntry& page);

    double ability(int profile, const Strand& strand) const;
    double difficulty(const ExerciseType& type) const;
    // δ = θ − β of the profile and the type on this rung of the strand.
    double delta(int profile, const Strand& strand, int rung) const;
    int abilityAnswers(int profile, const Strand& strand) const;
    int difficultyAnswers(const ExerciseType& type) const;
    // The strand's ability at the end of each day answered in it, oldest first, each day once.
    std::vector<AbilityOnDay> history(int profile, const Strand& strand) const;

private:
    double startingAbility(int profile, const Strand& strand) const;
    Rating& abilityRating(int profile, const Strand& strand);
    Rating& difficultyRating(const ExerciseType& type);

    std::map<int, QString> grades;
    std::map<std::pair<int, const Strand*>, Rating> abilities;
    std::map<const ExerciseType*, Rating> difficulties;
    std::map<std::pair<int, const Strand*>, std::vector<AbilityOnDay>> days;
};
