#include "stacked_fractions.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <optional>
#include <vector>

namespace {

constexpr int fractionObject = QTextFormat::UserObject + 1;
constexpr int numeratorProperty = QTextFormat::UserProperty + 1;
constexpr int denominatorProperty = QTextFormat::UserProperty + 2;
constexpr int trailingProperty = QTextFormat::UserProperty + 3;

// Qt may break a line after any inline object, even before "。": such a
// mark after a fraction is drawn as part of it, so that no line starts with it.
const QString closingMarks = QStringLiteral("。，、；：？！）」』”’…%％");
constexpr QChar wordJoiner(0x2060);

struct Fraction {
    QString numerator;
    QString denominator;
};

// "fraction:3/4", its parts percent-encoded.
std::optional<Fraction> fractionNamed(const QString& imageName)
{
    static const QString scheme = QStringLiteral("fraction:");
    if (!imageName.startsWith(scheme))
        return std::nullopt;
    const QStringList parts = imageName.mid(scheme.size()).split(u'/');
    if (parts.size() != 2)
        return std::nullopt;
    return Fraction{QUrl::fromPercentEncoding(parts[0].toUtf8()), QUrl::fromPercentEncoding(parts[1].toUtf8())};
}

QFont lineFont(const QTextDocument* document, const QTextFormat& format)
{
    return format.toCharFormat().font().resolve(document->defaultFont());
}

// A little smaller than its line, as a fraction is written in a book.
QFont fractionFont(const QTextDocument* document, const QTextFormat& format)
{
    QFont font = lineFont(document, format);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    else
        font.setPixelSize(qRound(font.pixelSize() * 0.85));
    return font;
}

QFontMetricsF metricsFor(const QTextDocument* document, const QFont& font)
{
    // On paper the layout measures for the printer.
    if (QPaintDevice* device = document->documentLayout()->paintDevice())
        return QFontMetricsF(font, device);
    return QFontMetricsF(font);
}

// A fraction found in the text: its place, how many equal ones stand side by
// side there (one fragment, a character each), and the mark after the last.
struct Found {
    int position;
    int length;
    QTextCharFormat format;
    int markPosition = -1;
};

// The closing mark after a fraction, past the word joiner, if there is one.
int closingMarkAfter(const QTextDocument& document, int position)
{
    if (document.characterAt(position) == wordJoiner)
        ++position;
    return closingMarks.contains(document.characterAt(position)) ? position : -1;
}

} // namespace

void StackedFractions::makeFractionsStacked(QTextDocument& document)
{
    std::vector<Found> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat())
                continue;
            const auto fraction = fractionNamed(format.toImageFormat().name());
            if (!fraction)
                continue;
            QTextCharFormat object = format;
            object.setObjectType(fractionObject);
            object.clearProperty(QTextFormat::ImageName);
            object.setProperty(numeratorProperty, fraction->numerator);
            object.setProperty(denominatorProperty, fraction->denominator);
            object.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            const int end = fragment.position() + fragment.length();
            found.push_back({fragment.position(), fragment.length(), object, closingMarkAfter(document, end)});
        }
    QTextCursor cursor(&document);
    for (auto each = found.rbegin(); each != found.rend(); ++each) {
        QTextCharFormat last = each->format;
        if (each->markPosition >= 0) {
            cursor.setPosition(each->markPosition);
            cursor.setPosition(each->markPosition + 1, QTextCursor::KeepAnchor);
            last.setProperty(trailingProperty, cursor.selectedText());
            cursor.removeSelectedText();
        }
        cursor.setPosition(each->position);
        cursor.setPosition(each->position + each->length, QTextCursor::KeepAnchor);
        cursor.insertText(QString(each->length - 1, QChar::ObjectReplacementCharacter), each->format);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), last);
    }
    // The layout is made only now, after the edits, which it would follow one by one.
    drawFractionsOf(document);
}

void StackedFractions::drawFractionsOf(QTextDocument& document)
{
    document.documentLayout()->registerHandler(fractionObject, this);
}

QSizeF StackedFractions::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    const QFontMetricsF metrics = metricsFor(document, fractionFont(document, format));
    const qreal width = std::max(metrics.horizontalAdvance(format.stringProperty(numeratorProperty)),
                                 metrics.horizontalAdvance(format.stringProperty(denominatorProperty)));
    const qreal margin = metrics.height() * 0.2;
    const qreal mark = metricsFor(document, lineFont(document, format)).horizontalAdvance(format.stringProperty(trailingProperty));
    return QSizeF(width + 2 * margin + mark, 2 * metrics.height() + metrics.lineWidth());
}

void StackedFractions::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                                  const QTextFormat& format)
{
    const QFont font = fractionFont(document, format);
    const QFontMetricsF metrics = metricsFor(document, font);
    const QFont markFont = lineFont(document, format);
    const QFontMetricsF markMetrics = metricsFor(document, markFont);
    const QString mark = format.stringProperty(trailingProperty);
    const QRectF fraction = rect.adjusted(0, 0, -markMetrics.horizontalAdvance(mark), 0);
    const QTextCharFormat character = format.toCharFormat();
    painter->save();
    if (character.hasProperty(QTextFormat::ForegroundBrush))
        painter->setPen(character.foreground().color());
    painter->setFont(font);
    const QRectF numerator(fraction.left(), fraction.top(), fraction.width(), metrics.height());
    const QRectF denominator(fraction.left(), fraction.bottom() - metrics.height(), fraction.width(), metrics.height());
    painter->drawText(numerator, Qt::AlignCenter, character.stringProperty(numeratorProperty));
    painter->drawText(denominator, Qt::AlignCenter, character.stringProperty(denominatorProperty));
    const qreal bar = fraction.top() + fraction.height() / 2;
    // The mark stands on the line's baseline, which lies below the bar as far
    // as the middle of the line's type lies above its baseline.
    if (!mark.isEmpty()) {
        painter->setFont(markFont);
        painter->drawText(QPointF(fraction.right(), bar + (markMetrics.ascent() - markMetrics.descent()) / 2), mark);
    }
    const qreal inset = metrics.height() * 0.1;
    painter->setPen(QPen(painter->pen().color(), metrics.lineWidth()));
    painter->drawLine(QPointF(fraction.left() + inset, bar), QPointF(fraction.right() - inset, bar));
    painter->restore();
}
