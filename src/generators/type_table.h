#pragma once

// The table of all exercise types of the practice tabs, assembled from the
// generator tables, and the one lookup of a type by tab and name. The tree
// and its dispatch, the grades and paces, the renames, the worksheets, the
// mistake book and the review round all read a type here.

#include "exercise_type.h"

#include <QString>

#include <vector>

namespace ExerciseTypes {
// Every exercise type of the practice tabs, tab after tab in tree order.
const std::vector<ExerciseType>& all();
// The type of this name on this tab, its name of today or a former one; null when none.
const ExerciseType* find(int tab, const QString& name);
}
