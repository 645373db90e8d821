// The 时间换算 tab: clock faces, time units, intervals, durations and money.
// Scripted draws pin the edge cases; seeded pages check every type's keys
// against answers worked out here from the numbers the question shows.

#include "catalogue.h"
#include "practice_pages.h"
#include "test_support.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>

using Values = std::vector<float>;
Q_DECLARE_METATYPE(Values)

namespace {

// The source value that Int(Rnd × n) turns into k.
float yielding(int k, int n)
{
    return (float(k) + 0.5f) / float(n);
}

// Random values from a fixed seed, to finish a page after its scripted items.
Values seededValues(int count)
{
    SeededRandom random(11);
    Values values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.next());
    return values;
}

// The form on tab 2, as the pupil finds it after choosing the tab.
struct TimeTab : Practice {
    TimeTab() { model.selectTab(2); }
};

// The question label of item i on the page a type uses.
const Label& questionLabel(MainForm& form, int page, int i)
{
    return page == 2 ? form.Label5[i] : form.Label8[i];
}

struct Keys {
    long long first;
    long long second = -1; // page 3 only
};
using Numbers = std::vector<long long>;

// What a question of a type must look like and answer, written from the
// rules of the exercise types, not from the generator.
struct Rule {
    int page;
    QString shape; // the question, with # for each number
    std::vector<std::pair<int, int>> ranges; // each number's least and greatest value
    std::function<std::optional<Keys>(const Numbers&)> keys; // nothing: the numbers break the rule
    QStringList units; // Label6 on page 2; Label9(i) and Label9(i + 10) on page 3
    int gap = 0;       // page 2: between question, box and unit label
};

std::optional<Keys> whole(long long dividend, long long divisor)
{
    if (divisor <= 0 || dividend % divisor != 0)
        return std::nullopt;
    return Keys{dividend / divisor};
}

Keys split(long long total, int per)
{
    return {total / per, total % per};
}

std::optional<Keys> atLeast(long long least, long long total, int per)
{
    return total >= least ? std::optional(split(total, per)) : std::nullopt;
}

// A division that must come out in whole minutes or jiao, taken apart into the two boxes.
std::optional<Keys> exactQuotient(long long dividend, long long divisor, int per)
{
    const std::optional<Keys> quotient = whole(dividend, divisor);
    return quotient ? std::optional(split(quotient->first, per)) : std::nullopt;
}

std::optional<Keys> minutesBetween(long long start, long long end)
{
    return end > start ? std::optional(Keys{end - start}) : std::nullopt;
}

const std::map<QString, Rule>& rules()
{
    const QStringList minutes{"）分"}, seconds{"）秒"}, times{"）倍"};
    const QStringList hoursMinutes{"）小时（", "）分"}, minutesSeconds{"）分（", "）秒"}, money{"）元（", "）角"};
    static const std::map<QString, Rule> all{
        {"时转分（简单）", {2, "#小时#分=（", {{1, 9}, {1, 40}}, [](const Numbers& n) { return Keys{n[0] * 60 + n[1]}; }, minutes, 100}},
        {"时转分（较难）", {2, "#小时#分=（", {{12, 100}, {1, 59}}, [](const Numbers& n) { return Keys{n[0] * 60 + n[1]}; }, minutes, 100}},
        {"时转秒（简单）", {2, "#小时#分#秒=（", {{1, 12}, {1, 59}, {1, 59}},
                             [](const Numbers& n) { return Keys{(n[0] * 60 + n[1]) * 60 + n[2]}; }, seconds, 100}},
        {"时转秒（较难）", {2, "#小时#分#秒=（", {{13, 24}, {1, 59}, {1, 59}},
                             [](const Numbers& n) { return Keys{(n[0] * 60 + n[1]) * 60 + n[2]}; }, seconds, 100}},
        {"时间间隔（简单）", {2, "从 #时#分 到 #时#分，经过了（", {{6, 17}, {1, 30}, {6, 17}, {40, 59}},
                               [](const Numbers& n) { return minutesBetween(n[0] * 60 + n[1], n[2] * 60 + n[3]); }, minutes, 100}},
        {"时间间隔（中等）", {2, "从 #时#分 到 #时#分，经过了（", {{6, 11}, {40, 59}, {12, 21}, {1, 30}},
                               [](const Numbers& n) { return minutesBetween(n[0] * 60 + n[1], n[2] * 60 + n[3]); }, minutes, 100}},
        {"时间间隔（较难）", {2, "从 #时#分 到 第二天 #时#分，经过了（", {{12, 23}, {40, 59}, {1, 12}, {1, 30}},
                               [](const Numbers& n) { return minutesBetween(n[0] * 60 + n[1], 24 * 60 + n[2] * 60 + n[3]); }, minutes, 100}},
        {"时间计算（除2）", {2, "#小时#分是#小时#分的（", {{13, 125}, {1, 59}, {1, 12}, {1, 50}},
                              [](const Numbers& n) { return whole(n[0] * 60 + n[1], n[2] * 60 + n[3]); }, times, 0}},
        {"人民币（元转角）", {2, "#元#角=（", {{1, 15}, {1, 9}}, [](const Numbers& n) { return Keys{n[0] * 10 + n[1]}; }, {"）角"}, 0}},
        {"人民币（除法2）", {2, "#元#角是#元#角的（", {{1, 200}, {1, 9}, {1, 15}, {1, 9}},
                              [](const Numbers& n) { return whole(n[0] * 10 + n[1], n[2] * 10 + n[3]); }, times, 0}},

        {"分转时（简单）", {3, "#分=（", {{100, 1000}}, [](const Numbers& n) { return split(n[0], 60); }, hoursMinutes}},
        {"分转时（较难）", {3, "#分=（", {{1001, 2880}}, [](const Numbers& n) { return split(n[0], 60); }, hoursMinutes}},
        {"秒转分（简单）", {3, "#秒=（", {{100, 1000}}, [](const Numbers& n) { return split(n[0], 60); }, minutesSeconds}},
        {"秒转分（较难）", {3, "#秒=（", {{1000, 10898}}, [](const Numbers& n) { return split(n[0], 60); }, minutesSeconds}},
        {"时间计算（加）", {3, "#小时#分 + #小时#分 =（", {{1, 15}, {40, 59}, {1, 15}, {1, 28}},
                             [](const Numbers& n) {
                                 const long long m = n[1] + n[3];
                                 return m >= 60 ? Keys{n[0] + n[2] + 1, m - 60} : Keys{n[0] + n[2], m};
                             },
                             hoursMinutes}},
        {"时间计算（减）", {3, "#小时#分 - #小时#分 =（", {{1, 50}, {1, 59}, {1, 25}, {1, 59}},
                             [](const Numbers& n) { return atLeast(0, (n[0] - n[2]) * 60 + n[1] - n[3], 60); }, hoursMinutes}},
        {"时间计算（乘）", {3, "#小时#分 × # =（", {{1, 18}, {1, 59}, {2, 15}},
                             [](const Numbers& n) { return split((n[0] * 60 + n[1]) * n[2], 60); }, hoursMinutes}},
        {"时间计算（除1）", {3, "#小时#分 ÷ # =（", {{17, 250}, {1, 59}, {2, 16}},
                              [](const Numbers& n) { return exactQuotient(n[0] * 60 + n[1], n[2], 60); }, hoursMinutes}},
        {"人民币（角转元）", {3, "#角=（", {{10, 150}}, [](const Numbers& n) { return split(n[0], 10); }, money}},
        {"人民币（加法）", {3, "#元#角 + #元#角 =（", {{1, 15}, {1, 9}, {1, 15}, {1, 9}},
                             [](const Numbers& n) { return split(n[0] * 10 + n[1] + n[2] * 10 + n[3], 10); }, money}},
        {"人民币（减法）", {3, "#元 - #元#角 =（", {{5, 100}, {1, 99}, {1, 9}},
                             [](const Numbers& n) { return atLeast(1, n[0] * 10 - n[1] * 10 - n[2], 10); }, money}},
        {"人民币（乘法）", {3, "#元#角 × # =（", {{1, 15}, {1, 9}, {2, 13}},
                             [](const Numbers& n) { return split((n[0] * 10 + n[1]) * n[2], 10); }, money}},
        {"人民币（除法1）", {3, "#元#角 ÷ # =（", {{15, 200}, {1, 9}, {2, 13}},
                              [](const Numbers& n) { return exactQuotient(n[0] * 10 + n[1], n[2], 10); }, money}},
    };
    return all;
}

