// What the main window tells of the practice record: the line under the
// title, and the question before quitting while pages are kept nowhere but in
// memory.

#include "main_window.h"

#include "catalogue.h"
#include "control_renderer.h"
#include "marked_page_entry.h"
#include "practice_record.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

void MainWindow::keepRecord(const MarkedPage& page)
{
    const PracticeEntry entry = entryOf(page, QDateTime::currentDateTime(), whoPractises.id());
    if (!recordPath.isEmpty())
        openedRecord().add(entry);
    learnFromMarkedPage(page, entry);
    if (progress.asked)
        loadProgress(); // the stars and the plan's ticks follow the page
}

PracticeRecord& MainWindow::openedRecord()
{
    // The file is opened when the first page is marked or the record is
    // shown, or after the first frame to read the stars when it exists; never
    // before: a first run that marks nothing never makes it.
    if (!record) {
        record = std::make_unique<PracticeRecord>(recordPath.isEmpty() ? PracticeRecord::defaultPath() : recordPath,
                                                  ExerciseCatalogue::renames());
        record->setStatusListener([this](const RecordStatus& status) {
            QMetaObject::invokeMethod(this, [this, status] { renderRecordStatus(status); });
        });
    }
    return *record;
}

void MainWindow::renderRecordStatus(const RecordStatus& status)
{
    // What the pupil need know, the most pressing first: pages that a quit
    // would lose, pages that wait for the file, a damaged file set aside.
    QString line;
    QString more;
    if (status.unkept > 0) {
        line = QStringLiteral("有 %1 页练习存不到磁盘上，现在关掉程序就会丢掉").arg(status.unkept);
        more = status.problem;
    } else if (status.waiting > 0) {
        line = QStringLiteral("练习记录暂时存不进去，答题不受影响");
        more = status.problem;
    } else if (!status.setAside.isEmpty()) {
        line = QStringLiteral("练习记录文件坏了，已改名为 %1，新的记录从现在开始").arg(QFileInfo(status.setAside).fileName());
        more = status.notice;
    }
    recordLine->setText(line);
    recordLine->setToolTip(more);
    setShown(recordLine, !line.isEmpty());
}

bool MainWindow::mayQuit()
{
    if (!record)
        return true;
    record->flush(); // one more try: the disk may have room again
    const RecordStatus status = record->status();
    if (status.unkept == 0)
        return true; // what waits is in a spill file, and waits for the next start
    QMessageBox question(QMessageBox::Warning, QStringLiteral("退出"),
                         QStringLiteral("有 %1 页练习还没能存到磁盘上（%2）。现在退出，这些练习就会丢掉。"
                                        "先别退出，腾出一些磁盘空间再退出吧。")
                             .arg(status.unkept)
                             .arg(status.problem),
                         QMessageBox::NoButton, this);
    QPushButton* stay = question.addButton(QStringLiteral("不退出"), QMessageBox::RejectRole);
    stay->setObjectName(QStringLiteral("stayButton"));
    QPushButton* quit = question.addButton(QStringLiteral("退出，丢掉这些练习"), QMessageBox::DestructiveRole);
    quit->setObjectName(QStringLiteral("quitAnywayButton"));
    question.setDefaultButton(stay);
    question.exec();
    return question.clickedButton() == quit;
}
