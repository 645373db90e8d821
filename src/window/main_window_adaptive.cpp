// 智能练习 in the main window (its button stands among the window's
// commands, beside 今日练习): the dialog of the strands, a round opened as a
// page, and the line after marking a round that tells the child where they
// stand. The ratings are learnt from the whole record the first time they
// are needed, on a pool thread, never at start-up.

#include "main_window.h"

#include "adaptive_levels.h"
#include "adaptive_practice.h"
#include "adaptive_window.h"
#include "control_renderer.h"
#include "mark_label.h"
#include "page_font.h"
#include "practice_record.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPromise>

#include <algorithm>

namespace {

// The line after marking: across the top, under the hint, up to 谁在练习.
constexpr Rect standingRow{3915, 855, 9270, 345};
// Pixels between the record's line and the line after marking, when both show.
constexpr int lineGap = 12;

// The ratings of a record as a pool thread learnt them, for the window to take.
struct ReadRatings {
    LearntRatings learnt;
    std::vector<Profile> profiles; // the record's
    bool whole = false;            // false: the record could not be read
};

// The child who practises may not be in the record yet: the first, before its first page.
std::vector<Profile> withPractising(std::vector<Profile> profiles, const Profile& practising)
{
    if (std::none_of(profiles.begin(), profiles.end(), [&](const Profile& profile) { return profile.id == practising.id; }))
        profiles.push_back(practising);
    return profiles;
}

} // namespace

void MainWindow::buildStandingLine()
{
    standingLine = new MarkLabel(canvas);
    standingLine->setObjectName(QStringLiteral("standingLine"));
    standingLine->setStyleSheet(QStringLiteral("color: #2e7d32;"));
    setFormFont(standingLine, fontOfSize(10.5));
    standingLine->hide();
    widgets[standingLine->objectName()] = standingLine;
}

void MainWindow::withRatings(std::function<void()> then)
{
    if (ratings.read) {
        then();
        return;
    }
    ratings.waiting.push_back(std::move(then));
    if (std::exchange(ratings.asked, true))
        return;
    // Made at once, so that the pages marked while the record is read and
    // learnt from are learnt too; once the ratings come, it folds again the
    // ones that are newer than the record's newest.
    if (!adaptive)
        adaptive = std::make_unique<AdaptivePractice>();
    // No record kept, or none yet: every child starts from the grade.
    if (!recordToRead()) {
        ratingsLearnt({}, {}, true);
        return;
    }
    PracticeRecord& kept = openedRecord();
    // Asked in this order, answered in it: the profiles are there once the answers are.
    QFuture<std::optional<std::vector<Profile>>> profiles = kept.profiles();
    // The fold takes tens of milliseconds on a large record, so a pool thread
    // runs it on values of its own; the window takes the result on its thread.
    // The application, not the window, carries the result over, as the window
    // may be closed meanwhile.
    kept.answers()
        .then(QtFuture::Launch::Async,
              [profiles, practising = whoPractises.profile()](std::optional<std::vector<PracticeEntry>> answers) mutable {
                  auto read = std::make_shared<ReadRatings>();
                  read->whole = answers.has_value();
                  read->profiles = profiles.result().value_or(std::vector<Profile>{});
                  read->learnt = AdaptivePractice::fold(std::move(answers).value_or(std::vector<PracticeEntry>{}),
                                                        withPractising(read->profiles, practising));
                  return read;
              })
        .then(qApp, [window = QPointer<MainWindow>(this)](const std::shared_ptr<ReadRatings>& read) {
            if (window)
                window->ratingsLearnt(std::move(read->learnt), read->profiles, read->whole);
        });
}

std::vector<Profile> MainWindow::withWhoPractises(std::vector<Profile> profiles) const
{
    return withPractising(std::move(profiles), whoPractises.profile());
}

void MainWindow::ratingsLearnt(LearntRatings learnt, const std::vector<Profile>& profiles, bool whole)
{
    adaptive->adopt(std::move(learnt), withWhoPractises(profiles));
    // A record that cannot be read now is read again the next time the ratings are needed.
    ratings.read = whole;
    ratings.asked = whole;
    for (const std::function<void()>& waiting : std::exchange(ratings.waiting, {}))
        waiting();
}

