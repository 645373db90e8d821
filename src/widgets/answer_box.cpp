/*
 * Fits a marked answer box's text into its width. A disabled box gets a smaller font, size by
 * size, and its cursor at the start; an enabled box keeps its own font. ownFont holds the font the
 * window set, and `fitting` keeps showWhole's own setFont from being taken as a new window font or
 * from starting showWhole again.
 */
#include "answer_box.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The smallest share of its type a marked answer is drawn in.
constexpr double smallestShare = 0.7;

} // namespace

AnswerBox::AnswerBox(QWidget* parent) : QLineEdit(parent), ownFont(font())
{
    connect(this, &QLineEdit::textChanged, this, [this] { showWhole(); });
}

void AnswerBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // setFont inside showWhole raises FontChange too; `fitting` keeps that font from replacing
    // ownFont.
    if (event->type() == QEvent::FontChange && !fitting)
        ownFont = font();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        showWhole();
}

void AnswerBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    showWhole();
}

void AnswerBox::showWhole()
{
    if (fitting)
        return;
    fitting = true;
    QFont shown = ownFont;
    // A box the pupil still types in keeps its type and its cursor.
    if (!isEnabled()) {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const int room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() - 4;
        const int ownSize = QFontInfo(ownFont).pixelSize();
        // With a 20-pixel font the loop tries 20 down to 15, stopping above int(14.0). Text still
        // too wide at 15 keeps that size.
        for (int size = ownSize; size > int(ownSize * smallestShare); --size) {
            shown.setPixelSize(size);
            if (QFontMetrics(shown).horizontalAdvance(text()) <= room)
                break;
        }
    }
    if (font() != shown)
        setFont(shown);
    if (!isEnabled())
        setCursorPosition(0);
    fitting = false;
}
