/*
 * Turns saved mistake questions into sheet questions and then packs those questions onto sheets.
 * mistakesOnPaper keeps only the values that Question::fromJsonText accepts. It then replays them
 * through review rounds in the window model: each round selects the tab and the exercise type in
 * the tree, and takes from the generated page as many questions as the round asked. fillSheets
 * then deals the questions out in order onto as many sheets as the layout needs.
 */
#include "mistake_book_sheets.h"

#include "question.h"
#include "review_round.h"
#include "window_model.h"

#include <map>

std::vector<SheetQuestion> mistakesOnPaper(WindowModel& model, int tab, const QString& exerciseType, const QStringList& values)
{
    QStringList waiting;
    for (const QString& value : values)
        if (Question::fromJsonText(value))
            waiting.append(value);
    std::vector<SheetQuestion> questions;
    // A round asks as many as its page has slots; the rest come in the next.
    while (!waiting.isEmpty()) {
        model.selectTab(tab);
        if (!model.form.TreeView1.selectText(exerciseType))
            break;
        const std::optional<int> asked = openReviewRound(model.form, waiting);
        // A round that asks nothing would leave the waiting list unchanged, so it ends the loop
        // instead of repeating it forever.
        if (!asked || *asked == 0 || !model.form.generatedPage())
            break;
        const std::vector<SheetQuestion> page = questionsOf(*model.form.generatedPage()).questions;
        // The min keeps the copy inside the page when the round reports more questions than the
        // page has.
        questions.insert(questions.end(), page.begin(), page.begin() + std::min<std::size_t>(*asked, page.size()));
        waiting = waiting.mid(*asked);
    }
    return questions;
}

std::vector<std::vector<SheetQuestion>> fillSheets(const SheetLayout& layout, const std::vector<SheetQuestion>& questions)
{
    std::vector<std::vector<SheetQuestion>> sheets;
    std::map<int, int> onSheet; // questions of each page on the last sheet
    for (const SheetQuestion& question : questions) {
        // The count is raised before the check, so it tests the sheet as it would be with this
        // question on it.
        ++onSheet[question.page];
        if (sheets.empty() || !layout.holds(onSheet)) {
            sheets.emplace_back();
            // A new sheet starts with only this question counted. For example, if the layout holds
            // two questions of page 1, the third question of page 1 gives {1: 3}, which fails, and
            // the new sheet counts {1: 1}.
            onSheet = {{question.page, 1}};
        }
        sheets.back().push_back(question);
    }
    return sheets;
}
