// The likely causes of wrong answers, found on real pages through the driver:
// an answer made by a known error gets a mark with the error's key word, an
// answer off by a slip gets the correction alone.

#include "driver_support.h"

#include <QTest>

#include <functional>
#include <optional>

namespace {

using Operands = std::vector<long long>;
// The boxes a pupil fills by making one error on a question with these
// numbers; nothing when this question gives the error no chance.
using Error = std::function<std::optional<QStringList>(const Operands&, char16_t operation)>;

QStringList boxes(long long first)
{
    return {QString::number(first)};
}

QStringList boxes(long long first, long long second)
{
    return {QString::number(first), QString::number(second)};
}

// The page's questions as the dump gives them: their numbers and sign.
struct Shown {
    Operands operands;
    char16_t operation;
    QStringList keys;
};

std::vector<Shown> questionsOf(const QJsonObject& dump)
{
    std::vector<Shown> shown;
    for (const QJsonValue& value : dump[QStringLiteral("questions")].toArray()) {
        const QJsonObject question = value.toObject();
        Shown one;
        for (const QJsonValue& operand : question[QStringLiteral("operands")].toArray())
            one.operands.push_back(operand.toString().toLongLong());
        const QString operation = question[QStringLiteral("operation")].toString();
        one.operation = operation.isEmpty() ? 0 : operation[0].unicode();
        for (const QJsonValue& key : question[QStringLiteral("keys")].toArray())
            one.keys.append(key.toString());
        shown.push_back(one);
    }
    return shown;
}

// The errors, each as a child makes it.
const Error hoursAsHundredMinutes = [](const Operands& v, char16_t) -> std::optional<QStringList> {
    return boxes(v[0] * 100 + v[1]);
};
const Error minutesAsHundredSeconds = [](const Operands& v, char16_t) -> std::optional<QStringList> {
    return boxes(v[0] * 3600 + v[1] * 100 + v[2]);
};
const Error takenApartByHundred = [](const Operands& v, char16_t) -> std::optional<QStringList> {
    return boxes(v[0] / 100, v[0] % 100);
};
const Error smallerUnitNotCarried = [](const Operands& v, char16_t operation) -> std::optional<QStringList> {
    if (operation == u'+')
        return boxes(v[0] + v[2], v[1] + v[3]);
    return boxes(v[0] * v[2], v[1] * v[2]);
};
const Error intervalInHundreds = [](const Operands& v, char16_t) -> std::optional<QStringList> {
    const long long from = v[0] * 100 + v[1];
    const long long to = v[2] * 100 + v[3];
    return boxes(to > from ? to - from : 2400 + to - from);
};
const Error yuanAsHundredJiao = [](const Operands& v, char16_t) -> std::optional<QStringList> {
    return boxes(v[0] * 100 + v[1]);
};
// x + a = c, solved as c + a.
const Error inverseTheWrongWay = [](const Operands& v, char16_t) -> std::optional<QStringList> {
    return boxes(v[v.size() - 1] + v[0]);
};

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
    }
    // On seeded pages, the first question where the error differs from the
    // key is answered with it; the next question is answered one off.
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
                const std::optional<QStringList> typed = error(questions[i].operands, questions[i].operation);
                if (typed && *typed != questions[i].keys) {
                    erred = i;
                    erring = *typed;
                }
            }
            if (erred < 0)
                continue; // no question of this page lets the error show
            const bool twoBoxes = questions[erred].keys.size() == 2;
            const int page = twoBoxes ? 3 : (tab == 2 || tab == 6 ? 2 : 0);
            const QStringList boxNames = page == 3 ? QStringList{"Text4(%1)", "Text5(%1)"} : QStringList{"Text3(%1)"};
            QStringList script{command("seed", seed), command("tab", tab), command("click", type)};
            for (int box = 0; box < erring.size(); ++box)
                script.append(command("type", boxNames[box].arg(erred), erring[box]));
            // A slip: the next question's first box one more than its key.
            const QString slip = QString::number(questions[erred + 1].keys[0].toLongLong() + 1);
            script.append(command("type", boxNames[0].arg(erred + 1), slip));
            if (twoBoxes)
                script.append(command("type", boxNames[1].arg(erred + 1), questions[erred + 1].keys[1]));
            const QString submit = page == 3 ? QStringLiteral("Command8") : QStringLiteral("Command6");
            script += QStringList{command("press", submit), command("press", submit), command("dump")};
            const Run marked = drive(script);
            QCOMPARE(marked.dumps.size(), 1);
            const QString markName = page == 3 ? QStringLiteral("Label10(%1)") : QStringLiteral("Label6(%1)");
            const QString named = control(marked.dumps[0], markName.arg(erred))[QStringLiteral("caption")].toString();
            const QString slipped = control(marked.dumps[0], markName.arg(erred + 1))[QStringLiteral("caption")].toString();
            QVERIFY2(named.contains(u'×') && named.contains(keyWord), qPrintable(named));
            QVERIFY2(slipped.contains(u'×') && !slipped.contains(u'（'), qPrintable(slipped));
            return;
        }
        QFAIL("no seeded page gave the error a chance");
    }
};


QTEST_GUILESS_MAIN(MistakeCausesTest)
#include "test_mistake_causes.moc"
