/*
 * Checks how MainForm's tree click turns the selected node into calls from its procedure table,
 * using a Recorder whose procedures only log their ids, and what the click does to Picture14 and
 * Label31. Further slots check the rest of the form. A procedure that throws does not stop the
 * calls after it. A click that opens nothing leaves the open page and its clock alone. openPage
 * resets every practice page. Timer1 counts up to the int16_t ceiling and stops there. mysub hides
 * and places every frame, and seenPage reports the highest visible frame.
 */
#include "main_form.h"
#include "practice_pages.h"
#include "text_metrics.h"

#include <QTest>

#include <stdexcept>

// Lets QTest hold the expected call sequence as a data column; addColumn and QFETCH of
// std::vector<ProcedureId> need the type registered this way.
Q_DECLARE_METATYPE(std::vector<ProcedureId>)

namespace {

using P = ProcedureId;

// A form whose procedures only record that they were called.
struct Recorder {
    // Each procedure captures this, so a Recorder must stay where it was built: a copy or move
    // would leave the lambdas writing into the old object's calls.
    Recorder()
    {
        std::map<ProcedureId, MainForm::Procedure> table;
        // Covers every integer value from myframe0 to myframe114 inclusive, so whichever id in
        // that range a click reaches is logged under its own number.
        for (int id = int(P::myframe0); id <= int(P::myframe114); ++id)
            table[ProcedureId(id)] = [this, id](MainForm&) { calls.push_back(ProcedureId(id)); };
        form.setProcedures(table);
    }

    // A tree of one node with this text, selected, on this tab.
    void select(int tab, const QString& text)
    {
        // currentTab is a 16-bit field, hence the narrowing cast from the int test data.
        form.state.currentTab = std::int16_t(tab);
        // Clearing first keeps index 0 the node just added, so a second select on the same
        // Recorder replaces the selection rather than adding to it.
        form.TreeView1.clear();
        form.TreeView1.add(QString(), QStringLiteral("a1"), text);
        form.TreeView1.select(0);
    }

    // Declared before form on purpose: members are built in declaration order, so form receives a
    // reference to an already constructed metrics.
    FixedTextMetrics metrics;
    MainForm form{metrics};
    // Appended in call order, so a comparison also checks order and how many times an id was
    // reached.
    std::vector<ProcedureId> calls;
};

} // namespace

