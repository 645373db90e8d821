// The likely causes of wrong answers, found on real pages through the driver:
// an answer made by a known error gets a mark with the error's key word, an
// answer off by a slip gets the correction alone.

#include "driver_support.h"
#include "practice_pages.h"
#include "text_metrics.h"
#include "typical_errors.h"

#include <QTest>

#include <optional>

namespace {

// The page's questions as the dump gives them.
std::vector<Question> questionsOf(const QJsonObject& dump)
{
    std::vector<Question> shown;
    for (const QJsonValue& value : dump[QStringLiteral("questions")].toArray())
        if (const std::optional<Question> question = Question::fromJson(value.toObject()))
            shown.push_back(*question);
    return shown;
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

// A slip that no known error makes: a 1 typed too many at the end.
QString slipOf(const QString& key)
{
    return key + u'1';
}

// The controls of a page that a test types into and reads, by name.
struct PageControls {
    QStringList boxes; // with %1 for the question
    QString mark;
    QString submit;
};

PageControls controlsOf(int page)
{
    const FixedTextMetrics metrics;
    Form form(metrics);
    const PracticePage controls = practicePage(form, page);
    auto nameOf = [&](Form::ControlPointer control) {
        for (const Form::Entry& entry : form.controls())
            if (entry.control == control)
                return entry.name;
        return QString();
    };
    auto pattern = [&](Form::ControlPointer first) { return nameOf(first).replace(QStringLiteral("(0)"), QStringLiteral("(%1)")); };
    PageControls named{{}, pattern(&controls.marks[0]), nameOf(controls.submit)};
    for (const std::span<TextBox>& boxes : controls.boxes)
        named.boxes.append(pattern(&boxes[0]));
    return named;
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
            const std::vector<Question> questions = questionsOf(opened.dumps[0]);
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
