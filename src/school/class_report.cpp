/*
 * Lays out a class's week as a paged PDF through PagedSheet and as CSV text, and reads that week
 * from the school's server to feed both. The PDF is drawn top to bottom by moving sheet.top
 * forward: a heading, three summary paragraphs, a table for each pupil, a table for each exercise
 * type, then the types answered wrong most often. Table, partTitle and paragraph each ask for room
 * or start a new sheet before they draw. readClassReport opens the record, loads the class's
 * profiles and every page of each pupil, and passes them to classReportData, saying why whenever a
 * step fails.
 */
#include "class_report.h"

#include "catalogue.h"
#include "page_store.h"
#include "paged_sheet.h"
#include "profile_store.h"
#include "record_reader.h"
#include "school_server.h"

#include <QStringList>

#include <climits>
#include <functional>

namespace {

// These sizes are scaled by mm, the same unit as sheetWidth, sheetHeight and sheet.top.
constexpr double rowHeight = 6.5 * mm;
constexpr double bodySize = 3.6 * mm;

QString dayText(QDate day)
{
    return QStringLiteral("%1月%2日").arg(day.month()).arg(day.day());
}

// With no questions a percentage would mean nothing, so a dash is shown instead; e.g. (0, 0) gives
// — and (20, 85) gives 85%.
QString percentText(int questions, int percent)
{
    return questions > 0 ? QStringLiteral("%1%").arg(percent) : QStringLiteral("—");
}

// A table: a heading row and its rows, each cell in a column of this share of
// the sheet's width. A table that runs onto a new sheet repeats its heading there.
class Table {
public:
    Table(PagedSheet& sheet, std::vector<double> shares, QStringList heading)
        : sheet(sheet), shares(std::move(shares)), heading(std::move(heading))
    {
        // Asks for room for the heading plus one row, so that a heading is not drawn as the last
        // line of a sheet.
        sheet.makeRoom(2 * rowHeight);
        cells(this->heading, true, sheetInk);
    }

    void row(const QStringList& values, const QColor& colour = sheetInk)
    {
        // A row that would cross the sheet's bottom edge first starts a new sheet, and the heading
        // is drawn again above it.
        if (sheet.top + rowHeight > sheetHeight) {
            sheet.newSheet();
            cells(heading, true, sheetInk);
        }
        cells(values, false, colour);
    }

private:
    // Each cell is its column's share of the width, less a 2 mm gap; e.g. with shares 0.28 and
    // 0.14 the second cell starts at 0.28 of sheetWidth. shares is indexed by the position of each
    // value, so a row must not have more values than the table has shares.
    void cells(const QStringList& values, bool bold, const QColor& colour)
    {
        double x = 0;
        for (int index = 0; index < values.size(); ++index) {
            const double width = sheetWidth * shares[std::size_t(index)];
            sheet.text(QRectF(x, sheet.top, width - 2 * mm, rowHeight), values[index], bodySize, bold,
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, colour);
            x += width;
        }
        sheet.top += rowHeight;
        // Only the heading row gets a faint rule, drawn at the new top, under the heading.
        if (bold) {
            sheet.painter().setPen(QPen(sheetFaint, 0.3 * mm));
            sheet.painter().drawLine(QPointF(0, sheet.top), QPointF(sheetWidth, sheet.top));
        }
    }

    PagedSheet& sheet;
    std::vector<double> shares;
    QStringList heading;
};

void partTitle(PagedSheet& sheet, const QString& title)
{
    // Reserves the title's 10 mm plus two rows, so that a title stays on the same sheet as at
    // least the heading below it. The title leaves a 4 mm gap above an 8 mm box and then moves
    // down 9 mm.
    sheet.makeRoom(10 * mm + 2 * rowHeight);
    sheet.top += 4 * mm;
    sheet.text(QRectF(0, sheet.top, sheetWidth, 8 * mm), title, 5 * mm, true);
    sheet.top += 9 * mm;
}

// A line of names that wraps onto as many lines as it needs.
void paragraph(PagedSheet& sheet, const QString& line)
{
    // Measures the wrapped height in the same font the text is drawn in, reserves exactly that
    // height, then leaves 2 mm under the paragraph.
    sheet.painter().setFont(sheetFont(bodySize));
    const QRectF needed = sheet.painter().boundingRect(QRectF(0, 0, sheetWidth, sheetHeight), Qt::TextWordWrap, line);
    sheet.makeRoom(needed.height());
    sheet.text(QRectF(0, sheet.top, sheetWidth, needed.height()), line, bodySize, false, Qt::AlignLeft | Qt::TextWordWrap);
    sheet.top += needed.height() + 2 * mm;
}

// Which can be a lambda or a pointer to a member function; std::invoke calls either one on each
// pupil, and the names keep the report's order.
template <typename Which>
QStringList namesOf(const ClassReportData& report, Which which)
{
    QStringList names;
    for (const PupilOfWeek& pupil : report.pupils)
        if (std::invoke(which, pupil))
            names.append(pupil.pupil.name);
    return names;
}


} // namespace

