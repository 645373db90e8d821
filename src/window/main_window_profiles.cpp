// The window's part in profiles: who practises, the 谁在练习 window, and the
// weekly report that the 练习记录 window asks for.

#include "main_window.h"

#include "adaptive_window.h"
#include "practice_record.h"
#include "profiles_plugin.h"
#include "record_window_plugin.h"
#include "weekly_report_plugin.h"
#include "window_plugins.h"

#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>

void MainWindow::watchProfile()
{
    pagesOwner = whoPractises.id();
    connect(&whoPractises, &CurrentProfile::changed, this, [this] {
        // While the record moves, the window follows once the new record's pupil is known.
        if (!recordMoving)
            followWhoPractises(false);
    });
    renderProfileButton();
    // Nothing of the record is read before the first frame, and nothing of a
    // child's (the stars, 今日练习) before it is known who practises.
    progress.profilesPending = true;
    afterFirstFrame(this, [this] { readProfiles(); });
}

void MainWindow::followWhoPractises(bool samePupil)
{
    renderProfileButton();
    // The page in view and every page left open are the previous child's,
    // unless the same child goes on in a record moved to a class's server.
    if (std::exchange(pagesOwner, whoPractises.id()) != whoPractises.id() && !samePupil) {
        windowModel.startAfresh();
        render();
    }
    // An open 练习记录 or 错题本 window reads the record again, now the new
    // child's: a review round started from the book is that child's.
    for (QWidget* window : {recordWindow, mistakeBookWindow}) {
        if (window && window->isVisible()) {
            window->hide();
            window->show();
        }
    }
    // An open 智能练习 shows the new child's standings and level.
    if (adaptiveWindow && adaptiveWindow->isVisible())
        showAdaptive();
    // The tree's stars and today's plan are the new child's: the plan is
    // made again once that child's pages are read, and an open 今日练习
    // shows it then.
    progress.planMade = QDateTime();
    if (progress.asked) {
        progress.read = false;
        progress.planWanted = progress.planWanted || (todayWindow && todayWindow->isVisible());
        loadProgress();
    }
}

void MainWindow::readProfiles()
{
    // A record not made yet holds only the first profile: nothing to ask, nothing to open.
    // A class's record on the school's server holds the pupil's own profile.
    if (!recordToRead()) {
        whoPractisesKnown(std::nullopt);
        return;
    }
    // A record moved away meanwhile is no longer asked: the new one is read in its turn.
    openedRecord().profiles().then(this, [this, place = recordPath](const std::optional<std::vector<Profile>>& profiles) {
        if (place != recordPath)
            return;
        if (!profiles || profiles->empty()) {
            whoPractisesKnown(std::nullopt);
            return;
        }
        // The child who practised last is the one who practises, unless the
        // question below names another; closed without a choice, it stays.
        findPractisedLast(*profiles, [this, place, profiles = *profiles](const Profile& last) {
            if (place != recordPath)
                return;
            whoPractisesKnown(last);
            if (profiles.size() > 1)
                askWhoPractises(this, profiles, whoPractises);
        });
    });
}

void MainWindow::whoPractisesKnown(const std::optional<Profile>& found)
{
    progress.profilesPending = false;
    if (found)
        whoPractises.set(*found);
    // A record moved just now: everything of the child's is read from the new one.
    if (std::exchange(recordMoving, false))
        followWhoPractises(true);
    // The stars and the plan of the child read, unless a change of child or
    // 今日练习 has asked for them already.
    if (!progress.asked)
        loadProgress();
}

void MainWindow::findPractisedLast(const std::vector<Profile>& profiles, std::function<void(const Profile&)> found)
{
    struct Newest {
        std::size_t unanswered;
        Profile profile;
        QDateTime submitted;
        std::function<void(const Profile&)> found;
    };
    auto newest = std::make_shared<Newest>(Newest{profiles.size(), profiles.front(), {}, std::move(found)});
    for (const Profile& profile : profiles) {
        openedRecord().pages(profile.id, 1, PageDetail::summary)
            .then(this, [newest, profile](const std::optional<std::vector<PracticeEntry>>& pages) {
                if (pages && !pages->empty() && (!newest->submitted.isValid() || pages->front().submitted > newest->submitted)) {
                    newest->submitted = pages->front().submitted;
                    newest->profile = profile;
                }
                if (--newest->unanswered == 0)
                    newest->found(newest->profile);
            });
    }
}

void MainWindow::renderProfileButton()
{
    auto* button = static_cast<QPushButton*>(widget(QStringLiteral("profileButton")));
    const QString asked = QStringLiteral("谁在练习：");
    const QString name = whoPractises.profile().name;
    const QFontMetrics metrics(button->font());
    const int room = button->width() - metrics.horizontalAdvance(asked) - metrics.averageCharWidth() * 2;
    button->setText(asked + metrics.elidedText(name, Qt::ElideRight, room));
    button->setToolTip(asked + name);
    button->setAccessibleName(asked + name);
}

void MainWindow::showProfiles()
{
    if (!profileWindow) {
        auto* plugin = pluginOrWarning<ProfilesPlugin>(this, QStringLiteral(TALLOWBY_PROFILES_PLUGIN), QStringLiteral("谁在练习"),
                                                       QStringLiteral("谁在练习窗口"));
        if (!plugin)
            return;
        profileWindow = plugin->createProfileWindow(
            this, [this]() -> PracticeRecord& { return openedRecord(); }, whoPractises, settingsPath,
            [this](const QString& server) { return moveRecord(server); });
    }
    bringForward(profileWindow);
}

void MainWindow::showClass()
{
    if (!classWindow) {
        auto* plugin = pluginOrWarning<ProfilesPlugin>(this, QStringLiteral(TALLOWBY_PROFILES_PLUGIN), QStringLiteral("班级"),
                                                       QStringLiteral("班级窗口"));
        if (!plugin)
            return;
        classWindow = plugin->createClassWindow(this, settingsPath);
    }
    bringForward(classWindow);
}

RecordAccess MainWindow::recordAccess()
{
    // The record is asked for each time, since it moves when the machine joins a class.
    return {[this] { return openedRecord().pages(whoPractises.id(), PracticeRecord::recentPages, PageDetail::summary); },
            [this](RecordContents contents) { return openedRecord().clear(whoPractises.id(), contents); },
            [this] { return openedRecord().status(); },
            [this] { return whoPractises.profile().name; },
            [this](QWidget* parent) { saveWeeklyReport(parent); },
            [this] { return askStrandLevels(whoPractises.id()); }};
}

void MainWindow::saveWeeklyReport(QWidget* parent)
{
    if (auto* plugin = pluginOrWarning<WeeklyReportPlugin>(parent, QStringLiteral(TALLOWBY_WEEKLY_REPORT_PLUGIN),
                                                           QStringLiteral("生成周报"), QStringLiteral("周报")))
        plugin->saveWeeklyReport(this, parent, openedRecord(), whoPractises.profile(),
                                 [this, pupil = whoPractises.id()] { return askStrandLevels(pupil); });
}
