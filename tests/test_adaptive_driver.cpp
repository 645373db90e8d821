// 智能练习 through the driver, as pupils practise it: simulated pupils who
// answer right with a fixed chance per exercise type, a round as a page like
// any other, and ratings that belong to a profile and survive a restart.

#include "adaptive_practice.h"
#include "driver_support.h"
#include "practice_record.h"
#include "type_table.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <functional>
#include <random>

namespace {

// A simulated pupil: the chance that they answer a question of this type right.
using Pupil = std::function<double(const QString& type)>;

// All of 一年级 right, 二年级 nearly always up to 两位数加两位数-较难, which is
// half right, and everything beyond it rarely.
double edgePupil(const QString& type)
{
    const QString grade = ExerciseTypes::find(1, type)->grade;
    if (grade.startsWith(QStringLiteral("一年级")))
        return 1.0;
    if (type == QStringLiteral("两位数加两位数-较难"))
        return 0.5;
    return grade == QStringLiteral("二年级上") ? 0.9 : 0.1;
}

struct PlayedRound {
    int right = 0;
    QStringList types;
    QJsonObject dump; // the page as it was opened
};

// Opens a round of 加法 and answers each question after two seconds, right with the pupil's chance.
PlayedRound playRound(LiveDriver& driver, const Pupil& pupil, std::mt19937& random)
{
    driver.send({command("adaptive", "加法"), command("dump")});
    PlayedRound round;
    round.dump = driver.answer();
    const QJsonArray questions = round.dump[QStringLiteral("questions")].toArray();
    std::uniform_real_distribution<double> chance(0, 1);
    QStringList lines;
    for (int slot = 0; slot < questions.size(); ++slot) {
        const QJsonObject question = questions[slot].toObject();
        const QString type = question[QStringLiteral("type")].toString();
        const bool right = chance(random) < pupil(type);
        round.right += right;
        round.types.append(type);
        lines << command("type", QStringLiteral("Text1(%1)").arg(slot),
                         right ? question[QStringLiteral("keys")].toArray()[0].toString() : QStringLiteral("99999"))
              << command("tick", 2);
    }
    driver.send(lines + QStringList{command("press", "Command2")});
    return round;
}

QJsonObject ratings(LiveDriver& driver)
{
    driver.send({command("ratings")});
    return driver.answer();
}

QJsonObject additionStanding(const QJsonObject& ratings)
{
    return ratings[QStringLiteral("abilities")].toObject()[QStringLiteral("加法")].toObject();
}

int standingRung(LiveDriver& driver)
{
    return additionStanding(ratings(driver))[QStringLiteral("rung")].toInt();
}

} // namespace

class AdaptiveDriverTest : public QObject {
    Q_OBJECT

private slots:
    // From the sixth page on, the pages are answered right about as often as
    // 适中 aims at, with their questions at the pupil's edge.
    void aPupilIsKeptAtTheirEdge()
    {
        QTemporaryDir folder;
        LiveDriver driver(recordOption(folder.filePath(QStringLiteral("record.db"))));
        driver.send({command("seed", 43)});
        std::mt19937 random(43);
        int right = 0, asked = 0, alwaysRight = 0, atTheEdge = 0;
        for (int page = 1; page <= 20; ++page) {
            const PlayedRound round = playRound(driver, edgePupil, random);
            QCOMPARE(round.types.size(), 10);
            QCOMPARE(seenPage(round.dump), 0);
            if (page < 6)
                continue;
            right += round.right;
            for (const QString& type : round.types) {
                ++asked;
                alwaysRight += edgePupil(type) == 1.0;
                atTheEdge += edgePupil(type) > 0.1 && edgePupil(type) < 1.0;
            }
        }
        const double share = double(right) / asked;
        QVERIFY2(share >= 0.65 && share <= 0.85, qPrintable(QString::number(share)));
        QVERIFY2(alwaysRight <= asked / 5, qPrintable(QString::number(alwaysRight)));
        QVERIFY2(atTheEdge > asked / 2, qPrintable(QString::number(atTheEdge)));
    }

