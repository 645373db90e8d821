#include "marked_page_entry.h"

PracticeEntry entryOf(const MarkedPage& page, const QDateTime& submitted, int profile)
{
    PracticeEntry entry{submitted, page.tab, page.exerciseType, page.right, page.questions, page.seconds, {}, profile};
    for (const MarkedQuestion& question : page.questionsMarked)
        entry.questions.push_back(
            {question.slot, question.text, question.answer, question.key, question.right, question.cause, question.value});
    return entry;
}
