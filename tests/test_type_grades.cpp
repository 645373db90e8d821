/*
 * Holds the grade table and the exercise catalogue against each other from both sides: every leaf
 * of the practice tabs must find a row, and every row must name a leaf of its own tab exactly
 * once. Lookups go through TypeGrades::find by tab and type name. Half-years are put in order
 * through TypeGrades::gradeIndex, which the level check also uses to compare grades. Each
 * data-driven slot pairs a _data table with a slot that fetches its columns by name, so every row
 * runs the same checks.
 */
#include "catalogue.h"
#include "type_grades.h"

#include <QTest>

#include <map>
#include <utility>

// The grades and paces of the type table: every practice type has its half-year
// and pace, the textbook's landmarks stand where a teacher expects them, and
// a harder level of a type never comes earlier or goes faster than an easier one.
class TypeGradesTest : public QObject {
    Q_OBJECT

private slots:
    void everyLeafOfThePracticeTabsHasAGrade()
    {
        // Tabs are numbered from 1 up to practiceTabCount inclusive, so tabs past that, such as
        // the library's, are not asked for grades here.
        for (int tab = 1; tab <= practiceTabCount; ++tab)
            for (const QString& type : ExerciseCatalogue::tab(tab).exerciseTypes()) {
                const TypeGrade* row = TypeGrades::find(tab, type);
                QVERIFY2(row, qPrintable(QStringLiteral("tab %1: %2 has no grade").arg(tab).arg(type)));
                // gradeIndex gives -1 for a string outside the known half-years, so a row with a
                // misspelt grade fails here.
                QVERIFY2(TypeGrades::gradeIndex(row->grade) >= 0, qPrintable(type + u' ' + row->grade));
                QVERIFY2(row->paceSeconds > 0, qPrintable(type));
            }
    }

    void everyRowNamesOneLeaf()
    {
        // Counts the rows seen for each (tab, type) key; the pre-increment of a new map entry,
        // which starts at zero, gives 1, and a second row with the same key gives 2.
        std::map<std::pair<int, QString>, int> seen;
        for (const TypeGrade& row : TypeGrades::all()) {
            // The row's tab must come back from the catalogue under its own number and lie among
            // the practice tabs.
            QVERIFY2(ExerciseCatalogue::tab(row.tab).number == row.tab && row.tab <= practiceTabCount,
                     qPrintable(row.exerciseType));
            QVERIFY2(ExerciseCatalogue::tab(row.tab).exerciseTypes().contains(row.exerciseType),
                     qPrintable(QStringLiteral("tab %1: %2 is no leaf").arg(row.tab).arg(row.exerciseType)));
            const int rows = ++seen[std::pair(row.tab, row.exerciseType)];
            QVERIFY2(rows == 1, qPrintable(row.exerciseType + QStringLiteral(" twice")));
        }
    }

