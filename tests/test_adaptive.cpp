// 智能练习 without a form: the rating of one answer, the strands read from the
// type table, and which rungs a round asks.

#include "adaptive_practice.h"
#include "elo_rating.h"
#include "round_plan.h"
#include "strands.h"
#include "type_grades.h"

#include <QTest>

#include <cmath>
#include <set>

namespace {

// A page of one type, its questions all right or all wrong, each answered in two seconds.
PracticeEntry pageOf(int profile, QDate day, const QString& type, bool right, int tab = 1)
{
    // The page is stamped at 17:00 on the given day, so pages of one day share a date for the
    // level history; its score is 10 or 0 of 10 to match the all-right or all-wrong questions, and
    // the profile goes last.
    PracticeEntry page{QDateTime(day, QTime(17, 0)), tab, type, right ? 10 : 0, 10, 20, {}, profile};
    // Ten questions, so each page adds ten answers to its strand: two pages give the 20 that
    // learningAgainKeepsPagesMarkedMeanwhile counts.
    for (int slot = 0; slot < 10; ++slot) {
        RecordedQuestion& question = page.questions.emplace_back();
        question.slot = slot;
        question.right = right;
        question.seconds = 2;
    }
    return page;
}

int answersIn(const AdaptivePractice& adaptive, int profile, const QString& strand)
{
    // Walks abilities, then the strand, then answers in the ratings JSON; a missing profile or
    // strand falls through empty objects to toInt's 0.
    return adaptive.ratingsJson(profile)[QStringLiteral("abilities")].toObject()[strand].toObject()[QStringLiteral("answers")].toInt();
}

} // namespace

