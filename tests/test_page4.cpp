// Page 4, the decimal page: what its submit marks right, and the round of
// generate and submit.

#include "test_support.h"

#include <QTest>

#include <map>

using Values = std::vector<float>;

namespace {

const QString right = QStringLiteral("） √");
const QString wrongPrefix = QStringLiteral("） × 正确答案是");

// Pages whose first question has the given key, from scripted draws; a
// seeded source draws the other nine questions.
struct KeyedPage {
    const char* type;
    Values firstQuestion;
};
const std::map<QString, KeyedPage> pageKeyed = {
    {QStringLiteral("3"), {"一位数加一位数", {0.05556f, 0.05556f}}},    // 1.5 + 1.5
    {QStringLiteral("10"), {"一位数乘法", {0.166667f, 0.33333f}}},       // 2.5 × 4
    {QStringLiteral("9"), {"一位数加一位数", {0.38889f, 0.38889f}}},     // 4.5 + 4.5
    {QStringLiteral("0.5"), {"一位数减一位数", {0.3f, 0.24444f}}},       // 3.7 - 3.2
    {QStringLiteral("19.24"), {"一位数乘法", {0.3f, 0.46667f}}},         // 3.7 × 5.2
};

} // namespace

class Page4Test : public QObject {
    Q_OBJECT

private slots:
    // An answer is right when it is a plain decimal numeral of the key's value,
    // whatever form the key has; the correction shows the key as written.
    void submitMarks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("isRight");
        QTest::newRow("3: with .0") << "3" << "3.0" << true;
        QTest::newRow("3: the key") << "3" << "3" << true;
        QTest::newRow("3: more zeros") << "3" << "3.00" << true;
        QTest::newRow("3: blanks and full-width forms") << "3" << " ３．０ " << true;
        // Zeros in front change no value, as in a whole number (094 is 94).
        QTest::newRow("3: a leading zero") << "3" << "03" << true;
        QTest::newRow("3: a point without decimals") << "3" << "3." << false;
        QTest::newRow("3: another value") << "3" << "3.1" << false;
        QTest::newRow("3: a sign") << "3" << "+3" << false;
        QTest::newRow("3: a comma as the point") << "3" << "3,0" << false;
        QTest::newRow("3: a Chinese numeral") << "3" << "三" << false;
        QTest::newRow("3: ten thousand characters of its value") << "3" << QStringLiteral("3.") + QString(9998, u'0') << true;
        QTest::newRow("3: empty") << "3" << "" << false;
        QTest::newRow("10: the key") << "10" << "10" << true;
        QTest::newRow("10: the digit 1") << "10" << "1" << false;
        QTest::newRow("9: with .0") << "9" << "9.0" << true;
        QTest::newRow("9: the key") << "9" << "9" << true;
        QTest::newRow("9: a leading zero") << "9" << "09.0" << true;
        QTest::newRow("9: ten thousand nines") << "9" << QString(10000, u'9') << false;
        QTest::newRow("9: an emoji") << "9" << "😀" << false;
        QTest::newRow("0.5: leading zeros") << "0.5" << "00.5" << true;
        QTest::newRow("0.5: a minus") << "0.5" << "-0.5" << false;
        QTest::newRow("0.5: the full stop of an input method as the point") << "0.5" << "0。5" << true;
        QTest::newRow("0.5: the key") << "0.5" << "0.5" << true;
        QTest::newRow("0.5: no whole part") << "0.5" << ".5" << false;
        QTest::newRow("0.5: a fraction") << "0.5" << "1/2" << false;
        QTest::newRow("19.24: a trailing zero") << "19.24" << "19.240" << true;
        QTest::newRow("19.24: rounded") << "19.24" << "19.2" << false;
    }
    void submitMarks()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(bool, isRight);
        Practice practice;
        practice.model.selectTab(3);
        const KeyedPage& page = pageKeyed.at(key);
        practice.script->append(page.firstQuestion);
        practice.script->append(seededValues(4, 2000));
        QVERIFY(practice.click(QString::fromUtf8(page.type)));
        MainForm& form = practice.form();
        QCOMPARE(form.state.mainKey()[0], key);
        form.Text6[0].text = typed;
        QVERIFY(practice.handIn(QStringLiteral("Command10")));
        // A wrong answer may be followed by its likely cause: "1" for 10 has its point misplaced.
        if (isRight)
            QCOMPARE(form.Label14[0].caption(), right);
        else
            QVERIFY2(form.Label14[0].caption().startsWith(wrongPrefix + key), qPrintable(form.Label14[0].caption()));
        QCOMPARE(form.Label13.caption(), QStringLiteral("用时 0秒,答对了 %1道题。").arg(isRight ? 1 : 0));
    }

    // A round on page 4: the submit stops the clock, closes the boxes and its
    // own button and sums up; pressed again, it changes nothing; 出题 opens a
    // new round.
    void aRound()
    {
        Practice practice;
        practice.model.selectTab(3);
        MainForm& form = practice.form();
        form.setRandomSource(std::make_unique<SeededRandom>(15));
        QVERIFY(practice.model.click(QStringLiteral("Command10"))); // no questions yet: nothing to mark
        QCOMPARE(form.Label13.caption(), QString());
        QVERIFY(practice.click(QStringLiteral("三位数减两位数")));
        for (int i = 0; i < 10; ++i)
            form.Text6[i].text = i == 2 || i == 6 ? QStringLiteral("1") : form.state.mainKey()[i];
        for (int second = 0; second < 35; ++second)
            form.Timer1_Timer();
        QVERIFY(practice.model.click(QStringLiteral("Command10")));
        const QString summary = QStringLiteral("用时 35秒,答对了 8道题。");
        for (int pressed = 0; pressed < 2; ++pressed) {
            QCOMPARE(form.Label13.caption(), summary);
            QCOMPARE(form.Timer1.interval(), 0);
            QVERIFY(!form.Command10.enabled);
            for (int i = 0; i < 10; ++i) {
                QVERIFY(!form.Text6[i].enabled);
                QCOMPARE(form.Label14[i].caption(), i == 2 || i == 6 ? wrongPrefix + form.state.mainKey()[i] : right);
            }
            QVERIFY(practice.model.click(QStringLiteral("Command10")));
        }
        const QString firstQuestion = form.Label12[0].caption();
        QVERIFY(practice.model.click(QStringLiteral("Command9")));
        QCOMPARE(form.Frame1[4].caption, QStringLiteral("三位数减两位数"));
        QVERIFY(form.Label12[0].caption() != firstQuestion);
        QCOMPARE(form.Label13.caption(), QString());
        QCOMPARE(form.Timer1.interval(), 1000);
        QCOMPARE(form.state.elapsedSeconds, 0);
        for (int i = 0; i < 10; ++i) {
            QVERIFY(form.Text6[i].enabled);
            QCOMPARE(form.Text6[i].text, QString());
            QCOMPARE(form.Label14[i].caption(), QStringLiteral("）"));
        }
    }

};

QTEST_GUILESS_MAIN(Page4Test)
#include "test_page4.moc"
