#include "mistake_book_sheets.h"

#include "type_table.h"

#include <map>

std::vector<SheetQuestion> mistakesOnPaper(int tab, const QString& exerciseType, const QStringList& values)
{
    const ExerciseType* type = ExerciseTypes::find(tab, exerciseType);
    if (!type)
        return {};
    return sheetQuestions(*type, readableQuestions(values)).questions;
}

std::vector<std::vector<SheetQuestion>> fillSheets(const SheetLayout& layout, const std::vector<SheetQuestion>& questions)
{
    std::vector<std::vector<SheetQuestion>> sheets;
    std::map<int, int> onSheet; // questions of each page on the last sheet
    for (const SheetQuestion& question : questions) {
        ++onSheet[question.page];
        if (sheets.empty() || !layout.holds(onSheet)) {
            sheets.emplace_back();
            onSheet = {{question.page, 1}};
        }
        sheets.back().push_back(question);
    }
    return sheets;
}
