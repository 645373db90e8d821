/*
 * These tests drive the addition page without a window. A scripted or seeded random source makes a
 * page when a leaf is clicked, and the test types answers into the Text1 boxes. Each Timer1_Timer
 * call adds one second. Command2 marks the page into the Label34 captions and sums up in Label2,
 * and Command1 asks for a new page. Together the tests cover the warnings before an unfinished
 * hand-in and before replacing typed answers, closing a page once it is marked, and the pageMarked
 * callback that records it.
 */
#include "test_support.h"

#include <QTest>

namespace {

// A page of 10以内加法 whose first question is 3 + 5 and question k of the rest k + 1.
void workedExamplePage(Practice& practice)
{
    // Each question takes a pair of draws. For the other nine questions, k = 4 gives a first draw
    // of (4 + 0.5) / 10 = 0.45, and every question's second draw is 0.15.
    practice.script->append({0.3f, 0.5f});
    for (int k = 1; k <= 9; ++k)
        practice.script->append({(float(k) + 0.5f) / 10, 0.15f});
    QVERIFY(practice.click(QStringLiteral("10以内加法")));
}

void tick(MainForm& form, int seconds)
{
    // Each call counts one second: 35 calls give the "用时 35秒" in the summary below.
    for (int i = 0; i < seconds; ++i)
        form.Timer1_Timer();
}

} // namespace

class Page0Test : public QObject {
    Q_OBJECT

private slots:
    void workedExample()
    {
        Practice practice;
        MainForm& form = practice.form();
        workedExamplePage(practice);
        QCOMPARE(form.Frame1[0].caption, QStringLiteral("10以内加法    填空"));
        QCOMPARE(form.Label33[0].caption(), QStringLiteral(" 3  +  5 = ("));
        QCOMPARE(form.state.mainKey()[0], QStringLiteral("8"));
        QVERIFY(form.Frame1[0].visible && !form.Picture14.visible);
        // Seven right: items 0..6; item 7 wrong, 8 and 9 left empty.
        for (int i = 0; i < 7; ++i)
            form.Text1[i].text = form.state.mainKey()[i];
        // A "5" where the key is 8 is wrong, and the empty boxes 8 and 9 count as wrong too, so
        // the summary reports 7.
        form.Text1[7].text = QStringLiteral("5");
        form.Text1[8].text = form.Text1[9].text = QString();
        tick(form, 35);
        QVERIFY(practice.handIn(QStringLiteral("Command2")));
        QCOMPARE(form.Label2.caption(), QStringLiteral("您答对了 7道题，用时 35秒。"));
        QCOMPARE(form.Label34[0].caption(), QStringLiteral(") √"));
        QCOMPARE(form.Label34[7].caption(), QStringLiteral(") × 正确答案是8"));
        // After marking, the submit button and every answer box stay disabled.
        QVERIFY(!form.Command2.enabled);
        for (const TextBox& box : form.Text1)
            QVERIFY(!box.enabled);
    }

    void emptyPageAfterTwelveSeconds()
    {
        Practice practice;
        MainForm& form = practice.form();
        practice.model.form.setRandomSource(std::make_unique<SeededRandom>(12));
        QVERIFY(practice.click(QStringLiteral("两位数加两位数-较难")));
        tick(form, 12);
        QVERIFY(practice.handIn(QStringLiteral("Command2")));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(form.Label34[i].caption(), QStringLiteral(") × 正确答案是") + form.state.mainKey()[i]);
        QCOMPARE(form.Label2.caption(), QStringLiteral("您答对了 0道题，用时 12秒。"));
    }

