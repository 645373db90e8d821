/*
 * Checks the progress rules against small hand-written records: how many stars a run of pages
 * earns, how a mixed round splits by type, what today's plan holds, how a thin plan is filled and
 * when a plan item counts as done. pagesOf and mistakesOf turn short notes into PracticeEntry and
 * Mistake lists. Each _data slot adds named rows that the slot of the same name reads with QFETCH
 * and feeds to masteryStars, starsByType, pagesByType, todayPlan, fillToAQuarterHour or
 * planItemDone. The plan tests take 2026-12-10 as today.
 */
#include "mastery.h"
#include "today_plan.h"

#include <QTest>

#include <algorithm>
#include <tuple>

namespace {

// Pages written as a teacher notes them, newest first: "12-03 9/10 40" is a
// page of 2026-12-03 with 9 of 10 right in 40 seconds; "tab:type" in front
// names its type (20以内加法 on tab 1 when left out).
std::vector<PracticeEntry> pagesOf(const QString& notes)
{
    // Notes are split on ';' with empty parts skipped, so a trailing ';' is harmless; fields are
    // split on single spaces, so they must be one space apart.
    std::vector<PracticeEntry> pages;
    for (const QString& note : notes.split(u';', Qt::SkipEmptyParts)) {
        QStringList parts = note.trimmed().split(u' ');
        PracticeEntry page;
        page.tab = 1;
        page.exerciseType = QStringLiteral("20以内加法");
        // Only a four-field note carries "tab:type"; section(':', 1) keeps everything after the
        // first colon, so "3:10以内加法" gives tab 3 and type 10以内加法.
        if (parts.size() == 4) {
            const QString type = parts.takeFirst();
            page.tab = type.section(u':', 0, 0).toInt();
            page.exerciseType = type.section(u':', 1);
        }
        // "12-03" becomes 2026-12-03 at 18:00, later than the 08:00 plan time used below, so a
        // page of the plan's day falls after the plan.
        page.submitted = QDateTime(QDate::fromString(QStringLiteral("2026-") + parts[0], Qt::ISODate), QTime(18, 0));
        // "9/10" gives right 9 and questionCount 10.
        page.right = parts[1].section(u'/', 0, 0).toInt();
        page.questionCount = parts[1].section(u'/', 1).toInt();
        page.seconds = parts[2].toInt();
        pages.push_back(page);
    }
    return pages;
}

// Mistakes as "tab:type due" (a due of "mastered" for one that left the book).
std::vector<Mistake> mistakesOf(const QString& notes)
{
    std::vector<Mistake> book;
    for (const QString& note : notes.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = note.trimmed().split(u' ');
        Mistake mistake;
        mistake.tab = parts[0].section(u':', 0, 0).toInt();
        mistake.exerciseType = parts[0].section(u':', 1);
        // A mastered mistake gets a fixed mastered date and no due date, so it is never due; any
        // other word is read as a due date such as "12-10" for 2026-12-10.
        if (parts[1] == u"mastered")
            mistake.progress.mastered = QDate(2026, 12, 1);
        else
            mistake.progress.due = QDate::fromString(QStringLiteral("2026-") + parts[1], Qt::ISODate);
        book.push_back(mistake);
    }
    return book;
}

} // namespace

