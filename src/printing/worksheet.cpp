/*
 * Paints printed worksheets and their answer pages onto any paged paint device, in sheet units.
 * printWorksheets sets the scale from sheet units to the device, groups each sheet's questions
 * through the layout, asks the layout how answer boxes fall onto answer pages, then paints every
 * question sheet followed by every answer page, each on its own device page. SheetPainter draws
 * the parts of one page: title, name line, footer, block captions and each question by its shape,
 * or the answer boxes and their answers. Text too wide for its room is squeezed across through
 * startAt, never wrapped.
 */
#include "worksheet.h"

#include "drawings.h"
#include "picture_widget.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace {

// A quarter millimetre: the pen of write-on lines and frames, and, taken 1.2 times, of fraction
// bars.
constexpr double thinPen = 0.25 * mm;

// A text whose baseline is centred on y, as the eye sees a line of figures centred.
double baselineCentredOn(double y, const QFontMetricsF& metrics)
{
    // Half of ascent minus descent puts the middle of the span from descender to ascender on y:
    // with ascent 8 and descent 2 the baseline goes 3 below y, so the glyphs run from y − 5 to y +
    // 5.
    return y + (metrics.ascent() - metrics.descent()) / 2;
}

// Holds only references to the painter, layout and drawings, which must outlive it; the painter
// must already be scaled to sheet units.
class SheetPainter {
public:
    SheetPainter(QPainter& painter, const SheetLayout& layout, const Drawings& drawings)
        : painter(painter), layout(layout), drawings(drawings)
    {
    }

    // number and sheets are the 1-based position and the total shown in the footer; the name line
    // counts the sheet's questions as given.
    void questionSheet(const std::vector<SheetQuestion>& sheet, int number, int sheets)
    {
        title(layout.title(), layout.instruction());
        nameLine(int(sheet.size()));
        footer(QStringLiteral("第 %1 张，共 %2 张").arg(number).arg(sheets));
        // Placed blocks index into the grouped list through first and count, so questions must be
        // read from it, not from the sheet as given.
        const std::vector<SheetQuestion> grouped = layout.grouped(sheet);
        for (const PlacedBlock& block : layout.arrange(grouped)) {
            // The caption stands right above the block's top, lifted by the block's own caption
            // height.
            caption(*block.block, block.top - block.block->captionHeight());
            for (std::size_t k = 0; k < block.count; ++k)
                question(grouped[block.first + k], *block.block, block.cell(k));
        }
    }

    // An answer page: the title, then the answer boxes of the sheets it holds.
    void answerPage(const std::vector<SheetAnswerBox>& boxes, const std::vector<std::vector<SheetQuestion>>& groupedSheets,
                    int number, int pages)
    {
        title(layout.title() + QStringLiteral("　答案"), QString());
        // A rule 2 mm above where the answer boxes begin.
        rule(answerPageTop - 2 * mm);
        footer(QStringLiteral("答案　第 %1 页，共 %2 页").arg(number).arg(pages));
        for (const SheetAnswerBox& box : boxes) {
            answerBoxFrame(box);
            // box.sheet indexes the grouped sheets printWorksheets made, so block.first and count
            // point at the same questions the question sheet showed.
            const std::vector<SheetQuestion>& grouped = groupedSheets[box.sheet];
            for (const PlacedBlock& block : box.blocks)
                for (std::size_t k = 0; k < block.count; ++k)
                    answer(grouped[block.first + k], block.cell(k));
        }
    }

private:
    // Moves the painter's origin to x = left, and squeezes what follows across
    // when it is wider than the room it has. Between save and restore.
    void startAt(double left, double width, double room)
    {
        // Only x is scaled: text 120 wide in room 100 is drawn at 100/120 of its width, heights
        // unchanged. Without the caller's restore the translate and scale would carry into later
        // drawing.
        painter.translate(left, 0);
        if (width > room)
            painter.scale(room / width, 1);
    }

