#pragma once

// The exercise types of each generator table, in the table's order: the
// rows of one table are all of one tab, and each tab's tables follow each
// other in the order of its tree.

#include "exercise_type.h"

#include <vector>

std::vector<ExerciseType> wholeNumberTypes();      // tab 1, page 0
std::vector<ExerciseType> timeAndMoneyTypes();     // tab 2, pages 1 to 3
std::vector<ExerciseType> decimalTypes();          // tab 3, page 4
std::vector<ExerciseType> numberRowTypes();        // tab 4, pages 5 and 6
std::vector<ExerciseType> fractionTypes();         // tab 5, page 7
std::vector<ExerciseType> proportionTypes();       // tab 5, page 8
std::vector<ExerciseType> fractionToDecimalTypes(); // tab 5, page 2
std::vector<ExerciseType> chainedTypes();          // tab 6, page 2
std::vector<ExerciseType> equationAndMixedTypes(); // tab 6, page 2
std::vector<ExerciseType> divisorPairTypes();      // tab 7, page 0
std::vector<ExerciseType> factorTypes();           // tab 7, page 8
std::vector<ExerciseType> interestTypes();         // tab 7, page 8
std::vector<ExerciseType> numberReadingTypes();    // tab 7, page 8
