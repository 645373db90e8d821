#include "exercise_type.h"

#include <algorithm>

ExerciseType exerciseType(int tab, const TypeFacts& facts, TypePage page, QuestionDraw draw)
{
    return {tab,
            QString::fromUtf8(facts.category),
            QString::fromUtf8(facts.name),
            facts.formerName ? QStringList{QString::fromUtf8(facts.formerName)} : QStringList(),
            QString::fromUtf8(facts.grade),
            facts.pace,
            facts.level,
            page.page,
            std::move(page.caption),
            page.look,
            std::move(draw)};
}


std::vector<Question> generate(const ExerciseType& type, RandomSource& random)
{
    std::vector<Question> questions = type.draw(random);
    // A row question reads on one line as it stands: its pieces with a blank box between them, "3 + 5 = (  )".
    for (Question& question : questions)
        if (question.text.isEmpty())
            question.text = question.pieces.join(QStringLiteral("  ")).simplified();
    return questions;
}

namespace {

// A type with few questions may draw a mistake among its fresh ones; a page
// that asks one question twice is drawn again, this often at most.
constexpr int drawsForDifferentQuestions = 20;

// Whether the fresh slots of the page (those after the questions asked again) repeat one of them.
bool freshSlotsRepeat(const std::vector<Question>& page, std::span<const Question> askedAgain)
{
    return std::any_of(page.begin() + std::ptrdiff_t(askedAgain.size()), page.end(), [&](const Question& fresh) {
        return std::find(askedAgain.begin(), askedAgain.end(), fresh) != askedAgain.end();
    });
}

} // namespace

std::vector<Question> reviewPage(const ExerciseType& type, std::span<const Question> askedAgain, RandomSource& random)
{
    std::vector<Question> page = generate(type, random);
    const std::span<const Question> asked = askedAgain.first(std::min(askedAgain.size(), page.size()));
    for (int draw = 1; draw < drawsForDifferentQuestions && freshSlotsRepeat(page, asked); ++draw)
        page = generate(type, random);
    std::copy(asked.begin(), asked.end(), page.begin());
    return page;
}
