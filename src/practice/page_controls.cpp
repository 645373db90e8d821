/*
 * Reads a practice page's answer boxes: which questions still lack a required answer and where to
 * start filling, and everything typed, question by question.
 */
#include "page_controls.h"

Unanswered unansweredQuestions(const PracticePage& page)
{
    Unanswered unanswered;
    for (std::size_t i = 0; i < page.marks.size(); ++i) {
        TextBox* empty = nullptr;
        // Only the first boxesToFill boxes are checked, and the first blank one ends the search,
        // so a question with two blank boxes counts once.
        for (int box = 0; box < page.boxesToFill && !empty; ++box)
            if (page.boxes[box][i].text.trimmed().isEmpty())
                empty = &page.boxes[box][i];
        if (!empty)
            continue;
        ++unanswered.count;
        if (!unanswered.firstEmptyBox)
            unanswered.firstEmptyBox = empty;
    }
    return unanswered;
}

QStringList typedAnswers(const PracticePage& page)
{
    QStringList typed;
    for (std::size_t i = 0; i < page.marks.size(); ++i)
        for (const std::span<TextBox>& boxes : page.boxes)
            typed.append(boxes[i].text);
    return typed;
}
