/*
 * Carries out 生成周報 in the window without blocking it. A save dialog proposes the report's file
 * name in the Documents folder. Once a path is chosen, the week's reads are asked of the record.
 * When the mastered mistakes and the levels have both arrived, the report is built and written,
 * and a message box says how it went. Both continuations run with `window` as their context.
 */
#include "weekly_report_saving.h"

#include "practice_record.h"
#include "weekly_report.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>

namespace {

// A week that could not be read is reported with its own reason. The message box goes to `parent`
// while it still exists and to `window` otherwise, and deletes itself once closed.
void tellWritten(QWidget* window, QPointer<QWidget> parent, const std::optional<WeeklyReportData>& week, const Profile& pupil,
                 const QString& path)
{
    const QString why = week ? writeWeeklyReportFile(*week, pupil, path) : QStringLiteral("练习记录现在读不出来");
    auto* told = new QMessageBox(why.isEmpty() ? QMessageBox::Information : QMessageBox::Warning, QStringLiteral("生成周报"),
                                 why.isEmpty() ? QStringLiteral("%1的周报写好了：%2").arg(pupil.name, path)
                                               : QStringLiteral("周报没有写成：%1。").arg(why),
                                 QMessageBox::Ok, parent ? parent.data() : window);
    told->setObjectName(QStringLiteral("weeklyReportDone"));
    told->setAttribute(Qt::WA_DeleteOnClose);
    told->open();
}

void writeWeeklyReport(QWidget* window, QPointer<QWidget> parent, PracticeRecord& record, const Profile& pupil, QDate day,
                       const QString& path, QFuture<std::vector<StrandLevels>> strandLevels)
{
    // `reads` is copied into the continuations, so its futures are still held when weekOf reads
    // them.
    WeekReads reads = askForWeek(record, pupil.id);
    // The mistakes mastered are asked last and so answered last; the levels
    // may come before or after them.
    reads.mastered.then(window, [window, parent, reads, pupil, day, path, strandLevels](const std::optional<std::vector<Mistake>>&) mutable {
        // The levels continuation is nested inside the first one, so the report is built only
        // after both the mastered mistakes and the levels are in.
        strandLevels.then(window, [window, parent, reads, pupil, day, path](const std::vector<StrandLevels>& levels) {
            // weekOf needs every read finished; waiting on the last-answered read ensures that.
            std::optional<WeeklyReportData> week = weekOf(reads, pupil, day);
            if (week)
                week->strands = strandsInPeriod(levels, week->monday, week->sunday);
            tellWritten(window, parent, week, pupil, path);
        });
    });
}

} // namespace

void saveWeeklyReport(QWidget* window, QWidget* parent, PracticeRecord& record, const Profile& pupil,
                      std::function<QFuture<std::vector<StrandLevels>>()> strandLevels)
{
    // `today` is taken once and captured, so the proposed file name and the reported week agree
    // even if midnight passes before a path is chosen.
    const QDate today = QDate::currentDate();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto* dialog = new QFileDialog(parent, QStringLiteral("周报存到哪里"), QDir(folder).filePath(weeklyReportFileName(pupil, today)),
                                   QStringLiteral("PDF 文件 (*.pdf)"));
    dialog->setObjectName(QStringLiteral("weeklyReportFile"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // `parent` is held as a QPointer, because the parent may close while the dialog or the reads
    // are still open.
    QObject::connect(dialog, &QFileDialog::fileSelected, window,
                     [window, parent = QPointer<QWidget>(parent), &record, pupil, today, strandLevels](const QString& path) {
                         // strandLevels is called only now that a place is chosen, as the
                         // interface requires.
                         writeWeeklyReport(window, parent, record, pupil, today, path, strandLevels());
                     });
    dialog->open();
}