    void generateTwiceRestartsTheClock()
    {
        Practice practice;
        MainForm& form = practice.form();
        practice.model.form.setRandomSource(std::make_unique<SeededRandom>(3));
        QVERIFY(practice.click(QStringLiteral("三位数加三位数")));
        // The first two questions are kept together, so a new page can be told from the old one
        // even if one question repeats.
        const QString first = form.Label33[0].caption() + form.Label33[1].caption();
        tick(form, 20);
        QVERIFY(practice.handIn(QStringLiteral("Command2")));
        // After marking, Command1 replaces the page at once, sets the clock back to 0 and opens
        // the submit button again.
        QVERIFY(practice.model.click(QStringLiteral("Command1")));
        QCOMPARE(form.state.elapsedSeconds, std::int16_t(0));
        QVERIFY(form.Command2.enabled);
        QVERIFY(form.Label33[0].caption() + form.Label33[1].caption() != first);
        tick(form, 4);
        // A second Command1 on the new page, with no answers typed, restarts the clock again
        // without any warning.
        QVERIFY(practice.model.click(QStringLiteral("Command1")));
        QCOMPARE(form.state.elapsedSeconds, std::int16_t(0));
    }

    void anotherLeafStartsAFreshRound()
    {
        Practice practice;
        MainForm& form = practice.form();
        practice.model.form.setRandomSource(std::make_unique<SeededRandom>(4));
        QVERIFY(practice.click(QStringLiteral("10以内加法")));
        form.Text1[2].text = QStringLiteral("6");
        QVERIFY(practice.handIn(QStringLiteral("Command2")));
        // A different leaf starts over: the submit reopens, the summary clears and the boxes come
        // back open.
        QVERIFY(practice.click(QStringLiteral("100以内加法")));
        QVERIFY(form.Command2.enabled);
        QCOMPARE(form.Label2.caption(), QString());
        for (int i = 0; i < 10; ++i) {
            QVERIFY(form.Text1[i].enabled);
            QCOMPARE(form.Text1[i].text, QString()); // no answer of the old page is marked on the new one
            QCOMPARE(form.Label34[i].caption(), QStringLiteral(")"));
        }
    }

    void summaryCountsUpToTheSubmit()
    {
        Practice practice;
        MainForm& form = practice.form();
        workedExamplePage(practice);
        for (int i = 0; i < 10; ++i)
            form.Text1[i].text = form.state.mainKey()[i];
        tick(form, 3);
        // With no box empty there is no warning, so one direct press marks the page; ten right
        // adds the praise to the summary.
        form.pressButton(QStringLiteral("Command2"));
        QCOMPARE(form.Label2.caption(), QStringLiteral("您答对了 10道题，用时 3秒。全部做对了，真棒！"));
    }

    // Empty boxes are not handed in by accident: the first press only says how
    // many are left and asks for the first empty box; the second hands in.
    void emptyBoxesWarnFirst()
    {
        Practice practice;
        MainForm& form = practice.form();
        workedExamplePage(practice);
        std::vector<MarkedPage> recorded;
        // The callback collects every page that is recorded, so the test can check that the
        // warnings record nothing.
        form.pageMarked = [&](const MarkedPage& page) { recorded.push_back(page); };
        for (int i = 0; i < 7; ++i)
            form.Text1[i].text = form.state.mainKey()[i];
        form.pressButton(QStringLiteral("Command2"));
        QCOMPARE(form.Label2.caption(), QStringLiteral("还有 3 题没做，再按一次“提交答案”就交卷。"));
        QCOMPARE(form.focusRequest, &form.Text1[7]);
        QVERIFY(form.Command2.enabled && form.Text1[7].enabled);
        QCOMPARE(form.Label34[0].caption(), QStringLiteral(")"));
        // Another answer typed: the next press counts again.
        form.Text1[7].text = form.state.mainKey()[7];
        form.pressButton(QStringLiteral("Command2"));
        QCOMPARE(form.Label2.caption(), QStringLiteral("还有 2 题没做，再按一次“提交答案”就交卷。"));
        QCOMPARE(form.focusRequest, &form.Text1[8]);
        QVERIFY(recorded.empty());
        // A second press with no new answer hands in: items 0 to 7 are right, and the empty box 9
        // gets its correction.
        form.pressButton(QStringLiteral("Command2"));
        QCOMPARE(form.Label2.caption(), QStringLiteral("您答对了 8道题，用时 0秒。"));
        QCOMPARE(form.Label34[9].caption(), QStringLiteral(") × 正确答案是") + form.state.mainKey()[9]);
        QCOMPARE(recorded.size(), std::size_t(1));
        QCOMPARE(recorded[0].right, 8);
    }