    void textbookLandmarks_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("grade");
        QTest::newRow("10以内加法") << 1 << "10以内加法" << "一年级上";
        QTest::newRow("20以内进位加法") << 1 << "20以内加法" << "一年级上";
        QTest::newRow("20以内退位减法") << 1 << "20以内减法" << "一年级下";
        QTest::newRow("表内乘法") << 1 << "一位数乘法" << "二年级上";
        QTest::newRow("认识时间, to five minutes") << 2 << "看表读时间（上午）" << "二年级上";
        QTest::newRow("24时计时法") << 2 << "看表读时间（下午）" << "三年级下";
        QTest::newRow("一位小数加法") << 3 << "10以内加法" << "三年级下";
        QTest::newRow("一位小数减法") << 3 << "20以内减法" << "三年级下";
        QTest::newRow("亿以内数的读") << 7 << "读数字（中等）" << "四年级上";
        QTest::newRow("亿以内数的写") << 7 << "写数字（中等）" << "四年级上";
        QTest::newRow("小数乘法") << 3 << "一位数乘法" << "五年级上";
        QTest::newRow("小数除法") << 3 << "两位数除以一位数" << "五年级上";
        QTest::newRow("解方程") << 6 << "方程运算1（简单）" << "五年级上";
        QTest::newRow("分数加法") << 5 << "分子为1加法（简单）" << "五年级下";
        QTest::newRow("分数减法") << 5 << "分子为任意减法（较难）" << "五年级下";
        QTest::newRow("最大公因数") << 7 << "求最大公因数（简单）" << "五年级下";
        QTest::newRow("最小公倍数") << 7 << "求最小公倍数（简单）" << "五年级下";
        QTest::newRow("分数乘法") << 5 << "分子为任意乘法（简单）" << "六年级上";
        QTest::newRow("分数除法") << 5 << "分子为1除法（简单）" << "六年级上";
        QTest::newRow("比例") << 5 << "解比例（简单）" << "六年级下";
        // find must also resolve this name, which is spelt differently from the leaf 两位数除以一位数, and
        // return that row's grade.
        QTest::newRow("an old name finds its row") << 1 << "两位数除一位数" << "三年级下";
    }

    void textbookLandmarks()
    {
        QFETCH(int, tab);
        QFETCH(QString, type);
        QFETCH(QString, grade);
        const TypeGrade* row = TypeGrades::find(tab, type);
        QVERIFY(row);
        QCOMPARE(row->grade, grade);
    }

    void unknownTypesHaveNoGrade_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("type");
        // Every case here must give null: tab 11 lies past the practice tabs, rows are keyed by
        // tab as well as name, the name may be empty, and tab 0 lies below the first tab.
        QTest::newRow("a library title") << 11 << "名人故事";
        QTest::newRow("a practice name on another tab") << 2 << "10以内加法";
        QTest::newRow("empty") << 1 << "";
        QTest::newRow("tab out of range") << 0 << "10以内加法";
    }

    void unknownTypesHaveNoGrade()
    {
        QFETCH(int, tab);
        QFETCH(QString, type);
        QVERIFY(!TypeGrades::find(tab, type));
    }

    void harderLevelsComeLaterAndSlower()
    {
        // "（简单）" before "（中等）" before "（较难）" of one stem, and the like.
        const QStringList levels = {"（最简单）", "（简单）", "（容易）", "-简单", "（中等）", "（较难）", "-较难", "（困难）"};
        struct Level {
            int level;
            const TypeGrade* row;
        };
        std::map<std::pair<int, QString>, std::vector<Level>> stems;
        for (const TypeGrade& row : TypeGrades::all())
            for (int level = 0; level < levels.size(); ++level)
                if (row.exerciseType.endsWith(levels[level]))
                    stems[{row.tab, row.exerciseType.chopped(levels[level].size())}].push_back({level, &row});
        // With too few stems the pairwise loop below would pass without checking anything, so more
        // than 40 stems must be found.
        QVERIFY(stems.size() > 40);
        for (const auto& [stem, rows] : stems)
            for (const Level& easier : rows)
                for (const Level& harder : rows)
                    if (easier.level < harder.level) {
                        const QString pair = easier.row->exerciseType + QStringLiteral(" / ") + harder.row->exerciseType;
                        QVERIFY2(TypeGrades::gradeIndex(easier.row->grade) <= TypeGrades::gradeIndex(harder.row->grade), qPrintable(pair));
                        QVERIFY2(easier.row->paceSeconds <= harder.row->paceSeconds, qPrintable(pair));
                    }
    }

    void marksAndOrder_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("mark");
        QTest::newRow("first") << "一年级上" << 0 << "一上";
        // Indices run by year with 上 before 下, so 五年级下 is 4 × 2 + 1 = 9 and 六年级下 is 11.
        QTest::newRow("a second half-year") << "五年级下" << 9 << "五下";
        QTest::newRow("last") << "六年级下" << 11 << "六下";
        // Any string that is not one of those half-years gives -1 and an empty mark.
        QTest::newRow("no such grade") << "七年级上" << -1 << "";
        QTest::newRow("a grade without its half") << "三年级" << -1 << "";
        QTest::newRow("empty") << "" << -1 << "";
    }

    void marksAndOrder()
    {
        QFETCH(QString, grade);
        QFETCH(int, index);
        QFETCH(QString, mark);
        QCOMPARE(TypeGrades::gradeIndex(grade), index);
        QCOMPARE(TypeGrades::shortMark(grade), mark);
    }
};

// No application object is made, so these checks run on the tables alone.
QTEST_APPLESS_MAIN(TypeGradesTest)
#include "test_type_grades.moc"