    void pupilsAtBothEnds_data()
    {
        QTest::addColumn<double>("chance");
        QTest::addColumn<QString>("grade");
        QTest::newRow("always right, from 一年级上") << 1.0 << QStringLiteral("一年级上");
        QTest::newRow("always wrong, from 三年级上") << 0.0 << QStringLiteral("三年级上");
    }
    // One who answers everything right reaches the top of the strand within
    // 15 pages; one who answers everything wrong comes down to its first type
    // and stays there.
    void pupilsAtBothEnds()
    {
        QFETCH(double, chance);
        QFETCH(QString, grade);
        QTemporaryDir folder;
        LiveDriver driver(recordOption(folder.filePath(QStringLiteral("record.db"))));
        driver.send({command("seed", 7), command("profile", "小明", grade)});
        std::mt19937 random(7);
        const Pupil pupil = [chance](const QString&) { return chance; };
        const int top = int(Strands::find(QStringLiteral("加法"))->ladder.size()) - 1;
        int reachedTop = 0;
        for (int page = 1; page <= 15; ++page) {
            const PlayedRound round = playRound(driver, pupil, random);
            if (chance == 1.0 && reachedTop == 0 && standingRung(driver) == top)
                reachedTop = page;
            if (chance == 0.0 && page > 5)
                QVERIFY2(round.types.count(QStringLiteral("10以内加法")) >= 9, qPrintable(round.types.join(u' ')));
        }
        if (chance == 1.0)
            QVERIFY2(reachedTop > 0, "the top was not reached within 15 pages");
        else
            QCOMPARE(standingRung(driver), -1);
    }

    // The ratings are read again from the record, and one child's answers
    // move no other child's abilities.
    void ratingsSurviveARestartAndBelongToTheirProfile()
    {
        QTemporaryDir folder;
        const QStringList options = recordOption(folder.filePath(QStringLiteral("record.db")));
        std::mt19937 random(11);
        QJsonObject his, hersBefore;
        {
            LiveDriver driver(options);
            driver.send({command("seed", 11), command("profile", "小红"), command("profile", "小明")});
            for (int page = 0; page < 5; ++page)
                playRound(driver, edgePupil, random);
            his = ratings(driver);
            driver.send({command("profile", "小红")});
            hersBefore = ratings(driver);
            QCOMPARE(driver.finish(), QString());
        }
        QVERIFY(additionStanding(his)[QStringLiteral("answers")].toInt() == 50);
        QCOMPARE(additionStanding(hersBefore)[QStringLiteral("answers")].toInt(), 0);
        QCOMPARE(additionStanding(hersBefore)[QStringLiteral("ability")].toDouble(), 0.0);

        LiveDriver again(options);
        again.send({command("seed", 12), command("profile", "小明")});
        const QJsonObject hisAgain = ratings(again);
        QCOMPARE(hisAgain[QStringLiteral("abilities")], his[QStringLiteral("abilities")]);
        QCOMPARE(hisAgain[QStringLiteral("difficulties")], his[QStringLiteral("difficulties")]);
        again.send({command("profile", "小红")});
        for (int page = 0; page < 3; ++page)
            playRound(again, edgePupil, random);
        QCOMPARE(additionStanding(ratings(again))[QStringLiteral("answers")].toInt(), 30);
        again.send({command("profile", "小明")});
        QCOMPARE(ratings(again)[QStringLiteral("abilities")], his[QStringLiteral("abilities")]);
    }