class ProgressTest : public QObject {
    Q_OBJECT

private slots:
    // pace is seconds a question: 9/10 in 40 s is 4 s a question, exactly pace 4, and earns two
    // stars, while 50 s (5 s) earns one. The rows expect under 80% right to give none and three
    // stars to need three days. Three rows use the median of the per-page times: 40, 100 and 35 s
    // give 4, 10 and 3.5 s, median 4, so three stars; 45 instead gives median 4.5, over the pace,
    // and falls to one. 9/10 in 30 s and 10/10 in 50 s give 3 and 5 s, median 4, at the pace.
    void stars_data()
    {
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("pace");
        QTest::addColumn<int>("stars");
        QTest::newRow("never practised") << "" << 4 << 0;
        QTest::newRow("7 of 10") << "12-01 7/10 30" << 4 << 0;
        QTest::newRow("8 of 10 is 80%") << "12-01 8/10 30" << 4 << 1;
        QTest::newRow("90% but slower than the pace") << "12-01 9/10 50" << 4 << 1;
        QTest::newRow("90% at the pace") << "12-01 9/10 40" << 4 << 2;
        QTest::newRow("all right on two pages") << "12-02 10/10 30; 12-01 10/10 30" << 4 << 2;
        QTest::newRow("three pages on one day") << "12-01 10/10 30; 12-01 10/10 30; 12-01 10/10 30" << 4 << 2;
        QTest::newRow("three pages on three days") << "12-03 10/10 30; 12-02 10/10 30; 12-01 10/10 30" << 4 << 3;
        QTest::newRow("one wrong of thirty") << "12-03 10/10 30; 12-02 9/10 30; 12-01 10/10 30" << 4 << 2;
        QTest::newRow("the median at the pace, one page slow")
            << "12-03 10/10 40; 12-02 10/10 100; 12-01 10/10 35" << 4 << 3;
        QTest::newRow("the median slower than the pace")
            << "12-03 10/10 45; 12-02 10/10 100; 12-01 10/10 35" << 4 << 1;
        QTest::newRow("two pages: the median between them") << "12-02 9/10 30; 12-01 10/10 50" << 4 << 2;
        // Only the newest three pages count, so the 2/10 page of 12-01 drops out; a new 5/10 page
        // makes 25 of 30, about 83%, one star.
        QTest::newRow("an old bad page no longer counts")
            << "12-04 10/10 30; 12-03 10/10 30; 12-02 10/10 30; 12-01 2/10 90" << 4 << 3;
        QTest::newRow("a new bad page pulls down") << "12-04 5/10 30; 12-03 10/10 30; 12-02 10/10 30" << 4 << 1;
        QTest::newRow("a page without questions counts as none") << "12-02 0/0 0; 12-01 10/10 30" << 4 << 2;
        QTest::newRow("no pace known: one star at most") << "12-03 10/10 30; 12-02 10/10 30; 12-01 10/10 30" << 0 << 1;
        QTest::newRow("more right than questions counts as all") << "12-01 12/10 30" << 4 << 2;
    }

    void stars()
    {
        QFETCH(QString, pages);
        QFETCH(int, pace);
        QFETCH(int, stars);
        QCOMPARE(masteryStars(pagesOf(pages), pace), stars);
    }

    // 12:名人故事 gets no entry at all; tab 3's 10以内加法 earns two stars at 4 s a question, so its pace
    // is not the 3 s of tab 1's type of that name.
    void starsByTypeUsesEachTypesPace()
    {
        // 10以内加法 asks 3 s of a fluent pupil, 1000以内加法 15 s: 8 s a question is one and the other.
        const auto stars = starsByType(pagesOf(QStringLiteral("1:10以内加法 12-02 10/10 80; 1:1000以内加法 12-01 10/10 80;"
                                                              "3:10以内加法 12-01 9/10 40; 12:名人故事 12-01 10/10 1")));
        QCOMPARE(stars.at({1, QStringLiteral("10以内加法")}), 1);
        QCOMPARE(stars.at({1, QStringLiteral("1000以内加法")}), 2);
        QCOMPARE(stars.at({3, QStringLiteral("10以内加法")}), 2);
        QVERIFY(!stars.count({12, QStringLiteral("名人故事")}));
    }

    // A round of 智能练习 on the page of 20以内加法: seven questions of its own
    // type (four right) and three of 10以内加法 (all right, 2 s each). Each
    // counts under its own type; without the answers' seconds, a part takes
    // its share of the page's time.
    void aRoundCountsEachQuestionUnderItsOwnType_data()
    {
        // With 2 s an answer the three 10以内加法 questions take 3 × 2 = 6 s and the rest 100 − 6 =
        // 94; with -1 the page's 100 s is shared by count, 70 and 30.
        QTest::addColumn<double>("secondsEach");
        QTest::addColumn<int>("ownSeconds");
        QTest::addColumn<int>("otherSeconds");
        QTest::newRow("the answers' own seconds") << 2.0 << 94 << 6;
        QTest::newRow("no seconds of the answers") << -1.0 << 70 << 30;
    }