// Each slot ending in _data supplies rows to the slot of the same name, which QTest runs once per
// row.
class AdaptiveTest : public QObject {
    Q_OBJECT

private slots:
    // One answer's score and what it changes: speed counts with correctness,
    // nothing counts after the limit, and the step shrinks with the answers behind it.
    void ratingUpdate_data()
    {
        // Each row is checked twice: the score from correctness and time, then the rating steps
        // that score causes.
        QTest::addColumn<bool>("right");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("pace");
        QTest::addColumn<double>("ability");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<int>("abilityAnswers");
        QTest::addColumn<int>("difficultyAnswers");
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("abilityChange");
        QTest::addColumn<double>("difficultyChange");

        // pace 4 s: the limit is 12 s
        QTest::newRow("fast right") << true << 2.0 << 4 << 0.0 << 0.0 << 0 << 0 << 1.0 << 0.4 << -0.4;
        // Answering at exactly the pace still scores 1, so the full score holds up to the pace.
        QTest::newRow("right at the fluent pace") << true << 4.0 << 4 << 0.0 << 0.0 << 0 << 0 << 1.0 << 0.4 << -0.4;
        // 8 s lies halfway between the 4 s pace and the 12 s limit and scores 0.5; with equal
        // ratings the expected score is 0, so the ability moves 0.4 × 0.5 = 0.2 and the difficulty
        // the same amount the other way.
        QTest::newRow("slow right") << true << 8.0 << 4 << 0.0 << 0.0 << 0 << 0 << 0.5 << 0.2 << -0.2;
        // The wrong answer mirrors the right one: −0.5, so the ability drops by 0.2.
        QTest::newRow("slow wrong") << false << 8.0 << 4 << 0.0 << 0.0 << 0 << 0 << -0.5 << -0.2 << 0.2;
        // At the limit the score is 0, and with equal ratings nothing moves.
        QTest::newRow("right at the limit") << true << 12.0 << 4 << 0.0 << 0.0 << 0 << 0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("wrong long after the limit") << false << 300.0 << 4 << 0.0 << 0.0 << 0 << 0 << 0.0 << 0.0 << 0.0;
        // Ability 1 against difficulty 0 expects 0.313035, so a score of 0 still moves the ability
        // by 0.4 × (0 − 0.313035) = −0.125214.
        QTest::newRow("after the limit, the child ahead")
            << true << 30.0 << 4 << 1.0 << 0.0 << 0 << 0 << 0.0 << -0.125214 << 0.125214;
        QTest::newRow("fast wrong") << false << 1.0 << 4 << 0.0 << 0.0 << 0 << 0 << -1.0 << -0.4 << 0.4;
        // Pace 2 gives a 10 s limit, so 6 s is halfway from pace to limit and scores 0.5.
        QTest::newRow("a quick type has the shortest limit, 10 s")
            << true << 6.0 << 2 << 0.0 << 0.0 << 0 << 0 << 0.5 << 0.2 << -0.2;
        // At δ = 10 the expected score is 0.9: a right answer moves 0.4 × (1 − 0.9) = 0.04, a
        // wrong one 0.4 × (−1 − 0.9) = −0.76.
        QTest::newRow("far ahead, right") << true << 1.0 << 4 << 10.0 << 0.0 << 0 << 0 << 1.0 << 0.04 << -0.04;
        QTest::newRow("far ahead, wrong") << false << 1.0 << 4 << 10.0 << 0.0 << 0 << 0 << -1.0 << -0.76 << 0.76;
        // δ = −10 expects −0.9, so a right answer moves 0.4 × 1.9 = 0.76.
        QTest::newRow("far behind, right") << true << 1.0 << 4 << 0.0 << 10.0 << 0 << 0 << 1.0 << 0.76 << -0.76;
        // A gap of a billionth behaves as equal ratings: no jump in the steps either side of zero.
        QTest::newRow("near δ = 0") << true << 1.0 << 4 << 1e-9 << 0.0 << 0 << 0 << 1.0 << 0.4 << -0.4;
        QTest::newRow("equal ratings, slightly behind") << false << 1.0 << 4 << -1e-9 << 0.0 << 0 << 0 << -1.0 << -0.4 << 0.4;
        // With 120 answers behind the ability and 30 behind the difficulty, each step here is half
        // the 0.4 of a first answer.
        QTest::newRow("steps after 120 and 30 answers") << true << 1.0 << 4 << 0.0 << 0.0 << 120 << 30 << 1.0 << 0.2 << -0.2;
        // At 100000 answers each, the steps settle at 0.15 for the ability and 0.05 for the
        // difficulty rather than vanishing.
        QTest::newRow("the smallest steps") << true << 1.0 << 4 << 0.0 << 0.0 << 100000 << 100000 << 1.0 << 0.15 << -0.05;
        // Negative seconds score as an instant answer.
        QTest::newRow("negative seconds count as none") << true << -5.0 << 4 << 0.0 << 0.0 << 0 << 0 << 1.0 << 0.4 << -0.4;
        // A time that is not a number scores 0, so the ratings stay put.
        QTest::newRow("no time at all") << true << double(NAN) << 4 << 0.0 << 0.0 << 0 << 0 << 0.0 << 0.0 << 0.0;
    }
    void ratingUpdate()
    {
        QFETCH(bool, right);
        QFETCH(double, seconds);
        QFETCH(int, pace);
        QFETCH(double, ability);
        QFETCH(double, difficulty);
        QFETCH(int, abilityAnswers);
        QFETCH(int, difficultyAnswers);
        QFETCH(double, score);
        QFETCH(double, abilityChange);
        QFETCH(double, difficultyChange);
        const double scored = answerScore(right, seconds, questionTime(pace));
        // Scores are compared to 1e-9, the changes to 1e-6 because their expected values are
        // written to six places.
        QVERIFY2(std::abs(scored - score) < 1e-9, qPrintable(QString::number(scored)));
        const RatingChange change = ratingChange(ability, difficulty, scored, abilityAnswers, difficultyAnswers);
        QVERIFY2(std::abs(change.ability - abilityChange) < 1e-6, qPrintable(QString::number(change.ability)));
        QVERIFY2(std::abs(change.difficulty - difficultyChange) < 1e-6, qPrintable(QString::number(change.difficulty)));
    }