    // A marked page is finished: it cannot be marked again, however the pupil
    // changes the boxes, and the record keeps what the screen shows.
    void aMarkedPageIsClosed()
    {
        Practice practice;
        MainForm& form = practice.form();
        workedExamplePage(practice);
        int recorded = 0;
        form.pageMarked = [&](const MarkedPage&) { ++recorded; };
        // A "1" where the key is 8 is wrong; the box left empty is marked wrong as well.
        form.Text1[0].text = QStringLiteral("1");
        QVERIFY(practice.handIn(QStringLiteral("Command2")));
        QVERIFY(!form.Command2.enabled);
        // An interval of 0 means the clock stopped when the page was marked.
        QCOMPARE(form.Timer1.interval(), 0);
        QCOMPARE(form.Text1[0].answerMark, AnswerMark::Wrong);
        QCOMPARE(form.Text1[1].answerMark, AnswerMark::Wrong);
        for (int i = 0; i < 10; ++i)
            form.Text1[i].text = form.state.mainKey()[i];
        // Even with every box right afterwards, a new press leaves the summary at 0 right and
        // records nothing more.
        form.pressButton(QStringLiteral("Command2"));
        QCOMPARE(form.Label2.caption(), QStringLiteral("您答对了 0道题，用时 0秒。"));
        QCOMPARE(recorded, 1);
    }

    // A page with no answer at all, handed in, is marked but never recorded.
    void aBlankPageIsNotRecorded()
    {
        Practice practice;
        MainForm& form = practice.form();
        workedExamplePage(practice);
        int recorded = 0;
        form.pageMarked = [&](const MarkedPage&) { ++recorded; };
        // A hand-in of a page with no answers still sets state.pageMarked, but the callback never
        // runs.
        QVERIFY(practice.handIn(QStringLiteral("Command2")));
        QVERIFY(form.state.pageMarked);
        QCOMPARE(recorded, 0);
    }

    // New questions while answers are typed: the first press keeps the page.
    void typedAnswersWarnBeforeANewPage()
    {
        Practice practice;
        MainForm& form = practice.form();
        practice.model.form.setRandomSource(std::make_unique<SeededRandom>(6));
        QVERIFY(practice.click(QStringLiteral("20以内加法")));
        const QString question = form.Label33[0].caption();
        form.Text1[0].text = QStringLiteral("12");
        // With an answer typed on an unmarked page, the first Command1 only warns, and the
        // question and the typed answer both stay.
        QVERIFY(practice.model.click(QStringLiteral("Command1")));
        QCOMPARE(form.Label2.caption(), QStringLiteral("再按一次“出 题”就换一页新题，已写的答案不保留。"));
        QCOMPARE(form.Label33[0].caption(), question);
        QCOMPARE(form.Text1[0].text, QStringLiteral("12"));
        // The same leaf clicked again is the same request.
        QVERIFY(practice.click(QStringLiteral("20以内加法")));
        QCOMPARE(form.Text1[0].text, QString());
        QCOMPARE(form.Label2.caption(), QString());
        // Without answers, and after marking, new questions come at once.
        const QString second = form.Label33[0].caption() + form.Label33[1].caption();
        // No answers are typed on this page, so Command1 replaces it at once.
        QVERIFY(practice.model.click(QStringLiteral("Command1")));
        QVERIFY(form.Label33[0].caption() + form.Label33[1].caption() != second);
        form.Text1[0].text = QStringLiteral("3");
        QVERIFY(practice.handIn(QStringLiteral("Command2")));
        // After marking, Command1 replaces the page even with "3" typed, and the new page is
        // unmarked with its boxes empty.
        QVERIFY(practice.model.click(QStringLiteral("Command1")));
        QVERIFY(!form.state.pageMarked);
        QCOMPARE(form.Text1[0].text, QString());
    }
};

QTEST_GUILESS_MAIN(Page0Test)
#include "test_page0.moc"
