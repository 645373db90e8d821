// The round every practice page shares, played through the driver: a new page
// comes with empty boxes, what looks right is marked right, a page in progress
// survives a look elsewhere, and nothing is shown or marked without questions.

#include "catalogue.h"
#include "driver_support.h"

#include <QTest>

namespace {

// The first question of a 10以内加法 page is 3 + 5, question k of the other nine k + 1.
QStringList pageOf3Plus5()
{
    // Each of the nine later questions gets a pair: (k + 0.5) / 10, so k = 1 gives 0.15 and k = 9
    // gives 0.95, then a fixed 0.15; QString::number writes each as its shortest decimal text, and
    // the list follows the leading 0.3 and 0.5 of the first question.
    QStringList values;
    for (int k = 1; k <= 9; ++k)
        values << QString::number((k + 0.5) / 10) << QStringLiteral("0.15");
    // The values are listed after the switch to tab 1 and before the click that opens the 10以内加法
    // page.
    return {command("tab", 1), QStringLiteral("[\"rnd\", [0.3, 0.5, %1]]").arg(values.join(u',')),
            command("click", "10以内加法")};
}

// Reads one field of a named control from a dump; the field defaults to "text", and the captions
// of labels and frames are read by passing "caption".
QString text(const QJsonObject& dump, const QString& name, const char* field = "text")
{
    return control(dump, name)[QString::fromLatin1(field)].toString();
}

} // namespace

