/*
 * Asks the stored mistakes again through the form and reports how many were asked, or nothing when
 * no new practice page appeared.
 */
#include "review_round.h"

#include "practice_pages.h"

#include <algorithm>

std::optional<int> openReviewRound(MainForm& form, const QStringList& values)
{
    const std::vector<Question> askedAgain = readableQuestions(values);
    const auto before = form.generatedPage();
    form.dispatchAskingAgain(askedAgain);
    const int page = form.seenPage();
    // An unchanged generatedPage value means the dispatch opened no page; the count is capped by
    // the page's mark slots.
    if (form.generatedPage() == before || page < 0 || page >= practicePageCount || !form.hasQuestions(page))
        return std::nullopt;
    return int(std::min(askedAgain.size(), practicePage(form, page).marks.size()));
}
