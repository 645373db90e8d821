/*
 * Paints into a PDF writer that fills an in-memory buffer: the constructor starts painting once,
 * makeRoom and newSheet move to new sheets, and finish ends painting and returns the bytes.
 */
#include "paged_sheet.h"

#include "worksheet.h"

PagedSheet::PagedSheet(const QString& title)
{
    pdf.open(QIODevice::WriteOnly);
    writer = std::make_unique<QPdfWriter>(&pdf);
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Tallowby"));
    useSheetPaper(*writer);
    painting = paint.begin(writer.get());
    if (!painting)
        return;
    paint.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio keeps sheet units square, so nothing stretches when the paper's
    // proportions differ from the sheet's.
    const double scale = std::min(writer->width() / sheetWidth, writer->height() / sheetHeight);
    paint.scale(scale, scale);
}

void PagedSheet::makeRoom(double height)
{
    // A part starting a sheet is never moved on, so one taller than a sheet gets its own sheet.
    if (top > 0 && top + height > sheetHeight)
        newSheet();
}

void PagedSheet::newSheet()
{
    if (painting)
        writer->newPage();
    top = 0;
}

void PagedSheet::text(const QRectF& box, const QString& line, double size, bool bold, int flags, const QColor& colour)
{
    paint.setFont(sheetFont(size, bold));
    paint.setPen(colour);
    paint.drawText(box, flags, line);
}

QByteArray PagedSheet::finish()
{
    if (!painting)
        return {};
    paint.end();
    // Clearing painting makes a second call return empty.
    painting = false;
    writer.reset();
    return pdf.data();
}
