#include "weekly_report_saving.h"

#include "adaptive_levels.h"
#include "practice_record.h"
#include "weekly_report.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>

namespace {

void writeWeeklyReport(QWidget* window, QPointer<QWidget> parent, PracticeRecord& record, const Profile& pupil, QDate day,
                       const QString& path)
{
    WeekReads reads = askForWeek(record, pupil.id);
    // The strands' levels are learnt from every answer of every child, whose
    // reads are asked after the week's and so answered last.
    QFuture<std::optional<std::vector<Profile>>> profiles = record.profiles();
    record.answers().then(window, [window, parent, reads, profiles, pupil, day, path](std::optional<std::vector<PracticeEntry>> answers) mutable {
        std::optional<WeeklyReportData> week = weekOf(reads, pupil, day);
        const std::optional<std::vector<Profile>> children = profiles.result();
        if (week && answers && children)
            week->strands = strandsInPeriod(strandLevels(std::move(*answers), *children, pupil.id), week->monday, week->sunday);
        const QString why = week ? writeWeeklyReportFile(*week, pupil, path) : QStringLiteral("练习记录现在读不出来");
        auto* told = new QMessageBox(why.isEmpty() ? QMessageBox::Information : QMessageBox::Warning, QStringLiteral("生成周报"),
                                     why.isEmpty() ? QStringLiteral("%1的周报写好了：%2").arg(pupil.name, path)
                                                   : QStringLiteral("周报没有写成：%1。").arg(why),
                                     QMessageBox::Ok, parent ? parent.data() : window);
        told->setObjectName(QStringLiteral("weeklyReportDone"));
        told->setAttribute(Qt::WA_DeleteOnClose);
        told->open();
    });
}

} // namespace

void saveWeeklyReport(QWidget* window, QWidget* parent, PracticeRecord& record, const Profile& pupil)
{
    const QDate today = QDate::currentDate();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto* dialog = new QFileDialog(parent, QStringLiteral("周报存到哪里"), QDir(folder).filePath(weeklyReportFileName(pupil, today)),
                                   QStringLiteral("PDF 文件 (*.pdf)"));
    dialog->setObjectName(QStringLiteral("weeklyReportFile"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, window,
                     [window, parent = QPointer<QWidget>(parent), &record, pupil, today](const QString& path) {
                         writeWeeklyReport(window, parent, record, pupil, today, path);
                     });
    dialog->open();
}
