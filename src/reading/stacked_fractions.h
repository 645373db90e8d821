#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// A fraction in a reading page, numerator over denominator, drawn in the type
// of its line, so that it grows with the page's zoom and prints as sharply as
// the text around it. The rich text brings each fraction as the picture
// "fraction:3/4"; makeFractionsStacked() puts one of these in its place, with
// the closing mark ("。", "，" …) that follows it, so that no line starts with it.
class StackedFractions final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    // Replaces every "fraction:" picture of the document and draws the
    // fractions of that document from then on (and of its copies for paper).
    void makeFractionsStacked(QTextDocument& document);
    // Draws the fractions of a copy of a document made stacked before.
    void drawFractionsOf(QTextDocument& document);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;
};
