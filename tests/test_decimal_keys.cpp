/*
 * Checks decimalKey by turning each row's operand texts into doubles, applying the row's operator
 * in double arithmetic and comparing the key with the expected text. Many rows pick operands whose
 * double result is not exact, so a key that printed the raw double would fail. Other rows check
 * that a whole result drops its point and that a result below 1 keeps its leading 0.
 */
#include "decimal_keys.h"

#include <QTest>

// The keys of the decimal page from the operands, through double arithmetic,
// binary error and all: every key is the shortest text of the exact answer.
class DecimalKeysTest : public QObject {
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("key");
        QTest::newRow("a sum") << "4.2" << "+" << "4.7" << "8.9";
        QTest::newRow("a whole sum has no point") << "4.5" << "+" << "4.5" << "9";
        QTest::newRow("a sum across a thousand") << "4000.3" << "+" << "999.9" << "5000.2";
        // In doubles 0.1 + 0.2 is 0.30000000000000004, so the key must round that away to give
        // 0.3.
        QTest::newRow("0.1 + 0.2 without binary noise") << "0.1" << "+" << "0.2" << "0.3";
        QTest::newRow("the largest sum") << "10000.0" << "+" << "10000.0" << "20000";
        QTest::newRow("a product of two decimals") << "4.8" << "×" << "4.8" << "23.04";
        // In doubles 1.1 × 1.1 is 1.2100000000000002, which the key must bring back to 1.21.
        QTest::newRow("1.1 × 1.1 without binary noise") << "1.1" << "×" << "1.1" << "1.21";
        QTest::newRow("a whole product has no point") << "2.5" << "×" << "4.0" << "10";
        QTest::newRow("a product of a hundred thousands") << "999.9" << "×" << "999.9" << "999800.01";
        QTest::newRow("an exact zero difference") << "7.3" << "-" << "7.3" << "0";
        QTest::newRow("a whole difference in its shortest form") << "7.5" << "-" << "2.5" << "5";
        QTest::newRow("a difference below 1 has its 0") << "3.7" << "-" << "3.2" << "0.5";
        QTest::newRow("a difference with binary noise") << "9.4" << "-" << "4.2" << "5.2";
        // 6.4 - 6.3 is 0.1000000000000005329… in doubles, and rounding that to 15 significant
        // digits still gives 0.100000000000001, so fifteen digits are not enough here.
        QTest::newRow("a cancelling difference beyond fifteen digits") << "6.4" << "-" << "6.3" << "0.1";
        QTest::newRow("a difference just below a tenth") << "8.2" << "-" << "8.1" << "0.1";
        QTest::newRow("a difference of thousands") << "10000.0" << "-" << "1000.0" << "9000";
        QTest::newRow("a whole quotient in its shortest form") << "6.0" << "÷" << "2.0" << "3";
        QTest::newRow("a quotient of 10") << "20.0" << "÷" << "2.0" << "10";
        QTest::newRow("a quotient with decimals") << "10.35" << "÷" << "2.3" << "4.5";
        QTest::newRow("a quotient in tenths") << "5.6" << "÷" << "8" << "0.7";
    }
    void keys()
    {
        QFETCH(QString, a);
        QFETCH(QString, op);
        QFETCH(QString, b);
        QFETCH(QString, key);
        const double x = a.toDouble();
        const double y = b.toDouble();
        // Any operator text other than "+", "×" and "-" falls through to division, which is how
        // the "÷" rows reach x / y; "-" is the ASCII hyphen-minus, while × and ÷ are the Unicode
        // signs.
        const double value = op == u"+" ? x + y : op == u"×" ? x * y : op == u"-" ? x - y : x / y;
        QCOMPARE(decimalKey(value), key);
    }
};

QTEST_APPLESS_MAIN(DecimalKeysTest)
#include "test_decimal_keys.moc"
