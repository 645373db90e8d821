#pragma once

// The strands of 智能练习: a few lines of learning a parent recognises (加法,
// 减法 … 因数与倍数), each a ladder of exercise types from the easiest to the
// hardest. The ladders are read from the type table: a strand names the tree
// categories it takes its types from, and orders them by half-year, then by
// level, then as the table lists them. A type in no strand is not adaptive.

#include "exercise_type.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct Strand {
    QString name;
    int tab = 0; // every type of a strand stands on this tab
    std::vector<const ExerciseType*> ladder; // easiest first
};

// Where a type stands: its strand and its rung on that strand's ladder.
struct StrandPlace {
    const Strand* strand = nullptr;
    int rung = 0;
};

namespace Strands {
// Every strand, in the order a parent's list shows them.
const std::vector<Strand>& all();
QStringList names();
// The strand of this name; null when none.
const Strand* find(const QString& name);
// The strand and rung of a type of this tab (a former name finds it too); none for a type in no strand.
std::optional<StrandPlace> placeOf(int tab, const QString& exerciseType);
// A type's name as a child reads it in a sentence: "两位数加两位数（进位）" for 两位数加两位数-较难.
QString inWords(const Strand& strand, const ExerciseType& type);
}
