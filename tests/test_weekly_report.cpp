// The figures of a weekly report, computed from a seeded week of pages and
// mistakes: which pages count for the week, and what is added up.

#include "strand_levels.h"
#include "weekly_report_data.h"

#include <QTest>

namespace {

constexpr int ann = 1;
constexpr int ben = 2;

// 2026-12-07 is a Monday.
QDate december(int day)
{
    return QDate(2026, 12, day);
}

PracticeEntry page(QDate day, const QString& type, int right, int seconds, int profile = ann, QTime time = QTime(18, 0))
{
    return {QDateTime(day, time), 1, type, right, 10, seconds, {}, profile};
}

Mistake mastered(QDate on, int profile = ann)
{
    Mistake mistake;
    mistake.profile = profile;
    mistake.progress.mastered = on;
    return mistake;
}

Mistake inBookOf(int profile)
{
    Mistake mistake;
    mistake.profile = profile;
    return mistake;
}

// A week of Ann's with pages just outside it on both sides and a page of Ben's.
std::vector<PracticeEntry> seededPages()
{
    const QString addition = QStringLiteral("20以内加法");
    const QString clock = QStringLiteral("认识钟表");
    return {
        page(december(6), addition, 1, 50, ann, QTime(23, 59)),  // the Sunday before
        page(december(7), addition, 8, 60, ann, QTime(0, 0)),    // Monday's first minute
        page(december(7), addition, 10, 40),
        page(december(9), clock, 5, 125),
        page(december(13), addition, 9, 45, ann, QTime(23, 59)), // Sunday's last minute
        page(december(14), clock, 0, 30),                        // the Monday after
        page(december(8), clock, 10, 21, ben),                   // Ben's, 21 seconds: 1 分钟
    };
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Mistake>)

class WeeklyReportTest : public QObject {
    Q_OBJECT

private slots:
    // Any day of a week gives that week, Monday to Sunday.
    void theWeekRunsFromMondayToSunday_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("monday");
        QTest::newRow("a Monday") << december(7) << december(7);
        QTest::newRow("a Wednesday") << december(9) << december(7);
        QTest::newRow("a Sunday belongs to the week before it") << december(13) << december(7);
        QTest::newRow("across a year's end") << QDate(2027, 1, 2) << QDate(2026, 12, 28);
    }
    void theWeekRunsFromMondayToSunday()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, monday);
        const WeeklyReportData report = weeklyReportData({ann, QStringLiteral("安安"), QStringLiteral("一年级上")}, day, {}, {}, {});
        QCOMPARE(report.monday, monday);
        QCOMPARE(report.sunday, monday.addDays(6));
        QCOMPARE(int(report.days.size()), 7);
        QCOMPARE(report.days.back().day, report.sunday);
    }

    // What a week adds up to, for each of the two children who share the record.
    void aWeekAddsUpOnlyItsOwnPages_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("daysPractised");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("mistakesMade");
        QTest::addColumn<QList<int>>("rightPerDay");
        QTest::addColumn<QStringList>("typesWithPercent");
        // 270 seconds are 4.5 minutes, told as 5: rounded up, a week with pages never says 0 分钟.
        QTest::newRow("Ann: the edges of the week count, the days around it do not")
            << ann << 4 << 32 << 3 << 5 << 8 << QList<int>{18, 0, 5, 0, 0, 0, 9}
            << QStringList{QStringLiteral("20以内加法 27/30 90%"), QStringLiteral("认识钟表 5/10 50%")};
        QTest::newRow("Ben sees none of Ann's pages") << ben << 1 << 10 << 1 << 1 << 0 << QList<int>{0, 10, 0, 0, 0, 0, 0}
                                                     << QStringList{QStringLiteral("认识钟表 10/10 100%")};
        QTest::newRow("a child who did not practise") << 3 << 0 << 0 << 0 << 0 << 0 << QList<int>{0, 0, 0, 0, 0, 0, 0}
                                                      << QStringList{};
    }
    void aWeekAddsUpOnlyItsOwnPages()
    {
        QFETCH(int, profile);
        QFETCH(int, pages);
        QFETCH(int, right);
        QFETCH(int, daysPractised);
        QFETCH(int, minutes);
        QFETCH(int, mistakesMade);
        QFETCH(QList<int>, rightPerDay);
        QFETCH(QStringList, typesWithPercent);
        const WeeklyReportData report =
            weeklyReportData({profile, QStringLiteral("某某"), QStringLiteral("一年级上")}, december(10), seededPages(), {}, {});
        QCOMPARE(report.pages, pages);
        QCOMPARE(report.right, right);
        QCOMPARE(report.questions, pages * 10);
        QCOMPARE(report.daysPractised, daysPractised);
        QCOMPARE(report.minutes, minutes);
        QCOMPARE(report.mistakesMade, mistakesMade);
        QList<int> perDay;
        for (const DayOfWeek& day : report.days)
            perDay.append(day.right);
        QCOMPARE(perDay, rightPerDay);
        QStringList types;
        for (const TypeOfWeek& type : report.types)
            types.append(QStringLiteral("%1 %2/%3 %4%").arg(type.exerciseType).arg(type.right).arg(type.questions).arg(type.percentRight()));
        QCOMPARE(types, typesWithPercent);
    }

    // Mastered in the week means the day it left the book lies in the week.
    void mistakesMasteredInTheWeek_data()
    {
        QTest::addColumn<std::vector<Mistake>>("mastered");
        QTest::addColumn<int>("counted");
        QTest::newRow("on Monday and on Sunday") << std::vector<Mistake>{mastered(december(7)), mastered(december(13))} << 2;
        QTest::newRow("the Sunday before and the Monday after")
            << std::vector<Mistake>{mastered(december(6)), mastered(december(14))} << 0;
        QTest::newRow("another child's") << std::vector<Mistake>{mastered(december(9), ben)} << 0;
    }
    void mistakesMasteredInTheWeek()
    {
        QFETCH(std::vector<Mistake>, mastered);
        QFETCH(int, counted);
        const std::vector<Mistake> inBook{inBookOf(ann), inBookOf(ann), inBookOf(ben)};
        const WeeklyReportData report =
            weeklyReportData({ann, QStringLiteral("安安"), QStringLiteral("一年级上")}, december(9), {}, inBook, mastered);
        QCOMPARE(report.mistakesMastered, counted);
        QCOMPARE(report.mistakesInBook, 2);
    }

    // A type gains stars when its pages up to Sunday earn more than those
    // before Monday; pages after the week or of another child do not count.
    void starsGainedInTheWeek_data()
    {
        QTest::addColumn<std::vector<PracticeEntry>>("pages");
        QTest::addColumn<QStringList>("gains");
        QTest::newRow("a first page of 8 right in the week")
            << std::vector<PracticeEntry>{page(december(8), "20以内加法", 8, 200)} << QStringList{"20以内加法 0→1"};
        QTest::newRow("the star was held before Monday")
            << std::vector<PracticeEntry>{page(december(1), "20以内加法", 9, 300), page(december(8), "20以内加法", 9, 300)}
            << QStringList{};
        QTest::newRow("a page after Sunday")
            << std::vector<PracticeEntry>{page(december(14), "20以内加法", 10, 20)} << QStringList{};
        QTest::newRow("another child's page")
            << std::vector<PracticeEntry>{page(december(8), "20以内加法", 10, 20, ben)} << QStringList{};
    }
    void starsGainedInTheWeek()
    {
        QFETCH(std::vector<PracticeEntry>, pages);
        QFETCH(QStringList, gains);
        const WeeklyReportData report = weeklyReportData({ann, QStringLiteral("安安"), QStringLiteral("一年级上")}, december(9), pages, {}, {});
        QVERIFY(report.starsGained);
        QStringList found;
        for (const StarGain& gain : *report.starsGained)
            found.append(QStringLiteral("%1 %2→%3").arg(gain.exerciseType).arg(gain.before).arg(gain.after));
        QCOMPARE(found, gains);
    }

    // A strand's level at the start of a week is the one on the eve of its
    // Monday; at its end, that of its last day answered by Sunday. A strand
    // begun after Sunday is not in the week at all.
    void strandLevelsOverAWeek_data()
    {
        QTest::addColumn<QList<int>>("days");   // the December days answered on, oldest first
        QTest::addColumn<QList<int>>("rungs");  // the level at the end of each
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("startRung");     // -2: no level before the week
        QTest::addColumn<int>("endRung");
        QTest::addColumn<bool>("practised");
        QTest::newRow("climbed in the week") << QList<int>{1, 8, 10} << QList<int>{2, 3, 5} << true << 2 << 5 << true;
        QTest::newRow("begun in the week") << QList<int>{7, 13} << QList<int>{0, 1} << true << -2 << 1 << true;
        QTest::newRow("Sunday's level is the end") << QList<int>{4, 13, 14} << QList<int>{1, 2, 6} << true << 1 << 2 << true;
        QTest::newRow("Monday's level counts in the week") << QList<int>{6, 7} << QList<int>{3, 1} << true << 3 << 1 << true;
        QTest::newRow("not answered in the week") << QList<int>{1, 2} << QList<int>{4, 4} << true << 4 << 4 << false;
        QTest::newRow("begun after the week") << QList<int>{14, 15} << QList<int>{0, 1} << false << 0 << 0 << false;
        QTest::newRow("never answered") << QList<int>{} << QList<int>{} << false << 0 << 0 << false;
        QTest::newRow("below the first rung") << QList<int>{9} << QList<int>{-1} << true << -2 << -1 << true;
    }
    void strandLevelsOverAWeek()
    {
        QFETCH(QList<int>, days);
        QFETCH(QList<int>, rungs);
        QFETCH(bool, shown);
        QFETCH(int, startRung);
        QFETCH(int, endRung);
        QFETCH(bool, practised);
        StrandLevels addition{QStringLiteral("加法"), 12, {}};
        for (int k = 0; k < days.size(); ++k)
            addition.days.push_back({december(days[k]), rungs[k], QStringLiteral("第%1级").arg(rungs[k])});
        const StrandLevels untouched{QStringLiteral("减法"), 10, {}};
        const std::vector<StrandInPeriod> week = strandsInPeriod({untouched, addition}, december(7), december(13));
        QCOMPARE(int(week.size()), shown ? 1 : 0);
        if (!shown)
            return;
        const StrandInPeriod& strand = week.front();
        QCOMPARE(strand.strand, QStringLiteral("加法"));
        QCOMPARE(strand.atStart.has_value(), startRung != -2);
        if (strand.atStart)
            QCOMPARE(strand.atStart->rung, startRung);
        QCOMPARE(levelWords(strand.atStart), startRung == -2 ? QStringLiteral("还没练过") : QStringLiteral("第%1级").arg(startRung));
        QCOMPARE(strand.atEnd.rung, endRung);
        QCOMPARE(strand.practisedInPeriod, practised);
        QCOMPARE(strand.rungsClimbed(), startRung == -2 ? 0 : endRung - startRung);
    }

    void strandLevelsOfAPeriodThatIsNone()
    {
        const StrandLevels addition{QStringLiteral("加法"), 12, {{december(8), 2, QStringLiteral("x")}}};
        QVERIFY(strandsInPeriod({addition}, december(13), december(7)).empty());
        QVERIFY(strandsInPeriod({addition}, QDate(), december(13)).empty());
    }
};

QTEST_APPLESS_MAIN(WeeklyReportTest)
#include "test_weekly_report.moc"
