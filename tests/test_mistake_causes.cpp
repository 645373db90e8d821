// The likely causes of wrong answers, found on real pages through the driver:
// an answer made by a known error gets a mark with the error's key word, an
// answer off by a slip gets the correction alone.

#include "driver_support.h"

#include "exact_number.h"

#include <QTest>

#include <functional>
#include <numeric>
#include <optional>

namespace {

// A number of the dump: "7", "47/10".
ExactNumber stored(const QString& text)
{
    const QStringList parts = text.split(u'/');
    return parts.size() == 2 ? ExactNumber(parts[0].toLongLong(), parts[1].toLongLong()) : ExactNumber(text.toLongLong());
}

// The page's questions as the dump gives them: their numbers, sign, result and keys.
struct Shown {
    std::vector<ExactNumber> operands;
    char16_t operation = 0;
    ExactNumber result;
    QStringList keys;

    long long operator[](std::size_t k) const { return operands[k].numerator(); }
};

std::vector<Shown> questionsOf(const QJsonObject& dump)
{
    std::vector<Shown> shown;
    for (const QJsonValue& value : dump[QStringLiteral("questions")].toArray()) {
        const QJsonObject question = value.toObject();
        Shown one;
        for (const QJsonValue& operand : question[QStringLiteral("operands")].toArray())
            one.operands.push_back(stored(operand.toString()));
        const QString operation = question[QStringLiteral("operation")].toString();
        one.operation = operation.isEmpty() ? 0 : operation[0].unicode();
        one.result = stored(question[QStringLiteral("result")].toString());
        for (const QJsonValue& key : question[QStringLiteral("keys")].toArray())
            one.keys.append(key.toString());
        shown.push_back(one);
    }
    return shown;
}

// The boxes a pupil fills by making one error on a question; nothing when
// this question gives the error no chance.
using Error = std::function<std::optional<QStringList>(const Shown&)>;

QStringList boxes(long long first)
{
    return {QString::number(first)};
}

QStringList boxes(long long first, long long second)
{
    return {QString::number(first), QString::number(second)};
}

// The shortest decimal numeral of a value with a few decimals.
QString decimalNumeral(ExactNumber value)
{
    return QString::number(double(value.numerator()) / double(value.denominator()), 'g', 15);
}

// A digit of a whole number, counted from the ones.
int digitAt(long long number, int column)
{
    for (int k = 0; k < column; ++k)
        number /= 10;
    return int(number % 10);
}

// a and b worked column by column, each column's digit made by `column`.
long long byColumns(long long a, long long b, const std::function<int(int, int)>& column)
{
    long long made = 0;
    long long place = 1;
    for (int k = 0; a >= place || b >= place; ++k, place *= 10)
        made += column(digitAt(a, k), digitAt(b, k)) * place;
    return made;
}

// A mark without its correction: what it says besides the right answer.
QString withoutCorrection(const QString& mark)
{
    const qsizetype from = mark.indexOf(QStringLiteral("正确答案是"));
    if (from < 0)
        return mark;
    const qsizetype cause = mark.indexOf(u'，', from); // the cause follows the correction after a comma
    return mark.left(from) + (cause < 0 ? QString() : mark.mid(cause));
}

// The errors, each as a child makes it.
const Error hoursAsHundredMinutes = [](const Shown& v) -> std::optional<QStringList> {
    return boxes(v[0] * 100 + v[1]);
};
const Error minutesAsHundredSeconds = [](const Shown& v) -> std::optional<QStringList> {
    return boxes(v[0] * 3600 + v[1] * 100 + v[2]);
};
const Error takenApartByHundred = [](const Shown& v) -> std::optional<QStringList> {
    return boxes(v[0] / 100, v[0] % 100);
};
const Error smallerUnitNotCarried = [](const Shown& v) -> std::optional<QStringList> {
    if (v.operation == u'+')
        return boxes(v[0] + v[2], v[1] + v[3]);
    return boxes(v[0] * v[2], v[1] * v[2]);
};
const Error intervalInHundreds = [](const Shown& v) -> std::optional<QStringList> {
    const long long from = v[0] * 100 + v[1];
    const long long to = v[2] * 100 + v[3];
    return boxes(to > from ? to - from : 2400 + to - from);
};
const Error yuanAsHundredJiao = [](const Shown& v) -> std::optional<QStringList> {
    return boxes(v[0] * 100 + v[1]);
};
// x + a = c, solved as c + a.
const Error inverseTheWrongWay = [](const Shown& v) -> std::optional<QStringList> {
    return boxes(v[v.operands.size() - 1] + v[0]);
};
// 47 + 38 → 75: every column's ten dropped.
const Error noCarry = [](const Shown& v) -> std::optional<QStringList> {
    return boxes(byColumns(v[0], v[1], [](int a, int b) { return (a + b) % 10; }));
};
// 52 − 38 → 26: in each column the smaller digit taken from the larger.
const Error smallerFromLarger = [](const Shown& v) -> std::optional<QStringList> {
    return boxes(byColumns(v[0], v[1], [](int a, int b) { return a > b ? a - b : b - a; }));
};
// 7 × 8 → 64: the next line of the times table.
const Error nextTimesTableLine = [](const Shown& v) -> std::optional<QStringList> {
    return boxes((v[0] + 1) * v[1]);
};
// A zero too many at the end of a whole result.
const Error zeroTooMany = [](const Shown& v) -> std::optional<QStringList> {
    return boxes(v.result.numerator() * 10);
};
// The point one place too far left in a decimal result.
const Error pointMovedLeft = [](const Shown& v) -> std::optional<QStringList> {
    return QStringList{decimalNumeral(v.result / ExactNumber(10))};
};
// 1/2 + 1/3 → 2/5.
const Error numeratorsAndDenominatorsAdded = [](const Shown& v) -> std::optional<QStringList> {
    return boxes(v.operands[0].numerator() + v.operands[1].numerator(), v.operands[0].denominator() + v.operands[1].denominator());
};
// The right value, numerator and denominator both doubled.
const Error notReduced = [](const Shown& v) -> std::optional<QStringList> {
    return boxes(v.result.numerator() * 2, v.result.denominator() * 2);
};
// 1/2 ÷ 1/3 → 1/6: multiplied by the divisor itself.
const Error divisorNotTurnedOver = [](const Shown& v) -> std::optional<QStringList> {
    const ExactNumber product = v.operands[0] * v.operands[1];
    return boxes(product.numerator(), product.denominator());
};
// The least common multiple where the greatest common divisor was asked, and back.
const Error theOtherOne = [](const Shown& v) -> std::optional<QStringList> {
    const long long divisor = std::gcd(v[0], v[1]);
    return boxes(v.result.numerator() == divisor ? std::lcm(v[0], v[1]) : divisor);
};
const Error productOfBoth = [](const Shown& v) -> std::optional<QStringList> {
    return boxes(v[0] * v[1]);
};
// 五千零二十三 → 五千二十三; 5023 → 523.
const Error lingLeftOut = [](const Shown& v) -> std::optional<QStringList> {
    if (!v.keys[0].contains(u'零'))
        return std::nullopt;
    return QStringList{QString(v.keys[0]).remove(u'零')};
};
const Error zeroLeftOut = [](const Shown& v) -> std::optional<QStringList> {
    const qsizetype zero = v.keys[0].indexOf(u'0');
    if (zero < 0 || zero == v.keys[0].size() - 1)
        return std::nullopt;
    return QStringList{QString(v.keys[0]).remove(zero, 1)};
};

// A slip that no known error makes: a 1 typed too many at the end.
QString slipOf(const QString& key)
{
    return key + u'1';
}

// The controls of a page that a test types into and reads.
struct PageControls {
    QStringList boxes; // with %1 for the question
    QString mark;
    QString submit;
};

PageControls controlsOf(int page)
{
    switch (page) {
    case 0:
        return {{"Text1(%1)"}, "Label34(%1)", "Command2"};
    case 2:
        return {{"Text3(%1)"}, "Label6(%1)", "Command6"};
    case 3:
        return {{"Text4(%1)", "Text5(%1)"}, "Label10(%1)", "Command8"};
    case 4:
        return {{"Text6(%1)"}, "Label14(%1)", "Command10"};
    case 7:
        return {{"Text9(%1)", "Text10(%1)"}, "Label25(%1)", "Command16"};
    default:
        return {{"Text11(%1)"}, "Label29(%1)", "Command18"};
    }
}

} // namespace