    void aRoundCountsEachQuestionUnderItsOwnType()
    {
        QFETCH(double, secondsEach);
        QFETCH(int, ownSeconds);
        QFETCH(int, otherSeconds);
        // The page's 7 of 10 already includes the three added right answers, so its own type keeps
        // 10 − 3 = 7 questions and 7 − 3 = 4 right.
        PracticeEntry round = pagesOf(QStringLiteral("12-03 7/10 100")).front();
        for (int slot = 0; slot < 3; ++slot)
            round.questions.push_back({slot, {}, {}, {}, true, {}, {}, QStringLiteral("10以内加法"), secondsEach});
        const auto byType = pagesByType({round});
        QCOMPARE(byType.size(), std::size_t(2));
        const PracticeEntry& own = byType.at({1, QStringLiteral("20以内加法")}).front();
        QCOMPARE(std::tuple(own.right, own.questionCount, own.seconds), std::tuple(4, 7, ownSeconds));
        const PracticeEntry& other = byType.at({1, QStringLiteral("10以内加法")}).front();
        QCOMPARE(std::tuple(other.right, other.questionCount, other.seconds), std::tuple(3, 3, otherSeconds));
        QCOMPARE(other.submitted, round.submitted);
        // 3 of 3 at 2 s is two stars of 10以内加法 (pace 3 s), not the round's 7 of 10.
        QCOMPARE(starsByType({round}).at({1, QStringLiteral("10以内加法")}), secondsEach > 0 ? 2 : 1);
    }

