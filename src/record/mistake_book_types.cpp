/*
 * Groups a profile's mistakes by tab and exercise type, counting in each group how many are due by
 * today and the latest day one was answered wrong, then orders the groups for listing.
 */
#include "mistake_book_types.h"

#include <algorithm>
#include <tuple>

QStringList BookType::reviewValues(QDate dueBy) const
{
    QStringList values;
    for (const Mistake& mistake : mistakes)
        if (!dueBy.isValid() || mistake.progress.due <= dueBy)
            values.append(mistake.value);
    return values;
}

std::vector<BookType> bookByType(const std::vector<Mistake>& book, QDate today)
{
    std::vector<BookType> types;
    for (const Mistake& mistake : book) {
        auto type = std::find_if(types.begin(), types.end(), [&](const BookType& t) {
            return t.tab == mistake.tab && t.exerciseType == mistake.exerciseType;
        });
        if (type == types.end())
            type = types.insert(types.end(), BookType{mistake.tab, mistake.exerciseType, {}, 0, {}});
        type->mistakes.push_back(mistake);
        // The comparison adds one or zero, so due counts the group's mistakes due today or
        // earlier.
        type->due += mistake.progress.due <= today;
        type->lastWrong = std::max(type->lastWrong, mistake.made);
    }
    // Tuples compare field by field and > sorts descending, so (3 due, 5) comes before (3 due, 2);
    // stable_sort keeps first-seen order for full ties.
    std::stable_sort(types.begin(), types.end(), [](const BookType& a, const BookType& b) {
        return std::tuple(a.due, a.mistakes.size(), a.lastWrong) > std::tuple(b.due, b.mistakes.size(), b.lastWrong);
    });
    return types;
}
