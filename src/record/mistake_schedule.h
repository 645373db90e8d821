#pragma once

#include "record_entries.h"

// The mistake book's schedule. A mistake is due the day after it was made;
// answered right when due (or later), it is due again three days after that
// answer; right again then, it is mastered and leaves the book. A wrong answer,
// at any time and even after it was mastered, starts it again from the next
// day; a right answer before it is due changes nothing. Days are the pupil's
// calendar days.
MistakeProgress nextProgress(const MistakeProgress& now, bool right, QDate today);

// A question answered wrong today, new in the book or back in it.
MistakeProgress freshMistake(QDate today);
