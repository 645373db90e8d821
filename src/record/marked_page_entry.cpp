/*
 * Copies a marked page's fields, with its submission time and profile, into one record entry.
 */
#include "marked_page_entry.h"

PracticeEntry entryOf(const MarkedPage& page, const QDateTime& submitted, int profile)
{
    return {submitted, page.tab, page.exerciseType, page.right, page.questions, page.seconds, page.questionsMarked, profile};
}
