// 加入班级 and 班级 in the window, against a PostgreSQL cluster of the test's
// own: a pupil's machine joins with the PIN of the login card and keeps no
// owner's or teacher's credentials; the teacher reads the class's week; the
// main window then keeps the pupil's pages on the server.

#include "adaptive_test_support.h"
#include "class_membership.h"
#include "class_windows.h"
#include "main_window.h"
#include "postgres_cluster.h"
#include "practice_record.h"
#include "school_server.h"
#include "server_record.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The class name that initTestCase creates the class under and that every join and class window
// looks up, so all the tests act on that one class and its three pupils.
const QString className = QStringLiteral("五年级1班");

// Returns the text of the QLabel with this object name inside window; findChild gives null when no
// such label exists, so the name must match the widget's objectName.
QString said(QWidget* window, const char* name)
{
    return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Sets the named QLineEdit's text with setText, which sends no key events, so the field holds the
// text before any button is pressed.
void fill(QWidget* window, const char* name, const QString& text)
{
    window->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
}

// Clicks the named QPushButton with the left button through QTest, which fires its clicked signal
// as a user's click would.
void press(QWidget* window, const char* name)
{
    QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
}

} // namespace

// QtTest runs these private slots in the order they are declared, and they share one cluster and
// one class. theTeacherReadsTheClass expects the second card's pupil to have exactly one page,
// from theWindowTellsOfPagesThatWaitForTheServer. It also expects the third card's pupil to have
// none, which holds only because it runs before joiningInTheWindowMovesTheRecordAtOnce.
class ClassWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Points XDG_DATA_HOME at the temporary folder before any window exists, so data kept
        // under the user's data directory (QStandardPaths reads this variable on Linux) lands in
        // the test's folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
        // After this macro, cluster is used as the running server for every test; cleanupTestCase
        // resets it once the last test is done.
        START_POSTGRES_CLUSTER(cluster);
        // Only this owner connection creates the class; it is closed and removed before any test
        // runs, so no window can reach the cluster through it.
        QSqlDatabase owner = addServerConnection(*serverAddress(cluster->ownerAddress()), QStringLiteral("owner"));
        QVERIFY(openServer(owner) == FileFault::none);
        // The returned ClassAdded holds each card's name and PIN and the teacher's login and
        // password, and the tests index its cards as 0, 1 and 2 in the order given here.
        added = addClass(owner, className,
                         {{1, QStringLiteral("小明"), QStringLiteral("1")},
                          {2, QStringLiteral("小红"), QStringLiteral("2")},
                          {3, QStringLiteral("小刚"), QStringLiteral("3")}},
                         QDate::currentDate());
        owner.close();
        // Dropping this last QSqlDatabase handle before removeDatabase matters: Qt warns that the
        // connection is still in use if a copy is alive when it is removed.
        owner = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("owner"));
        server = QStringLiteral("127.0.0.1:%1/%2").arg(cluster->serverPort()).arg(PostgresCluster::database());
    }

    void cleanupTestCase() { cluster.reset(); }

    void aPupilJoinsWithThePinOfTheCard()
    {
        // The join dialog keeps its membership in this file inside the temporary folder, which is
        // read back below.
        const QString settings = folder.filePath(QStringLiteral("settings.ini"));
        std::unique_ptr<QWidget> join(createJoinClassDialog(nullptr, settings));
        join->show();
        fill(join.get(), "classServer", server);
        fill(join.get(), "className", className);
        press(join.get(), "findNames");
        auto* names = join->findChild<QComboBox*>(QStringLiteral("classNames"));
        QCOMPARE(names->count(), 3);
        names->setCurrentText(QStringLiteral("小明"));
        const QString pin = added.cards[0].pin;
        // Picks a PIN that cannot equal the card's: "0000", or "1111" when the card's PIN is
        // itself "0000".
        fill(join.get(), "classPin", pin == u"0000" ? QStringLiteral("1111") : QStringLiteral("0000"));
        press(join.get(), "joinClass");
        // QVERIFY2 prints what the label said, so a changed wording shows up in the failure
        // message.
        QVERIFY2(said(join.get(), "classMessage").contains(QStringLiteral("PIN 不对")), qPrintable(said(join.get(), "classMessage")));
        // A refused PIN must leave no membership saved in the settings file.
        QVERIFY(!savedMembership(settings));
        fill(join.get(), "classPin", pin);
        press(join.get(), "joinClass");
        QVERIFY2(said(join.get(), "classMessage").contains(QStringLiteral("加入了")), qPrintable(said(join.get(), "classMessage")));
        saveScreenshot(join.get(), QStringLiteral("join-class.png"));

        // The machine keeps the pupil's own login, never the owner's, the teacher's or the PIN.
        QFile kept(settings);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(kept.readAll());
        // Scans the whole settings text for the owner's password and name, the teacher's password
        // and login, and the PIN written as "pin=" followed by it; finding any one fails the test
        // and prints the file.
        for (const QString& secret : {PostgresCluster::ownerPassword(), PostgresCluster::owner(), added.teacherPassword,
                                      added.teacherLogin, QStringLiteral("pin=") + pin})
            QVERIFY2(!text.contains(secret), qPrintable(text));
        // The second argument is the local file to fall back on; after a join, recordPlace must
        // give a server address instead of it.
        const QString place = recordPlace(settings, folder.filePath(QStringLiteral("record.db")));
        QVERIFY(isServerAddress(place));

        // The main window keeps the pupil's pages on the server, under the pupil's own profile.
        {
            // The window is scoped to this block, so it is destroyed before the server is queried
            // below.
            MainWindow window(buildDir(), place, settings);
            window.show();
            // The profile button naming the first card's pupil shows that the window has loaded
            // that pupil's profile from the server; qWaitFor polls for up to its default five
            // seconds.
            QVERIFY(QTest::qWaitFor([&] {
                return window.widget(QStringLiteral("profileButton"))->property("text").toString() == QStringLiteral("谁在练习：小明");
            }));
            markAPage(window, QStringLiteral("20以内加法"));
        }
        QVERIFY(QTest::qWaitFor([&] {
            // value_or(QString()) turns a failed query into an empty string, which never equals
            // "1", so the wait times out instead of dereferencing an empty optional.
            return cluster->psql(QStringLiteral("SELECT COUNT(*) FROM pages p JOIN profiles f ON f.id = p.profile WHERE f.name = '小明'"))
                       .value_or(QString()) == u"1";
        }));

        // After leaving, the settings file holds no membership, so recordPlace returns the
        // fallback it is handed, here "record.db" itself.
        press(join.get(), "leaveClass");
        QCOMPARE(recordPlace(settings, QStringLiteral("record.db")), QStringLiteral("record.db"));
    }

    // While the server is away the window says so in the words it uses for a
    // locked file, and the page goes up by itself once the server answers.
    void theWindowTellsOfPagesThatWaitForTheServer()
    {
        // Gets the second card's login straight from the server, without the dialog or a settings
        // file.
        const GateAnswer answer = askPupilLogin(server, className, QStringLiteral("小红"), added.cards[1].pin);
        QVERIFY2(answer.problem.isEmpty(), qPrintable(answer.problem));
        const QString place = serverUri(server, answer.login.login, answer.login.password);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM pages p JOIN profiles f ON f.id = p.profile WHERE f.name = '小红'");
        // A settings file separate from the first test's, so that membership does not steer this
        // window.
        MainWindow window(buildDir(), place, folder.filePath(QStringLiteral("other-settings.ini")));
        window.show();
        QVERIFY(QTest::qWaitFor([&] {
            return window.widget(QStringLiteral("profileButton"))->property("text").toString() == QStringLiteral("谁在练习：小红");
        }));
        // The cluster stops only after the profile has loaded, so the window is already on the
        // server when the page is marked and cannot be stored.
        QVERIFY(cluster->stop());
        markAPage(window, QStringLiteral("20以内加法"));
        auto* line = window.findChild<QLabel*>(QStringLiteral("recordNotice"));
        QVERIFY(QTest::qWaitFor([&] { return line->isVisible(); }));
        QCOMPARE(line->text(), QStringLiteral("练习记录暂时存不进去，答题不受影响"));
        QVERIFY2(line->toolTip().contains(QStringLiteral("连不上学校的服务器")), qPrintable(line->toolTip()));
        saveScreenshot(&window, QStringLiteral("window-server-away.png"));
        QVERIFY(cluster->start());
        // Allows up to 15 seconds, past qWaitFor's default, for the page to go up once the server
        // is back; the count must then be exactly 1.
        QVERIFY(QTest::qWaitFor([&] { return !line->isVisible(); }, 15000));
        QCOMPARE(cluster->psql(count).value_or(QString()), QStringLiteral("1"));
    }

    void theTeacherReadsTheClass()
    {
        // The empty second argument leaves the server, class and password to the fields filled
        // below.
        std::unique_ptr<QWidget> view(createClassWindow(nullptr, {}));
        view->show();
        fill(view.get(), "classServer", server);
        fill(view.get(), "className", className);
        // A wrong password must leave the table empty and name the fault in the summary.
        fill(view.get(), "teacherPassword", QStringLiteral("wrong"));
        press(view.get(), "showClassReport");
        auto* table = view->findChild<QTableWidget*>(QStringLiteral("classTable"));
        QCOMPARE(table->rowCount(), 0);
        QVERIFY2(said(view.get(), "classSummary").contains(QStringLiteral("密码不对")), qPrintable(said(view.get(), "classSummary")));
        fill(view.get(), "teacherPassword", added.teacherPassword);
        press(view.get(), "showClassReport");
        // One row per pupil in card order. Row 1 shows a 1 in column 3, the page from the previous
        // test; row 2's pupil has not practised yet.
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("小红"));
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("1"));
        QCOMPARE(table->item(2, 0)->text(), QStringLiteral("小刚"));
        QCOMPARE(table->item(2, 5)->text(), QStringLiteral("没有练习"));
        // With three pupils and one of them without pages, the summary must read 3 and 1.
        QVERIFY2(said(view.get(), "classSummary").contains(QStringLiteral("全班 3 人，没有练习的 1 人")),
                 qPrintable(said(view.get(), "classSummary")));
        saveScreenshot(view.get(), QStringLiteral("class-window.png"));
    }

    // A family's window joins a class in 谁在练习: the record moves to the
    // server at once with the pupil, and the page being answered stays open;
    // marked then, it is on the server, and 班级 stands beside 练习记录.
    // Leaving moves everything back to the family's file, which keeps its own
    // pages and none of the class's.
    void joiningInTheWindowMovesTheRecordAtOnce()
    {
        // A folder of its own, so the family's record starts empty and ends with exactly the two
        // pages marked here.
        QTemporaryDir home;
        const QString file = home.filePath(QStringLiteral("record.db"));
        const QString ofPupil = QStringLiteral("SELECT COUNT(*) FROM pages p JOIN profiles f ON f.id = p.profile WHERE f.name = '小刚'");
        {
            MainWindow window(buildDir(), file, home.filePath(QStringLiteral("settings.ini")));
            window.show();
            markAPage(window, QStringLiteral("20以内加法"));
            QWidget* classButton = window.widget(QStringLiteral("classButton"));
            // The class button shows only while the window is in a class.
            QVERIFY(classButton->isHidden());
            const auto whoPractises = [&] { return window.widget(QStringLiteral("profileButton"))->property("text").toString(); };
            QTRY_COMPARE(whoPractises(), QStringLiteral("谁在练习：小朋友"));
            window.showRecord();
            auto* pages = window.findChild<QWidget*>(QStringLiteral("recordWindow"))->findChild<QTableWidget*>(QStringLiteral("recordTable"));
            QTRY_COMPARE(pages->rowCount(), 1);

            // Opens a subtraction page and types 7 into its first answer box, to check that a
            // half-answered page survives the join.
            clickNode(window, QStringLiteral("20以内减法"));
            auto* box = static_cast<QLineEdit*>(window.widget(QStringLiteral("Text1(0)")));
            QTest::keyClicks(box, QStringLiteral("7"));
            // Joins as the third card's pupil.
            QWidget* join = joinInTheWindow(window, 2);
            QVERIFY2(said(join, "classMessage").endsWith(QStringLiteral("从现在起，练习记到学校的服务器上。")), qPrintable(said(join, "classMessage")));
            saveScreenshot(join, QStringLiteral("join-class-at-once.png"));
            QTRY_COMPARE(whoPractises(), QStringLiteral("谁在练习：小刚"));
            // The 练习记录 window already open now lists that pupil's server pages, of which there are
            // none yet.
            QTRY_COMPARE(pages->rowCount(), 0); // the open 练习记录 is the pupil's on the server
            QVERIFY(!classButton->isHidden());
            QCOMPARE(box->text(), QStringLiteral("7"));
            // The join must not mark the open page; it is marked only by the submit below, and
            // then on the server.
            QVERIFY(!window.model().form.state.pageMarked);
            answerAndSubmit(window);
            QVERIFY(QTest::qWaitFor([&] { return cluster->psql(ofPupil).value_or(QString()) == u"1"; }));
            saveScreenshot(&window, QStringLiteral("window-in-a-class.png"));

            // 班级 opens from the window, filled in with the class joined.
            QTest::mouseClick(static_cast<QPushButton*>(classButton), Qt::LeftButton);
            // The class window is looked up as a child of the main window, and it comes prefilled
            // with the name of the class joined.
            auto* view = window.findChild<QWidget*>(QStringLiteral("classWindow"));
            QVERIFY(view && view->isVisible());
            QCOMPARE(view->findChild<QLineEdit*>(QStringLiteral("className"))->text(), className);

            press(join, "leaveClass");
            QVERIFY2(said(join, "classMessage").endsWith(QStringLiteral("从现在起，练习又记在这台电脑上。")), qPrintable(said(join, "classMessage")));
            QVERIFY(classButton->isHidden());
            QTRY_COMPARE(whoPractises(), QStringLiteral("谁在练习：小朋友"));
            // A second page marked after leaving; it must reach the family's file and not the
            // server.
            markAPage(window, QStringLiteral("20以内加法"));
        }
        // Still one page on the server, so nothing marked after leaving went to the class.
        QCOMPARE(cluster->psql(ofPupil).value_or(QString()), QStringLiteral("1"));
        PracticeRecord family(file);
        // value_or with an empty vector turns a failed read into size 0, which fails the
        // comparison against 2.
        QCOMPARE(family.pages(startingProfile().id).result().value_or(std::vector<PracticeEntry>{}).size(), 2u);
    }

    // A page that no file on this computer could keep would be lost with the
    // family's record: the window stays with it and says so, and the class's
    // record comes at the next start.
    void aJoinThatWouldLoseAPageWaitsForTheNextStart()
    {
        QTemporaryDir home;
        const OneDisk nowhere(QStringLiteral("/dev/null"));
        const QString settings = home.filePath(QStringLiteral("settings.ini"));
        // /dev/null is not a folder, so no record.db can be created under it and the marked page
        // cannot be kept anywhere.
        MainWindow window(buildDir(), QStringLiteral("/dev/null/record.db"), settings);
        window.show();
        markAPage(window, QStringLiteral("20以内加法"));
        auto* line = window.findChild<QLabel*>(QStringLiteral("recordNotice"));
        QTRY_VERIFY(line->isVisible() && line->text().contains(QStringLiteral("现在关掉程序就会丢掉")));
        QWidget* join = joinInTheWindow(window, 1);
        // Joining as the second card's pupil must say that one page is not yet saved and that the
        // switch waits for the next start.
        QCOMPARE(said(join, "classMessage"), QStringLiteral("加入了 %1，是 小红。有 1 页练习还没能存下来，练习记录现在换不过去；"
                                                            "下次打开程序时，练习记到学校的服务器上。")
                                                 .arg(className));
        saveScreenshot(join, QStringLiteral("join-class-later.png"));
        // The window stays on the family's profile and hides the class button, while the settings
        // already point at the server, as the check with an empty fallback shows.
        QVERIFY(window.widget(QStringLiteral("classButton"))->isHidden());
        QCOMPARE(window.widget(QStringLiteral("profileButton"))->property("text").toString(), QStringLiteral("谁在练习：小朋友"));
        QVERIFY(line->isVisible());
        QVERIFY(isServerAddress(recordPlace(settings, QString())));
    }

    void whoPractisesOffersTheClass()
    {
        QTemporaryDir home;
        MainWindow window(buildDir(), home.filePath(QStringLiteral("record.db")), home.filePath(QStringLiteral("settings.ini")));
        window.show();
        window.showProfiles();
        auto* profiles = window.findChild<QWidget*>(QStringLiteral("profileWindow"));
        QVERIFY(profiles);
        // 谁在练习 holds the buttons that open 加入班级 and 班级 as child windows of the profile window.
        press(profiles, "openJoinClass");
        auto* join = profiles->findChild<QWidget*>(QStringLiteral("joinClassWindow"));
        QVERIFY(join && join->isVisible());
        press(profiles, "openClass");
        QVERIFY(profiles->findChild<QWidget*>(QStringLiteral("classWindow"))->isVisible());
        saveScreenshot(profiles, QStringLiteral("profiles-with-class.png"));
    }

    // A round of 智能练习 open while the machine joins goes on with the class's
    // pupil: its 出 题 opens the next round, which is marked on the server with
    // the line after marking.
    void aRoundOpenWhileJoiningGoesOn()
    {
        QTemporaryDir home;
        MainWindow window(buildDir(), home.filePath(QStringLiteral("record.db")), home.filePath(QStringLiteral("settings.ini")));
        // Earlier tests already put pages on the server for this pupil, so the count is taken
        // first and compared as before + 1.
        const int before = pagesOf(added.cards[1].name);
        AdaptiveWindow* dialog = openAdaptive(window);
        QVERIFY(dialog);
        startRound(dialog, QStringLiteral("加法"));
        // Once the round starts, the dialog is hidden and the round goes on in the main window.
        QVERIFY(!dialog->isVisible());
        joinInTheWindow(window, 1);
        const auto whoPractises = [&] { return window.widget(QStringLiteral("profileButton"))->property("text").toString(); };
        QTRY_COMPARE(whoPractises(), QStringLiteral("谁在练习：%1").arg(added.cards[1].name));

        // Command1 opens the round's next page, which must now be marked for the class's pupil.
        QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("Command1"))), Qt::LeftButton);
        answerAndSubmit(window);
        QWidget* line = window.widget(QStringLiteral("standingLine"));
        QTRY_VERIFY(line->isVisible());
        // The standing line shown after marking must begin with the round's topic.
        QVERIFY2(line->property("text").toString().startsWith(QStringLiteral("加法：")), qPrintable(line->property("text").toString()));
        QVERIFY(QTest::qWaitFor([&] { return pagesOf(added.cards[1].name) == before + 1; }));
    }

