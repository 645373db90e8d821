// A question asked again (the mistake book's review) stands on its page
// exactly as when it was first asked, keeps its key, and is marked as any.

#include "practice_pages.h"
#include "test_support.h"

#include <QTest>

namespace {

// What slot i of a page shows: every control of the page whose index is i
// (clock hands included), with the caption and hand a pupil sees, and with
// their places unless only what they say is compared.
enum class Places { Shown, Left };

QStringList slotOf(MainForm& form, int page, int i, Places places = Places::Shown)
{
    const QString frame = QStringLiteral("Frame1(%1)").arg(page);
    const QString suffix = QStringLiteral("(%1)").arg(i);
    QStringList seen;
    for (const Form::Entry& entry : form.controls()) {
        if (!entry.name.endsWith(suffix) || !(entry.container == frame || entry.container.startsWith(u"Picture13")))
            continue;
        const auto at = [&](const Rect& rect) { return places == Places::Shown ? QString::number(rect.left) : QString(); };
        if (const auto* label = std::get_if<Label*>(&entry.control))
            seen << QStringLiteral("%1 %2 %3").arg(entry.name, (*label)->caption(), at((*label)->rect));
        else if (const auto* box = std::get_if<TextBox*>(&entry.control))
            seen << QStringLiteral("%1 at %2").arg(entry.name, at((*box)->rect));
        else if (const auto* hand = std::get_if<Line*>(&entry.control))
            seen << QStringLiteral("%1 %2,%3").arg(entry.name).arg((*hand)->x2).arg((*hand)->y2);
    }
    return seen;
}

// A page of the type drawn with this seed.
void openPage(Practice& practice, int tab, const QString& type, int seed)
{
    practice.model.selectTab(tab);
    practice.form().setRandomSource(std::make_unique<SeededRandom>(seed));
    QVERIFY(practice.click(type));
}

} // namespace

class AskAgainTest : public QObject {
    Q_OBJECT

private slots:
    void questionsComeBackAsTheyWere_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("type");
        QTest::newRow("page 1: clock faces") << 2 << "看表读时间（下午）";
        QTest::newRow("page 2: hours to minutes") << 2 << "时转分（较难）";
        QTest::newRow("page 2: an equation") << 6 << "方程运算4（较难）";
        QTest::newRow("page 3: money") << 2 << "人民币（减法）";
    }
    void questionsComeBackAsTheyWere()
    {
        QFETCH(int, tab);
        QFETCH(QString, type);
        // First asked on one page, with the widest question of the three so
        // that the page's column of boxes is the same on both.
        Practice first;
        openPage(first, tab, type, 11);
        const int page = first.form().seenPage();
        const std::vector<Question> kept(first.form().state.questions.begin(), first.form().state.questions.begin() + 3);

        Practice fresh;
        openPage(fresh, tab, type, 12);
        const QStringList freshSlot = slotOf(fresh.form(), page, 5);

        // Asked again on a page drawn from the same seed: the rest of it is that page.
        Practice again;
        again.model.selectTab(tab);
        again.form().setRandomSource(std::make_unique<SeededRandom>(12));
        QVERIFY(again.form().TreeView1.selectText(type));
        again.form().dispatchAskingAgain(kept);
        MainForm& form = again.form();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(form.state.questions[i], first.form().state.questions[i]);
            QCOMPARE(form.state.mainKey()[i], first.form().state.mainKey()[i]);
            QCOMPARE(form.state.secondKey()[i], first.form().state.secondKey()[i]);
            // Places in a column follow the page's longest question; captions and hands are the question's own.
            QCOMPARE(slotOf(form, page, i, Places::Left), slotOf(first.form(), page, i, Places::Left));
        }
        QCOMPARE(form.state.questions[5], fresh.form().state.questions[5]);
        QCOMPARE(slotOf(form, page, 5), freshSlot);

        // Marked as any page: the kept questions answered right are right.
        const PracticePage controls = practicePage(form, page);
        for (int i = 0; i < 10; ++i)
            for (int box = 0; box < int(controls.boxes.size()); ++box)
                controls.boxes[box][i].text = box == 0 ? form.state.mainKey()[i] : form.state.secondKey()[i];
        form.submit(page);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(controls.boxes[0][i].answerMark, AnswerMark::Right);
    }
};

QTEST_GUILESS_MAIN(AskAgainTest)
#include "test_ask_again.moc"
