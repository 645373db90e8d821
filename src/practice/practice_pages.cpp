#include "practice_pages.h"

#include "number_text.h"
#include "question_layout.h"

#include <algorithm>

namespace {

template <typename Control>
std::span<Control> one(Control& control)
{
    return std::span(&control, 1);
}

// Page 6 says in its summary line whether its one question is right.
const char* const pictureQuestionMarks[] = {"√ 您真棒，答对了。", "× 答错了，正确答案是 %1。"};

// The nine practice pages, as each has always written, marked and summed up
// its questions. The texts are the pages' own, blanks and punctuation included.
const PageDescription pages[practicePageCount] = {
    // Page 0: whole numbers, and the common divisors and multiples of tab 7.
    {[](Form& f) -> PracticePage { return {0, &f.Command1, &f.Command2, {f.Label33}, {f.Text1}, 1, f.Label34, &f.Label2}; },
     writeRowMarkedBehindTheBox, nullptr, SecondKey::None, false,
     ") √", ") × 正确答案是", false, "您答对了%1道题，用时%2秒。", nullptr, QuestionShape::Row, nullptr},
    // Page 1: clock faces, each with its box beneath.
    {[](Form& f) -> PracticePage { return {1, &f.Command3, &f.Command4, {}, {f.Text2}, 1, f.Label3, &f.Label4}; },
     writeClockFace, nullptr, SecondKey::FullWidthColon, false,
     // The tick stands under the middle of its face.
     "               √", "×正确答案是", false, "您答对了%1道题，用时%2秒。", nullptr, QuestionShape::ClockFace, nullptr},
    // Page 2: one box per question, the unit label behind it.
    {[](Form& f) -> PracticePage { return {2, &f.Command5, &f.Command6, {f.Label5}, {f.Text3}, 1, f.Label6, &f.Label7}; },
     writeRowWithUnit, alignUnitColumn, SecondKey::None, false,
     ")  √", ")  × 正确答案是", true, "您答对了%1道题，用时%2秒。", nullptr, QuestionShape::Row, nullptr},
    // Page 3: two boxes per question, the larger unit and the smaller.
    {[](Form& f) -> PracticePage {
         return {3, &f.Command7, &f.Command8, {f.Label8}, {f.Text4, f.Text5}, 2, f.Label10, &f.Label11};
     },
     writeRowOfTwoBoxes, alignTwoBoxColumn, SecondKey::SecondBox, false,
     " √", " × 正确答案是：", false, "用时%2秒,答对了%1道题。", nullptr, QuestionShape::Row, &Form::Picture16},
    // Page 4: decimals, in the rows of page 0.
    {[](Form& f) -> PracticePage { return {4, &f.Command9, &f.Command10, {f.Label12}, {f.Text6}, 1, f.Label14, &f.Label13}; },
     writeRowMarkedBehindTheBox, alignDecimalColumn, SecondKey::None, false,
     "） √", "） × 正确答案是", false, "用时%2秒,答对了%1道题。", nullptr, QuestionShape::Row, nullptr},
    // Page 5: number rows, the box inside the row.
    {[](Form& f) -> PracticePage {
         return {5, &f.Command11, &f.Command12, {f.Label15, f.Label16}, {f.Text7}, 1, f.Label17, &f.Label18};
     },
     writeRowWithTextBehind, nullptr, SecondKey::None, true,
     "√", "× 正确答案是：", false, "用时%2秒答对了%1道题", nullptr, QuestionShape::Row, &Form::Picture8},
    // Page 6: one question about two pictures; its mark and the time share a line.
    {[](Form& f) -> PracticePage {
         return {6, &f.Command13, &f.Command14, {one(f.Label19), one(f.Label20)}, {one(f.Text8)}, 1, one(f.Label21), &f.Label21};
     },
     writePictureQuestion, nullptr, SecondKey::None, false,
     "√", "× 正确答案是：", false, "%1用时%2秒", pictureQuestionMarks, QuestionShape::Pictures, nullptr},
    // Page 7: fractions, numerator over denominator.
    {[](Form& f) -> PracticePage {
         return {7, &f.Command15, &f.Command16, {f.Label22, f.Label24, f.Label23}, {f.Text9, f.Text10}, 1, f.Label25, &f.Label26};
     },
     writeFractions, nullptr, SecondKey::SecondBox, false,
     "√", "×,正确答案是： ", false, "答对了%1道题,用时%2秒。", nullptr, QuestionShape::Fractions, nullptr},
    // Page 8: a question, its box and the rest of the question.
    {[](Form& f) -> PracticePage {
         return {8, &f.Command17, &f.Command18, {f.Label27, f.Label28}, {f.Text11}, 1, f.Label29, &f.Label30};
     },
     writeRowWithTextBehind, nullptr, SecondKey::None, false,
     "√", "× 正确答案是：", false, "用时%2秒，答对%1道题。", nullptr, QuestionShape::Row, nullptr},
};

} // namespace

const PageDescription& pageDescription(int page)
{
    return pages[std::clamp(page, 0, practicePageCount - 1)];
}

PracticePage practicePage(Form& form, int page)
{
    return pageDescription(page).controls(form);
}

QString summaryLine(const PageDescription& page, int right, int seconds, const Question& first)
{
    const QString line = QString::fromUtf8(page.summary);
    if (!page.markInSummary)
        return line.arg(Str(right), Str(seconds));
    const QString mark = right > 0 ? QString::fromUtf8(page.markInSummary[0])
                                   : QString::fromUtf8(page.markInSummary[1]).arg(first.keys.value(0));
    return line.arg(mark, Str(seconds));
}
