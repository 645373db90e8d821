#include "question_layout.h"

#include "page_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Clock hands, in face units: the face runs from −100 to 100 both ways.
constexpr double hourHandLength = 40;
constexpr double minuteHandLength = 65;

// Sets a hand, starting at the centre, to point `degrees` clockwise from 12.
// The face's y axis points down, so sin and cos of 180° − degrees give the end.
// π is taken as 3.14159: the hands' ends move by far less than a pixel.
void pointHand(Line& hand, double degrees, double length)
{
    const double angle = (180 - degrees) * 3.14159 / 180;
    hand.x2 = std::sin(angle) * length;
    hand.y2 = std::cos(angle) * length;
}

// A text's width in a label's font.
int widthOf(const Label& label, const QString& text)
{
    Label probe = label;
    probe.setCaption(text);
    return probe.rect.width;
}

// Page 7: the boxes stand over and under the result bar that ends the bar
// row, centred on it and at least wide enough for a four-digit denominator;
// the mark stands behind them.
void placeFractionBoxes(Form& form, int i)
{
    static const QString resultBar = QStringLiteral("———");
    constexpr int narrowestAnswerBox = 810;
    constexpr int markGap = 120;
    const Rect& bars = form.Label24[i].rect;
    const int barWidth = widthOf(form.Label24[i], resultBar);
    const int boxWidth = std::max(barWidth, narrowestAnswerBox);
    const int boxLeft = bars.left + bars.width - barWidth / 2 - boxWidth / 2;
    for (TextBox* box : {&form.Text9[i], &form.Text10[i]}) {
        box->rect.left = boxLeft;
        box->rect.width = boxWidth;
    }
    placeBehind(form.Label25[i].rect, form.Text9[i].rect, markGap);
    // A mark of the left column ends before the right column starts.
    const int columnEnd = i < 5 ? form.Label22[5].rect.left - markGap : pageRect.width - markGap;
    form.Label25[i].roomWidth = columnEnd - form.Label25[i].rect.left;
}

int rightEdge(const Rect& rect)
{
    return rect.left + rect.width;
}

// The column the boxes of a page stand in: behind the longest of its questions.
int columnBehind(const std::vector<Label>& questions)
{
    int right = 0;
    for (int i = 0; i < 10; ++i)
        right = std::max(right, rightEdge(questions[i].rect));
    return right;
}

// Page 3's row behind its first box, wherever that stands: the middle label,
// the second box, the closing label and the mark, chained without gaps.
void placeBehindFirstBox(Form& form, int i)
{
    placeBehind(form.Label9[i].rect, form.Text4[i].rect);
    placeBehind(form.Text5[i].rect, form.Label9[i].rect);
    placeBehind(form.Label9[i + 10].rect, form.Text5[i].rect);
    placeBehind(form.Label10[i].rect, form.Label9[i + 10].rect);
}

} // namespace

void writeRowMarkedBehindTheBox(Form&, const PracticePage& page, int i, const Question& question, const RowSpacing&)
{
    Label& before = page.questionParts[0][i];
    TextBox& box = page.boxes[0][i];
    Label& after = page.marks[i];
    before.setCaption(question.pieces.value(0));
    after.setCaption(question.pieces.value(1));
    placeBehind(box.rect, before.rect);
    placeBehind(after.rect, box.rect);
}

void writeClockFace(Form& form, const PracticePage&, int i, const Question& question, const RowSpacing&)
{
    const int minutes = int(question.result.numerator());
    const int hour = minutes / 60;
    const int minute = minutes % 60;
    pointHand(form.Line2[i], 6.0 * minute, minuteHandLength);
    // 30° an hour and half a degree a minute; 15 o'clock points where 3 does.
    pointHand(form.Line1[i], 30.0 * hour + 0.5 * minute, hourHandLength);
}

void writeRowWithUnit(Form& form, const PracticePage&, int i, const Question& question, const RowSpacing& spacing)
{
    form.Label5[i].setCaption(question.pieces.value(0));
    form.Label6[i].setCaption(question.pieces.value(1));
    placeBehind(form.Text3[i].rect, form.Label5[i].rect, spacing.boxGap);
    placeBehind(form.Label6[i].rect, form.Text3[i].rect, spacing.boxGap);
}

void writeRowOfTwoBoxes(Form& form, const PracticePage&, int i, const Question& question, const RowSpacing&)
{
    form.Label8[i].setCaption(question.pieces.value(0));
    form.Label9[i].setCaption(question.pieces.value(1));
    form.Label9[i + 10].setCaption(question.pieces.value(2));
    placeBehind(form.Text4[i].rect, form.Label8[i].rect);
    placeBehindFirstBox(form, i);
}

void writeRowWithTextBehind(Form&, const PracticePage& page, int i, const Question& question, const RowSpacing& spacing)
{
    Label& before = page.questionParts[0][i];
    Label& after = page.questionParts[1][i];
    TextBox& box = page.boxes[0][i];
    if (spacing.boxWidth > 0)
        box.rect.width = spacing.boxWidth;
    before.setCaption(question.pieces.value(0));
    after.setCaption(question.pieces.value(1));
    placeBehind(box.rect, before.rect, spacing.boxGap);
    placeBehind(after.rect, box.rect);
    placeBehind(page.marks[i].rect, after.rect, spacing.markGap);
}

void writePictureQuestion(Form& form, const PracticePage&, int, const Question& question, const RowSpacing&)
{
    // The puppies and the birds shown.
    if (question.operands.size() == 2) {
        form.Picture9.items.shown = int(question.operands[0].numerator());
        form.Picture10.items.shown = int(question.operands[1].numerator());
    }
}

void writeFractions(Form& form, const PracticePage&, int i, const Question& question, const RowSpacing&)
{
    form.Label22[i].setCaption(question.pieces.value(0));
    form.Label24[i].setCaption(question.pieces.value(1));
    form.Label23[i].setCaption(question.pieces.value(2));
    placeFractionBoxes(form, i);
}

void alignUnitColumn(Form& form, const RowSpacing& spacing)
{
    const int left = columnBehind(form.Label5) + spacing.boxGap;
    for (int i = 0; i < 10; ++i) {
        form.Text3[i].rect.left = left;
        placeBehind(form.Label6[i].rect, form.Text3[i].rect, spacing.boxGap);
    }
}

void alignTwoBoxColumn(Form& form, const RowSpacing&)
{
    const int left = columnBehind(form.Label8);
    for (int i = 0; i < 10; ++i) {
        form.Text4[i].rect.left = left;
        placeBehindFirstBox(form, i);
    }
}

void alignDecimalColumn(Form& form, const RowSpacing&)
{
    const int left = columnBehind(form.Label12);
    for (int i = 0; i < 10; ++i) {
        form.Text6[i].rect.left = left;
        placeBehind(form.Label14[i].rect, form.Text6[i].rect);
    }
}