    // A round is marked, recorded and put in the mistake book as any page,
    // each question under its own type and with the seconds its answer took;
    // the page's generate button opens the next round.
    void aRoundIsAPageLikeAny()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        QStringList types;
        {
            LiveDriver driver(recordOption(path));
            driver.send({command("seed", 5), command("profile", "小明", "二年级上"), command("adaptive", "加法"),
                         command("press", "Command1"), command("dump")});
            const QJsonObject dump = driver.answer();
            QCOMPARE(control(dump, QStringLiteral("Frame1(0)"))[QStringLiteral("caption")].toString(),
                     QStringLiteral("智能练习 · 加法"));
            QCOMPARE(dump[QStringLiteral("currentTab")].toInt(), 1);
            const QJsonArray questions = dump[QStringLiteral("questions")].toArray();
            QCOMPARE(questions.size(), 10);
            QStringList lines;
            for (int slot = 0; slot < 10; ++slot) {
                const QJsonObject question = questions[slot].toObject();
                types.append(question[QStringLiteral("type")].toString());
                QVERIFY(Strands::placeOf(1, types.last()));
                // Each answered after slot + 1 seconds: the even ones right, the odd ones wrong.
                lines << command("tick", slot + 1)
                      << command("type", QStringLiteral("Text1(%1)").arg(slot),
                                 slot % 2 == 0 ? question[QStringLiteral("keys")].toArray()[0].toString()
                                               : QStringLiteral("99999"));
            }
            driver.send(lines + QStringList{command("press", "Command2"), command("mistakes")});
            const QJsonArray mistakes = driver.answer()[QStringLiteral("mistakes")].toArray();
            QCOMPARE(mistakes.size(), 5);
            for (int wrong = 0; wrong < 5; ++wrong)
                QCOMPARE(mistakes[wrong].toObject()[QStringLiteral("type")].toString(),
                         questions[2 * wrong + 1].toObject()[QStringLiteral("type")].toString());
            QCOMPARE(driver.finish(), QString());
        }
        PracticeRecord record(path);
        const std::vector<PracticeEntry> pages = record.pages(2).result().value_or(std::vector<PracticeEntry>{});
        QCOMPARE(pages.size(), std::size_t(1));
        QCOMPARE(pages[0].right, 5);
        QVERIFY(Strands::placeOf(1, pages[0].exerciseType));
        QVERIFY(types.contains(pages[0].exerciseType));
        for (const RecordedQuestion& question : pages[0].questions) {
            QCOMPARE(question.seconds, double(question.slot + 1));
            QVERIFY(question.exerciseType != pages[0].exerciseType); // kept only where it differs
            QCOMPARE(question.exerciseType.isEmpty() ? pages[0].exerciseType : question.exerciseType,
                     types[question.slot]);
        }
    }

    // Every strand's round keeps to one page kind and near its centre: the
    // types of its questions are the strand's, all stand on the page in
    // view, and none lies more than three rungs from the centre.
    void everyStrandOpensARoundOfOnePage_data()
    {
        QTest::addColumn<QString>("strand");
        QTest::addColumn<QString>("grade");
        for (const QString& strand : AdaptivePractice::strands())
            for (const QString& grade : {QStringLiteral("一年级上"), QStringLiteral("四年级上"), QStringLiteral("六年级下")})
                QTest::addRow("%s, %s", qPrintable(strand), qPrintable(grade)) << strand << grade;
    }
    void everyStrandOpensARoundOfOnePage()
    {
        QFETCH(QString, strand);
        QFETCH(QString, grade);
        QTemporaryDir folder;
        const Run run = drive({command("seed", 1), command("profile", "小明", grade), command("adaptive", strand),
                               command("dump")},
                              recordOption(folder.filePath(QStringLiteral("record.db"))));
        QCOMPARE(run.errors, QString());
        const Strand* ladder = Strands::find(strand);
        QCOMPARE(run.dumps[0][QStringLiteral("currentTab")].toInt(), ladder->tab);
        const int page = seenPage(run.dumps[0]);
        int asked = 0, lowest = INT_MAX, highest = -1;
        for (const QJsonValue& question : run.dumps[0][QStringLiteral("questions")].toArray()) {
            if (question.isNull())
                continue;
            ++asked;
            const std::optional<StrandPlace> place =
                Strands::placeOf(ladder->tab, question.toObject()[QStringLiteral("type")].toString());
            QVERIFY(place && place->strand == ladder);
            QCOMPARE(ladder->ladder[std::size_t(place->rung)]->page, page);
            lowest = std::min(lowest, place->rung);
            highest = std::max(highest, place->rung);
        }
        QVERIFY(asked >= 1);
        QVERIFY2(highest - lowest <= 6, "a round keeps near its centre on the ladder");
    }

    // The generate button of a round with answers on it warns first, as on
    // any page, and opens the next round when pressed again.
    void theNextRoundWarnsBeforeDroppingAnswers()
    {
        const Run run = drive({command("seed", 2), command("adaptive", "加法"), command("dump"),
                               command("type", "Text1(0)", "1"), command("press", "Command1"), command("dump"),
                               command("press", "Command1"), command("dump")});
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.dumps.size(), 3);
        const auto questions = [&](int dump) { return run.dumps[dump][QStringLiteral("questions")]; };
        QCOMPARE(questions(1), questions(0));
        QVERIFY(control(run.dumps[1], QStringLiteral("Label2"))[QStringLiteral("caption")].toString().contains(QStringLiteral("再按一次")));
        QVERIFY(questions(2) != questions(0));
        QCOMPARE(control(run.dumps[2], QStringLiteral("Frame1(0)"))[QStringLiteral("caption")].toString(),
                 QStringLiteral("智能练习 · 加法"));
        QCOMPARE(control(run.dumps[2], QStringLiteral("Text1(0)"))[QStringLiteral("text")].toString(), QString());
    }

    // A page of one type counts in the ratings too, and its questions carry their type in the dump.
    void aTreePageTeachesTheRatings()
    {
        const Run run = drive({command("seed", 3), command("click", "10以内加法"), command("dump"), command("ratings")});
        QCOMPARE(run.dumps.size(), 2);
        QCOMPARE(run.dumps[0][QStringLiteral("questions")].toArray()[0].toObject()[QStringLiteral("type")].toString(),
                 QStringLiteral("10以内加法"));
        QCOMPARE(run.dumps[1][QStringLiteral("challenge")].toString(), QStringLiteral("适中"));
        QCOMPARE(run.dumps[1][QStringLiteral("abilities")].toObject().keys().size(), 10);
    }

    // The level of challenge is the profile's, kept in the record.
    void theChallengeIsKept()
    {
        QTemporaryDir folder;
        const QStringList options = recordOption(folder.filePath(QStringLiteral("record.db")));
        Run run = drive({command("profile", "小明"), command("challenge", "挑战"), command("ratings"),
                         command("profile", "小红"), command("ratings")},
                        options);
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.dumps[0][QStringLiteral("challenge")].toString(), QStringLiteral("挑战"));
        QCOMPARE(run.dumps[1][QStringLiteral("challenge")].toString(), QStringLiteral("适中"));
        run = drive({command("profile", "小明"), command("ratings")}, options);
        QCOMPARE(run.dumps[0][QStringLiteral("challenge")].toString(), QStringLiteral("挑战"));
    }

    void badLinesAreSkipped_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("no strand") << QStringLiteral("[\"adaptive\"]");
        QTest::newRow("a strand that is none") << QStringLiteral("[\"adaptive\", \"几何\"]");
        QTest::newRow("a number for a strand") << QStringLiteral("[\"adaptive\", 3]");
        QTest::newRow("two strands") << QStringLiteral("[\"adaptive\", \"加法\", \"减法\"]");
        QTest::newRow("a challenge that is none") << QStringLiteral("[\"challenge\", \"很难\"]");
        QTest::newRow("ratings of something") << QStringLiteral("[\"ratings\", 1]");
        QTest::newRow("a grade that is none") << QStringLiteral("[\"profile\", \"小明\", \"七年级\"]");
    }
    void badLinesAreSkipped()
    {
        QFETCH(QString, line);
        QTemporaryDir folder;
        const Run run = drive({line, command("dump")}, recordOption(folder.filePath(QStringLiteral("record.db"))));
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.errors.startsWith(QStringLiteral("line 1: ")));
        QCOMPARE(run.dumps.size(), 1);
        QCOMPARE(seenPage(run.dumps[0]), -1);
    }
};

QTEST_GUILESS_MAIN(AdaptiveDriverTest)
#include "test_adaptive_driver.moc"
