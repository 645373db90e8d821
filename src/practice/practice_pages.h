#pragma once

#include "exercise_type.h"
#include "form.h"
#include "page_controls.h"
#include "question.h"

// The practice pages are Frame1(0) to Frame1(8); Frame1(9) and Frame1(10)
// show the library, Frame1(11) is empty.
inline constexpr int practicePageCount = 9;

// How a question stands on a worksheet, and how a screen reader reads its
// boxes: a line of text with blanks, a clock face to read, two stacked
// fractions, or pictures of things to count.
enum class QuestionShape { Row, ClockFace, Fractions, Pictures };

// What the page's submit has always read beside mainKey, for the second key array.
enum class SecondKey {
    None,
    SecondBox,      // the key of a question's second box (pages 3 and 7)
    FullWidthColon, // the clock time typed with a full-width colon, a second accepted answer (page 1)
};

// One practice page: everything the shared page cycle needs to know of it.
struct PageDescription {
    // Its controls, found in a form.
    PracticePage (*controls)(Form& form);
    // Writes question `slot` onto the page: its labels, and the places of its
    // boxes and mark as the type's row spacing asks.
    void (*write)(Form& form, const PracticePage& page, int slot, const Question& question, const RowSpacing& spacing);
    // Stands the boxes in one column behind the longest question of the page,
    // and what follows a box behind it again; null where the boxes follow their questions.
    void (*alignAnswerColumn)(Form& form, const RowSpacing& spacing);
    SecondKey secondKey;
    bool thirdKey; // thirdKey repeats mainKey (page 5)
    // The mark of a right answer, and what a wrong one's starts with before the correct answer.
    const char* rightMark;
    const char* wrongMark;
    // The mark stands where the unit of the answer stood, "） 分 √" (page 2).
    bool marksInTheUnitLabel;
    // The line that sums up the marking: %1 the right answers, %2 the seconds,
    // each as Str writes them. On page 6, whose one question's mark shares the
    // line, %1 is that mark, from markInSummary.
    const char* summary;
    // Page 6: its one question's mark as the summary line begins it, right and
    // wrong (%1: the correct answer); null on the other pages.
    const char* const* markInSummary;
    QuestionShape shape;
    // The picture beside the questions, which a type may hide for its long
    // rows or its marks (TypePicture); null where a type has no say.
    Picture Form::*picture;
};

// The description of practice page `page`, 0..8.
const PageDescription& pageDescription(int page);

// The practice page in Frame1(page), page 0..8.
PracticePage practicePage(Form& form, int page);

// The page's summary line for `right` right answers after `seconds`, from its
// first question where the line carries its mark.
QString summaryLine(const PageDescription& page, int right, int seconds, const Question& first);
