// 智能练习 in the real window: the button opens the list of strands with
// where the child stands in each; 开始 opens a round of ten questions of one
// page kind from the strand, answered and marked as any page; the line after
// marking tells the child's standing, a page from the tree shows none; the
// wrong answers go into the mistake book under their own types; the level
// chosen is the child's and stays in the record.

#include "adaptive_practice.h"
#include "adaptive_test_support.h"
#include "adaptive_window.h"
#include "browser_host.h"
#include "mark_label.h"
#include "practice_pages.h"
#include "practice_record.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QThreadPool>

#include <set>

namespace {

// Answers every box of the page in view with its key, the boxes of the first
// `wrong` questions with a number after the key, and marks the page.
void answerAndMark(MainWindow& window, int wrong)
{
    MainForm& form = window.model().form;
    const PracticePage controls = practicePage(form, form.seenPage());
    const AnswerKey keys[2] = {form.state.mainKey(), form.state.secondKey()};
    for (std::size_t part = 0; part < controls.boxes.size(); ++part)
        for (std::size_t i = 0; i < controls.boxes[part].size(); ++i) {
            auto* box = qobject_cast<QLineEdit*>(window.widget(controlName(form, &controls.boxes[part][i])));
            if (!box || !box->isVisible())
                continue;
            const QString key = keys[std::min<std::size_t>(part, 1)][i];
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, int(i) < wrong ? key + QStringLiteral("9") : key);
        }
    QTest::mouseClick(static_cast<QPushButton*>(window.widget(controlName(form, controls.submit))), Qt::LeftButton);
}

MarkLabel* standingLine(MainWindow& window)
{
    return qobject_cast<MarkLabel*>(window.widget(QStringLiteral("standingLine")));
}

std::vector<Mistake> mistakesIn(const QString& path)
{
    PracticeRecord record(path);
    MistakeFilter all;
    all.profile = defaultProfile;
    return record.mistakes(all).result().value_or(std::vector<Mistake>{});
}

// A page of the type on that day, answered all right, each question in its seconds.
PracticeEntry rightPage(QDate day, const QString& type, double seconds)
{
    PracticeEntry page{QDateTime(day, QTime(17, 0)), 1, type, 10, 10, int(10 * seconds), {}, defaultProfile};
    for (int slot = 0; slot < 10; ++slot) {
        RecordedQuestion question;
        question.slot = slot;
        question.right = true;
        question.seconds = seconds;
        page.questions.push_back(question);
    }
    return page;
}

} // namespace

class AdaptiveWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theDialogListsEveryStrandWithItsStanding()
    {
        MainWindow window(buildDir());
        AdaptiveWindow* dialog = openAdaptive(window);
        QVERIFY(dialog);
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("strandList"));
        const QStringList strands = AdaptivePractice::strands();
        QCOMPARE(list->count(), strands.size());
        for (int row = 0; row < list->count(); ++row)
            QVERIFY2(list->item(row)->text().startsWith(strands[row] + QStringLiteral("：")), qPrintable(list->item(row)->text()));
        // 适中 for a child who never chose.
        QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("level1"))->isChecked());
        // Esc closes it and opens nothing.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(window.model().form.seenPage(), -1);
        // 关闭 too.
        dialog = openAdaptive(window);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("closeAdaptive")), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
    }

    // The button is reached with Tab after 今日练习, named for a screen
    // reader, and opens the dialog with Space as with a click.
    void theButtonIsReachedFromTheKeyboard()
    {
        MainWindow window(buildDir());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* grade = window.widget(QStringLiteral("ownGradeOnly"));
        QWidget* today = window.widget(QStringLiteral("todayButton"));
        auto* button = static_cast<QPushButton*>(window.widget(QStringLiteral("adaptiveButton")));
        QCOMPARE(button->accessibleName(), QStringLiteral("智能练习"));
        QVERIFY(!button->accessibleDescription().isEmpty());
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), today);
        QTest::keyClick(today, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Space);
        auto* dialog = window.findChild<AdaptiveWindow*>(QStringLiteral("adaptiveWindow"));
        QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    }

    void aRoundIsMarkedRecordedAndTellsWhereTheChildStands_data()
    {
        QTest::addColumn<QString>("strand");
        QTest::addColumn<int>("wrong");
        QTest::newRow("加法, three wrong") << "加法" << 3;
        QTest::newRow("减法, all right") << "减法" << 0;
        QTest::newRow("时间, one wrong") << "时间" << 1;
        QTest::newRow("人民币, two wrong") << "人民币" << 2;
        QTest::newRow("分数, all wrong") << "分数" << 10;
    }
    void aRoundIsMarkedRecordedAndTellsWhereTheChildStands()
    {
        QFETCH(QString, strand);
        QFETCH(int, wrong);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        MainWindow window(buildDir(), path);
        window.model().form.setRandomSource(std::make_unique<SeededRandom>(23));
        AdaptiveWindow* dialog = openAdaptive(window);
        QVERIFY(dialog);
        startRound(dialog, strand);
        QTRY_VERIFY(!dialog->isVisible());

        // Ten questions of the strand, all asked on the page in view.
        MainForm& form = window.model().form;
        const Strand* chosen = Strands::find(strand);
        QVERIFY(chosen);
        QCOMPARE(int(form.state.currentTab), chosen->tab);
        QCOMPARE(form.state.strand, strand);
        const int page = form.seenPage();
        QVERIFY(page >= 0 && page < practicePageCount);
        std::vector<QString> types;
        for (const ExerciseType* type : form.state.questionTypes) {
            QVERIFY(type);
            const std::optional<StrandPlace> place = Strands::placeOf(type->tab, type->name);
            QVERIFY2(place && place->strand == chosen, qPrintable(type->name));
            QCOMPARE(type->page, page);
            types.push_back(type->name);
        }
        QVERIFY(!standingLine(window)->isVisible());

        answerAndMark(window, wrong);
        QVERIFY(form.state.pageMarked);
        MarkLabel* line = standingLine(window);
        QVERIFY(line->isVisible());
        QVERIFY2(line->text().startsWith(strand + QStringLiteral("：")), qPrintable(line->text()));
        QVERIFY(window.rect().contains(QRect(line->mapTo(&window, QPoint()), line->size())));
        saveScreenshot(&window, QStringLiteral("adaptive-round-%1.png").arg(strand));

        // The wrong answers are in the mistake book, each under its own type.
        std::multiset<QString> expected(types.begin(), types.begin() + std::min<int>(wrong, 10));
        std::multiset<QString> booked;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            booked.clear();
            for (const Mistake& mistake : mistakesIn(path))
                booked.insert(mistake.exerciseType);
            return booked.size() == expected.size();
        }(), 5000);
        QCOMPARE(QStringList(booked.begin(), booked.end()), QStringList(expected.begin(), expected.end()));

        // The round's 出 题 opens the next round of the strand, and the line goes until it is marked.
        QTest::mouseClick(static_cast<QPushButton*>(window.widget(controlName(form, practicePage(form, page).generate))), Qt::LeftButton);
        QCOMPARE(form.state.strand, strand);
        QVERIFY(!form.state.pageMarked);
        QVERIFY(!standingLine(window)->isVisible());
    }

    // A page opened from the tree is no round: marked, it shows no line, even
    // after a round's line was shown.
    void aPageFromTheTreeShowsNoLine()
    {
        MainWindow window(buildDir());
        AdaptiveWindow* dialog = openAdaptive(window);
        QVERIFY(dialog);
        startRound(dialog, QStringLiteral("加法"));
        answerAndMark(window, 0);
        QVERIFY(standingLine(window)->isVisible());
        static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")))->setCurrentIndex(0);
        clickNode(window, QStringLiteral("20以内加法"));
        QVERIFY(!standingLine(window)->isVisible());
        answerAndMark(window, 0);
        QVERIFY(window.model().form.state.pageMarked);
        QVERIFY(window.model().form.state.strand.isEmpty());
        QVERIFY(!standingLine(window)->isVisible());
    }

    // 练习记录 shows the level reached in each strand the child has answered
    // in, day by day, in words; none of a strand not practised.
    void theRecordShowsTheLevelOfEachStrandPractised()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        const QDate today = QDate::currentDate();
        {
            PracticeRecord record(path);
            for (int day = 3; day >= 1; --day)
                for (const char* type : {"10以内加法", "20以内加法", "50以内加法"})
                    record.add(rightPage(today.addDays(-day), QString::fromUtf8(type), 2));
            record.flush();
        }
        MainWindow window(buildDir(), path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showRecord();
        auto* shown = window.findChild<QWidget*>(QStringLiteral("recordWindow"));
        QVERIFY(shown && QTest::qWaitForWindowExposed(shown));
        auto* choices = shown->findChild<QComboBox*>(QStringLiteral("recordType"));
        const QString addition = QStringLiteral("智能练习 · 加法的水平");
        QTRY_VERIFY(choices->findText(addition) >= 0);
        QCOMPARE(choices->findText(QStringLiteral("智能练习 · 减法的水平")), -1);
        choices->setCurrentIndex(choices->findText(addition));
        QChart* chart = shown->findChild<QChartView*>(QStringLiteral("recordChart"))->chart();
        QVERIFY2(chart->title().startsWith(QStringLiteral("加法 · ")), qPrintable(chart->title()));
        const auto dates = chart->axes(Qt::Horizontal);
        QCOMPARE(dates.size(), 1);
        QStringList days;
        for (int day = 3; day >= 1; --day)
            days.append(today.addDays(-day).toString(QStringLiteral("M月d日")));
        QCOMPARE(static_cast<QBarCategoryAxis*>(dates.front())->categories(), days);
        // The level of the last day is named on the left, as the title names it.
        const auto levels = chart->axes(Qt::Vertical);
        QCOMPARE(levels.size(), 1);
        const QStringList named = static_cast<QCategoryAxis*>(levels.front())->categoriesLabels();
        QVERIFY(!named.isEmpty());
        QVERIFY2(chart->title().contains(named.last()), qPrintable(named.join(u'|')));
        saveScreenshot(shown, QStringLiteral("adaptive-record-levels.png"));
    }

    // Each child has a level of their own: an open 智能练习 shows the child
    // who practises now.
    void anOpenDialogFollowsTheChildWhoPractises()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        int bell = 0;
        {
            PracticeRecord record(path);
            record.changeProfile({defaultProfile, QStringLiteral("安安"), QStringLiteral("二年级上")}).waitForFinished();
            bell = record.addProfile(QStringLiteral("小贝"), QStringLiteral("一年级下")).result();
            record.flush();
        }
        QVERIFY(bell > 0);
        MainWindow window(buildDir(), path);
        window.currentProfile().set({defaultProfile, QStringLiteral("安安"), QStringLiteral("二年级上")});
        AdaptiveWindow* dialog = openAdaptive(window);
        QVERIFY(dialog);
        // With two children in it, the window asks who practises once it has
        // read the record; closed unanswered, the child stays. Only then is
        // the child changed here, lest the window's answer come after.
        QDialog* asked = nullptr;
        QTRY_VERIFY((asked = window.findChild<QDialog*>(QStringLiteral("whoPractises"))) && asked->isVisible());
        asked->reject();
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("level2")), Qt::LeftButton);
        window.currentProfile().set({bell, QStringLiteral("小贝"), QStringLiteral("一年级下")});
        QTRY_VERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("level1"))->isChecked());
        window.currentProfile().set({defaultProfile, QStringLiteral("安安"), QStringLiteral("二年级上")});
        QTRY_VERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("level2"))->isChecked());
    }

    // The level chosen is the child's: kept in the record, shown again next time.
    void theChosenLevelStaysWithTheChild()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            MainWindow window(buildDir(), path);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // A page first, so that the record and the child in it exist.
            markAPage(window, QStringLiteral("20以内加法"));
            AdaptiveWindow* dialog = openAdaptive(window);
            QVERIFY(dialog);
            QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("level2")), Qt::LeftButton);
            QTRY_VERIFY([&] {
                PracticeRecord record(path);
                const auto profiles = record.profiles().result();
                return profiles && !profiles->empty() && profiles->front().challenge == 2;
            }());
        }
        MainWindow again(buildDir(), path);
        AdaptiveWindow* dialog = openAdaptive(again);
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("level2"))->isChecked());
    }

    // The ratings are learnt away from the window and handed to it: a page
    // marked meanwhile counts once, as it does in the record; a window closed
    // meanwhile takes nothing.
    void aPageMarkedWhileTheRatingsAreLearntCountsOnce()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord record(path);
            record.add(rightPage(QDate::currentDate().addDays(-1), QStringLiteral("10以内加法"), 2));
            record.flush();
        }
        MainWindow window(buildDir(), path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No event is handled between the two: the learnt ratings come after the page.
        window.showAdaptive();
        markAPage(window, QStringLiteral("20以内加法"));
        auto* list = window.findChild<QListWidget*>(QStringLiteral("strandList"));
        QVERIFY(list);
        QTRY_VERIFY(list->count() > 0);

        // The record's pages learnt afresh; without the page, and with it twice, the child stands elsewhere.
        PracticeRecord record(path);
        std::vector<PracticeEntry> answers;
        QTRY_COMPARE((answers = record.answers().result().value_or(std::vector<PracticeEntry>{})).size(), std::size_t(2));
        const std::vector<Profile> profiles = record.profiles().result().value_or(std::vector<Profile>{});
        const auto additionWords = [&](std::vector<PracticeEntry> pages) {
            AdaptivePractice adaptive;
            adaptive.learn(std::move(pages), profiles);
            return adaptive.standing(defaultProfile, QStringLiteral("加法")).words;
        };
        const QString once = additionWords(answers);
        QVERIFY(additionWords({answers.front()}) != once);
        QVERIFY(additionWords({answers.front(), answers.back(), answers.back()}) != once);
        QCOMPARE(list->item(0)->text(), once);

        auto closed = std::make_unique<MainWindow>(buildDir(), path);
        closed->showAdaptive();
        closed.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
};

int main(int argc, char* argv[])
{
    prepareBrowserEngine();
    QApplication application(argc, argv);
    AdaptiveWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_adaptive_window.moc"
