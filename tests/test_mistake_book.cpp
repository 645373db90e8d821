// The mistake book and the profiles kept in the practice record.

#include "mistake_schedule.h"
#include "practice_record.h"
#include "record_test_support.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Every page built here carries this tab. The tests check that a mistake keeps it and that
// filtering by tab finds it.
constexpr int additionTab = 1;
// The default exercise type of pageOn. findsTheMistakesDue adds a second type to check filtering
// by type.
const QString addition = QStringLiteral("20以内加法");

// All days fall in one month, so rows can name them by day number. Only the last schedule row
// crosses into the next month and year.
QDate december(int day)
{
    return QDate(2026, 12, day);
}

// A question as a marked page holds it: its value names the question.
RecordedQuestion question(int slot, const QString& value, bool right, const QString& answer = QStringLiteral("75"))
{
    // A wrong answer carries the carry cause and a right one has none. The key is always "85". A
    // question with an empty value, such as slot 3 below, is expected not to enter the book.
    return {slot, QStringLiteral("题目 %1").arg(value), answer, QStringLiteral("85"), right,
            right ? QString() : QStringLiteral("（个位满十要向十位进位）"), value};
}

PracticeEntry pageOn(QDate day, std::vector<RecordedQuestion> questions, int profile = defaultProfile,
                     const QString& type = addition)
{
    // The right count is worked out from the questions, so a page's totals always match what it
    // holds. Each bool adds 0 or 1.
    int right = 0;
    for (const RecordedQuestion& each : questions)
        right += each.right;
    // Every page is timed at 18:30 on its day and took 60 seconds, which the CSV rows in
    // removingAProfileKeepsItsPagesInAFile expect.
    return {QDateTime(day, QTime(18, 30)), additionTab, type, right, int(questions.size()), 60, std::move(questions),
            profile};
}

std::vector<Mistake> mistakesOf(PracticeRecord& record, const MistakeFilter& filter = {})
{
    // A failed query reads as an empty book, so a failure shows up as missing values in a
    // comparison.
    return record.mistakes(filter).result().value_or(std::vector<Mistake>{});
}

QStringList valuesOf(const std::vector<Mistake>& mistakes)
{
    QStringList values;
    for (const Mistake& mistake : mistakes)
        values.append(mistake.value);
    return values;
}

// A record in a folder of its own.
struct RecordFile {
    // folder is declared first, so it exists before path is built from it, because members are
    // initialised in declaration order. The folder and the file in it are removed when the
    // RecordFile goes out of scope.
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("record.db"));
};

} // namespace

// Lets RecordContents be a QTest data column in clears_data.
Q_DECLARE_METATYPE(RecordContents)

class MistakeBookTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a mistake's progress (due day, right answers in a row, mastered day), whether
    // today's answer was right, and the day. It then gives the progress nextProgress must return.
    void schedule_data()
    {
        QTest::addColumn<QDate>("due");
        QTest::addColumn<int>("rightInRow");
        QTest::addColumn<QDate>("mastered");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("nextDue");
        QTest::addColumn<int>("nextRightInRow");
        QTest::addColumn<QDate>("nextMastered");
        // An invalid QDate marks a mistake that is not yet mastered.
        const QDate none;
        // A wrong answer makes the mistake due the next day and resets the count to 0.
        QTest::newRow("wrong: due the next day") << december(2) << 0 << none << false << december(1) << december(2) << 0 << none;
        // A first right answer on or after the due day makes the mistake due three days after the
        // answering day, not after the old due day. Answered on day 4, it is due on day 7.
        QTest::newRow("right when due: again three days later")
            << december(2) << 0 << none << true << december(2) << december(5) << 1 << none;
        QTest::newRow("right when overdue: three days from that answer")
            << december(2) << 0 << none << true << december(4) << december(7) << 1 << none;
        // A right answer before the due day leaves the progress unchanged.
        QTest::newRow("right too early changes nothing")
            << december(2) << 0 << none << true << december(1) << december(2) << 0 << none;
        // A second right answer in a row on its due day masters the mistake that day and leaves
        // the due day where it was.
        QTest::newRow("right again when due: mastered")
            << december(5) << 1 << none << true << december(5) << december(5) << 2 << december(5);
        QTest::newRow("right again too early changes nothing")
            << december(5) << 1 << none << true << december(4) << december(5) << 1 << none;
        // A wrong answer resets the count even before the due day.
        QTest::newRow("wrong after a right answer starts again")
            << december(5) << 1 << none << false << december(3) << december(4) << 0 << none;
        // A mastered mistake answered wrong returns to the book, due the next day, with its
        // mastery cleared.
        QTest::newRow("wrong after mastered: back in the book")
            << december(5) << 2 << december(5) << false << december(20) << december(21) << 0 << none;
        // A right answer to a mastered mistake leaves it exactly as it was.
        QTest::newRow("right after mastered changes nothing")
            << december(5) << 2 << december(5) << true << december(20) << december(5) << 2 << december(5);
        // Three days after the last day of the month moves into the next month and year.
        QTest::newRow("a new month and year") << december(31) << 0 << none << true << december(31) << QDate(2027, 1, 3)
                                               << 1 << none;
    }
    void schedule()
    {
        QFETCH(QDate, due);
        QFETCH(int, rightInRow);
        QFETCH(QDate, mastered);
        QFETCH(bool, right);
        QFETCH(QDate, today);
        QFETCH(QDate, nextDue);
        QFETCH(int, nextRightInRow);
        QFETCH(QDate, nextMastered);
        // nextProgress depends only on the old progress, the answer and the day, so no record is
        // needed.
        const MistakeProgress next = nextProgress({due, rightInRow, mastered}, right, today);
        QCOMPARE(next.due, nextDue);
        QCOMPARE(next.rightInRow, nextRightInRow);
        QCOMPARE(next.mastered, nextMastered);
    }

    // The book follows the marked pages, and survives closing the record.
    void keepsWrongAnswersUntilMastered()
    {
        RecordFile file;
        {
            // This record is destroyed at the end of the inner scope before the same file is
            // opened again, so what follows reads only what reached the file.
            PracticeRecord record(file.path);
            // Of these five questions, the right one and the one without a value add nothing, so
            // a, b and c become mistakes.
            record.add(pageOn(december(1), {question(0, QStringLiteral("a"), false), question(1, QStringLiteral("b"), false),
                                            question(2, QStringLiteral("c"), false), question(3, {}, false),
                                            question(4, QStringLiteral("d"), true)}));
            // The same question wrong twice is one mistake, with the last wrong answer.
            record.add(pageOn(december(1), {question(0, QStringLiteral("a"), false, QStringLiteral("95"))}));
        }
        PracticeRecord record(file.path);
        std::vector<Mistake> book = mistakesOf(record);
        // a is listed once despite its two wrong answers.
        QCOMPARE(valuesOf(book), (QStringList{"a", "b", "c"}));
        const Mistake& first = book[0];
        QCOMPARE(first.tab, additionTab);
        QCOMPARE(first.exerciseType, addition);
        QCOMPARE(first.text, QStringLiteral("题目 a"));
        // The answer comes from the later page, where a was answered 95, while made stays on the
        // first day.
        QCOMPARE(first.answer, QStringLiteral("95"));
        QCOMPARE(first.key, QStringLiteral("85"));
        QCOMPARE(first.cause, QStringLiteral("（个位满十要向十位进位）"));
        QCOMPARE(first.made, december(1));
        QCOMPARE(first.progress.due, december(2));
        QCOMPARE(first.progress.rightInRow, 0);

        // On day 2, a and b are right when due and move to day 5 with a count of 1, while c is
        // wrong again and moves to day 3. The day-4 answer to a is early and changes nothing.
        record.add(pageOn(december(2), {question(0, QStringLiteral("a"), true), question(1, QStringLiteral("b"), true),
                                        question(2, QStringLiteral("c"), false)}));
        record.add(pageOn(december(4), {question(0, QStringLiteral("a"), true)})); // too early
        book = mistakesOf(record);
        // The book is listed by due day: c, due on day 3, comes before a and b, due on day 5.
        QCOMPARE(valuesOf(book), (QStringList{"c", "a", "b"}));
        QCOMPARE(book[0].progress.due, december(3));
        QCOMPARE(book[1].progress.due, december(5));
        QCOMPARE(book[1].progress.rightInRow, 1);

        // Second right answers on day 5 master a and b. They leave the default listing and appear
        // only with the mastered filter.
        record.add(pageOn(december(5), {question(0, QStringLiteral("a"), true), question(1, QStringLiteral("b"), true)}));
        QCOMPARE(valuesOf(mistakesOf(record)), QStringList{"c"});
        MistakeFilter masteredOnes;
        masteredOnes.mastered = true;
        const std::vector<Mistake> mastered = mistakesOf(record, masteredOnes);
        QCOMPARE(valuesOf(mastered), (QStringList{"a", "b"}));
        QCOMPARE(mastered[0].progress.mastered, december(5));

        // A wrong answer to the mastered b on day 9 puts it back in the book, due on day 10, with
        // made moved to day 9.
        record.add(pageOn(december(9), {question(0, QStringLiteral("b"), false)}));
        book = mistakesOf(record);
        QCOMPARE(valuesOf(book), (QStringList{"c", "b"}));
        QCOMPARE(book[1].progress.due, december(10));
        QCOMPARE(book[1].made, december(9));
    }

    // Due on a day means on that day or earlier; of one type when asked.
    void findsTheMistakesDue()
    {
        RecordFile file;
        PracticeRecord record(file.path);
        // a is due on day 2, while b and x are due on day 4. x is of another type under the same
        // tab.
        record.add(pageOn(december(1), {question(0, QStringLiteral("a"), false)}));
        record.add(pageOn(december(3), {question(0, QStringLiteral("b"), false)}));
        record.add(pageOn(december(3), {question(0, QStringLiteral("x"), false)}, defaultProfile, QStringLiteral("10以内加法")));
        // nextDue gives the profile's earliest due day.
        QCOMPARE(record.nextDue(defaultProfile).result(), std::optional<QDate>(december(2)));

        // An empty type sets neither tab nor type. Any other type sets both.
        const auto dueBy = [&](QDate day, const QString& type) {
            MistakeFilter filter;
            filter.dueBy = day;
            if (!type.isEmpty()) {
                filter.tab = additionTab;
                filter.exerciseType = type;
            }
            return valuesOf(mistakesOf(record, filter));
        };
        // Filtering by due day includes mistakes due on that day and every earlier one.
        QCOMPARE(dueBy(december(1), {}), QStringList());
        QCOMPARE(dueBy(december(2), {}), QStringList{"a"});
        QCOMPARE(dueBy(december(4), {}), (QStringList{"a", "b", "x"}));
        QCOMPARE(dueBy(december(4), addition), (QStringList{"a", "b"}));
        QCOMPARE(dueBy(december(4), QStringLiteral("10以内加法")), QStringList{"x"});

        // After the book is cleared, nextDue still succeeds but holds an invalid date rather than
        // no value.
        QVERIFY(record.clear(defaultProfile, RecordContents::mistakes).result());
        QCOMPARE(record.nextDue(defaultProfile).result(), std::optional<QDate>(QDate()));
    }

    // 清空记录 empties the pages, the book or both, and only the profile's own.
    void clears_data()
    {
        // Each row names what is cleared and whether the default profile's pages and mistakes
        // should remain afterwards.
        QTest::addColumn<RecordContents>("contents");
        QTest::addColumn<bool>("pagesStay");
        QTest::addColumn<bool>("mistakesStay");
        QTest::newRow("the pages alone") << RecordContents::pages << false << true;
        QTest::newRow("the mistake book alone") << RecordContents::mistakes << true << false;
        QTest::newRow("both") << RecordContents::pagesAndMistakes << false << false;
    }
    void clears()
    {
        QFETCH(RecordContents, contents);
        QFETCH(bool, pagesStay);
        QFETCH(bool, mistakesStay);
        RecordFile file;
        PracticeRecord record(file.path);
        // addProfile returns the new profile's id, which is expected to be above defaultProfile.
        const int brother = record.addProfile(QStringLiteral("哥哥"), QStringLiteral("三年级上")).result();
        QVERIFY(brother > defaultProfile);
        // Each profile gets two pages, with a and then b answered wrong.
        for (int profile : {defaultProfile, brother}) {
            record.add(pageOn(december(1), {question(0, QStringLiteral("a"), false)}, profile));
            record.add(pageOn(december(2), {question(0, QStringLiteral("b"), false)}, profile));
        }
        MistakeFilter withMastered;
        withMastered.mastered = true;
        // a is then answered right on days 2 and 5 for the default profile only. That leaves it 4
        // pages, b as the one open mistake, and a mastered.
        record.add(pageOn(december(2), {question(0, QStringLiteral("a"), true)}));
        record.add(pageOn(december(5), {question(0, QStringLiteral("a"), true)})); // mastered
        QCOMPARE(mistakesOf(record, withMastered).size(), std::size_t(1));

        QVERIFY(record.clear(defaultProfile, contents).result());
        // The default profile's counts depend on the row. The brother's two pages and two mistakes
        // must survive every row.
        QCOMPARE(record.pages(defaultProfile).result()->size(), std::size_t(pagesStay ? 4 : 0));
        QCOMPARE(mistakesOf(record).size(), std::size_t(mistakesStay ? 1 : 0));
        // With the mastered filter the count is the same as without it, so clearing the book also
        // removes mastered mistakes.
        QCOMPARE(mistakesOf(record, withMastered).size(), std::size_t(mistakesStay ? 1 : 0));
        QCOMPARE(record.pages(brother).result()->size(), std::size_t(2));
        MistakeFilter brothers;
        brothers.profile = brother;
        QCOMPARE(mistakesOf(record, brothers).size(), std::size_t(2));
    }

    // Two children who share a record never see each other's pages or mistakes.
    void profilesKeepTheirOwn()
    {
        RecordFile file;
        PracticeRecord record(file.path);
        // A new record starts with exactly one profile, under a fixed default name.
        const std::vector<Profile> first = record.profiles().result().value();
        QCOMPARE(first.size(), std::size_t(1));
        QCOMPARE(first[0].name, QStringLiteral("小朋友"));
        const int sister = record.addProfile(QStringLiteral("  妹妹 "), QStringLiteral("一年级下")).result();
        QVERIFY(sister > defaultProfile);
        record.add(pageOn(december(1), {question(0, QStringLiteral("a"), false)}));
        // The sister's page repeats value a, which must stay apart from the default profile's a.
        record.add(pageOn(december(1), {question(0, QStringLiteral("a"), false), question(1, QStringLiteral("b"), false)}, sister));
        QCOMPARE(record.pages(defaultProfile).result()->size(), std::size_t(1));
        QCOMPARE(record.pages(sister).result()->size(), std::size_t(1));
        MistakeFilter sisters;
        sisters.profile = sister;
        // The sister's listing holds a and b, while the default profile sees only its own a.
        QCOMPARE(valuesOf(mistakesOf(record, sisters)), (QStringList{"a", "b"}));
        QCOMPARE(valuesOf(mistakesOf(record)), QStringList{"a"});

        // changeProfile takes the id, name and grade and replaces the last two. profiles lists the
        // default profile first, so the sister is at index 1.
        QVERIFY(record.changeProfile({sister, QStringLiteral("小红"), QStringLiteral("二年级上")}).result());
        const std::vector<Profile> now = record.profiles().result().value();
        QCOMPARE(now.size(), std::size_t(2));
        QCOMPARE(now[1].id, sister);
        QCOMPARE(now[1].name, QStringLiteral("小红"));
        QCOMPARE(now[1].grade, QStringLiteral("二年级上"));
    }

    void refusesProfilesWithoutANameOrGrade_data()
    {
        // A name that is empty after trimming is refused, and so is a grade outside the known list
        // or without its half-year.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("grade");
        QTest::newRow("no name") << "" << "一年级上";
        QTest::newRow("blanks for a name") << "   " << "一年级上";
        QTest::newRow("a grade that does not exist") << "小明" << "七年级上";
        QTest::newRow("a grade without its half-year") << "小明" << "三年级";
    }
    void refusesProfilesWithoutANameOrGrade()
    {
        QFETCH(QString, name);
        QFETCH(QString, grade);
        RecordFile file;
        PracticeRecord record(file.path);
        // A refused addProfile returns 0. changeProfile with the same values fails and leaves the
        // default profile's name unchanged.
        QCOMPARE(record.addProfile(name, grade).result(), 0);
        QVERIFY(!record.changeProfile({defaultProfile, name, grade}).result());
        QCOMPARE(record.profiles().result()->size(), std::size_t(1));
        QCOMPARE(record.profiles().result()->front().name, QStringLiteral("小朋友"));
    }

    // Removing a profile first writes its pages beside the record.
    void removingAProfileKeepsItsPagesInAFile()
    {
        RecordFile file;
        PracticeRecord record(file.path);
        const int sister = record.addProfile(QStringLiteral("妹妹"), QStringLiteral("一年级下")).result();
        // This type holds a comma and quotes, so the export has to quote it.
        record.add(pageOn(december(1), {question(0, QStringLiteral("a"), false)}, sister, QStringLiteral("加法, \"较难\"")));
        record.add(pageOn(december(2), {question(0, QStringLiteral("a"), true)}, sister));
        record.add(pageOn(december(2), {question(0, QStringLiteral("a"), false)}));

        // Removing an id that does not exist returns an empty path and removes nothing.
        QCOMPARE(record.removeProfile(sister + 1, december(20)).result(), QString()); // no such profile
        // The returned path is the CSV written in the record's folder, named after the profile and
        // the removal day.
        const QString aside = record.removeProfile(sister, december(20)).result();
        QCOMPARE(QFileInfo(aside).absolutePath(), QFileInfo(file.path).absolutePath());
        QCOMPARE(QFileInfo(aside).fileName(), QStringLiteral("record-妹妹-2026-12-20.csv"));
        QFile csv(aside);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The file is read as UTF-8 with any byte-order mark dropped, and lines are split on CRLF.
        const QStringList lines = QString::fromUtf8(csv.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4); // the header, two pages and the end of the last line
        QCOMPARE(lines[0], QStringLiteral("时间,标签,题目,答对,题数,用时（秒）"));
        // A field holding a comma or a quote is wrapped in quotes, with each inner quote doubled.
        QCOMPARE(lines[1], QStringLiteral("2026-12-01 18:30:00,1,\"加法, \"\"较难\"\"\",0,1,60"));
        QCOMPARE(lines[2], QStringLiteral("2026-12-02 18:30:00,1,20以内加法,1,1,60"));

        // Only the default profile remains, and the sister's pages and mistakes are gone. The
        // default profile's own page and mistake are untouched.
        QCOMPARE(record.profiles().result()->size(), std::size_t(1));
        QVERIFY(record.pages(sister).result()->empty());
        MistakeFilter sisters;
        sisters.profile = sister;
        QVERIFY(mistakesOf(record, sisters).empty());
        QCOMPARE(record.pages(defaultProfile).result()->size(), std::size_t(1));
        QCOMPARE(mistakesOf(record).size(), std::size_t(1));

        // The last profile stays.
        QCOMPARE(record.removeProfile(defaultProfile, december(20)).result(), QString());
        // The refused removal leaves the single profile in place.
        QCOMPARE(record.profiles().result()->size(), std::size_t(1));
    }

    // A page that comes for a profile that is gone is kept, under a profile of that number.
    void aPageOfARemovedProfileIsKept()
    {
        RecordFile file;
        PracticeRecord record(file.path);
        const int sister = record.addProfile(QStringLiteral("妹妹"), QStringLiteral("一年级下")).result();
        // A successful removal returns a non-empty export path.
        QVERIFY(!record.removeProfile(sister, december(20)).result().isEmpty());
        record.add(pageOn(december(21), {question(0, QStringLiteral("a"), false)}, sister));
        // The later page for the removed id must be stored, and flush must succeed before it is
        // read back.
        QVERIFY(record.flush());
        QCOMPARE(record.pages(sister).result()->size(), std::size_t(1));
        // Keeping that page brings back a profile under the same id, so two profiles are listed
        // again.
        QCOMPARE(record.profiles().result()->size(), std::size_t(2));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(MistakeBookTest)
#include "test_mistake_book.moc"