void MainWindow::showAdaptive()
{
    if (!adaptiveWindow) {
        QStringList levels;
        for (const ChallengeLevel& level : challengeLevels())
            levels.append(level.name);
        adaptiveWindow = new AdaptiveWindow(
            this, levels, [this](const QString& strand) { startRound(strand); },
            [this](int level) { chooseChallenge(level); });
    }
    adaptiveWindow->showWaiting();
    adaptiveWindow->show();
    adaptiveWindow->raise();
    adaptiveWindow->activateWindow();
    // The children's grades and levels as the record has them now: a child
    // added or moved up a grade since the ratings were read starts from there.
    withRatings([this] {
        if (!record) {
            renderAdaptiveWindow();
            return;
        }
        record->profiles().then(this, [this](const std::optional<std::vector<Profile>>& profiles) {
            if (profiles)
                adaptive->setProfiles(withWhoPractises(*profiles));
            renderAdaptiveWindow();
        });
    });
}

void MainWindow::renderAdaptiveWindow()
{
    if (!adaptiveWindow || !adaptiveWindow->isVisible())
        return;
    const int profile = whoPractises.id();
    std::vector<StrandChoice> strands;
    for (const StrandStanding& standing : adaptive->standings(profile))
        strands.push_back({standing.strand, standing.words});
    adaptiveWindow->showStrands(strands, int(adaptive->challenge(profile)));
}

void MainWindow::chooseChallenge(int level)
{
    const int profile = whoPractises.id();
    adaptive->setChallenge(profile, challengeOf(level));
    // Kept with the child in the record, as the grade is; a record not made yet keeps it for this run.
    if (recordToRead())
        openedRecord().setChallenge(profile, int(adaptive->challenge(profile)));
}

void MainWindow::startRound(const QString& strand)
{
    const Strand* found = Strands::find(strand);
    if (!found)
        return;
    windowModel.selectTab(found->tab);
    if (!adaptive->openRound(windowModel.form, whoPractises.id(), strand))
        QMessageBox::information(this, QStringLiteral("智能练习"), QStringLiteral("“%1”现在出不了题，换一样练吧。").arg(strand));
    render();
    focusFirstOpenBox();
    activateWindow();
}

void MainWindow::learnFromMarkedPage(const MarkedPage& page, const PracticeEntry& entry)
{
    // Every page teaches the ratings once they are read; before, the record
    // has it for when they are.
    if (!adaptive)
        return;
    adaptive->learnPage(entry);
    standing.line = adaptive->lineAfterMarking(entry.profile, page);
    standing.page = windowModel.form.generatedPage();
}

void MainWindow::renderStandingLine()
{
    // Only under the round it was marked on, while that page is in view.
    const MainForm& form = windowModel.form;
    const bool shown = !standing.line.isEmpty() && standing.page && form.generatedPage() == standing.page
        && form.seenPage() == standing.page->pageIndex() && form.state.pageMarked;
    if (!shown) {
        setShown(standingLine, false);
        return;
    }
    if (standingLine->text() != standing.line)
        standingLine->setText(standing.line);
    setShown(standingLine, true);
    // Beside the record's line when that shows; each keeps its whole text.
    QRect row = currentZoom.toPixels(standingRow);
    if (!recordLine->isHidden())
        row.setLeft(std::min(row.right(), recordLine->x() + recordLine->fontMetrics().horizontalAdvance(recordLine->text()) + lineGap));
    standingLine->setLine(row);
    const int tabsTop = currentZoom.toPixels(windowModel.form.TabStrip1.rect).top();
    standingLine->fitInto(row.width(), tabsTop - row.top(), QFontInfo(standingLine->font()).pixelSize());
}

QFuture<std::vector<StrandLevels>> MainWindow::askStrandLevels(int profile)
{
    auto levels = std::make_shared<QPromise<std::vector<StrandLevels>>>();
    levels->start();
    withRatings([this, levels, profile] {
        levels->addResult(strandLevels(*adaptive, profile));
        levels->finish();
    });
    return levels->future();
}