Q_DECLARE_METATYPE(Error)

class MistakeCausesTest : public QObject {
    Q_OBJECT

private slots:
    void knownErrorsAreNamed_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("type");
        QTest::addColumn<Error>("error");
        QTest::addColumn<QString>("keyWord");
        QTest::newRow("hours to minutes") << 2 << "时转分（较难）" << hoursAsHundredMinutes << "1小时=60分";
        QTest::newRow("hours to seconds") << 2 << "时转秒（简单）" << minutesAsHundredSeconds << "1分=60秒";
        QTest::newRow("minutes to hours") << 2 << "分转时（简单）" << takenApartByHundred << "1小时=60分";
        QTest::newRow("seconds to minutes") << 2 << "秒转分（较难）" << takenApartByHundred << "1分=60秒";
        QTest::newRow("durations added") << 2 << "时间计算（加）" << smallerUnitNotCarried << "1小时=60分";
        QTest::newRow("durations multiplied") << 2 << "时间计算（乘）" << smallerUnitNotCarried << "1小时=60分";
        QTest::newRow("an interval") << 2 << "时间间隔（中等）" << intervalInHundreds << "1小时=60分";
        QTest::newRow("yuan to jiao") << 2 << "人民币（元转角）" << yuanAsHundredJiao << "1元=10角";
        QTest::newRow("jiao to yuan") << 2 << "人民币（角转元）" << takenApartByHundred << "1元=10角";
        QTest::newRow("money added") << 2 << "人民币（加法）" << smallerUnitNotCarried << "1元=10角";
        QTest::newRow("an equation") << 6 << "方程运算1（简单）" << inverseTheWrongWay << "等式";
        QTest::newRow("addition without its carries") << 1 << "两位数加两位数-较难" << noCarry << "进位";
        QTest::newRow("addition of hundreds without carries") << 1 << "三位数加三位数" << noCarry << "进位";
        QTest::newRow("subtraction, smaller digit from larger") << 1 << "两位数减两位数-较难" << smallerFromLarger << "退位";
        QTest::newRow("times table, the next line") << 1 << "一位数乘法" << nextTimesTableLine << "口诀";
        QTest::newRow("multiplication, a zero too many") << 1 << "100内两位数乘一位数" << zeroTooMany << "数位";
        QTest::newRow("division, a zero too many") << 1 << "三位数除以一位数" << zeroTooMany << "数位";
        QTest::newRow("decimal product, the point moved") << 3 << "一位数乘法" << pointMovedLeft << "小数点";
        QTest::newRow("decimal sum, the point moved") << 3 << "两位数加两位数（较难）" << pointMovedLeft << "小数点";
        QTest::newRow("fractions, tops and bottoms added") << 5 << "分子为1加法（简单）" << numeratorsAndDenominatorsAdded << "通分";
        QTest::newRow("fractions, not in lowest terms") << 5 << "分子为任意乘法（简单）" << notReduced << "约分";
        QTest::newRow("fraction division, divisor kept") << 5 << "分子为任意除法（简单）" << divisorNotTurnedOver << "倒数";
        QTest::newRow("divisor asked, multiple given") << 7 << "求最大公因数（简单）" << theOtherOne << "最大公因数";
        QTest::newRow("multiple asked, divisor given") << 7 << "求最小公倍数（简单）" << theOtherOne << "最小公倍数";
        QTest::newRow("multiple asked, product given") << 7 << "求最小公倍数（中等）" << productOfBoth << "最小公倍数";
        QTest::newRow("reading, a 零 left out") << 7 << "读数字（中等）" << lingLeftOut << "零";
        QTest::newRow("writing, a 0 left out") << 7 << "写数字（中等）" << zeroLeftOut << "零";
    }
    // On seeded pages, the first question where the error differs from the
    // key is answered with it; the next question with a slip.
    void knownErrorsAreNamed()
    {
        QFETCH(int, tab);
        QFETCH(QString, type);
        QFETCH(Error, error);
        QFETCH(QString, keyWord);
        for (int seed = 1; seed <= 5; ++seed) {
            const Run opened = drive({command("seed", seed), command("tab", tab), command("click", type), command("dump")});
            QCOMPARE(opened.dumps.size(), 1);
            const std::vector<Shown> questions = questionsOf(opened.dumps[0]);
            QCOMPARE(questions.size(), std::size_t(10));
            int erred = -1;
            QStringList erring;
            for (int i = 0; i < 9 && erred < 0; ++i) {
                const std::optional<QStringList> typed = error(questions[i]);
                if (typed && *typed != questions[i].keys) {
                    erred = i;
                    erring = *typed;
                }
            }
            if (erred < 0)
                continue; // no question of this page lets the error show
            const PageControls page = controlsOf(seenPage(opened.dumps[0]));
            QStringList script{command("seed", seed), command("tab", tab), command("click", type)};
            for (int box = 0; box < erring.size(); ++box)
                script.append(command("type", page.boxes[box].arg(erred), erring[box]));
            // A slip in the next question's first box.
            const QStringList next = questions[erred + 1].keys;
            script.append(command("type", page.boxes[0].arg(erred + 1), slipOf(next[0])));
            if (next.size() == 2)
                script.append(command("type", page.boxes[1].arg(erred + 1), next[1]));
            script += QStringList{command("press", page.submit), command("press", page.submit), command("dump")};
            const Run marked = drive(script);
            QCOMPARE(marked.dumps.size(), 1);
            const QString named = control(marked.dumps[0], page.mark.arg(erred))[QStringLiteral("caption")].toString();
            const QString slipped = control(marked.dumps[0], page.mark.arg(erred + 1))[QStringLiteral("caption")].toString();
            QVERIFY2(named.contains(u'×') && withoutCorrection(named).contains(keyWord), qPrintable(named));
            QVERIFY2(slipped.contains(u'×') && !withoutCorrection(slipped).contains(u'，')
                         && !withoutCorrection(slipped).contains(keyWord),
                     qPrintable(slipped));
            return;
        }
        QFAIL("no seeded page gave the error a chance");
    }
};


QTEST_GUILESS_MAIN(MistakeCausesTest)
#include "test_mistake_causes.moc"
