#include "weekly_report.h"

#include "output_file.h"
#include "practice_record.h"
#include "worksheet.h"
#include "worksheet_layout.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <climits>

namespace {

const QColor ink(0x22, 0x22, 0x22);
const QColor faint(0x77, 0x77, 0x77);
const QColor accent(0xe8, 0x8a, 0x1a); // the window's orange
const QColor rule(0xcc, 0xcc, 0xcc);

constexpr double rowHeight = 7 * mm;
constexpr double chartHeight = 50 * mm;
const QString weekdays = QStringLiteral("一二三四五六日");

QString dayText(QDate day)
{
    return QStringLiteral("%1月%2日").arg(day.month()).arg(day.day());
}

QString percentOf(int part, int whole)
{
    return whole > 0 ? QStringLiteral("%1%").arg(part * 100 / whole) : QStringLiteral("—");
}

// Paints the report from the top of the sheet down; `top` is where the next part starts.
class ReportPainter {
public:
    ReportPainter(QPainter& painter, const WeeklyReportData& report) : painter(painter), report(report) {}

    void paint()
    {
        heading();
        figures();
        chart();
        const double bottom = sheetHeight - 8 * mm;
        const double after = strandsHeight() + mistakesHeight() + starsHeight();
        typeTable(bottom - after);
        strandTable();
        mistakes();
        stars();
        painter.setFont(sheetFont(3 * mm));
        painter.setPen(faint);
        painter.drawText(QRectF(0, bottom, sheetWidth, 6 * mm), Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("快乐学数学　%1 做成").arg(QDate::currentDate().toString(Qt::ISODate)));
    }

private:
    void text(const QRectF& box, const QString& line, double size, bool bold = false, int flags = Qt::AlignLeft | Qt::AlignVCenter,
              const QColor& colour = ink)
    {
        painter.setFont(sheetFont(size, bold));
        painter.setPen(colour);
        painter.drawText(box, flags, line);
    }

