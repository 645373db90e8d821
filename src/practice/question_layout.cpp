#include "question_layout.h"

#include "page_geometry.h"
#include "practice_pages.h"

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

// A row of one answer box: the question's text before it, the closing text
// right behind it.
void writeOneBoxRow(Label& before, TextBox& box, Label& after, const Question& question, int gap = 0)
{
    before.setCaption(question.pieces.value(0));
    after.setCaption(question.pieces.value(1));
    placeBehind(box.rect, before.rect, gap);
    placeBehind(after.rect, box.rect);
}

} // namespace

QString rowText(const QStringList& pieces)
{
    return pieces.join(QStringLiteral("  ")).simplified();
}

void writeQuestion(Form& form, PracticeState& state, int page, int i, const Question& question)
{
    auto piece = [&](int k) { return question.pieces.value(k); };
    const QString key = question.keys.value(0);
    state.mainKey[i] = key;
    switch (page) {
    case 0:
        writeOneBoxRow(form.Label33[i], form.Text1[i], form.Label34[i], question);
        break;
    case 1: {
        const int minutes = int(question.result.numerator());
        const int hour = minutes / 60;
        const int minute = minutes % 60;
        pointHand(form.Line2[i], 6.0 * minute, minuteHandLength);
        // 30° an hour and half a degree a minute; 15 o'clock points where 3 does.
        pointHand(form.Line1[i], 30.0 * hour + 0.5 * minute, hourHandLength);
        state.secondKey[i] = QString(key).replace(u':', u'：');
        break;
    }
    case 2:
        form.Label5[i].setCaption(piece(0));
        form.Label6[i].setCaption(piece(1));
        PlaceAnswerBox(form, i, state.spacing.boxGap);
        break;
    case 3:
        form.Label8[i].setCaption(piece(0));
        form.Label9[i].setCaption(piece(1));
        form.Label9[i + 10].setCaption(piece(2));
        PlaceAnswerPair(form, i);
        state.secondKey[i] = question.keys.value(1);
        break;
    case 4:
        writeOneBoxRow(form.Label12[i], form.Text6[i], form.Label14[i], question);
        break;
    case 5:
        if (state.spacing.boxWidth > 0)
            form.Text7[i].rect.width = state.spacing.boxWidth;
        writeOneBoxRow(form.Label15[i], form.Text7[i], form.Label16[i], question, 100);
        placeBehind(form.Label17[i].rect, form.Label16[i].rect, state.spacing.markGap);
        state.thirdKey[i] = key;
        break;
    case 6:
        // The puppies and the birds shown.
        if (question.operands.size() == 2) {
            form.Picture9.items.shown = int(question.operands[0].numerator());
            form.Picture10.items.shown = int(question.operands[1].numerator());
        }
        break;
    case 7:
        form.Label22[i].setCaption(piece(0));
        form.Label24[i].setCaption(piece(1));
        form.Label23[i].setCaption(piece(2));
        placeFractionBoxes(form, i);
        state.secondKey[i] = question.keys.value(1);
        break;
    default:
        if (state.spacing.boxWidth > 0)
            form.Text11[i].rect.width = state.spacing.boxWidth;
        writeOneBoxRow(form.Label27[i], form.Text11[i], form.Label28[i], question);
        placeBehind(form.Label29[i].rect, form.Label28[i].rect, state.spacing.markGap);
        break;
    }
    state.questions[i] = question;
    if (question.text.isEmpty())
        state.questions[i].text = rowText(question.pieces);
}

void alignAnswerColumn(Form& form, const PracticeState& state, int page)
{
    const int gap = state.spacing.boxGap;
    auto column = [](const std::vector<Label>& questions) {
        int right = 0;
        for (int i = 0; i < 10; ++i)
            right = std::max(right, rightEdge(questions[i].rect));
        return right;
    };
    switch (page) {
    case 2: {
        const int left = column(form.Label5) + gap;
        for (int i = 0; i < 10; ++i) {
            form.Text3[i].rect.left = left;
            placeBehind(form.Label6[i].rect, form.Text3[i].rect, gap);
        }
        break;
    }
    case 3: {
        const int left = column(form.Label8);
        for (int i = 0; i < 10; ++i) {
            form.Text4[i].rect.left = left;
            placeBehindFirstBox(form, i);
        }
        break;
    }
    case 4: {
        const int left = column(form.Label12);
        for (int i = 0; i < 10; ++i) {
            form.Text6[i].rect.left = left;
            placeBehind(form.Label14[i].rect, form.Text6[i].rect);
        }
        break;
    }
    default:
        break;
    }
}
