#pragma once

#include "practice_pages.h"
#include "question.h"
#include "verdict.h"

#include <QString>

// A question's mark: right or not, and the text the page writes for it.
struct Mark {
    bool right;
    QString caption;
};

// The words a page marks in: a tick, or a cross with the correct answer
// and, when one is known, the likely cause after a comma:
// ") × 正确答案是85，个位相加满十，要向十位进1（别忘了进位）".
Mark pageMark(const PageDescription& page, const Question& question, const Verdict& verdict);