    // The title in the middle, what the page asks in smaller type behind it;
    // squeezed across when the two are wider than the sheet.
    void title(const QString& text, const QString& instruction)
    {
        const QFont large = sheetFont(6.5 * mm, true);
        const QFont small = sheetFont(4 * mm);
        const QString behind = instruction.isEmpty() ? QString() : QStringLiteral("　") + instruction;
        const double titleWidth = QFontMetricsF(large).horizontalAdvance(text);
        // The instruction, with its full-width space, counts in the width, so title and
        // instruction are centred and squeezed as one.
        const double width = titleWidth + QFontMetricsF(small).horizontalAdvance(behind);
        const double baseline = baselineCentredOn(titleHeight / 2, QFontMetricsF(large));
        painter.save();
        painter.setPen(Qt::black);
        // The left edge never goes below 0, so a squeezed title starts at the sheet's edge and
        // fills exactly sheetWidth.
        startAt(std::max(0.0, (sheetWidth - width) / 2), width, sheetWidth);
        painter.setFont(large);
        painter.drawText(QPointF(0, baseline), text);
        painter.setFont(small);
        // The instruction starts at the title's unsqueezed advance; both share one scale, so they
        // stay in proportion.
        painter.drawText(QPointF(titleWidth, baseline), behind);
        painter.restore();
    }

    void rule(double y)
    {
        painter.setPen(QPen(Qt::black, 0.3 * mm));
        painter.drawLine(QPointF(0, y), QPointF(sheetWidth, y));
    }

    // Over a block's questions: its types' titles where the sheet's title does
    // not say them, and the form its answers take.
    void caption(const Block& block, double top)
    {
        painter.setPen(Qt::black);
        // An empty heading takes no height, so the answer form moves up to the caption's top.
        if (!block.heading.isEmpty()) {
            line(block.heading, sheetFont(blockTitleSize, true), top, blockTitleHeight);
            top += blockTitleHeight;
        }
        if (!block.answerForm.isEmpty())
            line(block.answerForm, sheetFont(answerFormSize), top, answerFormHeight);
    }

    // A line of text from the sheet's left edge, in the middle of its height;
    // squeezed across when it is wider than the sheet.
    void line(const QString& text, const QFont& font, double top, double height)
    {
        const QFontMetricsF metrics(font);
        painter.save();
        startAt(0, metrics.horizontalAdvance(text), sheetWidth);
        painter.setFont(font);
        painter.drawText(QPointF(0, baselineCentredOn(top + height / 2, metrics)), text);
        painter.restore();
    }

    // A box's heading, "第 3 张 答案", over a rule, and a thin frame round it.
    void answerBoxFrame(const SheetAnswerBox& box)
    {
        const QFont font = sheetFont(answerFontSize, true);
        const QFontMetricsF metrics(font);
        painter.setPen(QPen(Qt::black, thinPen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.rect);
        // The rule under the heading stands 1 mm above the heading's band, and the heading text is
        // centred in the space above that rule.
        painter.drawLine(QPointF(box.rect.left(), box.rect.top() + answerBoxHeadingHeight - 1 * mm),
                         QPointF(box.rect.right(), box.rect.top() + answerBoxHeadingHeight - 1 * mm));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(box.rect.left() + answerBoxPadding,
                                 baselineCentredOn(box.rect.top() + (answerBoxHeadingHeight - 1 * mm) / 2, metrics)),
                         answerBoxHeading(box.sheet));
    }

    // 姓名、日期、用时 and 对了___题, each with a line long enough to write on,
    // spread over the width of the sheet.
    void nameLine(int questions)
    {
        const QFont font = sheetFont(5 * mm);
        const QFontMetricsF metrics(font);
        struct Field {
            QString before;
            double line;
            QString after;
        };
        const Field fields[] = {
            {QStringLiteral("姓名"), 38 * mm, QString()},
            {QStringLiteral("日期"), 30 * mm, QString()},
            {QStringLiteral("用时"), 18 * mm, QString()},
            {QStringLiteral("对了"), 14 * mm, QStringLiteral("题（共 %1 题）").arg(questions)},
        };
        double used = 0;
        for (const Field& field : fields)
            used += metrics.horizontalAdvance(field.before) + field.line + metrics.horizontalAdvance(field.after);
        // The width left over is split evenly between the fields, three gaps for four, so the last
        // field ends at the sheet's right edge: with sheetWidth 1800 and 1500 used, each gap is
        // 100.
        const double gap = (sheetWidth - used) / (std::size(fields) - 1);
        const double baseline = titleHeight + 9 * mm;
        painter.setFont(font);
        double x = 0;
        for (const Field& field : fields) {
            painter.setPen(Qt::black);
            painter.drawText(QPointF(x, baseline), field.before);
            x += metrics.horizontalAdvance(field.before);
            painter.setPen(QPen(Qt::black, thinPen));
            // The write-on line starts and ends 1 mm inside its length and lies 1 mm under the
            // baseline.
            painter.drawLine(QPointF(x + 1 * mm, baseline + 1 * mm), QPointF(x + field.line - 1 * mm, baseline + 1 * mm));
            x += field.line;
            painter.setPen(Qt::black);
            painter.drawText(QPointF(x, baseline), field.after);
            x += metrics.horizontalAdvance(field.after) + gap;
        }
        // A rule 3 mm above the heading's bottom closes off the heading.
        rule(headingHeight - 3 * mm);
    }