    void plan_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QString>("mistakes");
        QTest::addColumn<QStringList>("plan");
        // todayPlan's date is 2026-12-10: mistakes due 12-09 and 12-10 count as "2 题", 12-11 is
        // not yet due and a mastered one never is. In the second row 20以内加法 already appears
        // through its mistakes, and the again-page goes to 10以内加法.
        QTest::newRow("a new pupil starts at the first type of the half-year")
            << "一年级上" << "" << "" << QStringList{"学新题：10以内加法"};
        QTest::newRow("due mistakes first, then the weakest, then the next")
            << "一年级上" << "1:20以内加法 12-09 8/10 60; 1:10以内加法 12-08 10/10 25"
            << "1:20以内加法 12-10; 1:20以内加法 12-09; 1:10以内减法 12-11; 1:10以内加法 mastered"
            << QStringList{"错题本：20以内加法 2 题", "再练一页：10以内加法", "学新题：一位数加一位数"};
        // 20以内加法 (8 right) and 一位数加一位数 (9 right) both stay below two stars here; the one with
        // fewer right is picked.
        QTest::newRow("the weakest: fewest stars, then fewest right")
            << "一年级上"
            << "1:10以内加法 12-08 10/10 25; 1:10以内加法 12-07 10/10 25; 1:10以内加法 12-06 10/10 25;"
               "1:20以内加法 12-08 8/10 30; 1:一位数加一位数 12-08 9/10 90"
            << "" << QStringList{"再练一页：20以内加法", "学新题：10以内减法"};
        QTest::newRow("types of an earlier half-year are not today's")
            << "二年级上" << "1:10以内加法 12-08 5/10 60" << "" << QStringList{"学新题：50以内加法"};
        QTest::newRow("a type on two tabs is two types")
            << "三年级下" << "1:两位数除以一位数 12-08 9/10 200" << ""
            << QStringList{"再练一页：两位数除以一位数", "学新题：250内两位数乘两位数"};
        // Four mistake types are due; the fourth in the book is left out even though it is the
        // oldest due.
        QTest::newRow("at most three types of mistakes")
            << "一年级上" << "1:10以内加法 12-08 10/10 25"
            << "1:20以内加法 12-10; 1:10以内减法 12-10; 4:求补数（简单） 12-09; 6:连加运算（简单） 12-08"
            << QStringList{"错题本：20以内加法 1 题", "错题本：10以内减法 1 题", "错题本：求补数（简单） 1 题",
                           "再练一页：10以内加法", "学新题：一位数加一位数"};
        QTest::newRow("a grade that is none: the mistakes alone")
            << "七年级上" << "" << "1:20以内加法 12-10" << QStringList{"错题本：20以内加法 1 题"};
        // Empty grade and a mistake due only tomorrow leave an empty plan.
        QTest::newRow("nothing due, nothing started, no grade") << "" << "" << "1:20以内加法 12-11" << QStringList{};
    }

    void plan()
    {
        QFETCH(QString, grade);
        QFETCH(QString, pages);
        QFETCH(QString, mistakes);
        QFETCH(QStringList, plan);
        QStringList texts;
        for (const PlanItem& item : todayPlan(grade, pagesOf(pages), mistakesOf(mistakes), TypeGrades::all(), QDate(2026, 12, 10)))
            texts.append(item.text);
        QCOMPARE(texts, plan);
    }

    // A plan of a pupil whose record holds little is filled up to a quarter
    // of an hour with the half-year's types, new ones first; a full plan and
    // a grade that is none are left as they are.
    void aThinPlanIsFilledToAQuarterHour_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<bool>("filled");
        QTest::newRow("a new pupil of 一年级上") << "一年级上" << "" << true;
        QTest::newRow("a new pupil of 六年级下") << "六年级下" << "" << true;
        QTest::newRow("one type started") << "二年级上" << "1:50以内加法 12-08 6/10 80" << true;
        QTest::newRow("a grade that is none") << "七年级上" << "" << false;
    }
    void aThinPlanIsFilledToAQuarterHour()
    {
        QFETCH(QString, grade);
        QFETCH(QString, pages);
        QFETCH(bool, filled);
        const std::vector<PracticeEntry> practised = pagesOf(pages);
        std::vector<PlanItem> plan = todayPlan(grade, practised, {}, TypeGrades::all(), QDate(2026, 12, 10));
        // A copy of the plan before filling, to check that filling keeps the earlier items in
        // their place.
        const std::vector<PlanItem> thin = plan;
        fillToAQuarterHour(plan, grade, practised, TypeGrades::all());
        if (!filled) {
            QCOMPARE(plan.size(), thin.size());
            return;
        }
        // The message prints the plan's time in seconds when it falls short of planSeconds.
        QVERIFY2(planTime(plan, TypeGrades::all()) >= planSeconds, qPrintable(QString::number(planTime(plan, TypeGrades::all()))));
        for (std::size_t i = 0; i < thin.size(); ++i)
            QCOMPARE(plan[i].exerciseType, thin[i].exerciseType);
        // More pages of a type are asked for only once every type of the half-year is on the plan.
        const bool morePages = std::any_of(plan.begin(), plan.end(), [](const PlanItem& item) { return item.pages > 1; });
        // A type of another grade passes trivially; a type of this grade must match some item by
        // both tab and name.
        QVERIFY(!morePages || std::all_of(TypeGrades::all().begin(), TypeGrades::all().end(), [&](const TypeGrade& type) {
                    return type.grade != grade || std::any_of(plan.begin(), plan.end(), [&](const PlanItem& item) {
                               return item.tab == type.tab && item.exerciseType == type.exerciseType;
                           });
                }));
        QStringList types;
        for (const PlanItem& item : plan) {
            const TypeGrade* type = TypeGrades::find(item.tab, item.exerciseType);
            QVERIFY(type && type->grade == grade);
            // The key joins name and tab, so one name on two tabs counts as two types.
            QVERIFY2(!types.contains(item.exerciseType + QString::number(item.tab)), qPrintable(item.exerciseType));
            types.append(item.exerciseType + QString::number(item.tab));
        }
    }

    void planItemsAreDoneByAPageAfterThePlan_data()
    {
        QTest::addColumn<QString>("pages");
        QTest::addColumn<bool>("done");
        // The plan is made at 08:00 on 12-10: a page at 18:00 that day marks the item done, a page
        // of the day before or the day after does not, nor one of the same name on tab 3.
        QTest::newRow("a page after the plan") << "1:20以内加法 12-10 8/10 60" << true;
        QTest::newRow("only a page before the plan") << "1:20以内加法 12-09 10/10 60" << false;
        QTest::newRow("the same name on another tab") << "3:20以内加法 12-10 10/10 60" << false;
        QTest::newRow("a page of the next day") << "1:20以内加法 12-11 10/10 60" << false;
        QTest::newRow("no pages") << "" << false;
    }

    // An item of several pages is done once that many are marked.
    void anItemOfSeveralPagesIsDoneByAsMany()
    {
        // The last value asks for two pages, so one marked page after the plan is not enough and
        // two are.
        PlanItem item{PlanItem::Kind::next, 1, QStringLiteral("20以内加法"), 0, {}, 2};
        const QDateTime planMade(QDate(2026, 12, 10), QTime(8, 0));
        QVERIFY(!planItemDone(item, pagesOf(QStringLiteral("1:20以内加法 12-10 8/10 60")), planMade));
        QVERIFY(planItemDone(item, pagesOf(QStringLiteral("1:20以内加法 12-10 8/10 60; 1:20以内加法 12-10 9/10 50")), planMade));
    }

    void planItemsAreDoneByAPageAfterThePlan()
    {
        QFETCH(QString, pages);
        QFETCH(bool, done);
        const PlanItem item{PlanItem::Kind::weakest, 1, QStringLiteral("20以内加法"), 0, {}};
        QCOMPARE(planItemDone(item, pagesOf(pages), QDateTime(QDate(2026, 12, 10), QTime(8, 0))), done);
    }
};

// QTEST_APPLESS_MAIN starts no application object; the tested functions here take plain data.
QTEST_APPLESS_MAIN(ProgressTest)
#include "test_progress.moc"