// The numbers a question shows, or nothing when it does not have the shape.
std::optional<Numbers> numbersIn(const QString& question, const QString& shape)
{
    QString pattern = QRegularExpression::escape(shape);
    pattern.replace(QStringLiteral("\\#"), QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch match = QRegularExpression(u'^' + pattern + u'$').match(question);
    if (!match.hasMatch())
        return std::nullopt;
    Numbers numbers;
    for (int k = 1; k <= match.lastCapturedIndex(); ++k)
        numbers.push_back(match.captured(k).toLongLong());
    return numbers;
}

// A hand's direction in degrees clockwise from 12, from its end point (y points down).
double degreesOf(const Line& hand)
{
    const double degrees = std::atan2(hand.x2, -hand.y2) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The 25 leaves of tab 2, in the order of the tree.
QStringList tabTwoTypes()
{
    return ExerciseCatalogue::tab(2).exerciseTypes();
}

// How many of a smaller unit make one of the larger unit written before it:
// 60 minutes to the hour, 10 jiao to the yuan; 0 for a unit never the smaller.
int baseOf(const QString& smallerUnit)
{
    if (smallerUnit == u"分" || smallerUnit == u"秒")
        return 60;
    return smallerUnit == u"角" ? 10 : 0;
}

// How the two times of an interval question lie in the day.
enum class Span { WithinHalfDay, AcrossNoon, AcrossMidnight };

int pageOf(const QString& type)
{
    const auto rule = rules().find(type);
    return rule == rules().end() ? 1 : rule->second.page;
}

} // namespace

Q_DECLARE_METATYPE(Span)

// Where the longest of a page's question labels ends.
int rightmostEdge(const std::vector<Label>& questions)
{
    int edge = 0;
    for (const Label& question : questions)
        edge = std::max(edge, question.rect.left + question.rect.width);
    return edge;
}

class Myframe1Test : public QObject {
    Q_OBJECT

private slots:
    // The hands from scripted times; the expected end points are the hand
    // lengths (65 and 40) in the direction of the time.
    void clockHands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QPointF>("minuteHand");
        QTest::addColumn<QPointF>("hourHand");
        // 9:00 needs a redraw of the minute: the first draw never gives 0.
        QTest::newRow("9:00") << "看表读时间（上午）" << Values{yielding(3, 6), yielding(0, 58), yielding(1, 58)}
                              << QPointF(0, -65) << QPointF(-40, 0);
        QTest::newRow("6:30, the hour hand halfway to 7")
            << "看表读时间（上午）" << Values{yielding(0, 6), yielding(29, 58)} << QPointF(0, 65) << QPointF(-10.353, 38.637);
        QTest::newRow("9:45") << "看表读时间（上午）" << Values{yielding(3, 6), yielding(44, 58)} << QPointF(-65, 0)
                              << QPointF(-36.955, -15.307);
        QTest::newRow("13:05 points like 1:05") << "看表读时间（下午）" << Values{yielding(0, 5), yielding(4, 58)}
                                                << QPointF(32.5, -56.292) << QPointF(21.492, -33.736);
        QTest::newRow("15:45 points like 3:45") << "看表读时间（下午）" << Values{yielding(2, 5), yielding(44, 58)}
                                                << QPointF(-65, 0) << QPointF(36.955, 15.307);
    }
    void clockHands()
    {
        QFETCH(QString, type);
        QFETCH(Values, values);
        QFETCH(QPointF, minuteHand);
        QFETCH(QPointF, hourHand);
        TimeTab tab;
        tab.script->append(values);
        tab.script->append(seededValues(500));
        QVERIFY(tab.click(type));
        const Line& minute = tab.form().Line2[0];
        const Line& hour = tab.form().Line1[0];
        QVERIFY2(std::abs(minute.x2 - minuteHand.x()) < 0.01 && std::abs(minute.y2 - minuteHand.y()) < 0.01,
                 qPrintable(QStringLiteral("minute hand at %1, %2").arg(minute.x2).arg(minute.y2)));
        QVERIFY2(std::abs(hour.x2 - hourHand.x()) < 0.01 && std::abs(hour.y2 - hourHand.y()) < 0.01,
                 qPrintable(QStringLiteral("hour hand at %1, %2").arg(hour.x2).arg(hour.y2)));
        // Both start at the centre, as tab 2 sets them up: black 3 px and blue 2 px.
        QCOMPARE(QPointF(hour.x1, hour.y1), QPointF(0, 0));
        QCOMPARE(QPointF(minute.x1, minute.y1), QPointF(0, 0));
        QCOMPARE(hour.color, 0x000000u);
        QCOMPARE(hour.width, 3);
        QCOMPARE(minute.color, 0x0000FFu);
        QCOMPARE(minute.width, 2);
    }

    // Keys of the clock types, and how many values a minute's redraws take:
    // item 1's time shows where item 0's draws ended.
    void clockKeys_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QStringList>("keys");       // items 0 and 1, with ":"
        QTest::addColumn<QStringList>("secondKeys"); // with "："
        QTest::newRow("morning, a minute below 10 gets its 0") << "看表读时间（上午）"
                                                              << Values{yielding(1, 6), yielding(4, 58), yielding(4, 6), yielding(54, 58)}
                                                              << QStringList{"7:05", "10:55"} << QStringList{"7：05", "10：55"};
        // The morning's redraw runs from −1: −1 is drawn again, 0 is kept.
        QTest::newRow("morning, redraws through -1 to a full hour")
            << "看表读时间（上午）"
            << Values{yielding(0, 6), yielding(1, 58), yielding(0, 58), yielding(1, 58), yielding(3, 6), yielding(9, 58)}
            << QStringList{"6:00", "9:10"} << QStringList{"6：00", "9：10"};
        // From 13 to 17: a face at 12 would show noon, and from 18时 on it is 晚上.
        QTest::newRow("afternoon, 24-hour hours") << "看表读时间（下午）" << Values{yielding(4, 5), yielding(54, 58), yielding(0, 5), yielding(4, 58)}
                                                  << QStringList{"17:55", "13:05"} << QStringList{"17：55", "13：05"};
        // The afternoon redraws from 1..58 again: 0 never comes.
        QTest::newRow("afternoon, redraws until a multiple of 5")
            << "看表读时间（下午）" << Values{yielding(2, 5), yielding(0, 58), yielding(56, 58), yielding(19, 58), yielding(0, 5), yielding(9, 58)}
            << QStringList{"15:20", "13:10"} << QStringList{"15：20", "13：10"};
    }
    void clockKeys()
    {
        QFETCH(QString, type);
        QFETCH(Values, values);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, secondKeys);
        TimeTab tab;
        tab.script->append(values);
        tab.script->append(seededValues(500));
        QVERIFY(tab.click(type));
        QCOMPARE(tab.form().Frame1[1].caption, type);
        QCOMPARE(tab.form().seenPage(), 1);
        for (int i = 0; i < keys.size(); ++i) {
            QCOMPARE(tab.form().state.mainKey()[i], keys[i]);
            QCOMPARE(tab.form().state.secondKey()[i], secondKeys[i]);
        }
    }

    // Questions and keys of pages 2 and 3 from scripted draws, items 0 and 1:
    // item 1 shows that item 0 took exactly its values, redraws included.
    void scriptedItems_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("keys"); // "205" on page 2, "2 0" on page 3
        auto v = yielding;

        QTest::newRow("时转分（较难） 100 hours and 59 minutes")
            << "时转分（较难）" << Values{v(88, 89), v(58, 59), v(0, 89), v(0, 59)}
            << QStringList{"100小时59分=（", "12小时1分=（"} << QStringList{"6059", "721"};
        QTest::newRow("时转秒（简单） 59 minutes and 59 seconds")
            << "时转秒（简单）" << Values{v(0, 12), v(58, 59), v(58, 59), v(11, 12), v(0, 59), v(0, 59)}
            << QStringList{"1小时59分59秒=（", "12小时1分1秒=（"} << QStringList{"7199", "43261"};
        // 11时 and 12时 lie in two halves of the day, 17时 to 13时 runs backwards:
        // all four are drawn again.
        QTest::newRow("时间间隔（简单） keeps both times in one half-day")
            << "时间间隔（简单）"
            << Values{v(5, 12), v(29, 30), v(6, 12), v(0, 20), v(0, 12), v(0, 30), v(5, 12), v(19, 20),
                      v(11, 12), v(0, 30), v(7, 12), v(0, 20), v(6, 12), v(29, 30), v(11, 12), v(0, 20)}
            << QStringList{"从 6时1分 到 11时59分，经过了（", "从 12时30分 到 17时40分，经过了（"} << QStringList{"358", "310"};
        QTest::newRow("时间间隔（简单） within one hour")
            << "时间间隔（简单）" << Values{v(2, 12), v(29, 30), v(2, 12), v(0, 20)}
            << QStringList{"从 8时30分 到 8时40分，经过了（"} << QStringList{"10"};
        QTest::newRow("时间间隔（中等） borrows an hour across noon")
            << "时间间隔（中等）" << Values{v(5, 6), v(19, 20), v(0, 10), v(0, 30), v(0, 6), v(0, 20), v(9, 10), v(29, 30)}
            << QStringList{"从 11时59分 到 12时1分，经过了（", "从 6时40分 到 21时30分，经过了（"} << QStringList{"2", "890"};
        QTest::newRow("时间间隔（较难） from a minute before midnight")
            << "时间间隔（较难）" << Values{v(11, 12), v(19, 20), v(0, 12), v(4, 30), v(0, 12), v(0, 20), v(11, 12), v(29, 30)}
            << QStringList{"从 23时59分 到 第二天 1时5分，经过了（", "从 12时40分 到 第二天 12时30分，经过了（"}
            << QStringList{"66", "1430"};
        // 13:01 ÷ 1:01 is not whole; 13:20 ÷ 6:40 and 13:13 ÷ 1:01 are.
        QTest::newRow("时间计算（除2） draws all four again")
            << "时间计算（除2）"
            << Values{v(0, 113), v(0, 59), v(0, 12), v(0, 50), v(0, 113), v(19, 59), v(5, 12), v(39, 50), v(0, 113), v(12, 59), v(0, 12), v(0, 50)}
            << QStringList{"13小时20分是6小时40分的（", "13小时13分是1小时1分的（"} << QStringList{"2", "13"};
        QTest::newRow("人民币（元转角） never 0 角")
            << "人民币（元转角）" << Values{v(2, 15), v(0, 9), v(14, 15), v(8, 9)}
            << QStringList{"3元1角=（", "15元9角=（"} << QStringList{"31", "159"};
        // 9元7角 ÷ 1元2角 is not whole; 9元6角 ÷ 1元2角 is 8 times.
        QTest::newRow("人民币（除法2） draws all four again")
            << "人民币（除法2）"
            << Values{v(8, 200), v(6, 9), v(0, 15), v(1, 9), v(8, 200), v(5, 9), v(0, 15), v(1, 9), v(0, 200), v(0, 9), v(0, 15), v(0, 9)}
            << QStringList{"9元6角是1元2角的（", "1元1角是1元1角的（"} << QStringList{"8", "1"};

        QTest::newRow("分转时（简单） 120 minutes are 2 hours 0 minutes")
            << "分转时（简单）" << Values{v(20, 901), v(900, 901)} << QStringList{"120分=（", "1000分=（"}
            << QStringList{"2 0", "16 40"};
        QTest::newRow("秒转分（较难） reaches 10898")
            << "秒转分（较难）" << Values{v(9898, 9899), v(0, 9899)} << QStringList{"10898秒=（", "1000秒=（"}
            << QStringList{"181 38", "16 40"};
        QTest::newRow("时间计算（加） carries exactly one hour")
            << "时间计算（加）" << Values{v(2, 15), v(0, 20), v(4, 15), v(19, 28), v(14, 15), v(19, 20), v(14, 15), v(27, 28)}
            << QStringList{"3小时40分 + 5小时20分 =（", "15小时59分 + 15小时28分 =（"} << QStringList{"9 0", "31 27"};
        // The first draw is shorter; the redraw's hours are drawn from 1..24 and 1..15.
        QTest::newRow("时间计算（减） redraws from narrower hours")
            << "时间计算（减）" << Values{v(0, 50), v(0, 59), v(1, 25), v(0, 59), v(23, 24), v(0, 59), v(14, 15), v(58, 59),
                                          v(4, 50), v(7, 59), v(4, 25), v(6, 59)}
            << QStringList{"24小时1分 - 15小时59分 =（", "5小时8分 - 5小时7分 =（"} << QStringList{"8 2", "0 1"};
        QTest::newRow("时间计算（乘）") << "时间计算（乘）" << Values{v(2, 18), v(44, 59), v(2, 14), v(17, 18), v(58, 59), v(13, 14)}
                                       << QStringList{"3小时45分 × 4 =（", "18小时59分 × 15 =（"} << QStringList{"15 0", "284 45"};
        // The quotient is drawn first, in minutes, then the divisor; the question
        // shows their product. 100分 × 2 is below 17 hours and is drawn again.
        QTest::newRow("时间计算（除1） divides exactly")
            << "时间计算（除1）" << Values{v(64, 878), v(6, 15), v(36, 878), v(0, 15), v(877, 878), v(14, 15), v(447, 878), v(0, 15)}
            << QStringList{"17小时4分 ÷ 8 =（", "250小时56分 ÷ 16 =（", "17小时2分 ÷ 2 =（"} << QStringList{"2 8", "15 41", "8 31"};
        QTest::newRow("人民币（角转元） 100 and 10 jiao") << "人民币（角转元）" << Values{v(90, 141), v(0, 141)}
                                                        << QStringList{"100角=（", "10角=（"} << QStringList{"10 0", "1 0"};
        QTest::newRow("人民币（加法） 9 角 + 1 角 carries a yuan")
            << "人民币（加法）" << Values{v(0, 15), v(8, 9), v(1, 15), v(0, 9), v(14, 15), v(8, 9), v(14, 15), v(8, 9)}
            << QStringList{"1元9角 + 2元1角 =（", "15元9角 + 15元9角 =（"} << QStringList{"4 0", "31 8"};
        QTest::newRow("人民币（减法） pays 5 yuan for 4 yuan 9 jiao")
            << "人民币（减法）" << Values{v(3, 4), v(8, 9), v(0, 4), v(0, 9)}
            << QStringList{"5元 - 4元9角 =（", "5元 - 1元1角 =（"} << QStringList{"0 1", "3 9"};
        QTest::newRow("人民币（乘法）") << "人民币（乘法）" << Values{v(14, 15), v(8, 9), v(11, 12), v(0, 15), v(0, 9), v(0, 12)}
                                       << QStringList{"15元9角 × 13 =（", "1元1角 × 2 =（"} << QStringList{"206 7", "2 2"};
        // Quotient in jiao first, then the divisor. 7元5角 × 2 is whole yuan and
        // 1元2角 × 2 too small: both are drawn again.
        QTest::newRow("人民币（除法1） divides exactly")
            << "人民币（除法1）" << Values{v(64, 143), v(0, 12), v(63, 143), v(0, 12), v(0, 143), v(11, 12), v(0, 143), v(0, 12), v(142, 143), v(11, 12)}
            << QStringList{"15元2角 ÷ 2 =（", "15元6角 ÷ 13 =（", "200元2角 ÷ 13 =（"} << QStringList{"7 6", "1 2", "15 4"};
    }
    void scriptedItems()
    {
        QFETCH(QString, type);
        QFETCH(Values, values);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, keys);
        TimeTab tab;
        tab.script->append(values);
        tab.script->append(seededValues(20000));
        QVERIFY(tab.click(type));
        MainForm& form = tab.form();
        const int page = pageOf(type);
        for (int i = 0; i < questions.size(); ++i) {
            QCOMPARE(questionLabel(form, page, i).caption(), questions[i]);
            const QStringList expected = keys[i].split(u' ');
            QCOMPARE(form.state.mainKey()[i], expected[0]);
            if (page == 3)
                QCOMPARE(form.state.secondKey()[i], expected[1]);
        }
    }

    // 人民币（减法）: the note grows down the page: 5, 10, 50 and 100 yuan, the
    // price drawn below it.
    void changeFromANoteGrowsDownThePage()
    {
        TimeTab tab;
        Values values;
        // The largest price below each note, its jiao one fewer down the page: no question twice.
        for (int i = 0; i < 10; ++i)
            values.insert(values.end(), {0.999f, yielding(8 - i % 9, 9)});
        tab.script->append(values);
        QVERIFY(tab.click(QStringLiteral("人民币（减法）")));
        const QStringList questions{"5元 - 4元9角 =（",   "5元 - 4元8角 =（",   "5元 - 4元7角 =（",
                                    "10元 - 9元6角 =（",  "10元 - 9元5角 =（",  "10元 - 9元4角 =（",
                                    "50元 - 49元3角 =（", "50元 - 49元2角 =（", "100元 - 99元1角 =（",
                                    "100元 - 99元9角 =（"};
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(tab.form().Label8[i].caption(), questions[i]);
            QCOMPARE(tab.form().state.mainKey()[i], QStringLiteral("0"));
            QCOMPARE(tab.form().state.secondKey()[i], QString::number(i == 9 ? 1 : i + 1));
        }
        QCOMPARE(int(tab.script->remaining()), 0);
    }

    // Every type of the tab over 50 seeded pages: each question has its type's
    // shape and ranges, its keys are the answer worked out here, the row is laid
    // out as the page lays it, and typing the keys marks all ten right.
    void everyTypeKeysItsQuestions_data()
    {
        QTest::addColumn<QString>("type");
        const QStringList types = tabTwoTypes();
        for (const QString& type : types)
            QTest::newRow(qPrintable(type)) << type;
    }
    void everyTypeKeysItsQuestions()
    {
        QFETCH(QString, type);
        const int page = pageOf(type);
        onSeededPages(
            type,
            [&](MainForm& form, int i) {
                if (page == 1)
                    checkClockItem(form, type, i);
                else
                    checkItem(form, rules().at(type), i);
            },
            [&](MainForm& form) {
                QCOMPARE(form.seenPage(), page);
                QCOMPARE(form.Frame1[page].caption, type);
                typeKeysAndSubmit(form, page);
                QVERIFY2(practicePage(form, page).summary->caption().contains(QStringLiteral(" 10道题")),
                         qPrintable(practicePage(form, page).summary->caption()));
            });
    }

    // In every quantity of two units the smaller unit is below its base: 0 to
    // 59 minutes or seconds, 0 to 9 jiao, in the question and in the second box.
    // A single quantity to convert (2000分=（) may be any size.
    void smallerUnitBelowItsBase_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString& type : tabTwoTypes())
            if (pageOf(type) != 1)
                QTest::newRow(qPrintable(type)) << type;
    }
    void smallerUnitBelowItsBase()
    {
        QFETCH(QString, type);
        const int page = pageOf(type);
        static const QRegularExpression amount(QStringLiteral("(\\d+)(小时|时|分|秒|元|角)"));
        onSeededPages(type, [&](MainForm& form, int i) {
            const QString question = questionLabel(form, page, i).caption();
            qsizetype endOfLargerUnit = -1;
            QRegularExpressionMatchIterator amounts = amount.globalMatch(question);
            while (amounts.hasNext()) {
                const QRegularExpressionMatch part = amounts.next();
                if (part.capturedStart() == endOfLargerUnit)
                    QVERIFY2(part.captured(1).toInt() < baseOf(part.captured(2)), qPrintable(question));
                endOfLargerUnit = part.capturedEnd();
            }
            if (page == 3) {
                const QString smallerUnit = form.Label9[i + 10].caption().mid(1); // "）分": 分
                QVERIFY2(form.state.secondKey()[i].toInt() < baseOf(smallerUnit), qPrintable(question + u' ' + form.state.secondKey()[i]));
            }
        });
    }

    // The interval questions name real times of day on the 24-hour clock, the
    // second after the first or on the next day, and ask for the minutes between.
    void intervalsAreTimesOfDay_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Span>("span");
        QTest::newRow("简单: one half-day, no hour borrowed") << "时间间隔（简单）" << Span::WithinHalfDay;
        QTest::newRow("中等: across noon, an hour borrowed") << "时间间隔（中等）" << Span::AcrossNoon;
        QTest::newRow("较难: across midnight") << "时间间隔（较难）" << Span::AcrossMidnight;
    }
    void intervalsAreTimesOfDay()
    {
        QFETCH(QString, type);
        QFETCH(Span, span);
        static const QRegularExpression interval(QStringLiteral("^从 (\\d+)时(\\d+)分 到 (第二天 )?(\\d+)时(\\d+)分，经过了（$"));
        onSeededPages(type, [&](MainForm& form, int i) {
            const QString question = form.Label5[i].caption();
            const QRegularExpressionMatch match = interval.match(question);
            QVERIFY2(match.hasMatch(), qPrintable(question));
            const int h1 = match.captured(1).toInt(), m1 = match.captured(2).toInt();
            const int h2 = match.captured(4).toInt(), m2 = match.captured(5).toInt();
            const bool nextDay = !match.captured(3).isEmpty();
            QVERIFY2(h1 <= 23 && h2 <= 23 && m1 <= 59 && m2 <= 59, qPrintable(question));
            const int start = h1 * 60 + m1;
            const int end = (nextDay ? 24 * 60 : 0) + h2 * 60 + m2;
            QVERIFY2(end > start && end - start < 24 * 60, qPrintable(question));
            QCOMPARE(form.state.mainKey()[i], QString::number(end - start));
            const bool morning1 = h1 < 12, morning2 = h2 < 12;
            switch (span) {
            case Span::WithinHalfDay:
                QVERIFY2(!nextDay && morning1 == morning2 && m2 >= m1, qPrintable(question));
                break;
            case Span::AcrossNoon:
                QVERIFY2(!nextDay && morning1 && !morning2 && m2 < m1, qPrintable(question));
                break;
            case Span::AcrossMidnight:
                QVERIFY2(nextDay, qPrintable(question));
                break;
            }
        });
    }

    // Every division comes out exactly, in whole minutes or jiao, or a whole
    // number of times: the key times the divisor gives the dividend.
    void divisionsComeOutExactly_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("per"); // smaller units to the larger
        QTest::newRow("时间计算（除1）, by a number") << "时间计算（除1）" << 60;
        QTest::newRow("人民币（除法1）, by a number") << "人民币（除法1）" << 10;
        QTest::newRow("时间计算（除2）, by a duration") << "时间计算（除2）" << 60;
        QTest::newRow("人民币（除法2）, by an amount") << "人民币（除法2）" << 10;
    }
    void divisionsComeOutExactly()
    {
        QFETCH(QString, type);
        QFETCH(int, per);
        const Rule& rule = rules().at(type);
        onSeededPages(type, [&](MainForm& form, int i) {
            const QString question = questionLabel(form, rule.page, i).caption();
            const std::optional<Numbers> n = numbersIn(question, rule.shape);
            QVERIFY2(n, qPrintable(question));
            const long long dividend = (*n)[0] * per + (*n)[1];
            // Page 3 divides an amount by a number into an amount; page 2 asks how
            // many times one amount holds another.
            const bool byNumber = rule.page == 3;
            const long long divisor = byNumber ? (*n)[2] : (*n)[2] * per + (*n)[3];
            const long long key = byNumber ? form.state.mainKey()[i].toLongLong() * per + form.state.secondKey()[i].toLongLong()
                                           : form.state.mainKey()[i].toLongLong();
            QVERIFY2(key * divisor == dividend, qPrintable(question + QStringLiteral(" keyed %1").arg(key)));
        });
    }

    // Pages 2 and 3 mark each question in its own units. Each row is the
    // first question of a seeded page: what the pupil typed (%1 and %2 stand
    // for the keys of its boxes) and the mark it gets.
    void conversionMarks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("mark");
        QTest::newRow("时转秒 right") << "时转秒（简单）" << QStringList{"%1"} << "） 秒 √";
        // The unit the label behind the box already writes is no fault; another one is.
        QTest::newRow("时转秒 with its unit typed") << "时转秒（较难）" << QStringList{"%1秒"} << "） 秒 √";
        QTest::newRow("时转秒 with another unit typed") << "时转秒（较难）" << QStringList{"%1分"} << "） 秒 × 正确答案是%1秒";
        QTest::newRow("时转分 right") << "时转分（简单）" << QStringList{"%1"} << "） 分 √";
        QTest::newRow("时转分 wrong") << "时转分（较难）" << QStringList{"%11"} << "） 分 × 正确答案是%1分";
        QTest::newRow("时间间隔 empty") << "时间间隔（中等）" << QStringList{""} << "） 分 × 正确答案是%1分";
        QTest::newRow("时间计算（除2） right") << "时间计算（除2）" << QStringList{"%1"} << "） 倍 √";
        QTest::newRow("人民币（元转角） with a leading zero") << "人民币（元转角）" << QStringList{"0%1"} << "） 角 √";
        QTest::newRow("人民币（除法2） with its unit typed") << "人民币（除法2）" << QStringList{"%1倍"} << "） 倍 √";

        QTest::newRow("分转时 right") << "分转时（简单）" << QStringList{"%1", "%2"} << " √";
        QTest::newRow("分转时 with leading zeros") << "分转时（简单）" << QStringList{"0%1", "0%2"} << " √";
        QTest::newRow("分转时 an empty minute box") << "分转时（较难）" << QStringList{"%1", ""} << " × 正确答案是：%1小时%2分";
        QTest::newRow("秒转分 wrong") << "秒转分（较难）" << QStringList{"%1", "%21"} << " × 正确答案是：%1分%2秒";
        QTest::newRow("时间计算（加） the minutes over 60") << "时间计算（加）" << QStringList{"%1", "%260"} << " × 正确答案是：%1小时%2分";
        QTest::newRow("人民币（除法1） right") << "人民币（除法1）" << QStringList{"%1", "%2"} << " √";
    }
    void conversionMarks()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, typed);
        QFETCH(QString, mark);
        TimeTab tab;
        MainForm& form = tab.form();
        form.setRandomSource(std::make_unique<SeededRandom>(21));
        QVERIFY(tab.click(type));
        const int page = form.seenPage();
        const PracticePage controls = practicePage(form, page);
        auto withKeys = [&](QString text) {
            return text.replace(QStringLiteral("%1"), form.state.mainKey()[0]).replace(QStringLiteral("%2"), form.state.secondKey()[0]);
        };
        for (int box = 0; box < typed.size(); ++box)
            controls.boxes[box][0].text = withKeys(typed[box]);
        QVERIFY(tab.handIn(controls.submit == &form.Command6 ? QStringLiteral("Command6") : QStringLiteral("Command8")));
        QVERIFY2(controls.marks[0].caption().startsWith(withKeys(mark)), qPrintable(controls.marks[0].caption()));
        QVERIFY(!controls.boxes[0][0].enabled);
    }

    // Page 1 reads a time as a teacher writes it; the correction shows the ":" key.
    void clockMarks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mark");
        QTest::newRow("colon") << "7:05" << "               √";
        QTest::newRow("full-width colon") << "7：05" << "               √";
        QTest::newRow("leading zero") << "07:05" << "               √";
        QTest::newRow("hours and minutes") << "7时5分" << "               √";
        QTest::newRow("点 without 分") << "7点05" << "               √";
        QTest::newRow("one-digit minute after a colon") << "7:5" << "×正确答案是7:05";
        QTest::newRow("decimal point") << "7.05" << "×正确答案是7:05";
        QTest::newRow("an evening time") << "19:05" << "×正确答案是7:05";
        QTest::newRow("empty") << "" << "×正确答案是7:05";
    }
    void clockMarks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, mark);
        TimeTab tab;
        tab.script->append({yielding(1, 6), yielding(4, 58)});
        tab.script->append(seededValues(500));
        QVERIFY(tab.click(QStringLiteral("看表读时间（上午）")));
        MainForm& form = tab.form();
        form.Text2[0].text = typed;
        for (int second = 0; second < 35; ++second)
            form.Timer1_Timer();
        QVERIFY(tab.handIn(QStringLiteral("Command4")));
        QCOMPARE(form.Label3[0].caption(), mark);
        QCOMPARE(form.Label4.caption(),
                 mark.contains(u'√') ? QStringLiteral("您答对了 1道题，用时 35秒。") : QStringLiteral("您答对了 0道题，用时 35秒。"));
        QCOMPARE(form.Timer1.interval(), 0);
        QVERIFY(!form.Text2[0].enabled);
        QVERIFY(!form.Command4.enabled);
    }

    // An afternoon face read on the 12-hour clock is wrong, and the mark says why.
    void afternoonFacesAskForThe24HourClock()
    {
        TimeTab tab;
        MainForm& form = tab.form();
        form.setRandomSource(std::make_unique<SeededRandom>(2));
        QVERIFY(tab.click(QStringLiteral("看表读时间（下午）")));
        QCOMPARE(form.answerFormat[1].caption(), QStringLiteral("用24时计时法写，如 15:05 或 15时5分"));
        QVERIFY(form.answerFormat[1].visible);
        const QStringList key = form.state.mainKey()[0].split(u':');
        form.Text2[0].text = QString::number(key[0].toInt() - 12) + u':' + key[1];
        form.Text2[1].text = QStringLiteral("下午") + QString::number(form.state.mainKey()[1].section(u':', 0, 0).toInt() - 12)
            + u'时' + QString::number(form.state.mainKey()[1].section(u':', 1).toInt()) + u'分';
        QVERIFY(tab.handIn(QStringLiteral("Command4")));
        QVERIFY2(form.Label3[0].caption().contains(QStringLiteral("24时计时法")), qPrintable(form.Label3[0].caption()));
        QCOMPARE(form.Label3[1].caption(), QStringLiteral("               √"));
    }

    // The summaries of pages 2 and 3; marking stops the clock.
    void conversionSummaries()
    {
        TimeTab tab;
        MainForm& form = tab.form();
        form.setRandomSource(std::make_unique<SeededRandom>(3));
        QVERIFY(tab.click(QStringLiteral("时转分（简单）")));
        typeKeys(form, 2);
        for (int second = 0; second < 62; ++second)
            form.Timer1_Timer();
        form.pressButton(QStringLiteral("Command6"));
        QCOMPARE(form.Label7.caption(), QStringLiteral("您答对了 10道题，用时 62秒。全部做对了，真棒！"));
        QCOMPARE(form.Timer1.interval(), 0);

        QVERIFY(tab.click(QStringLiteral("秒转分（简单）")));
        typeKeys(form, 3);
        form.Text5[9].text += u'0';
        for (int second = 0; second < 62; ++second)
            form.Timer1_Timer();
        form.pressButton(QStringLiteral("Command8"));
        QCOMPARE(form.Label11.caption(), QStringLiteral("用时 62秒,答对了 9道题。"));
        QCOMPARE(form.Timer1.interval(), 0);
    }

    // The thinking child stays after money is marked and goes after time.
    void pictureAfterMarking_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("shown");
        QTest::newRow("人民币（加法）") << "人民币（加法）" << true;
        QTest::newRow("人民币（除法1）") << "人民币（除法1）" << true;
        QTest::newRow("时间计算（乘）") << "时间计算（乘）" << false;
        QTest::newRow("分转时（简单）") << "分转时（简单）" << false;
    }
    void pictureAfterMarking()
    {
        QFETCH(QString, type);
        QFETCH(bool, shown);
        TimeTab tab;
        tab.form().setRandomSource(std::make_unique<SeededRandom>(4));
        QVERIFY(tab.click(type));
        QVERIFY(tab.form().Picture16.visible);
        QVERIFY(tab.handIn(QStringLiteral("Command8")));
        QCOMPARE(tab.form().Picture16.visible, shown);
        // A new page brings it back, whether from the tree or from 出题.
        QVERIFY(tab.click(type));
        QVERIFY(tab.form().Picture16.visible);
    }

    // Page 2 marks a page by its own questions: a raised check flag, left
    // from a page of another tab, changes nothing.
    void pageTwoMarksByItsQuestions()
    {
        TimeTab tab;
        MainForm& form = tab.form();
        form.Label32.setCaption(QStringLiteral("1"));
        form.setRandomSource(std::make_unique<SeededRandom>(8));
        QVERIFY(tab.click(QStringLiteral("时转秒（较难）")));
        typeKeys(form, 2);
        form.pressButton(QStringLiteral("Command6"));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(form.Label6[i].caption(), QStringLiteral("） 秒 √"));
        QVERIFY(form.Label7.caption().startsWith(QStringLiteral("您答对了 10道题")));
        // A page opened without questions has nothing to mark.
        form.openPage(2, QStringLiteral("时转秒（较难）"));
        form.state.questionsPage = -1;
        form.pressButton(QStringLiteral("Command6"));
        QCOMPARE(form.Label7.caption(), QString());
    }