    void footer(const QString& text)
    {
        painter.setPen(Qt::black);
        painter.setFont(sheetFont(3.5 * mm));
        // Centred in a band footerHeight tall at the bottom of the sheet.
        painter.drawText(QRectF(0, sheetHeight - footerHeight, sheetWidth, footerHeight), Qt::AlignCenter, text);
    }

    void question(const SheetQuestion& question, const Block& block, const QRectF& cell)
    {
        switch (question.shape) {
        case QuestionShape::Row:
            // Less columnGap, so a squeezed row still leaves a gap before the next column; the row
            // is centred on the cell's middle.
            row(question, block, cell.left(), cell.center().y(), cell.width() - columnGap);
            break;
        case QuestionShape::ClockFace:
            // The dial's top stands 2 mm into the cell.
            clockFace(question, QPointF(cell.center().x(), cell.top() + 2 * mm + clockRadius));
            blankUnderClock(block, cell);
            break;
        case QuestionShape::Fractions:
            fractions(question, block, cell);
            break;
        case QuestionShape::Pictures:
            pictures(question, block, cell);
            break;
        }
    }

    // A question's texts and blanks on one line, squeezed across if it is wider than its column.
    void row(const SheetQuestion& question, const Block& block, double left, double middle, double room)
    {
        const QFont font = sheetFont(questionFontSize);
        const QFontMetricsF metrics(font);
        // The row's width is taken from the last piece's right edge, so pieces come left to right;
        // an empty list draws nothing.
        const std::vector<RowPiece> pieces = rowPieces(question, block.blankWidth, metrics);
        if (pieces.empty())
            return;
        const double width = pieces.back().left + pieces.back().width;
        const double baseline = baselineCentredOn(middle, metrics);
        painter.save();
        startAt(left, width, room);
        painter.setFont(font);
        for (const RowPiece& piece : pieces) {
            if (piece.kind == RowPiece::Text) {
                painter.setPen(Qt::black);
                painter.drawText(QPointF(piece.left, baseline), piece.text);
            } else if (piece.kind == RowPiece::Line) {
                painter.setPen(QPen(Qt::black, thinPen));
                // A blank is drawn as an underline 1 mm below the baseline; pieces of any other
                // kind are not drawn.
                painter.drawLine(QPointF(piece.left, baseline + 1 * mm), QPointF(piece.left + piece.width, baseline + 1 * mm));
            }
        }
        painter.restore();
    }