    void expectedScore_data()
    {
        QTest::addColumn<double>("delta");
        QTest::addColumn<double>("expected");
        // The expected score is odd in δ: zero at equal ratings, and the negative of itself
        // behind.
        QTest::newRow("equal") << 0.0 << 0.0;
        QTest::newRow("a hair ahead") << 1e-7 << 1e-7 / 3;
        QTest::newRow("a hair behind") << -1e-7 << -1e-7 / 3;
        // Near zero the expected score is δ/3, which is where the series and the formula meet.
        QTest::newRow("where the series ends") << 0.001 << 0.000333333;
        QTest::newRow("one ahead") << 1.0 << 0.313035;
        QTest::newRow("one behind") << -1.0 << -0.313035;
        // It grows toward 1 but stays below it: 0.9 at ten ahead, 0.999 at a thousand.
        QTest::newRow("ten ahead") << 10.0 << 0.9;
        QTest::newRow("far ahead") << 1000.0 << 0.999;
        QTest::newRow("far behind") << -1000.0 << -0.999;
        // A δ that is not a number expects 0.
        QTest::newRow("not a number") << double(NAN) << 0.0;
    }
    void expectedScore()
    {
        QFETCH(double, delta);
        QFETCH(double, expected);
        QVERIFY2(std::abs(::expectedScore(delta) - expected) < 1e-6, qPrintable(QString::number(::expectedScore(delta))));
    }

    // Smooth where the series hands over to the formula.
    void expectedScoreIsSmoothNearZero()
    {
        // About 2000 points from −0.01 to 0.01 in steps of 1e-5, each compared with the one
        // before.
        double before = ::expectedScore(-0.01);
        for (double delta = -0.01; delta <= 0.01; delta += 1e-5) {
            const double now = ::expectedScore(delta);
            QVERIFY(now >= before);
            // Every point stays within 1e-6 of δ/3, so the handover leaves no jump.
            QVERIFY(std::abs(now - delta / 3) < 1e-6);
            before = now;
        }
    }

