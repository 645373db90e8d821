// The main window's practice record: where it is (moved to a class's server
// once the machine joins a class), the line under the title that tells of it,
// and the question before quitting while pages are kept nowhere but in memory.

#include "main_window.h"

#include "adaptive_practice.h"
#include "adaptive_window.h"
#include "catalogue.h"
#include "control_renderer.h"
#include "marked_page_entry.h"
#include "practice_record.h"
#include "server_record.h"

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
        // Told on the record's thread; shown as the record there is then has
        // it, since a record moved away may still tell of itself meanwhile.
        record->setStatusListener([this](const RecordStatus&) {
            QMetaObject::invokeMethod(this, [this] {
                if (record)
                    renderRecordStatus(record->status());
            });
        });
    }
    return *record;
}

bool MainWindow::recordToRead() const
{
    return record || (!recordPath.isEmpty() && (isServerAddress(recordPath) || QFileInfo::exists(recordPath)));
}

QString MainWindow::moveRecord(const QString& server)
{
    // This computer's record is the one the window opened, unless that was a class's.
    if (!ownRecordPath)
        ownRecordPath = isServerAddress(recordPath) ? PracticeRecord::defaultPath() : recordPath;
    const QString place = server.isEmpty() ? *ownRecordPath : server;
    if (place == recordPath)
        return {};
    if (record) {
        // A page kept nowhere but in memory would be lost with the record it waits for.
        record->flush();
        if (const int unkept = record->status().unkept; unkept > 0)
            return QStringLiteral("有 %1 页练习还没能存下来").arg(unkept);
    }
    // What was asked of the record before is answered first, and what waits
    // in its spill file waits there for the next program that opens it. The
    // page in view stays: it goes into the new record once marked.
    record.reset();
    recordPath = place;
    forgetRatings();
    recordMoving = true;
    progress.profilesPending = true;
    // Back on this computer, its first child practises until its file tells who practised last.
    if (!isServerAddress(place))
        whoPractises.set(startingProfile());
    renderRecordStatus({});
    renderClassButton();
    readProfiles();
    return {};
}

void MainWindow::forgetRatings()
{
    // A reading under way answers into the ratings there are; they are forgotten once it has.
    if (ratings.asked && !ratings.read) {
        ratings.waiting.push_back([this] {
            forgetRatings();
            if (adaptiveWindow && adaptiveWindow->isVisible())
                showAdaptive();
        });
        return;
    }
    const bool wereRead = ratings.read;
    // Emptied in place: a round open on the form holds on to it.
    if (adaptive)
        *adaptive = AdaptivePractice();
    ratings.asked = false;
    ratings.read = false;
    // Learnt again from the record now in use, so that the next round and the
    // line after it stand on this record's answers.
    if (wereRead)
        withRatings([] {});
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