    // A dial in black: minute marks, longer hour marks, the twelve numbers and the two hands.
    void clockFace(const SheetQuestion& question, QPointF centre)
    {
        painter.save();
        painter.translate(centre);
        painter.setPen(QPen(Qt::black, 0.4 * mm));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(0, 0), clockRadius, clockRadius);
        // Degrees clockwise from 12 with y pointing down: 90° gives (length, 0), towards 3; 0°
        // gives (0, −length), towards 12.
        auto at = [](double degrees, double length) {
            const double angle = qDegreesToRadians(degrees);
            return QPointF(std::sin(angle) * length, -std::cos(angle) * length);
        };
        for (int minute = 0; minute < 60; ++minute) {
            const bool hour = minute % 5 == 0;
            painter.setPen(QPen(Qt::black, hour ? 0.4 * mm : 0.15 * mm));
            // Every fifth minute gets a thicker, longer mark, running in to 0.82 of the radius
            // instead of 0.89.
            painter.drawLine(at(6 * minute, clockRadius * 0.95), at(6 * minute, clockRadius * (hour ? 0.82 : 0.89)));
        }
        const QFont numbers = sheetFont(clockRadius * 0.2);
        const QFontMetricsF metrics(numbers);
        painter.setFont(numbers);
        painter.setPen(Qt::black);
        for (int hour = 1; hour <= 12; ++hour) {
            const QPointF place = at(30 * hour, clockRadius * 0.68);
            const QString text = QString::number(hour);
            // Each number is centred on its point at 0.68 of the radius, across by its advance and
            // up and down by baselineCentredOn.
            painter.drawText(QPointF(place.x() - metrics.horizontalAdvance(text) / 2, baselineCentredOn(place.y(), metrics)),
                             text);
        }
        // The hour hand moves on with the minutes: at 2:30 it stands halfway from 2 to 3.
        const double hourAngle = 30 * (question.hour % 12) + question.minute / 2.0;
        // With hour % 12, 14:30 points as 2:30 does: 30 · 2 + 30 / 2 = 75°. The hour hand is half
        // the radius and thick, the minute hand 0.84 of it and thinner.
        painter.setPen(QPen(Qt::black, 1.0 * mm, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, 0), at(hourAngle, clockRadius * 0.5));
        painter.setPen(QPen(Qt::black, 0.55 * mm, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, 0), at(6 * question.minute, clockRadius * 0.84));
        painter.setBrush(Qt::black);
        painter.setPen(Qt::NoPen);
        // A filled dot covers the point where the hands meet.
        painter.drawEllipse(QPointF(0, 0), 0.9 * mm, 0.9 * mm);
        painter.restore();
    }

    void blankUnderClock(const Block& block, const QRectF& cell)
    {
        const QFont font = sheetFont(questionFontSize);
        const QFontMetricsF metrics(font);
        // Two full-width brackets with blankWidth between them, since the closing one is
        // right-aligned at the far end.
        const double width = 2 * metrics.horizontalAdvance(QStringLiteral("（")) + block.blankWidth;
        // The brackets' line is centred 6 mm below the bottom of the dial.
        const double baseline = baselineCentredOn(cell.top() + 2 * mm + 2 * clockRadius + 6 * mm, metrics);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const double left = cell.center().x() - width / 2;
        painter.drawText(QPointF(left, baseline), QStringLiteral("（"));
        painter.drawText(QPointF(left + width - metrics.horizontalAdvance(QStringLiteral("）")), baseline), QStringLiteral("）"));
    }

    // A fraction stacked on its bar, whose middle is at y; returns its width.
    double stacked(const QString& numerator, const QString& denominator, double left, double y, const QFontMetricsF& metrics)
    {
        // The bar overhangs the wider figure on both sides; each figure is centred on the bar.
        const double width = std::max(metrics.horizontalAdvance(numerator), metrics.horizontalAdvance(denominator))
            + 2 * fractionBarOverhang;
        painter.setPen(QPen(Qt::black, thinPen * 1.2));
        painter.drawLine(QPointF(left, y), QPointF(left + width, y));
        painter.setPen(Qt::black);
        // The numerator's descenders end 1.2 mm above the bar, and the denominator's ascenders
        // begin 1.2 mm below it.
        painter.drawText(QPointF(left + (width - metrics.horizontalAdvance(numerator)) / 2, y - 1.2 * mm - metrics.descent()),
                         numerator);
        painter.drawText(QPointF(left + (width - metrics.horizontalAdvance(denominator)) / 2, y + 1.2 * mm + metrics.ascent()),
                         denominator);
        return width;
    }

    // A sign on the bars' line, its ink centred there.
    double sign(const QString& text, double left, double y, const QFontMetricsF& metrics)
    {
        // The ink's own box, not the baseline, is centred on the bars' line, so a minus or an
        // equals sign lines up with the bars.
        const QRectF ink = metrics.tightBoundingRect(text);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(left + signSpace, y - ink.center().y()), text);
        // The width taken is the advance with signSpace on each side.
        return signSpace + metrics.horizontalAdvance(text) + signSpace;
    }

    void fractions(const SheetQuestion& question, const Block& block, const QRectF& cell)
    {
        const QFont font = sheetFont(questionFontSize);
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        const double y = cell.center().y();
        double x = cell.left();
        // Each part returns its width, which moves x on: left fraction, sign, right fraction, "=",
        // then the answer bar; unlike a row, nothing here is squeezed to the cell.
        x += stacked(question.left.numerator, question.left.denominator, x, y, metrics);
        x += sign(question.sign, x, y, metrics);
        x += stacked(question.right.numerator, question.right.denominator, x, y, metrics);
        x += sign(QStringLiteral("="), x, y, metrics);
        // The pupil writes the numerator above the bar and the denominator below.
        painter.setPen(QPen(Qt::black, thinPen * 1.2));
        painter.drawLine(QPointF(x, y), QPointF(x + block.blankWidth, y));
    }

    void pictures(const SheetQuestion& question, const Block& block, const QRectF& cell)
    {
        const double width = cell.width() - columnGap;
        double top = cell.top();
        for (const CountedPicture& picture : question.pictures) {
            // The picture keeps its box's proportions at the cell's width: a box 400 by 300 at
            // width 800 is 600 high; the max guards against a zero-width box.
            const double height = width * picture.box.rect.height / std::max(1, picture.box.rect.width);
            paintPicture(painter, QRectF(cell.left(), top, width, height), picture.box, drawings.forPicture(picture.name), {});
            top += height + 2 * mm;
        }
        // The question's row follows the pictures, centred 5 mm below the last picture's 2 mm gap.
        row(question, block, cell.left(), top + 5 * mm, width);
    }

    void answer(const SheetQuestion& question, const QRectF& cell)
    {
        const QFont font = sheetFont(answerFontSize);
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The answer is squeezed into the cell's width, drawn from its left edge and centred on
        // its middle.
        const QString text = answerText(question);
        painter.save();
        startAt(cell.left(), metrics.horizontalAdvance(text), cell.width());
        painter.drawText(QPointF(0, baselineCentredOn(cell.center().y(), metrics)), text);
        painter.restore();
    }

    QPainter& painter;
    const SheetLayout& layout;
    const Drawings& drawings;
};

} // namespace

