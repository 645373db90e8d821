#include "accessible_names.h"

#include "practice_pages.h"

#include <algorithm>

namespace {

const QString blank = QStringLiteral("（ ）");

bool isOpening(QChar c)
{
    return c == u'(' || c == u'（';
}

bool isClosing(QChar c)
{
    return c == u')' || c == u'）';
}

// The words of a piece that stands before a box, without the bracket that opens round the box.
QString beforeBox(const QString& piece)
{
    QString text = piece.simplified();
    if (!text.isEmpty() && isOpening(text.back()))
        text.chop(1);
    return text.trimmed();
}

// The words of a piece that stands behind a box, without the bracket that
// closes round the box and one that opens round the next box: the rest of the
// question, or the unit the answer is counted in.
QString behindBox(const QString& piece)
{
    QString text = piece.simplified();
    if (!text.isEmpty() && isClosing(text.front()))
        text.remove(0, 1);
    if (!text.isEmpty() && isOpening(text.back()))
        text.chop(1);
    return text.trimmed();
}

// A row question read from its pieces: the text before the first box, then a
// blank for each box that more of the question follows.
QString rowReading(const Question& question, int box)
{
    const int boxes = std::max(1, int(question.keys.size()));
    QString reading = beforeBox(question.pieces.value(0));
    QString thisBox;
    for (int k = 0; k < boxes; ++k) {
        const QString behind = behindBox(question.pieces.value(k + 1));
        if (!behind.isEmpty())
            reading += blank + behind;
        if (k == box)
            thisBox = behind;
    }
    if (boxes > 1)
        reading += QStringLiteral("，填") + thisBox;
    return reading;
}

} // namespace

QString answerBoxName(const MainForm& form, int pageIndex, int question, int box)
{
    const QString number = QStringLiteral("第%1题：").arg(question + 1);
    const QuestionShape shape = pageDescription(pageIndex).shape;
    if (shape == QuestionShape::ClockFace)
        return number + QStringLiteral("钟面上是几时几分");
    if (question < 0 || question >= int(form.state.questions.size()))
        return number;
    const Question& asked = form.state.questions[std::size_t(question)];
    // Stacked fractions read on one line: "1/19 + 1/4 =".
    if (shape == QuestionShape::Fractions)
        return number + asked.text + (box == 0 ? QStringLiteral("，填分子") : QStringLiteral("，填分母"));
    return number + rowReading(asked, box);
}
