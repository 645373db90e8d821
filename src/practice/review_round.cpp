#include "review_round.h"

#include "practice_pages.h"

#include <algorithm>
#include <vector>

namespace {

// A type with few questions may draw a mistake among its fresh ones; a page
// that asks one question twice is drawn again, this often at most.
constexpr int drawsForDifferentQuestions = 20;

std::vector<Question> readableQuestions(const QStringList& values)
{
    std::vector<Question> questions;
    for (const QString& value : values)
        if (std::optional<Question> question = Question::fromJsonText(value))
            questions.push_back(std::move(*question));
    return questions;
}

// Whether the fresh slots of the page (those after the first `asked`) repeat a question asked again.
bool freshSlotsRepeat(const MainForm& form, const std::vector<Question>& askedAgain, std::size_t asked)
{
    for (std::size_t slot = asked; slot < form.state.questions.size(); ++slot)
        if (std::find(askedAgain.begin(), askedAgain.begin() + asked, form.state.questions[slot]) != askedAgain.begin() + asked)
            return true;
    return false;
}

} // namespace

std::optional<int> openReviewRound(MainForm& form, const QStringList& values)
{
    const std::vector<Question> askedAgain = readableQuestions(values);
    for (int draw = 0; draw < drawsForDifferentQuestions; ++draw) {
        const auto before = form.generatedPage();
        form.TreeView1_Click();
        const int page = form.seenPage();
        if (form.generatedPage() == before || page < 0 || page >= practicePageCount || !form.hasQuestions(page))
            return std::nullopt;
        const std::size_t asked = std::min(askedAgain.size(), practicePage(form, page).marks.size());
        if (freshSlotsRepeat(form, askedAgain, asked) && draw + 1 < drawsForDifferentQuestions)
            continue;
        form.askAgain(std::span(askedAgain).first(asked));
        return int(asked);
    }
    return std::nullopt;
}
