/*
 * Turns the due questions of mistake-book types into printed sheets. printMistakes calls
 * mistakesOnPaper for each type and joins the results in the order of `due`. It measures one
 * SheetLayout on all of them, then fillSheets cuts the list wherever that layout stops holding the
 * questions, and printSheets prints them.
 */
#include "mistake_book_sheets.h"

#include "type_table.h"
#include "worksheet_printing.h"

#include <QMessageBox>

#include <map>

std::vector<SheetQuestion> mistakesOnPaper(int tab, const QString& exerciseType, const QStringList& values)
{
    const ExerciseType* type = ExerciseTypes::find(tab, exerciseType);
    // An unknown type gives no questions, so printMistakes leaves it out without a word.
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
        // The question is counted first, then tested; when the sheet overflows, a new sheet starts
        // with only this question counted. If a sheet holds three of page 5, the fourth gives
        // {5:4}, fails, and restarts as {5:1}.
        if (sheets.empty() || !layout.holds(onSheet)) {
            sheets.emplace_back();
            onSheet = {{question.page, 1}};
        }
        sheets.back().push_back(question);
    }
    return sheets;
}

void printMistakes(QWidget* window, const std::vector<BookType>& due, const Drawings& drawings)
{
    std::vector<SheetQuestion> questions;
    for (const BookType& type : due) {
        const std::vector<SheetQuestion> ofType = mistakesOnPaper(type.tab, type.exerciseType, type.reviewValues());
        questions.insert(questions.end(), ofType.begin(), ofType.end());
    }
    // Only when every type gave nothing; one unreadable type among readable ones is skipped
    // silently.
    if (questions.empty()) {
        QMessageBox::information(window, QStringLiteral("打印"), QStringLiteral("今天要重做的错题印不出来。"));
        return;
    }
    const SheetLayout layout(QStringLiteral("错题本"), QStringLiteral("今天要重做的错题"), questions);
    printSheets(window, QStringLiteral("错题本"), layout, fillSheets(layout, questions), drawings);
}