void useSheetPaper(QPagedPaintDevice& paper)
{
    // Sheet units are turned into millimetres for the margins; top and bottom both take topMargin.
    paper.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(sideMargin / mm, topMargin / mm, sideMargin / mm, topMargin / mm),
                                    QPageLayout::Millimeter));
}

int printWorksheets(QPagedPaintDevice& paper, const SheetLayout& layout,
                    const std::vector<std::vector<SheetQuestion>>& sheets, const Drawings& drawings)
{
    QPainter painter;
    // No sheets, or a device that cannot be painted, gives 0 pages and nothing drawn.
    if (sheets.empty() || !painter.begin(&paper))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Sheet units to the paper's own, whatever paper the printer was given.
    const double scale = std::min(paper.width() / sheetWidth, paper.height() / sheetHeight);
    SheetPainter painted(painter, layout, drawings);
    std::vector<std::vector<SheetQuestion>> grouped;
    // questionSheet groups each sheet again on its own, so answers match their questions only
    // while grouped returns the same order for the same sheet.
    for (const std::vector<SheetQuestion>& sheet : sheets)
        grouped.push_back(layout.grouped(sheet));
    const std::vector<std::vector<SheetAnswerBox>> answerPages = layout.answerPages(grouped);
    const int count = int(sheets.size());
    const int answerCount = int(answerPages.size());
    // Each page painted in sheet units, on a new page after the first.
    int pages = 0;
    // The device is already on its first page once painting begins, so only later pages ask for a
    // new one; the scale sits between save and restore, so each page starts from the unscaled
    // painter.
    auto onNewPage = [&](const auto& paint) {
        if (pages++ > 0)
            paper.newPage();
        painter.save();
        painter.scale(scale, scale);
        paint();
        painter.restore();
    };
    // All question sheets come first, numbered 1 to count, then the answer pages, numbered
    // separately.
    for (int k = 0; k < count; ++k)
        onNewPage([&] { painted.questionSheet(sheets[k], k + 1, count); });
    for (int k = 0; k < answerCount; ++k)
        onNewPage([&] { painted.answerPage(answerPages[k], grouped, k + 1, answerCount); });
    painter.end();
    // The count of device pages painted: the question sheets plus the answer pages.
    return pages;
}