QByteArray classReportPdf(const ClassReportData& report)
{
    PagedSheet sheet(QStringLiteral("%1 一周练习").arg(report.className));
    // The title and the brand line share one 12 mm box, aligned left and right. The date line sits
    // at 13 mm and is 7 mm tall, so the body starts below it at 22 mm.
    sheet.text(QRectF(0, 0, sheetWidth, 12 * mm), QStringLiteral("%1 一周练习").arg(report.className), 8 * mm, true);
    sheet.text(QRectF(0, 0, sheetWidth, 12 * mm), QStringLiteral("快乐学数学 · 班级周报"), 4 * mm, false,
               Qt::AlignRight | Qt::AlignVCenter, sheetFaint);
    sheet.text(QRectF(0, 13 * mm, sheetWidth, 7 * mm),
               QStringLiteral("%1年%2（星期一）至 %3（星期日）")
                   .arg(report.monday.year())
                   .arg(dayText(report.monday), dayText(report.sunday)),
               4 * mm, false, Qt::AlignLeft | Qt::AlignVCenter, sheetFaint);
    sheet.top = 22 * mm;

    const QStringList missing = namesOf(report, [](const PupilOfWeek& pupil) { return !pupil.practised(); });
    const QStringList needHelp = namesOf(report, &PupilOfWeek::needsHelp);
    // Those who practised are the whole class less those who did not; e.g. 30 pupils with 4
    // missing gives 26.
    paragraph(sheet, QStringLiteral("全班 %1 人，这一周练习了 %2 人。").arg(report.pupils.size()).arg(report.pupils.size() - missing.size()));
    paragraph(sheet, QStringLiteral("没有练习的（%1 人）：%2").arg(missing.size()).arg(missing.isEmpty() ? QStringLiteral("没有") : missing.join(QStringLiteral("、"))));
    paragraph(sheet, QStringLiteral("需要帮助的（正确率不到 %1%，%2 人）：%3")
                         .arg(needsHelpBelowPercent)
                         .arg(needHelp.size())
                         .arg(needHelp.isEmpty() ? QStringLiteral("没有") : needHelp.join(QStringLiteral("、"))));

    partTitle(sheet, QStringLiteral("每个人"));
    // The last column has an empty heading and holds pupil.state(). A pupil who needs help gets
    // the whole row in red.
    Table pupils(sheet, {0.28, 0.14, 0.14, 0.14, 0.14, 0.16},
                 {QStringLiteral("姓名"), QStringLiteral("天数"), QStringLiteral("分钟"), QStringLiteral("页数"), QStringLiteral("正确率"), QString()});
    for (const PupilOfWeek& pupil : report.pupils)
        pupils.row({pupil.pupil.name, QString::number(pupil.days), QString::number(pupil.minutes), QString::number(pupil.pages),
                    percentText(pupil.questions, pupil.percentRight()),
                    pupil.state()},
                   pupil.needsHelp() ? QColor(0xc0, 0x39, 0x2b) : sheetInk);

    partTitle(sheet, QStringLiteral("每种题目"));
    Table types(sheet, {0.46, 0.18, 0.18, 0.18},
                {QStringLiteral("题目"), QStringLiteral("练习的人"), QStringLiteral("题数"), QStringLiteral("全班正确率")});
    for (const TypeOfClass& type : report.types)
        types.row({type.exerciseType, QString::number(type.pupils), QString::number(type.questions),
                   percentText(type.questions, type.percentRight())});

    partTitle(sheet, QStringLiteral("最常错的题"));
    // With no such types this single line is drawn, and the loop below then draws nothing.
    if (report.mostWrong.empty())
        paragraph(sheet, QStringLiteral("这一周没有做错的题。"));
    for (const TypeOfClass& type : report.mostWrong) {
        // Each type shows how many questions were wrong and an example. Possible causes are added
        // only when the type has any.
        QString line = QStringLiteral("%1：错了 %2 题，常错的如 %3").arg(type.exerciseType).arg(type.wrong).arg(type.example);
        if (!type.causes.empty())
            line += QStringLiteral("。可能的原因：%1").arg(causesInWords(type.causes));
        paragraph(sheet, line);
    }
    return sheet.finish();
}

QByteArray classReportCsv(const ClassReportData& report)
{
    // One line for each pupil, with the class name repeated on every line. Only the names pass
    // through csvField. The percentage is left empty when there were no questions, and lines end
    // in CRLF.
    QString csv = QStringLiteral("班级,姓名,天数,分钟,页数,题数,答对,正确率,情况\r\n");
    for (const PupilOfWeek& pupil : report.pupils) {
        csv += QStringList{csvField(report.className), csvField(pupil.pupil.name), QString::number(pupil.days),
                           QString::number(pupil.minutes), QString::number(pupil.pages), QString::number(pupil.questions),
                           QString::number(pupil.right),
                           pupil.questions > 0 ? QString::number(pupil.percentRight()) : QString(), pupil.state()}
                   .join(u',')
            + QStringLiteral("\r\n");
    }
    // The byte order mark lets spreadsheet programs read the Chinese as UTF-8.
    return "\xEF\xBB\xBF" + csv.toUtf8();
}

ClassReportRead readClassReport(const QString& uri, const QString& className, QDate day)
{
    const RecordReader reader(uri, ExerciseCatalogue::renames());
    // badRequest is false only when the reader's outcome is unreadable, so any other outcome that
    // is not read is counted against the request.
    if (reader.outcome() != RecordReader::Outcome::read)
        return {std::nullopt, reader.why(), reader.outcome() != RecordReader::Outcome::unreadable};
    try {
        QSqlDatabase database = reader.database();
        const std::vector<Profile> pupils = classProfiles(database, className);
        // An empty class is counted against the request, because the server either has no such
        // class or does not show it to this login.
        if (pupils.empty())
            return {std::nullopt, QStringLiteral("学校的服务器上没有 %1，或者这个登录看不到它").arg(className), true};
        std::vector<std::vector<PracticeEntry>> pages;
        for (const Profile& pupil : pupils)
            pages.push_back(readPages(database, pupil.id, INT_MAX));
        return {classReportData(className, day, pupils, pages), {}, false};
    } catch (const SqlFailure& failure) {
        return {std::nullopt, QStringLiteral("学校服务器上的练习记录读不出来：%1").arg(failure.error.databaseText()), false};
    }
}
