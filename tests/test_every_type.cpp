// Every exercise type of the table, played as a pupil plays it: a click on its
// leaf opens its page under its caption; its keys typed in are all right; and
// a page with one wrong answer marks it ×, names a likely cause where the
// type's family knows the error made, and puts the question in the mistake book.

#include "marked_page_entry.h"
#include "practice_pages.h"
#include "practice_record.h"
#include "test_support.h"
#include "type_table.h"
#include "typical_errors.h"
#include "verdict.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The name the form gives a control.
QString nameOf(MainForm& form, Form::ControlPointer control)
{
    for (const Form::Entry& entry : form.controls())
        if (entry.control == control)
            return entry.name;
    return {};
}

// The questions of the page in view, as many as it has slots.
std::vector<Question> questionsOnPage(MainForm& form, const PracticePage& page)
{
    return {form.state.questions.begin(), form.state.questions.begin() + std::ptrdiff_t(page.marks.size())};
}

// One question answered wrong: in which slot, with what, and whether the
// error is one the family's likely causes know.
struct WrongAnswer {
    int slot = 0;
    QStringList typed;
    bool knownError = false;
};

// The family's typical error on the first question that lets it show; a slip
// in the first box of the first question when none does.
WrongAnswer wrongAnswerOn(const std::vector<Question>& questions)
{
    for (int slot = 0; slot < int(questions.size()); ++slot) {
        const std::optional<Error> error = typicalError(questions[slot]);
        const std::optional<QStringList> typed = error ? (*error)(questions[slot]) : std::nullopt;
        if (typed && *typed != questions[slot].keys)
            return {slot, *typed, true};
    }
    QStringList slip = questions.front().keys;
    slip[0] += u'1';
    return {0, slip, false};
}

// Types the keys of every question into its boxes, and `wrong` into its own.
void answer(const PracticePage& page, const std::vector<Question>& questions, const WrongAnswer* wrong = nullptr)
{
    for (int i = 0; i < int(questions.size()); ++i) {
        const QStringList typed = wrong && wrong->slot == i ? wrong->typed : questions[i].keys;
        for (int box = 0; box < int(page.boxes.size()); ++box)
            page.boxes[box][i].text = typed.value(box);
    }
}

} // namespace

class EveryTypeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        record = std::make_unique<PracticeRecord>(folder.filePath(QStringLiteral("record.db")));
    }

    void everyType_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("seed");
        int seed = 0;
        for (const ExerciseType& type : ExerciseTypes::all())
            QTest::addRow("%d %s", type.tab, qPrintable(type.name)) << type.tab << type.name << ++seed;
    }
    void everyType()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QFETCH(int, seed);
        const ExerciseType& type = *ExerciseTypes::find(tab, name);
        Practice practice;
        MainForm& form = practice.form();
        form.setRandomSource(std::make_unique<SeededRandom>(seed));
        std::vector<MarkedPage> marked;
        form.pageMarked = [&](const MarkedPage& page) {
            marked.push_back(page);
            record->add(entryOf(page, QDateTime::currentDateTime(), defaultProfile));
        };

        practice.model.selectTab(tab);
        QVERIFY(practice.click(name));
        QCOMPARE(form.seenPage(), type.page);
        QCOMPARE(form.Frame1[type.page].caption, type.caption);
        const PracticePage page = practicePage(form, type.page);
        const QString submit = nameOf(form, page.submit);

        // All right.
        const std::vector<Question> first = questionsOnPage(form, page);
        answer(page, first);
        QVERIFY(practice.model.click(submit));
        QCOMPARE(marked.size(), std::size_t(1));
        QCOMPARE(marked.back().right, int(first.size()));
        for (std::size_t i = 0; i < first.size(); ++i) {
            QCOMPARE(page.boxes[0][i].answerMark, AnswerMark::Right);
            QVERIFY2(!page.marks[i].caption().contains(u'×'), qPrintable(page.marks[i].caption()));
        }

        // One wrong, on a new page of the type.
        QVERIFY(practice.model.click(nameOf(form, page.generate)));
        const std::vector<Question> second = questionsOnPage(form, page);
        const WrongAnswer wrong = wrongAnswerOn(second);
        answer(page, second, &wrong);
        QVERIFY(practice.model.click(submit));
        QCOMPARE(marked.size(), std::size_t(2));
        QCOMPARE(marked.back().right, int(second.size()) - 1);
        const QString mark = page.marks[wrong.slot].caption();
        const MarkedQuestion& kept = marked.back().questionsMarked[std::size_t(wrong.slot)];
        QVERIFY2(mark.contains(u'×') && !kept.right, qPrintable(mark));
        QCOMPARE(kept.cause, judge(second[wrong.slot], wrong.typed).cause);
        QCOMPARE(kept.cause.isEmpty(), !wrong.knownError);
        QVERIFY2(mark.contains(kept.cause == notInLowestTerms ? QStringLiteral("还要约分") : kept.cause), qPrintable(mark));

        // The mistake book holds the question, as asked, with the answer given.
        QVERIFY(record->flush());
        MistakeFilter ofType;
        ofType.tab = tab;
        ofType.exerciseType = name;
        const std::optional<std::vector<Mistake>> book = record->mistakes(ofType).result();
        QVERIFY(book);
        QCOMPARE(book->size(), std::size_t(1));
        QCOMPARE(book->front().text, second[wrong.slot].text);
        QCOMPARE(book->front().value, second[wrong.slot].toJsonText());
        QCOMPARE(book->front().cause, kept.cause);
    }

private:
    QTemporaryDir folder;
    std::unique_ptr<PracticeRecord> record;
};

QTEST_GUILESS_MAIN(EveryTypeTest)
#include "test_every_type.moc"
