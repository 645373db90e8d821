/*
 * Gathers every exercise type once, on first call, by running each generator table in turn and
 * moving its rows into one vector that is never changed afterwards, so pointers into it stay
 * valid. Lookup scans it for a tab, trying current names before former ones.
 */
#include "type_table.h"

#include "generator_tables.h"

#include <algorithm>
#include <iterator>

namespace ExerciseTypes {

const std::vector<ExerciseType>& all()
{
    static const std::vector<ExerciseType> types = [] {
        std::vector<ExerciseType> made;
        // The order of this list is the order of all(), which TypeGrades::all() copies and indexes
        // by position.
        for (const auto table : {wholeNumberTypes, timeAndMoneyTypes, decimalTypes, numberRowTypes, fractionTypes,
                                 proportionTypes, fractionToDecimalTypes, chainedTypes, equationAndMixedTypes,
                                 divisorPairTypes, factorTypes, interestTypes, numberReadingTypes}) {
            std::vector<ExerciseType> ofTable = table();
            std::move(ofTable.begin(), ofTable.end(), std::back_inserter(made));
        }
        return made;
    }();
    return types;
}

const ExerciseType* find(int tab, const QString& name)
{
    const std::vector<ExerciseType>& types = all();
    auto onTab = [&](auto test) {
        const auto found = std::find_if(types.begin(), types.end(),
                                        [&](const ExerciseType& type) { return type.tab == tab && test(type); });
        return found == types.end() ? nullptr : &*found;
    };
    // A current name wins: former names are searched only when no type on the tab bears the name
    // now.
    if (const ExerciseType* type = onTab([&](const ExerciseType& type) { return type.name == name; }))
        return type;
    return onTab([&](const ExerciseType& type) { return type.formerNames.contains(name); });
}

} // namespace ExerciseTypes
