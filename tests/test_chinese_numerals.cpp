/*
 * Checks two number formatters: one writes a whole number in Chinese numerals, the other groups
 * its digits in fours as those levels are read. The rows fix where a single 零 stands for one or
 * more zeros, where 两 replaces 二, when 十 gets its leading 一, and the range read, from 0 up to
 * 999999999999, outside which the reading is empty.
 */
#include "chinese_numerals.h"

#include <QTest>

class ChineseNumeralsTest : public QObject {
    Q_OBJECT

private slots:
    void readings_data()
    {
        QTest::addColumn<qlonglong>("number");
        QTest::addColumn<QString>("reading");
        QTest::newRow("zero") << 0LL << "零";
        QTest::newRow("one digit") << 7LL << "七";
        QTest::newRow("十 alone opens a number") << 10LL << "十";
        QTest::newRow("十二") << 12LL << "十二";
        QTest::newRow("二 before 十") << 20LL << "二十";
        QTest::newRow("一十 inside a number") << 110LL << "一百一十";
        QTest::newRow("inner zero") << 101LL << "一百零一";
        QTest::newRow("two zeros, one 零") << 1001LL << "一千零一";
        QTest::newRow("zero then 一十") << 1010LL << "一千零一十";
        // 两 stands only before 千, while 二 stays before 百 and 十; before 万 it is 两 only when 2 is
        // the whole level, as the next two rows show.
        QTest::newRow("两 before 千, 二 before 百 and 十") << 2222LL << "两千二百二十二";
        QTest::newRow("两千零四十三") << 2043LL << "两千零四十三";
        QTest::newRow("两万 where 2 is all of the level") << 20008LL << "两万零八";
        QTest::newRow("二十二万: 2 is not all of the level") << 220000LL << "二十二万";
        QTest::newRow("two at the end stays 二") << 10002LL << "一万零二";
        QTest::newRow("两 inside a number") << 4282690LL << "四百二十八万两千六百九十";
        QTest::newRow("the worked example") << 30506LL << "三万零五百零六";
        QTest::newRow("十万") << 100000LL << "十万";
        QTest::newRow("十一万") << 110000LL << "十一万";
        QTest::newRow("万 level zeros then 百") << 10100LL << "一万零一百";
        QTest::newRow("一百万") << 1000000LL << "一百万";
        QTest::newRow("十万零一十") << 100010LL << "十万零一十";
        // The 万 level reads 2003: its inner zeros give one 零, while the zeros ending the lowest
        // level are not read at all.
        QTest::newRow("zeros at the end of the 万 level are not read") << 20030000LL << "两千零三万";
        QTest::newRow("一亿") << 100000000LL << "一亿";
        QTest::newRow("a 零 in each level") << 101000100LL << "一亿零一百万零一百";
        // Levels 1000 and 1000: no 零 between them because the lower level opens with a nonzero
        // digit, unlike 10000500, where the level 0500 opens with zeros.
        QTest::newRow("a level ending in zeros before a full level") << 10001000LL << "一千万一千";
        QTest::newRow("十亿一千万") << 1010000000LL << "十亿一千万";
        QTest::newRow("十亿零一十万") << 1000100000LL << "十亿零一十万";
        // Levels 3, 0000 and 0005: the whole zero level and the zeros opening the last level
        // together give a single 零.
        QTest::newRow("a whole level of zeros and more: one 零") << 300000005LL << "三亿零五";
        QTest::newRow("a level opening with zeros") << 10000500LL << "一千万零五百";
        QTest::newRow("a whole level of zeros before a full level") << 100005000LL << "一亿零五千";
        QTest::newRow("两千亿") << 200000000000LL << "两千亿";
        QTest::newRow("两亿") << 200000000LL << "两亿";
        QTest::newRow("the largest") << 999999999999LL << "九千九百九十九亿九千九百九十九万九千九百九十九";
        QTest::newRow("past the 千亿 place: no reading") << 1000000000000LL << "";
        QTest::newRow("below zero: no reading") << -1LL << "";
    }
    void readings()
    {
        QFETCH(qlonglong, number);
        QFETCH(QString, reading);
        QCOMPARE(chineseReading(number), reading);
    }

    // The digits grouped as the levels are read, a thin space between groups.
    void digitsByLevel_data()
    {
        QTest::addColumn<qlonglong>("number");
        QTest::addColumn<QString>("digits");
        QTest::newRow("four digits are one level") << 9999LL << "9999";
        QTest::newRow("a 万 level of one digit") << 30506LL << "3\u20090506";
        QTest::newRow("a full 万 level") << 12345678LL << "1234\u20095678";
        // Groups are cut from the right; only the leading group may be shorter, and inner groups
        // keep their zeros to four digits.
        QTest::newRow("zeros keep their places") << 100005000LL << "1\u20090000\u20095000";
        QTest::newRow("the largest read") << 999999999999LL << "9999\u20099999\u20099999";
        QTest::newRow("0") << 0LL << "0";
        QTest::newRow("below zero, the sign in front") << -12345LL << "-1\u20092345";
    }
    void digitsByLevel()
    {
        QFETCH(qlonglong, number);
        QFETCH(QString, digits);
        // The global qualifier is needed because, inside the class, the unqualified name would
        // find this test slot of the same name.
        QCOMPARE(::digitsByLevel(number), digits);
    }
};

QTEST_APPLESS_MAIN(ChineseNumeralsTest)
#include "test_chinese_numerals.moc"
