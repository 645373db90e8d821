/*
 * Sizes and paints a question's mark: setLine stores its one-line place, fitInto picks a type size
 * and whether to wrap and sets the geometry, and paintEvent draws from the state fitInto left, so
 * setLine must come before fitInto.
 */
#include "mark_label.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// The smallest share of its type a mark is drawn in, still easily read: 12 of 16 pixels.
constexpr double smallestShare = 0.75;
// Used both to measure the wrapped text and to draw it, so the painted lines take the height that
// was measured.
constexpr int wrappedAlignment = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

MarkLabel::MarkLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void MarkLabel::setLine(const QRect& line)
{
    oneLine = line;
}

QFont MarkLabel::shownFont() const
{
    QFont shown = font();
    if (shownPixelSize > 0)
        shown.setPixelSize(shownPixelSize);
    return shown;
}

int MarkLabel::fitInto(int width, int height, int largestSize)
{
    const int ownSize = QFontInfo(font()).pixelSize();
    const int smallest = int(ownSize * smallestShare);
    QRect place = oneLine;
    int chosen = ownSize;
    bool wraps = false;
    // With an own size of 16 the smallest is 12; with largestSize 14 the sizes tried are 16, 14,
    // 13 and 12, and the last one tried stays when none fits the height.
    for (int size = ownSize; size >= smallest; size = std::min(size - 1, largestSize)) {
        QFont type = font();
        type.setPixelSize(size);
        const QFontMetrics metrics(type);
        place = oneLine;
        chosen = size;
        // A pixel more than the text, so that its last glyph is never clipped.
        if (const int oneLineWidth = metrics.horizontalAdvance(text()) + 1; oneLineWidth <= width) {
            place.setWidth(oneLineWidth);
            wraps = false;
            break;
        }
        const QRect lines = metrics.boundingRect(QRect(0, 0, width, 1 << 20), wrappedAlignment, text());
        place.setWidth(width);
        place.setHeight(std::max(oneLine.height(), lines.height()));
        wraps = true;
        // Wrapping stops early only at a size within largestSize whose lines fit the height.
        if (size <= largestSize && lines.height() <= height)
            break;
    }
    // Zero keeps the label's own font, so shownFont and paintEvent leave it untouched.
    const int shown = chosen == ownSize ? 0 : chosen;
    if (geometry() != place)
        setGeometry(place);
    if (shown != shownPixelSize || wraps != wrapped) {
        shownPixelSize = shown;
        wrapped = wraps;
        update();
    }
    return wraps ? chosen : 0;
}

void MarkLabel::paintEvent(QPaintEvent* event)
{
    if (shownPixelSize == 0 && !wrapped) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(shownFont());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), wrappedAlignment, text());
}