private:
    // The pages of this pupil of the class on the server.
    int pagesOf(const QString& pupil) const
    {
        // The pupil's name is pasted into the SQL text, so it must hold no quote; value_or and
        // toInt turn a failed query into 0.
        return cluster->psql(QStringLiteral("SELECT COUNT(*) FROM pages p JOIN profiles f ON f.id = p.profile WHERE f.name = '%1'").arg(pupil))
            .value_or(QString())
            .toInt();
    }

    // 谁在练习 → 加入班级 in the window, as the pupil of this card; returns the 加入班级 window.
    QWidget* joinInTheWindow(MainWindow& window, int card)
    {
        // Goes through the same path a user would: 谁在练习, then 加入班级 inside it.
        window.showProfiles();
        auto* profiles = window.findChild<QWidget*>(QStringLiteral("profileWindow"));
        press(profiles, "openJoinClass");
        auto* join = profiles->findChild<QWidget*>(QStringLiteral("joinClassWindow"));
        fill(join, "classServer", server);
        fill(join, "className", className);
        press(join, "findNames");
        // findNames must have filled the combo box first; setCurrentText picks the pupil by name.
        join->findChild<QComboBox*>(QStringLiteral("classNames"))->setCurrentText(added.cards[card].name);
        fill(join, "classPin", added.cards[card].pin);
        press(join, "joinClass");
        return join;
    }

    // The temporary folder that holds XDG data and the settings files for the whole run; members
    // are destroyed in reverse order, so it is removed last.
    QTemporaryDir folder;
    std::unique_ptr<PostgresCluster> cluster;
    ClassAdded added;
    QString server;
};

// QTEST_MAIN creates a QApplication, which the widgets shown here need.
QTEST_MAIN(ClassWindowTest)
#include "test_class_window.moc"