class DispatchTest : public QObject {
    Q_OBJECT

private slots:
    // A text found in several lists of the tab is dispatched once per list, so the expected vector
    // repeats the id. An empty text matches every list of the tab, and a text from another tab
    // matches none.
    void dispatch_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<ProcedureId>>("calls");
        QTest::addColumn<bool>("hidesLabel31");
        QTest::newRow("a leaf") << 1 << "10以内加法" << std::vector{P::myframe0} << false;
        QTest::newRow("category 加法 is in list 1") << 1 << "加法" << std::vector{P::myframe0} << false;
        // Two entries for one click: 乘法 sits in two lists of tab 1, and each list reaches
        // myframe0.
        QTest::newRow("category 乘法 is in lists 3 and 4") << 1 << "乘法" << std::vector{P::myframe0, P::myframe0} << false;
        QTest::newRow("category 时间计算") << 2 << "时间计算" << std::vector{P::myframe1} << false;
        QTest::newRow("category 求余数") << 4 << "求余数" << std::vector{P::myframe15} << false;
        QTest::newRow("category 分数 is in list 15") << 5 << "分数" << std::vector{P::myframe17} << false;
        QTest::newRow("category 最大公因数, lists 18 and 19") << 7 << "最大公因数" << std::vector{P::myframe18, P::myframe18}
                                                       << true;
        QTest::newRow("category 分解质因数 is in list 19") << 7 << "分解质因数" << std::vector{P::myframe18} << true;
        QTest::newRow("name in lists 14 and 15") << 5 << "分子为任意加法（简单）"
                                                 << std::vector{P::myframe17, P::myframe17} << false;
        QTest::newRow("显示全部内容 on tab 8") << 8 << "显示全部内容" << std::vector{P::myframe19} << true;
        QTest::newRow("显示全部内容 on tab 9") << 9 << "显示全部内容" << std::vector{P::myframe110} << true;
        QTest::newRow("olympiad category, lists 30 and 31") << 13 << "小升初奥数试题及答案"
                                                            << std::vector{P::myframe114, P::myframe114} << true;
        // Four calls, one for each list of tab 1, because the empty text matches all of them.
        QTest::newRow("empty text is in every list of tab 1") << 1 << ""
                                                              << std::vector{P::myframe0, P::myframe0, P::myframe0,
                                                                             P::myframe0}
                                                              << false;
        QTest::newRow("empty text on tab 8") << 8 << "" << std::vector{P::myframe19, P::myframe19} << true;
        // Names are matched only within the current tab, so a tab-1 name clicked on tab 3 calls
        // nothing.
        QTest::newRow("tab-1 name on tab 3") << 3 << "两位数加一位数-简单" << std::vector<ProcedureId>{} << false;
        QTest::newRow("tab-3 name on tab 1") << 1 << "两位数加一位数（容易）" << std::vector<ProcedureId>{} << false;
        // The same text is dispatched by tab: on tab 3 it reaches myframe14 instead of tab 1's
        // myframe0.
        QTest::newRow("shared name reaches tab 3's generator") << 3 << "10以内加法" << std::vector{P::myframe14} << false;
        QTest::newRow("category in no list") << 2 << "时间转换" << std::vector<ProcedureId>{} << false;
        QTest::newRow("name with the stray bracket behind it") << 6 << "加减混合运算（中等）"
                                                               << std::vector{P::myframe16} << true;
        QTest::newRow("tab 9's exit leaf") << 9 << "退出" << std::vector{P::myframe110} << true;
    }
    void dispatch()
    {
        QFETCH(int, tab);
        QFETCH(QString, text);
        QFETCH(std::vector<ProcedureId>, calls);
        QFETCH(bool, hidesLabel31);
        Recorder recorder;
        recorder.select(tab, text);
        // Only the click dispatches; select alone changes the tree and nothing else.
        recorder.form.TreeView1_Click();
        QCOMPARE(recorder.calls, calls);
        // A viewer's hit takes the welcome picture away; a generator's only when it
        // opens a page, which these recording procedures never do.
        QCOMPARE(recorder.form.Picture14.visible, tab <= practiceTabCount || calls.empty());
        // The recording procedures never touch Label31, so any hiding checked here is done by
        // TreeView1_Click itself.
        QCOMPARE(recorder.form.Label31.visible, !hidesLabel31);
    }

    // myframe0 throws on its first run only; 乘法 on tab 1 reaches it twice, so runs == 2 shows the
    // click catches the first failure and goes on to the second call. An exception that escaped
    // the click would fail the slot instead.
    void aFailingProcedureLeavesTheRestRunning()
    {
        Recorder recorder;
        int runs = 0;
        recorder.form.setProcedures({{P::myframe0, [&](MainForm&) {
                                          if (++runs == 1)
                                              throw std::runtime_error("a property could not be set");
                                      }}});
        recorder.select(1, QStringLiteral("乘法"));
        recorder.form.TreeView1_Click();
        QCOMPARE(runs, 2);
    }

    // With no node to select the click must neither call anything nor reset the clock; 9 is a
    // nonzero mark that a reset would overwrite.
    void anEmptyTreeDoesNothing()
    {
        Recorder recorder;
        recorder.form.TreeView1.clear();
        recorder.form.state.elapsedSeconds = 9;
        recorder.form.TreeView1_Click();
        QVERIFY(recorder.calls.empty());
        QCOMPARE(recorder.form.state.elapsedSeconds, std::int16_t(9));
    }

    // A click that opens no page (a category, a name no generator knows) must not
    // take away the page in progress, nor start its clock again.
    void aClickThatOpensNoPageLeavesThePageInProgress()
    {
        Recorder recorder;
        MainForm& form = recorder.form;
        recorder.select(1, QStringLiteral("10以内加法"));
        // Opens page 0 directly and seeds an answer, a key and a running clock of 14 seconds, so
        // the next click can be seen not to disturb them.
        form.openPage(0, QStringLiteral("10以内加法    填空"));
        form.state.questions[0].keys = QStringList{QStringLiteral("7")};
        form.Text1[0].text = QStringLiteral("7");
        form.state.elapsedSeconds = 14;
        recorder.select(1, QStringLiteral("乘法"));
        // 乘法 is a category, and the recording procedures open no page, so page 0 stays seen with
        // its typed "7" and 14 seconds.
        form.TreeView1_Click();
        QCOMPARE(form.seenPage(), 0);
        QCOMPARE(form.Text1[0].text, QStringLiteral("7"));
        QCOMPARE(form.state.elapsedSeconds, std::int16_t(14));
    }

    void openingAPageStartsAFreshRound()
    {
        Recorder recorder;
        MainForm& form = recorder.form;
        // Every control below is put into a state opposite to a fresh round, so each check after
        // openPage proves a reset and not a default.
        form.Command2.enabled = form.Command4.enabled = false;
        form.Command1.visible = form.Frame1[0].visible = false;
        form.Timer1.setInterval(0);
        form.state.elapsedSeconds = 50;
        for (Label* summary : {&form.Label2, &form.Label4, &form.Label7, &form.Label11, &form.Label26, &form.Label30})
            summary->setCaption(QStringLiteral("您答对了 3道题"));
        for (int i = 0; i < 10; ++i) {
            for (auto* marks : {&form.Label34, &form.Label3, &form.Label10, &form.Label17, &form.Label25, &form.Label29})
                (*marks)[i].setCaption(QStringLiteral(") √"));
            for (auto* boxes : {&form.Text1, &form.Text2, &form.Text3, &form.Text11}) {
                (*boxes)[i].enabled = false;
                (*boxes)[i].text = QStringLiteral("42");
            }
            // Text1 gets a left alignment and a 300 width so the later check can show openPage
            // restores Centre and 900.
            form.Text1[i].alignment = Alignment::Left;
            form.Text1[i].rect.width = 300;
        }
        form.Frame1[5].caption = QStringLiteral("数字排序（困难）");
        for (auto* boxes : {&form.Text4, &form.Text5, &form.Text6, &form.Text7, &form.Text9, &form.Text10}) {
            for (TextBox& box : *boxes) {
                box.enabled = false;
                box.text = QStringLiteral("42");
            }
        }
        form.Text8 = {QStringLiteral("42"), {}, false};
        form.Command12.enabled = false;
        for (Label* summary : {&form.Label13, &form.Label18, &form.Label21})
            summary->setCaption(QStringLiteral("答对了 3道题"));
        // Only selects the node; nothing is dispatched. openPage is called directly below.
        recorder.select(4, QStringLiteral("10以内平方计算"));

        form.openPage(5, QStringLiteral("10以内平方计算"));

        QVERIFY(form.Command2.enabled && form.Command4.enabled && form.Command12.enabled && form.Command1.visible);
        QCOMPARE(form.seenPage(), 5);
        QCOMPARE(form.Frame1[5].caption, QStringLiteral("10以内平方计算"));
        // The clock is restarted at one tick per 1000 ms after being stopped with interval 0, and
        // elapsedSeconds goes from 50 back to 0.
        QCOMPARE(form.Timer1.interval(), 1000);
        QCOMPARE(form.state.elapsedSeconds, std::int16_t(0));
        QCOMPARE(form.state.questionsPage, 5);
        // Every practice page is checked, not just page 5, so openPage clears the state of all
        // pages.
        for (int page = 0; page < practicePageCount; ++page) {
            const PracticePage controls = practicePage(form, page);
            QVERIFY(controls.submit->enabled);
            QCOMPARE(controls.summary->caption(), QString());
            for (const Label& mark : controls.marks)
                QCOMPARE(mark.caption(), QString());
            for (std::span<TextBox> boxes : controls.boxes) {
                for (const TextBox& box : boxes) {
                    QVERIFY(box.enabled);
                    QCOMPARE(box.text, QString()); // no answer of an earlier round is marked on the new one
                }
            }
        }
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(form.Text1[i].alignment, Alignment::Centre);
            QCOMPARE(form.Text1[i].rect.width, 900);
        }
        QVERIFY(!form.Picture8.visible);
    }

    // A fresh Recorder starts at 0, so two ticks give 2. From 32766 one tick reaches 32767, the
    // int16_t maximum, and the next two leave it there instead of wrapping to -32768.
    void clockCountsAndStopsAtItsCeiling()
    {
        Recorder recorder;
        MainForm& form = recorder.form;
        form.Timer1_Timer();
        form.Timer1_Timer();
        QCOMPARE(form.state.elapsedSeconds, std::int16_t(2));
        form.state.elapsedSeconds = 32766;
        form.Timer1_Timer();
        form.Timer1_Timer();
        form.Timer1_Timer();
        QCOMPARE(form.state.elapsedSeconds, std::int16_t(32767));
    }

    // Every frame starts visible at {1, 2, 3, 4}; mysub must hide each one and set the same
    // rectangle of left 3900, top 1700, width 11340, height 6700.
    void mysubHidesEveryPageAndRestoresItsPlace()
    {
        Recorder recorder;
        MainForm& form = recorder.form;
        for (Frame& page : form.Frame1) {
            page.visible = true;
            page.rect = {1, 2, 3, 4};
        }
        form.mysub();
        for (const Frame& page : form.Frame1) {
            QVERIFY(!page.visible);
            QCOMPARE(page.rect.left, 3900);
            QCOMPARE(page.rect.top, 1700);
            QCOMPARE(page.rect.width, 11340);
            QCOMPARE(page.rect.height, 6700);
        }
    }

    // mysub first hides all frames, so the -1 results depend only on Picture14 and on no frame
    // being visible; with frames 0 and 4 shown the higher index, 4, wins.
    void seenPageIsTheHighestVisibleOne()
    {
        Recorder recorder;
        MainForm& form = recorder.form;
        form.mysub();
        QCOMPARE(form.seenPage(), -1); // the welcome picture is up
        form.Picture14.visible = false;
        QCOMPARE(form.seenPage(), -1);
        form.Frame1[0].visible = form.Frame1[4].visible = true;
        QCOMPARE(form.seenPage(), 4);
    }
};

// No application object is created, so the form and its controls here must work without one.
QTEST_APPLESS_MAIN(DispatchTest)
#include "test_dispatch.moc"