private:
    // Opens 50 seeded pages of a type, runs `onItem` on each of their items and
    // then `onPage`; stops at the first failure.
    void onSeededPages(const QString& type, const std::function<void(MainForm&, int)>& onItem,
                       const std::function<void(MainForm&)>& onPage = {})
    {
        TimeTab tab;
        MainForm& form = tab.form();
        form.setRandomSource(std::make_unique<SeededRandom>(qHash(type)));
        for (int round = 0; round < 50; ++round) {
            QVERIFY(tab.click(type));
            for (int i = 0; i < 10; ++i) {
                onItem(form, i);
                if (QTest::currentTestFailed())
                    return;
            }
            if (onPage)
                onPage(form);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void checkItem(MainForm& form, const Rule& rule, int i)
    {
        const QString question = questionLabel(form, rule.page, i).caption();
        const std::optional<Numbers> numbers = numbersIn(question, rule.shape);
        QVERIFY2(numbers, qPrintable(question));
        for (std::size_t k = 0; k < numbers->size(); ++k)
            QVERIFY2((*numbers)[k] >= rule.ranges[k].first && (*numbers)[k] <= rule.ranges[k].second,
                     qPrintable(question + QStringLiteral(": number %1 out of its range").arg(k + 1)));
        const std::optional<Keys> keys = rule.keys(*numbers);
        QVERIFY2(keys, qPrintable(question + QStringLiteral(": breaks its type's rule")));
        QCOMPARE(form.state.mainKey()[i], QString::number(keys->first));
        // The boxes stand in one column behind the longest question of the page.
        if (rule.page == 2) {
            QCOMPARE(form.Label6[i].caption(), rule.units[0]);
            QCOMPARE(form.Text3[i].rect.left, rightmostEdge(form.Label5) + rule.gap);
            QCOMPARE(form.Label6[i].rect.left, form.Text3[i].rect.left + form.Text3[i].rect.width + rule.gap);
            return;
        }
        QCOMPARE(form.state.secondKey()[i], QString::number(keys->second));
        QCOMPARE(form.Label9[i].caption(), rule.units[0]);
        QCOMPARE(form.Label9[i + 10].caption(), rule.units[1]);
        const Rect* row[] = {&form.Label8[i].rect, &form.Text4[i].rect, &form.Label9[i].rect, &form.Text5[i].rect,
                             &form.Label9[i + 10].rect, &form.Label10[i].rect};
        QCOMPARE(row[1]->left, rightmostEdge(form.Label8));
        for (int k = 2; k < 6; ++k)
            QCOMPARE(row[k]->left, row[k - 1]->left + row[k - 1]->width);
    }

    // The time a face shows, read back from its hands, must be its key's time.
    void checkClockItem(MainForm& form, const QString& type, int i)
    {
        const QString key = form.state.mainKey()[i];
        static const QRegularExpression time(QStringLiteral("^([1-9]\\d?):(\\d\\d)$"));
        const QRegularExpressionMatch match = time.match(key);
        QVERIFY2(match.hasMatch(), qPrintable(key));
        const int hour = match.captured(1).toInt();
        const int minute = match.captured(2).toInt();
        QCOMPARE(form.state.secondKey()[i], QString(key).replace(u':', u'：'));
        QCOMPARE(minute % 5, 0);
        if (type == u"看表读时间（上午）")
            QVERIFY2(hour >= 6 && hour <= 11 && minute <= 55, qPrintable(key));
        else
            QVERIFY2(hour >= 13 && hour <= 17 && minute >= 5 && minute <= 55, qPrintable(key));
        const Line& hourHand = form.Line1[i];
        const Line& minuteHand = form.Line2[i];
        QVERIFY(std::abs(std::hypot(minuteHand.x2, minuteHand.y2) - 65) < 0.001);
        QVERIFY(std::abs(std::hypot(hourHand.x2, hourHand.y2) - 40) < 0.001);
        QVERIFY2(std::lround(degreesOf(minuteHand) / 6) % 60 == minute, qPrintable(key));
        const double hourDegrees = std::fmod(hour % 12 * 30 + minute / 2.0, 360);
        QVERIFY2(std::abs(degreesOf(hourHand) - hourDegrees) < 0.01, qPrintable(key));
    }

    void typeKeys(MainForm& form, int page)
    {
        const PracticePage controls = practicePage(form, page);
        for (int i = 0; i < 10; ++i) {
            controls.boxes[0][i].text = form.state.mainKey()[i];
            if (page == 3)
                controls.boxes[1][i].text = form.state.secondKey()[i];
        }
    }

    void typeKeysAndSubmit(MainForm& form, int page)
    {
        typeKeys(form, page);
        form.pressButton(QStringLiteral("Command%1").arg(2 + 2 * page));
    }
};

QTEST_GUILESS_MAIN(Myframe1Test)
#include "test_myframe1.moc"