    // A row of a table of four columns between the five edges given: words
    // to the left, figures from column `firstRight` on to the right; a rule under it.
    void tableRow(const double (&columns)[5], int firstRight, const QString (&cells)[4], bool header)
    {
        for (int c = 0; c < 4; ++c)
            text(QRectF(columns[c] + (c == 0 ? 1 * mm : 0), top, columns[c + 1] - columns[c] - 1 * mm, rowHeight), cells[c],
                 header ? 3.5 * mm : 4.2 * mm, header, (c < firstRight ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                 header ? faint : ink);
        top += rowHeight;
        painter.setPen(QPen(rule, 0.2 * mm));
        painter.drawLine(QPointF(0, top), QPointF(sheetWidth, top));
    }

    void partTitle(const QString& title)
    {
        top += 6 * mm;
        text(QRectF(0, top, sheetWidth, 8 * mm), title, 5 * mm, true);
        top += 9 * mm;
    }

    void heading()
    {
        text(QRectF(0, 0, sheetWidth, 12 * mm), QStringLiteral("%1的一周练习").arg(report.pupil.name), 8 * mm, true);
        text(QRectF(0, 0, sheetWidth, 12 * mm), QStringLiteral("快乐学数学 · 周报"), 4 * mm, false,
             Qt::AlignRight | Qt::AlignVCenter, faint);
        text(QRectF(0, 13 * mm, sheetWidth, 7 * mm),
             QStringLiteral("%1　%2（星期一）至 %3（星期日）")
                 .arg(report.pupil.grade, QStringLiteral("%1年").arg(report.monday.year()) + dayText(report.monday),
                      dayText(report.sunday)),
             4.5 * mm);
        painter.setPen(QPen(accent, 0.8 * mm));
        painter.drawLine(QPointF(0, 22 * mm), QPointF(sheetWidth, 22 * mm));
        top = 26 * mm;
    }

    // Four boxes: the days, the minutes, the pages and the right answers.
    void figures()
    {
        const struct {
            QString figure;
            QString label;
        } boxes[] = {
            {QStringLiteral("%1 天").arg(report.daysPractised), QStringLiteral("练习的天数（共 7 天）")},
            {QStringLiteral("%1 分钟").arg(report.minutes), QStringLiteral("练习用时")},
            {QStringLiteral("%1 页").arg(report.pages), QStringLiteral("做完的练习（%1 道题）").arg(report.questions)},
            {percentOf(report.right, report.questions), QStringLiteral("答对 %1 道题").arg(report.right)},
        };
        const double gap = 4 * mm;
        const double width = (sheetWidth - 3 * gap) / 4;
        const double height = 22 * mm;
        for (int k = 0; k < 4; ++k) {
            const QRectF box(k * (width + gap), top, width, height);
            painter.setPen(QPen(rule, 0.3 * mm));
            painter.setBrush(QColor(0xfd, 0xf3, 0xe6));
            painter.drawRoundedRect(box, 2 * mm, 2 * mm);
            text(box.adjusted(0, 2 * mm, 0, -height / 2), boxes[k].figure, 7 * mm, true, Qt::AlignCenter);
            text(box.adjusted(0, height / 2, 0, -2 * mm), boxes[k].label, 3.5 * mm, false, Qt::AlignCenter, faint);
        }
        painter.setBrush(Qt::NoBrush);
        top += height;
    }

    // A bar for each day: the questions answered right, the number above it.
    void chart()
    {
        partTitle(QStringLiteral("每天答对的题数"));
        int most = 10;
        for (const DayOfWeek& day : report.days)
            most = std::max(most, day.right);
        const double labels = 11 * mm;
        const double base = top + chartHeight - labels;
        const double tallest = chartHeight - labels - 6 * mm;
        const double slot = sheetWidth / 7;
        painter.setPen(QPen(rule, 0.3 * mm));
        painter.drawLine(QPointF(0, base), QPointF(sheetWidth, base));
        for (int k = 0; k < int(report.days.size()); ++k) {
            const DayOfWeek& day = report.days[k];
            const double height = tallest * day.right / most;
            const QRectF bar(k * slot + slot * 0.25, base - height, slot * 0.5, height);
            painter.fillRect(bar, accent);
            if (day.pages > 0)
                text(QRectF(k * slot, bar.top() - 6 * mm, slot, 5.5 * mm), QString::number(day.right), 4 * mm, true,
                     Qt::AlignHCenter | Qt::AlignBottom);
            text(QRectF(k * slot, base + 1 * mm, slot, 5 * mm), QStringLiteral("星期") + weekdays[k], 3.5 * mm, false,
                 Qt::AlignCenter);
            text(QRectF(k * slot, base + 5.5 * mm, slot, 5 * mm), dayText(day.day), 3 * mm, false, Qt::AlignCenter, faint);
        }
        top += chartHeight;
    }

    // Each type practised, the most pages first, as many rows as fit above `bottom`.
    void typeTable(double bottom)
    {
        partTitle(QStringLiteral("每种题目的正确率"));
        if (report.types.empty()) {
            text(QRectF(0, top, sheetWidth, rowHeight), QStringLiteral("这一周还没有练习。"), 4.5 * mm);
            top += rowHeight;
            return;
        }
        const double columns[] = {0, 0.52 * sheetWidth, 0.64 * sheetWidth, 0.8 * sheetWidth, sheetWidth};
        const QString headers[] = {QStringLiteral("题目"), QStringLiteral("页数"), QStringLiteral("答对"), QStringLiteral("正确率")};
        auto row = [&](const QString (&cells)[4], bool header) { tableRow(columns, 1, cells, header); };
        row(headers, true);
        const int fit = std::max(1, int((bottom - top) / rowHeight) - 1);
        const int shown = int(report.types.size()) <= fit ? int(report.types.size()) : fit - 1;
        for (int k = 0; k < shown; ++k) {
            const TypeOfWeek& type = report.types[k];
            const QString cells[] = {type.exerciseType, QString::number(type.pages),
                                     QStringLiteral("%1 / %2").arg(type.right).arg(type.questions),
                                     QStringLiteral("%1%").arg(type.percentRight())};
            row(cells, false);
        }
        if (shown < int(report.types.size())) {
            int pages = 0;
            for (auto type = report.types.begin() + shown; type != report.types.end(); ++type)
                pages += type->pages;
            text(QRectF(1 * mm, top, sheetWidth, rowHeight),
                 QStringLiteral("还有 %1 种题目，共 %2 页，在“练习记录”里能看到。").arg(int(report.types.size()) - shown).arg(pages),
                 3.8 * mm, false, Qt::AlignLeft | Qt::AlignVCenter, faint);
            top += rowHeight;
        }
    }

    double strandsHeight() const { return report.strands.empty() ? 0 : 15 * mm + rowHeight * double(report.strands.size() + 1); }

    // 智能练习: each strand the child has answered in, its level before Monday and on Sunday.
    // Left out for a child who never has.
    void strandTable()
    {
        if (report.strands.empty())
            return;
        partTitle(QStringLiteral("智能练习的水平"));
        const double columns[] = {0, 0.18 * sheetWidth, 0.5 * sheetWidth, 0.82 * sheetWidth, sheetWidth};
        const QString headers[] = {QStringLiteral("内容"), QStringLiteral("这周开始时"), QStringLiteral("这周结束时"),
                                   QStringLiteral("变化")};
        auto row = [&](const QString (&cells)[4], bool header) { tableRow(columns, 3, cells, header); };
        row(headers, true);
        for (const StrandInPeriod& strand : report.strands) {
            const QString cells[] = {strand.strand, levelWords(strand.atStart), strand.atEnd.words, changeWords(strand)};
            row(cells, false);
        }
    }

    static QString changeWords(const StrandInPeriod& strand)
    {
        if (!strand.atStart)
            return QStringLiteral("刚开始");
        if (const int climbed = strand.rungsClimbed(); climbed != 0)
            return climbed > 0 ? QStringLiteral("升了 %1 级").arg(climbed) : QStringLiteral("降了 %1 级").arg(-climbed);
        return strand.practisedInPeriod ? QStringLiteral("没有变") : QStringLiteral("这周没练");
    }

    static double mistakesHeight() { return 15 * mm + 2 * rowHeight; }

    void mistakes()
    {
        partTitle(QStringLiteral("错题"));
        text(QRectF(0, top, sheetWidth, rowHeight),
             QStringLiteral("这一周做错了 %1 道题，学会了错题本里的 %2 道题。").arg(report.mistakesMade).arg(report.mistakesMastered),
             4.2 * mm);
        top += rowHeight;
        text(QRectF(0, top, sheetWidth, rowHeight),
             QStringLiteral("错题本里现在还有 %1 道题等着复习。").arg(report.mistakesInBook), 4.2 * mm);
        top += rowHeight;
    }

    double starsHeight() const { return report.starsGained ? 15 * mm + rowHeight : 0; }

    // Left out while the stars are not computed: a report says nothing rather than "none".
    void stars()
    {
        if (!report.starsGained)
            return;
        partTitle(QStringLiteral("得到新星星的题目"));
        QStringList gains;
        for (const StarGain& gain : *report.starsGained)
            gains.append(QStringLiteral("%1 %2").arg(gain.exerciseType, QString(gain.after, u'★')));
        text(QRectF(0, top, sheetWidth, rowHeight),
             gains.isEmpty() ? QStringLiteral("这一周没有得到新星星。") : gains.join(QStringLiteral("、")), 4.2 * mm);
        top += rowHeight;
    }

    QPainter& painter;
    const WeeklyReportData& report;
    double top = 0;
};

} // namespace

QString writeWeeklyReportFile(const WeeklyReportData& report, const Profile& pupil, const QString& path)
{
    const QByteArray pdf = weeklyReportPdf(report);
    return pdf.isEmpty() ? QStringLiteral("PDF 没有做成") : savedPdf(path, pdf, weeklyReportFileName(pupil, report.monday));
}

WeekReads askForWeek(PracticeRecord& record, int profile)
{
    MistakeFilter mastered;
    mastered.profile = profile;
    mastered.mastered = true;
    MistakeFilter inBook;
    inBook.profile = profile;
    // Every page, since the week asked for may lie long ago. Asked in this
    // order, they are answered in it: the mastered mistakes come last.
    return {record.pages(profile, INT_MAX, PageDetail::summary), record.mistakes(inBook), record.mistakes(mastered)};
}

std::optional<WeeklyReportData> weekOf(const WeekReads& reads, const Profile& pupil, QDate day)
{
    const auto pages = reads.pages.result();
    const auto inBook = reads.inBook.result();
    const auto mastered = reads.mastered.result();
    if (!pages || !inBook || !mastered)
        return std::nullopt;
    return weeklyReportData(pupil, day, *pages, *inBook, *mastered);
}

QByteArray weeklyReportPdf(const WeeklyReportData& report)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(QStringLiteral("%1的一周练习").arg(report.pupil.name));
        writer.setCreator(QStringLiteral("Tallowby"));
        useSheetPaper(writer);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        painter.setRenderHint(QPainter::Antialiasing);
        const double scale = std::min(writer.width() / sheetWidth, writer.height() / sheetHeight);
        painter.scale(scale, scale);
        ReportPainter(painter, report).paint();
    }
    return pdf.data();
}

QString weeklyReportFileName(const Profile& pupil, QDate day)
{
    QString name = pupil.name;
    name.replace(u'/', u'_').replace(u'\\', u'_'); // a name is no folder
    return QStringLiteral("周报-%1-%2.pdf").arg(name, mondayOf(day).toString(Qt::ISODate));
}