class PageCycleTest : public QObject {
    Q_OBJECT

private slots:
    // One row per way of typing 8 for 3 + 5: surrounding blanks, a full-width digit and a leading
    // zero are taken as 8, while a trailing 。 or an empty box is marked wrong with the right
    // answer shown.
    void typedVariantsAndTheirMarks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mark");
        QTest::newRow("the digits") << "8" << ") √";
        QTest::newRow("blank before") << " 8" << ") √";
        QTest::newRow("blank after") << "8 " << ") √";
        QTest::newRow("full-width digit") << "８" << ") √";
        QTest::newRow("leading zero, the same whole number") << "08" << ") √";
        QTest::newRow("ideographic full stop") << "8。" << ") × 正确答案是8";
        QTest::newRow("empty") << "" << ") × 正确答案是8";
    }
    void typedVariantsAndTheirMarks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, mark);
        // Only the first of ten boxes is filled, so the first press of Command2 only warns and the
        // second hands the page in; a single press would leave Label34(0) unmarked.
        const Run run = drive(pageOf3Plus5() + QStringList{command("type", "Text1(0)", typed), command("press", "Command2"),
                                                           command("press", "Command2"), command("dump")});
        QCOMPARE(run.dumps.size(), 1);
        QCOMPARE(text(run.dumps[0], QStringLiteral("Label34(0)"), "caption"), mark);
    }

    // Whatever ends a page, the next one starts with empty, open boxes.
    void aNewPageLeavesNoOldAnswer_data()
    {
        // Each row is a script that replaces the page after it has been marked: a leaf of the same
        // tab, 出 题 on the page itself, or a round trip through tab 3.
        QTest::addColumn<QStringList>("nextPage");
        QTest::newRow("another leaf") << QStringList{command("click", "20以内加法")};
        QTest::newRow("出 题") << QStringList{command("press", "Command1")};
        QTest::newRow("a visit to tab 3, then a leaf")
            << QStringList{command("tab", 3), command("click", "10以内加法"), command("tab", 1), command("click", "20以内加法")};
    }
    void aNewPageLeavesNoOldAnswer()
    {
        QFETCH(QStringList, nextPage);
        QStringList script = pageOf3Plus5();
        for (int i = 0; i < 10; ++i)
            script.append(command("type", QStringLiteral("Text1(%1)").arg(i), "8"));
        // With all ten boxes filled, one press of Command2 marks the page; the seed is fixed
        // before the next page is made.
        script += QStringList{command("press", "Command2"), command("seed", 5)} + nextPage + QStringList{command("dump")};
        const Run run = drive(script);
        QCOMPARE(run.dumps.size(), 1);
        const QJsonObject dump = run.dumps.last();
        QCOMPARE(seenPage(dump), 0);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(text(dump, QStringLiteral("Text1(%1)").arg(i)), QString());
            QVERIFY(control(dump, QStringLiteral("Text1(%1)").arg(i))[QStringLiteral("enabled")].toBool());
            // A label that carried a mark goes back to a bare ")".
            QCOMPARE(text(dump, QStringLiteral("Label34(%1)").arg(i), "caption"), QStringLiteral(")"));
        }
        QVERIFY(control(dump, QStringLiteral("Command2"))[QStringLiteral("enabled")].toBool());
        // Label2, which held the marking summary, is empty again.
        QCOMPARE(text(dump, QStringLiteral("Label2"), "caption"), QString());
    }

    void aLookIntoTheDictionaryKeepsThePage()
    {
        // Ten ticks pass on the page, seven while tab 8 is shown and two after coming back, so the
        // summary's 12 seconds is 10 + 2: the seven ticks elsewhere are not counted.
        const Run run = drive(pageOf3Plus5()
                              + QStringList{command("type", "Text1(0)", "8"), command("type", "Text1(1)", "1"), command("tick", 10),
                                            command("tab", 8), command("click", "28、百分数"), command("tick", 7),
                                            command("tab", 1), command("dump"), command("tick", 2),
                                            command("press", "Command2"), command("press", "Command2"), command("dump")});
        QCOMPARE(run.dumps.size(), 2);
        const QJsonObject back = run.dumps[0];
        QCOMPARE(seenPage(back), 0);
        QCOMPARE(text(back, QStringLiteral("Frame1(0)"), "caption"), QStringLiteral("10以内加法    填空"));
        QCOMPARE(text(back, QStringLiteral("Label33(0)"), "caption"), QStringLiteral(" 3  +  5 = ("));
        QCOMPARE(text(back, QStringLiteral("Text1(0)")), QStringLiteral("8"));
        QCOMPARE(text(back, QStringLiteral("Text1(1)")), QStringLiteral("1"));
        // The tree still selects the item the page was opened from, not the entry clicked on tab
        // 8.
        QCOMPARE(back[QStringLiteral("TreeView1")].toObject()[QStringLiteral("selected")].toString(), QStringLiteral("a 1"));
        // The clock waited while the pupil was away, and runs on now.
        QCOMPARE(back[QStringLiteral("elapsedSeconds")].toInt(), 10);
        const QJsonObject marked = run.dumps[1];
        QCOMPARE(text(marked, QStringLiteral("Label34(0)"), "caption"), QStringLiteral(") √"));
        // Box 1 holds 1, so it is marked wrong with 2 as the right answer, and only box 0 counts
        // toward the one right answer.
        QCOMPARE(text(marked, QStringLiteral("Label34(1)"), "caption"), QStringLiteral(") × 正确答案是2"));
        QCOMPARE(text(marked, QStringLiteral("Label2"), "caption"), QStringLiteral("您答对了 1道题，用时 12秒。"));
    }

    void aMarkedPageComesBackMarked()
    {
        // Four ticks pass before marking; the visit to tab 5 comes after, so the summary stays at
        // 4 seconds.
        const Run run = drive(pageOf3Plus5()
                              + QStringList{command("type", "Text1(0)", "8"), command("tick", 4), command("press", "Command2"),
                                            command("press", "Command2"), command("tab", 5), command("tab", 1), command("dump")});
        QCOMPARE(run.dumps.size(), 1);
        const QJsonObject dump = run.dumps[0];
        QCOMPARE(seenPage(dump), 0);
        QCOMPARE(text(dump, QStringLiteral("Label34(0)"), "caption"), QStringLiteral(") √"));
        QCOMPARE(text(dump, QStringLiteral("Label2"), "caption"), QStringLiteral("您答对了 1道题，用时 4秒。"));
        // After marking, both the submit button and the answer box stay disabled when the page is
        // shown again.
        QVERIFY(!control(dump, QStringLiteral("Command2"))[QStringLiteral("enabled")].toBool());
        QVERIFY(!control(dump, QStringLiteral("Text1(0)"))[QStringLiteral("enabled")].toBool());
    }

    // A group of the tree is not an exercise: no page, whatever the group's name
    // happens to match, and no submit button can be pressed.
    void aCategoryShowsNoPage_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // One row per category of each practice tab, from tab 1 to practiceTabCount, named by the
        // category's text.
        for (int tab = 1; tab <= practiceTabCount; ++tab)
            for (const TopicCategory& category : ExerciseCatalogue::tab(tab).categories)
                QTest::addRow("tab %d %s", tab, qPrintable(category.text)) << tab << category.key << category.text;
    }
    void aCategoryShowsNoPage()
    {
        QFETCH(int, tab);
        QFETCH(QString, key);
        QFETCH(QString, text);
        // The click names no item, so it acts on the category selected by key; then each of the
        // nine submit buttons, Command2 to Command18 in steps of two, is pressed.
        QStringList script{command("seed", 1), command("tab", tab), command("selectKey", key), command("click")};
        for (int submit = 2; submit <= 18; submit += 2)
            script.append(command("press", QStringLiteral("Command%1").arg(submit)));
        script.append(command("dump"));
        const Run run = drive(script);
        QCOMPARE(run.dumps.size(), 1);
        const QJsonObject dump = run.dumps[0];
        // A page of -1 means no practice page is shown; the welcome hint names the category
        // instead.
        QCOMPARE(seenPage(dump), -1);
        QVERIFY(control(dump, QStringLiteral("welcomeHint"))[QStringLiteral("caption")].toString().contains(text));
        // Every one of the nine presses is refused as a button not in view.
        QCOMPARE(run.errors.count(QStringLiteral("not in view")), 9);
    }

    void aCategoryLeavesThePageInProgress()
    {
        // A category is clicked while an answer is typed and three ticks have passed; the page
        // must stay, and only two presses of Command1 replace it.
        const Run run = drive(pageOf3Plus5()
                              + QStringList{command("type", "Text1(0)", "8"), command("tick", 3), command("click", "乘法"),
                                            command("seed", 2), command("press", "Command1"), command("press", "Command1"),
                                            command("dump")});
        QCOMPARE(run.dumps.size(), 1);
        const QJsonObject dump = run.dumps[0];
        QCOMPARE(seenPage(dump), 0);
        QCOMPARE(text(dump, QStringLiteral("Frame1(0)"), "caption"), QStringLiteral("10以内加法    填空"));
        // 出 题, pressed twice since an answer was typed, asks for new
        // questions of the page's own type, not of the group.
        QCOMPARE(dump[QStringLiteral("TreeView1")].toObject()[QStringLiteral("selected")].toString(), QStringLiteral("a 1"));
        QCOMPARE(text(dump, QStringLiteral("Text1(0)")), QString());
    }

    // Every practice page shares the cycle: an unanswered page is handed in
    // only by a second press, a marked page is closed, and a page with typed
    // answers is replaced only by a second 出 题.
    void everyPageGuardsItsRound_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("firstBox");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<int>("questions");
        QTest::newRow("page 0") << 1 << "20以内加法" << 0 << "Text1(0)" << "Label2" << 10;
        QTest::newRow("page 1") << 2 << "看表读时间（上午）" << 1 << "Text2(0)" << "Label4" << 10;
        QTest::newRow("page 2") << 2 << "时转分（简单）" << 2 << "Text3(0)" << "Label7" << 10;
        QTest::newRow("page 3") << 2 << "分转时（简单）" << 3 << "Text4(0)" << "Label11" << 10;
        QTest::newRow("page 4") << 3 << "三位数减两位数" << 4 << "Text6(0)" << "Label13" << 10;
        QTest::newRow("page 5") << 4 << "规律运算（简单）" << 5 << "Text7(0)" << "Label18" << 10;
        // Page 6 has a single question, so its box carries no index and the warning counts 1.
        QTest::newRow("page 6") << 4 << "多多少（简单）" << 6 << "Text8" << "Label21" << 1;
        QTest::newRow("page 7") << 5 << "分子为任意加法（简单）" << 7 << "Text9(0)" << "Label26" << 10;
        QTest::newRow("page 8") << 5 << "解比例（简单）" << 8 << "Text11(0)" << "Label30" << 10;
    }
    void everyPageGuardsItsRound()
    {
        QFETCH(int, tab);
        QFETCH(QString, type);
        QFETCH(int, page);
        QFETCH(QString, firstBox);
        QFETCH(QString, summary);
        QFETCH(int, questions);
        // Page p has 出 题 on Command(2p + 1) and 提交答案 on Command(2p + 2); page 4, for example, uses
        // Command9 and Command10.
        const QString generate = QStringLiteral("Command%1").arg(2 * page + 1);
        const QString submit = QStringLiteral("Command%1").arg(2 * page + 2);
        // The script, in order: submit an empty page (warning, dump 0), submit again (marked, dump
        // 1), type and submit on the closed page (two refusals), 出 题 once (replaced at once), type
        // an answer, 出 题 (warning, dump 2), 出 题 again (fresh page, dump 3).
        const Run run = drive({command("seed", 9), command("tab", tab), command("click", type), command("press", submit),
                               command("dump"), command("press", submit), command("dump"), command("type", firstBox, "1"),
                               command("press", submit), command("press", generate), command("type", firstBox, "1"),
                               command("press", generate), command("dump"), command("press", generate), command("dump")});
        QCOMPARE(run.dumps.size(), 4);
        const QJsonObject warned = run.dumps[0];
        QCOMPARE(seenPage(warned), page);
        // The warning counts every question of the page, since none was answered.
        QCOMPARE(text(warned, summary, "caption"), QStringLiteral("还有 %1 题没做，再按一次“提交答案”就交卷。").arg(questions));
        QVERIFY(control(warned, submit)[QStringLiteral("enabled")].toBool());
        QVERIFY(control(warned, firstBox)[QStringLiteral("enabled")].toBool());

        const QJsonObject marked = run.dumps[1];
        QVERIFY(!text(marked, summary, "caption").contains(QStringLiteral("没做")));
        QVERIFY(!control(marked, submit)[QStringLiteral("enabled")].toBool());
        QVERIFY(!control(marked, firstBox)[QStringLiteral("enabled")].toBool());
        // Marking leaves Timer1 with an interval of 0.
        QCOMPARE(control(marked, QStringLiteral("Timer1"))[QStringLiteral("interval")].toInt(), 0);
        // A closed page takes no answer and no second marking.
        QCOMPARE(run.errors.count(QStringLiteral("disabled")), 2);

        // The marked page gave way at once; the next, with an answer typed, only after a second 出 题.
        const QJsonObject kept = run.dumps[2];
        // The first 出 题 after typing kept the page and its answer.
        QCOMPARE(text(kept, firstBox), QStringLiteral("1"));
        QCOMPARE(text(kept, summary, "caption"), QStringLiteral("再按一次“出 题”就换一页新题，已写的答案不保留。"));
        const QJsonObject fresh = run.dumps[3];
        QCOMPARE(text(fresh, firstBox), QString());
        QCOMPARE(text(fresh, summary, "caption"), QString());
        // The fresh page takes answers and submits again.
        QVERIFY(control(fresh, submit)[QStringLiteral("enabled")].toBool());
    }
};

// Runs the tests with a QCoreApplication, without starting a GUI application object.
QTEST_GUILESS_MAIN(PageCycleTest)
#include "test_page_cycle.moc"