    // The chances of the three levels of challenge, and where each stands on the scale.
    void challengesAimAtTheirChance_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("chance");
        QTest::addColumn<double>("delta");
        // Each level names a chance of a right answer; deltaForChance turns it into a rating gap,
        // about 5 for 0.90, 1.8 for 0.75 and 0.62 for 0.60.
        QTest::newRow("轻松") << 0 << QStringLiteral("轻松") << 0.90 << 5.0;
        QTest::newRow("适中") << 1 << QStringLiteral("适中") << 0.75 << 1.8;
        QTest::newRow("挑战") << 2 << QStringLiteral("挑战") << 0.60 << 0.62;
    }
    void challengesAimAtTheirChance()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(double, chance);
        QFETCH(double, delta);
        const ChallengeLevel& challenge = challengeLevel(challengeOf(level));
        QCOMPARE(challenge.name, name);
        QCOMPARE(challenge.chance, chance);
        QVERIFY(std::abs(deltaForChance(chance) - delta) < 0.01);
        // chanceRight undoes deltaForChance to 1e-9, so the two formulas agree.
        QVERIFY(std::abs(chanceRight(deltaForChance(chance)) - chance) < 1e-9);
    }

    void aStoredChallengeThatIsNoneIsMedium()
    {
        // Any stored number that is no level, negative or too large, falls back to 适中.
        for (const int stored : {-1, 3, 1000})
            QCOMPARE(challengeOf(stored), Challenge::medium);
    }

    // The ladder of 加法 as a teacher reads it: by half-year, then level, then the table.
    void additionLadder()
    {
        const Strand* addition = Strands::find(QStringLiteral("加法"));
        QVERIFY(addition);
        QStringList names;
        for (const ExerciseType* type : addition->ladder)
            names.append(type->name);
        // The order is the ladder's rung order, so a rung index read elsewhere points into this
        // list.
        QCOMPARE(names, QStringList({QStringLiteral("10以内加法"), QStringLiteral("20以内加法"), QStringLiteral("一位数加一位数"),
                                     QStringLiteral("两位数加一位数-简单"), QStringLiteral("两位数加一位数-较难"),
                                     QStringLiteral("50以内加法"), QStringLiteral("100以内加法"),
                                     QStringLiteral("两位数加两位数-简单"), QStringLiteral("两位数加两位数-较难"),
                                     QStringLiteral("1000以内加法"), QStringLiteral("5000以内加法"),
                                     QStringLiteral("三位数加两位数"), QStringLiteral("三位数加三位数"),
                                     QStringLiteral("四位数加四位数")}));
    }

    // Every strand: types of its own tab, easier first, none in two strands.
    void everyStrandIsALadder()
    {
        // The strand order AdaptivePractice shows matches the ten names below.
        QCOMPARE(AdaptiveTest::strandNames(), AdaptivePractice::strands());
        std::set<const ExerciseType*> seen;
        for (const Strand& strand : Strands::all()) {
            // Every ladder has at least three rungs, all of the strand's own tab.
            QVERIFY2(strand.ladder.size() >= 3, qPrintable(strand.name));
            for (std::size_t rung = 0; rung < strand.ladder.size(); ++rung) {
                const ExerciseType* type = strand.ladder[rung];
                QCOMPARE(type->tab, strand.tab);
                // A set of every type seen so far catches a type placed in two strands.
                QVERIFY2(seen.insert(type).second, qPrintable(type->name));
                if (rung > 0)
                    QVERIFY(TypeGrades::gradeIndex(strand.ladder[rung - 1]->grade) <= TypeGrades::gradeIndex(type->grade));
                const std::optional<StrandPlace> place = Strands::placeOf(type->tab, type->name);
                // placeOf must lead back to this very strand and rung, so the lookup and the
                // ladders agree.
                QVERIFY(place && place->strand == &strand && place->rung == int(rung));
            }
        }
    }

    void typesOutsideEveryStrand_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        // Types of tabs 4 and 6 belong to no strand; placeOf needs tab and name both, so 10以内加法
        // under tab 2 or 99 finds nothing.
        QTest::newRow("a number pattern") << 4 << QStringLiteral("求补数（简单）");
        QTest::newRow("an equation") << 6 << QStringLiteral("方程运算1（简单）");
        QTest::newRow("a name of another tab") << 2 << QStringLiteral("10以内加法");
        QTest::newRow("no type") << 1 << QStringLiteral("没有这种题");
        QTest::newRow("no tab") << 99 << QStringLiteral("10以内加法");
    }
    void typesOutsideEveryStrand()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QVERIFY(!Strands::placeOf(tab, name));
    }

    void typesInAChildsWords_data()
    {
        QTest::addColumn<QString>("strand");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("words");
        // inWords turns -较难 and -简单 into 进位 and 不进位 for 加法, and -较难 into 退位 for 减法; names without
        // those endings, or of other strands, stay as they are.
        QTest::newRow("carrying") << QStringLiteral("加法") << QStringLiteral("两位数加两位数-较难") << QStringLiteral("两位数加两位数（进位）");
        QTest::newRow("no carrying") << QStringLiteral("加法") << QStringLiteral("两位数加一位数-简单") << QStringLiteral("两位数加一位数（不进位）");
        QTest::newRow("borrowing") << QStringLiteral("减法") << QStringLiteral("两位数减两位数-较难") << QStringLiteral("两位数减两位数（退位）");
        QTest::newRow("a name without a level") << QStringLiteral("加法") << QStringLiteral("10以内加法") << QStringLiteral("10以内加法");
        QTest::newRow("another strand's level words") << QStringLiteral("时间") << QStringLiteral("时转分（较难）") << QStringLiteral("时转分（较难）");
    }
    void typesInAChildsWords()
    {
        QFETCH(QString, strand);
        QFETCH(QString, type);
        QFETCH(QString, words);
        const Strand* ladder = Strands::find(strand);
        const std::optional<StrandPlace> place = Strands::placeOf(ladder->tab, type);
        QVERIFY(place && place->strand == ladder);
        QCOMPARE(Strands::inWords(*ladder, *ladder->ladder[std::size_t(place->rung)]), words);
    }

    // Before any answer a child stands where their half-year begins on the
    // ladder, a little below its first type of that half-year.
    void aNewChildStandsByTheirGrade_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("words");
        // With no answers, 一年级上 starts at 10以内加法, while later half-years credit the type below
        // their first one.
        QTest::newRow("一年级上") << QStringLiteral("一年级上") << QStringLiteral("加法：先从“10以内加法”开始练吧");
        QTest::newRow("二年级上") << QStringLiteral("二年级上") << QStringLiteral("加法：你已经能做20以内加法了");
        QTest::newRow("三年级上") << QStringLiteral("三年级上") << QStringLiteral("加法：你已经能做50以内加法了");
        // An unknown grade is placed as 一年级上.
        QTest::newRow("a grade that is none") << QStringLiteral("十年级") << QStringLiteral("加法：先从“10以内加法”开始练吧");
    }
    void aNewChildStandsByTheirGrade()
    {
        QFETCH(QString, grade);
        QFETCH(QString, words);
        AdaptivePractice adaptive;
        // No pages, one profile: only the grade decides the standing.
        adaptive.learn({}, {{2, QStringLiteral("小明"), grade}});
        QCOMPARE(adaptive.standing(2, QStringLiteral("加法")).words, words);
        // One standing per strand, ten in all.
        QCOMPARE(adaptive.standings(2).size(), std::size_t(10));
    }

    // A strand's level by day, from the answers of that day; the line after
    // marking is the child's standing after a round, and nothing after any other page.
    void levelsByDayAndTheLineAfterARound()
    {
        AdaptivePractice adaptive;
        const QDate monday(2026, 12, 7);
        // Profile 3's Tuesday page gives profile 2 no day of its own.
        adaptive.learn({pageOf(2, monday, QStringLiteral("10以内加法"), true),
                        pageOf(2, monday, QStringLiteral("20以内加法"), true),
                        pageOf(3, monday.addDays(1), QStringLiteral("10以内加法"), false)},
                       {{2, QStringLiteral("小明"), QStringLiteral("一年级上")}, {3, QStringLiteral("小红"), QStringLiteral("一年级上")}});
        // Three pages learnt one by one on Wednesday add to the ratings read from the record.
        for (int page = 0; page < 3; ++page)
            adaptive.learnPage(pageOf(2, monday.addDays(2), QStringLiteral("两位数加一位数-简单"), true));
        const std::vector<StrandLevel> levels = adaptive.levelHistory(2, QStringLiteral("加法"));
        // Two days for profile 2, Monday and Wednesday, whatever the number of pages on each.
        QCOMPARE(levels.size(), std::size_t(2));
        QCOMPARE(levels[0].day, monday);
        QCOMPARE(levels[1].day, monday.addDays(2));
        QVERIFY(levels[0].ability < levels[1].ability);
        QVERIFY(levels[0].rung <= levels[1].rung);
        const StrandStanding now = adaptive.standing(2, QStringLiteral("加法"));
        // The latest day's level is the standing now.
        QCOMPARE(levels[1].ability, now.ability);
        QCOMPARE(levels[1].rung, now.rung);
        // Three right pages of 两位数加一位数-简单, rung 3 of the ladder, lift the child to at least that
        // rung.
        QVERIFY(now.rung >= 3);
        QVERIFY(adaptive.levelHistory(2, QStringLiteral("减法")).empty());
        QVERIFY(adaptive.levelHistory(2, QStringLiteral("几何")).empty());
        // All wrong answers take 小红 below the starting ability of 0.
        QVERIFY(adaptive.standing(3, QStringLiteral("加法")).ability < 0); // 小红's own answers alone

        // A marked round of 加法 answers with the standing's words; with no strand, or a strand that
        // does not exist, the line is empty.
        MarkedPage round{1, QStringLiteral("两位数加一位数-简单"), 10, 10, 20, {}, QStringLiteral("加法")};
        QCOMPARE(adaptive.lineAfterMarking(2, round), now.words);
        round.strand.clear();
        QCOMPARE(adaptive.lineAfterMarking(2, round), QString());
        round.strand = QStringLiteral("几何");
        QCOMPARE(adaptive.lineAfterMarking(2, round), QString());
    }

    // A strand's days stay oldest first, each once, whatever the order the
    // pages come in: a record written on computers whose clocks disagree, a
    // page marked after the clock was put back.
    void levelsByDayStayOldestFirst()
    {
        const QDate monday(2026, 12, 7);
        const PracticeEntry first = pageOf(2, monday, QStringLiteral("10以内加法"), true);
        const PracticeEntry last = pageOf(2, monday.addDays(3), QStringLiteral("20以内加法"), false);
        AdaptivePractice inOrder;
        inOrder.learn({first, last}, {});
        AdaptivePractice outOfOrder;
        // Pages read newest first still give the same days, in order, and the same final ability.
        outOfOrder.learn({last, first}, {});
        const std::vector<StrandLevel> levels = outOfOrder.levelHistory(2, QStringLiteral("加法"));
        QCOMPARE(levels.size(), std::size_t(2));
        QCOMPARE(levels[0].day, monday);
        QCOMPARE(levels[1].day, monday.addDays(3));
        QCOMPARE(levels[1].ability, inOrder.levelHistory(2, QStringLiteral("加法"))[1].ability);

        // A Tuesday page learnt after the Thursday one does not make a third day: it joins the
        // latest day and raises it.
        outOfOrder.learnPage(pageOf(2, monday.addDays(1), QStringLiteral("20以内加法"), true));
        const std::vector<StrandLevel> after = outOfOrder.levelHistory(2, QStringLiteral("加法"));
        QCOMPARE(after.size(), std::size_t(2));
        QCOMPARE(after[1].day, monday.addDays(3));
        QCOMPARE(after[1].ability, outOfOrder.standing(2, QStringLiteral("加法")).ability);
        QVERIFY(after[1].ability > levels[1].ability);
    }

    // Pages marked while the record was read are not lost, nor counted twice;
    // pages of no strand teach nothing.
    void learningAgainKeepsPagesMarkedMeanwhile()
    {
        const QDate day(2026, 12, 7);
        const PracticeEntry read = pageOf(2, day, QStringLiteral("10以内加法"), true);
        const PracticeEntry meanwhile = pageOf(2, day.addDays(1), QStringLiteral("20以内加法"), true);
        AdaptivePractice adaptive;
        // Two pages learnt while marking, and a 求补数 page of tab 4 that no strand takes.
        adaptive.learnPage(read);
        adaptive.learnPage(meanwhile);
        adaptive.learnPage(pageOf(2, day.addDays(1), QStringLiteral("求补数（简单）"), true, 4));
        // Reading a record that holds only the first page keeps the page marked meanwhile: 20
        // answers, not 10, and the tab 4 page adds none.
        adaptive.learn({read}, {});
        QCOMPARE(answersIn(adaptive, 2, QStringLiteral("加法")), 20);
        // Reading a record that now holds both pages counts each once: still 20.
        adaptive.learn({read, meanwhile}, {});
        QCOMPARE(answersIn(adaptive, 2, QStringLiteral("加法")), 20);
    }

    void theChallengeIsTheProfiles()
    {
        AdaptivePractice adaptive;
        // The fourth field is the stored challenge; 2 reads as 挑战, 7 as no level and so 适中.
        adaptive.learn({}, {{2, QStringLiteral("小明"), QStringLiteral("一年级上"), 2}, {3, QStringLiteral("小红"), QStringLiteral("一年级上"), 7}});
        QCOMPARE(adaptive.challenge(2), Challenge::hard);
        QCOMPARE(adaptive.challenge(3), Challenge::medium);
        // A profile that is not known also gets 适中.
        QCOMPARE(adaptive.challenge(99), Challenge::medium);
        // Setting one profile's challenge leaves the other's alone.
        adaptive.setChallenge(3, Challenge::easy);
        QCOMPARE(adaptive.challenge(3), Challenge::easy);
        QCOMPARE(adaptive.challenge(2), Challenge::hard);
    }

    void roundPlan_data()
    {
        using Chances = std::vector<double>;
        using Rungs = std::vector<int>;
        QTest::addColumn<Chances>("chances");
        QTest::addColumn<double>("target");
        QTest::addColumn<Rungs>("rungs");
        // Chances of a right answer on each of eleven rungs: sure up to rung 4, 0.9 on rungs 5 to
        // 7, then 0.5 and 0.1.
        const Chances pupil{1, 1, 1, 1, 1, 0.9, 0.9, 0.9, 0.5, 0.1, 0.1};
        // Below every rung the round stays on the first, with one question from the next to try.
        QTest::newRow("below the first rung: the first, and one to try")
            << Chances{0.3, 0.2, 0.1, 0.05} << 0.75 << Rungs{0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        // At the top the round still opens on lower rungs, then stays on the last.
        QTest::newRow("at the top") << Chances{0.99, 0.99, 0.99, 0.99} << 0.75 << Rungs{1, 2, 3, 3, 3, 3, 3, 3, 3, 3};
        // The edge is rung 7, the last at 0.9; 0.75 adds two questions from rung 8 and one from
        // rung 9.
        QTest::newRow("an edge between 0.9 and 0.5") << pupil << 0.75 << Rungs{5, 6, 7, 7, 7, 7, 7, 8, 8, 9};
        // 轻松 aims at 0.90, so only one question goes above the edge.
        QTest::newRow("轻松 keeps to the edge") << pupil << 0.90 << Rungs{5, 6, 7, 7, 7, 7, 7, 7, 7, 8};
        // 挑战 aims at 0.60 and asks five questions of rung 8.
        QTest::newRow("挑战 asks more above it") << pupil << 0.60 << Rungs{5, 6, 7, 7, 8, 8, 8, 8, 8, 9};
        // One rung fills all ten questions; no rung gives an empty round.
        QTest::newRow("one rung") << Chances{0.5} << 0.75 << Rungs(10, 0);
        QTest::newRow("no rung") << Chances{} << 0.75 << Rungs{};
    }
    void roundPlan()
    {
        using Chances = std::vector<double>;
        using Rungs = std::vector<int>;
        QFETCH(Chances, chances);
        QFETCH(double, target);
        QFETCH(Rungs, rungs);
        // edgeRung picks the rung for the target, then planRound lays out the ten rungs of the
        // round.
        QCOMPARE(planRound(chances, edgeRung(chances, target), target), rungs);
    }

private:
    // The ten strands in the order AdaptivePractice lists them.
    static QStringList strandNames()
    {
        return {QStringLiteral("加法"), QStringLiteral("减法"), QStringLiteral("乘法"), QStringLiteral("除法"),
                QStringLiteral("混合运算"), QStringLiteral("时间"), QStringLiteral("人民币"), QStringLiteral("小数"),
                QStringLiteral("分数"), QStringLiteral("因数与倍数")};
    }
};

// Runs the tests with no window, as none of them opens one.
QTEST_GUILESS_MAIN(AdaptiveTest)
#include "test_adaptive.moc"
