/*
 * Replaces image fragments named "fraction:numerator/denominator" with custom text objects that
 * carry the two parts as format properties, and registers StackedFractions as the document
 * layout's handler for them. makeFractionsStacked first collects every such fragment and only then
 * edits the document. The layout then calls intrinsicSize to measure each object and drawObject to
 * paint it. Both use fractionFont and metricsFor, so the size that is measured is the size that is
 * drawn.
 */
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

// These ids lie just past QTextFormat::UserObject and UserProperty, where Qt leaves room for
// custom formats. The handler is registered under fractionObject.
constexpr int fractionObject = QTextFormat::UserObject + 1;
constexpr int numeratorProperty = QTextFormat::UserProperty + 1;
constexpr int denominatorProperty = QTextFormat::UserProperty + 2;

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
    // A raw '/' inside either part would give more than two pieces, and the name is then refused.
    // "fraction:3/4" gives "3" and "4".
    const QStringList parts = imageName.mid(scheme.size()).split(u'/');
    if (parts.size() != 2)
        return std::nullopt;
    return Fraction{QUrl::fromPercentEncoding(parts[0].toUtf8()), QUrl::fromPercentEncoding(parts[1].toUtf8())};
}

// A little smaller than its line, as a fraction is written in a book.
QFont fractionFont(const QTextDocument* document, const QTextFormat& format)
{
    // resolve fills every font attribute the fragment leaves unset from the document's default
    // font.
    QFont font = format.toCharFormat().font().resolve(document->defaultFont());
    // pointSizeF is -1 for a font sized in pixels, so the size that was actually set is the one
    // scaled.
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

} // namespace

void StackedFractions::makeFractionsStacked(QTextDocument& document)
{
    struct Found {
        int position;
        int length;
        QTextCharFormat format;
    };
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
            // The object is built from a copy of the fragment's format, so it keeps the fragment's
            // font and colour.
            QTextCharFormat object = format;
            object.setObjectType(fractionObject);
            object.clearProperty(QTextFormat::ImageName);
            object.setProperty(numeratorProperty, fraction->numerator);
            object.setProperty(denominatorProperty, fraction->denominator);
            object.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            // Equal fractions side by side are one fragment, a character each.
            found.push_back({fragment.position(), fragment.length(), object});
        }
    QTextCursor cursor(&document);
    // The fragments are replaced from the end backwards, so no replacement can move text that is
    // still to be replaced.
    for (auto each = found.rbegin(); each != found.rend(); ++each) {
        cursor.setPosition(each->position);
        cursor.setPosition(each->position + each->length, QTextCursor::KeepAnchor);
        // One replacement character is written per original character, so two equal fractions
        // merged into one fragment become two objects, and the text keeps its length.
        cursor.insertText(QString(each->length, QChar::ObjectReplacementCharacter), each->format);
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
    // For example, with a line height of 10, a numerator 12 wide and a denominator 18 wide, the
    // object is 18 + 2·2 = 22 wide and 20 plus the line width high.
    const QFontMetricsF metrics = metricsFor(document, fractionFont(document, format));
    const qreal width = std::max(metrics.horizontalAdvance(format.stringProperty(numeratorProperty)),
                                 metrics.horizontalAdvance(format.stringProperty(denominatorProperty)));
    const qreal margin = metrics.height() * 0.2;
    return QSizeF(width + 2 * margin, 2 * metrics.height() + metrics.lineWidth());
}

void StackedFractions::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                                  const QTextFormat& format)
{
    const QFont font = fractionFont(document, format);
    const QFontMetricsF metrics = metricsFor(document, font);
    const QTextCharFormat character = format.toCharFormat();
    painter->save();
    // Without an explicit foreground colour, the pen that the layout gave the painter is kept.
    if (character.hasProperty(QTextFormat::ForegroundBrush))
        painter->setPen(character.foreground().color());
    painter->setFont(font);
    const QRectF numerator(rect.left(), rect.top(), rect.width(), metrics.height());
    // The denominator is pinned to the bottom, so in a rect taller than the measured size the two
    // parts stay at opposite edges.
    const QRectF denominator(rect.left(), rect.bottom() - metrics.height(), rect.width(), metrics.height());
    painter->drawText(numerator, Qt::AlignCenter, character.stringProperty(numeratorProperty));
    painter->drawText(denominator, Qt::AlignCenter, character.stringProperty(denominatorProperty));
    const qreal bar = rect.top() + rect.height() / 2;
    // The bar stops 0.1 of a line short on each side, inside the 0.2 margin that intrinsicSize
    // added.
    const qreal inset = metrics.height() * 0.1;
    painter->setPen(QPen(painter->pen().color(), metrics.lineWidth()));
    painter->drawLine(QPointF(rect.left() + inset, bar), QPointF(rect.right() - inset, bar));
    painter->restore();
}
