#pragma once

// A PDF of A4 sheets made in memory and painted in sheet units (tenths of a
// millimetre, within the margins), from the top down, a new sheet whenever
// the next part does not fit: the class report and the login cards.

#include "worksheet_layout.h"

#include <QBuffer>
#include <QColor>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

inline const QColor sheetInk(0x22, 0x22, 0x22);
inline const QColor sheetFaint(0x77, 0x77, 0x77);

class PagedSheet {
public:
    explicit PagedSheet(const QString& title);
    PagedSheet(const PagedSheet&) = delete;
    PagedSheet& operator=(const PagedSheet&) = delete;

    QPainter& painter() { return paint; }
    // Where the next part starts on this sheet.
    double top = 0;
    // Starts a new sheet when `height` does not fit under `top` any more.
    void makeRoom(double height);
    void newSheet();
    void text(const QRectF& box, const QString& line, double size, bool bold = false,
              int flags = Qt::AlignLeft | Qt::AlignVCenter, const QColor& colour = sheetInk);
    // The PDF's bytes; empty when it could not be painted.
    QByteArray finish();

private:
    QBuffer pdf;
    std::unique_ptr<QPdfWriter> writer;
    QPainter paint;
    bool painting = false;
};
