/*
 * Checks the fixed exercise catalogue against itself and against its content file: the thirteen
 * tabs, each tab's categories, the numbered dispatch lists that send a typed or picked name to a
 * tab's procedure, and the table of exercise types. Two helpers serve the slots: one splits a
 * list's names as a pupil reads them, the other asks whether any dispatch list takes a text on a
 * tab. The slots then cross-check that the category tree, the type table, the dispatch lists and
 * content/leaves.txt name the same types in the same order, that level words rank levels, and that
 * former names resolve to today's names.
 */
#include "catalogue.h"
#include "leaf_source.h"
#include "test_support.h"
#include "type_table.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

// The names of a list, read as a pupil would: separated by either comma.
QStringList namesOf(const DispatchList& list)
{
    // Both the ASCII and the full-width comma separate names, and split keeps empty parts by
    // default, so a list ending in a comma yields an empty last name and spaces around a name stay
    // part of it.
    return list.names.split(QRegularExpression(QStringLiteral("[,，]")));
}

bool dispatchesOnTab(const QString& text, int tab)
{
    const auto& lists = ExerciseCatalogue::dispatchLists();
    // True as soon as one list matches the text on this tab; with no lists at all the answer is
    // false.
    return std::any_of(lists.begin(), lists.end(), [&](const DispatchList& list) { return list.matches(text, tab); });
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void tabs()
    {
        const QStringList captions = {"加减乘除", "时间换算", "小数运算", "找规律", "比例与分数", "四则运算", "倍数与约数",
                                      "数学字典", "数学游戏", "趣味数学", "名人故事", "各年级试卷", "小升初奥数精选试题"};
        const auto& tabs = ExerciseCatalogue::tabs();
        QCOMPARE(int(tabs.size()), 13);
        for (int i = 0; i < 13; ++i) {
            QCOMPARE(tabs[i].number, i + 1);
            QCOMPARE(tabs[i].caption, captions[i]);
        }
        // A tab number below 1 or above 13 falls back to the first tab rather than failing, as
        // both ends show here.
        QCOMPARE(ExerciseCatalogue::tab(0).number, 1);
        QCOMPARE(ExerciseCatalogue::tab(14).number, 1);
    }

    void categories_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("rowsRead");
        QTest::addColumn<QString>("categories"); // key:text:lastRow, separated by blanks
        QTest::newRow("加减乘除") << 1 << 14 << "a:加法:14 b:减法:14 c:乘法:12 d:除法:12";
        QTest::newRow("时间换算") << 2 << 12 << "a1:时间转换:12 b1:求时间间隔:3 c1:时间计算:5 d1:人民币计算:7";
        QTest::newRow("小数运算") << 3 << 15 << "a1:小数加法:15 b1:小数减法:15 c1:小数乘法:15 d1:小数除法:12";
        QTest::newRow("找规律") << 4 << 5
                             << "a1:规律运算:3 b1:比较多少:4 c1:数字排序:3 d1:求补数:3 e1:求平均数:3 f1:求余数:3 "
                                "g1:求平方和立方:3";
        QTest::newRow("比例与分数") << 5 << 25 << "a1:分数:25 b1:比和比例:3 c1:分数转小数:3";
        QTest::newRow("四则运算") << 6 << 16 << "a1:四则运算:15 b1:一元一次方程:8";
        QTest::newRow("倍数与约数") << 7 << 8
                                 << "a1:最大公因数:3 b1:最小公倍数:3 c1:分解质因数:3 d1:利息计算:7 e1:读数字:3 f1:写数字:3";
        QTest::newRow("数学字典") << 8 << 51 << "a1:显示全部内容:1 b1:数学概念:51 c1:关系表达:17 d1:公式大全:3";
        QTest::newRow("数学游戏") << 9 << 4
                               << "a1:适合一年级的游戏:4 b1:适合二年级的游戏:4 c1:适合三年级的游戏:4 d1:适合四年级的游戏:4 "
                                  "e1:适合五六年级的游戏:4 f1:退出游戏:0";
        QTest::newRow("趣味数学") << 10 << 27 << "a1:趣味数学:27";
        QTest::newRow("名人故事") << 11 << 28 << "a1:名人故事:28";
        QTest::newRow("试卷") << 12 << 28 << "a1:各年级数学试卷:28";
        QTest::newRow("奥数") << 13 << 28 << "a1:小升初奥数试题及答案:28";
    }
    void categories()
    {
        QFETCH(int, tab);
        QFETCH(int, rowsRead);
        QFETCH(QString, categories);
        const TopicTab& topic = ExerciseCatalogue::tab(tab);
        // The number of rows read is checked on its own because it need not equal the largest last
        // row: tab 6 reads 16 rows while its last category ends at row 15.
        QCOMPARE(topic.rowsRead, rowsRead);
        QStringList actual;
        for (const TopicCategory& category : topic.categories)
            actual.append(QStringLiteral("%1:%2:%3").arg(category.key, category.text).arg(category.lastRow));
        QCOMPARE(actual.join(u' '), categories);
    }

    // Each tab's lists call its one procedure and are tested in their order.
    void everyTabCallsItsProcedure_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("procedure");
        using P = ProcedureId;
        // Indexed by tab minus one and kept in tab order, which is not the order of the procedure
        // names: tab 5 calls myframe17 and tab 6 calls myframe16.
        const P procedures[] = {P::myframe0,   P::myframe1,   P::myframe14,  P::myframe15,  P::myframe17,
                                P::myframe16,  P::myframe18,  P::myframe19,  P::myframe110, P::myframe112,
                                P::myframe111, P::myframe113, P::myframe114};
        for (int tab = 1; tab <= 13; ++tab)
            QTest::addRow("tab %d", tab) << tab << int(procedures[tab - 1]);
    }
    void everyTabCallsItsProcedure()
    {
        QFETCH(int, tab);
        QFETCH(int, procedure);
        int lists = 0;
        int previous = 0;
        for (const DispatchList& list : ExerciseCatalogue::dispatchLists()) {
            // This runs for every list, not only the current tab's, so each row also proves that
            // list numbers rise strictly across the whole catalogue and start above zero.
            QVERIFY(list.number > previous);
            previous = list.number;
            if (list.tab != tab)
                continue;
            ++lists;
            QCOMPARE(int(list.procedure), procedure);
            // Looking a list up by its number must return this same list's names.
            QCOMPARE(ExerciseCatalogue::dispatchList(list.number).names, list.names);
            // The lists of tabs 6 to 13 hide page 2's rounding hint.
            QCOMPARE(list.hidesRoundingHint, tab >= 6);
        }
        // A tab without any dispatch list fails here.
        QVERIFY(lists > 0);
    }

    void listTextsKeepTheirStrayCharacters()
    {
        // The catalogue holds exactly 31 dispatch lists.
        QCOMPARE(ExerciseCatalogue::dispatchLists().size(), std::size_t(31));
        // The text is pinned character for character, a doubled closing bracket, mixed comma
        // kinds, a repeated number prefix and spaces before a comma included, so any edit to the
        // list texts shows up here.
        QVERIFY(ExerciseCatalogue::dispatchList(16).names.endsWith(QStringLiteral("加减混合运算（中等））")));
        QVERIFY(ExerciseCatalogue::dispatchList(15).names.contains(QStringLiteral("分子为任意乘法（中等），分子为任意乘法（较难），")));
        QVERIFY(ExerciseCatalogue::dispatchList(19).names.contains(QStringLiteral("读数字（简单），读数字（中等）")));
        QVERIFY(ExerciseCatalogue::dispatchList(20).names.contains(QStringLiteral("32、百分数化成分数,32、最大公约数")));
        QVERIFY(ExerciseCatalogue::dispatchList(21).names.contains(QStringLiteral("59、面积单位换算  ,")));
        // Lists 11 and 4 carry the same names text.
        QCOMPARE(ExerciseCatalogue::dispatchList(11).names, ExerciseCatalogue::dispatchList(4).names);
    }

    void storyTitles()
    {
        for (const int number : {24, 25})
            for (const QString& title : namesOf(ExerciseCatalogue::dispatchList(number)))
                QVERIFY2(title.endsWith(QStringLiteral("的故事")) && title.size() > 4, qPrintable(title));
        // section with an ASCII comma takes only the text before the first such comma, here the
        // first story's title.
        QCOMPARE(ExerciseCatalogue::dispatchList(24).names.section(u',', 0, 0), QStringLiteral("祖冲之的故事"));
    }

    void puzzlesComeInPairs()
    {
        for (const int number : {26, 27}) {
            const QStringList names = namesOf(ExerciseCatalogue::dispatchList(number));
            // The step of two reads names[i + 1], so each of these lists must hold an even number
            // of names: a puzzle followed by its answer.
            for (int i = 0; i < names.size(); i += 2)
                QCOMPARE(names[i + 1], names[i] + QStringLiteral("答案"));
        }
        const QStringList first = namesOf(ExerciseCatalogue::dispatchList(26));
        const QStringList second = namesOf(ExerciseCatalogue::dispatchList(27));
        // Taking from index 18 leaves only the last pair, so list 26 has 20 names, and list 27
        // opens with that same pair again.
        QCOMPARE(first.mid(18), QStringList({"测量金字塔的高度", "测量金字塔的高度答案"}));
        QCOMPARE(second.mid(0, 2), first.mid(18));
        QCOMPARE(first.first(), QStringLiteral("捉迷藏智力题"));
        QCOMPARE(second.last(), QStringLiteral("出售水果和图书答案"));
    }

    // The practice tabs' own names are the tree the pupil gets without the
    // content file: each must dispatch on its tab, and together they must hold
    // every name of the tab's lists.
    void practiceNamesMatchTheLists()
    {
        // Tabs 1 to 7 are the practice tabs checked here.
        for (int tab = 1; tab <= 7; ++tab) {
            QStringList tabNames;
            for (const TopicCategory& category : ExerciseCatalogue::tab(tab).categories) {
                // A category cannot offer more types than its last row allows.
                QVERIFY2(category.exerciseTypes.size() <= category.lastRow, qPrintable(category.text));
                QVERIFY2(!category.exerciseTypes.isEmpty(), qPrintable(category.text));
                for (const QString& name : category.exerciseTypes) {
                    QVERIFY2(dispatchesOnTab(name, tab), qPrintable(name));
                    tabNames.append(name);
                }
            }
            for (const DispatchList& list : ExerciseCatalogue::dispatchLists()) {
                if (list.tab != tab)
                    continue;
                for (QString name : namesOf(list)) {
                    if (name.endsWith(QStringLiteral("））")))
                        name.chop(1); // the stray bracket of list 16
                    QVERIFY2(tabNames.contains(name), qPrintable(name));
                }
            }
        }
    }

    // Every type of the table is found on its tab by the dispatch, in a
    // category of its tab, and no tab names two types alike.
    void everyTypeDispatchesOnItsTab()
    {
        // Counts each tab and name pair; the same name on two different tabs is allowed.
        std::map<std::pair<int, QString>, int> seen;
        for (const ExerciseType& type : ExerciseTypes::all()) {
            QVERIFY2(type.tab >= 1 && type.tab <= practiceTabCount, qPrintable(type.name));
            QVERIFY2(dispatchesOnTab(type.name, type.tab), qPrintable(type.name));
            const auto& categories = ExerciseCatalogue::tab(type.tab).categories;
            QVERIFY2(std::any_of(categories.begin(), categories.end(),
                                 [&](const TopicCategory& category) { return category.key == type.category; }),
                     qPrintable(type.name + u' ' + type.category));
            // The page must lie in 0 to 8 and the caption must not be empty.
            QVERIFY2(type.page >= 0 && type.page < 9 && !type.caption.isEmpty(), qPrintable(type.name));
            // The first sighting makes the count 1; a second sighting of the same tab and name
            // makes it 2 and fails with the name marked as twice.
            QVERIFY2(++seen[std::pair(type.tab, type.name)] == 1, qPrintable(type.name + QStringLiteral(" twice")));
        }
    }

    // The table lists each tab's types in the order of its tree, category
    // after category, as the pupil's plan reads them.
    void theTableFollowsTheTree()
    {
        QStringList inTable;
        for (const ExerciseType& type : ExerciseTypes::all())
            inTable.append(QStringLiteral("%1 %2").arg(type.tab).arg(type.name));
        QStringList inTrees;
        for (int tab = 1; tab <= practiceTabCount; ++tab)
            for (const QString& name : ExerciseCatalogue::tab(tab).exerciseTypes())
                inTrees.append(QStringLiteral("%1 %2").arg(tab).arg(name));
        // Comparing whole lists checks membership and order at once, so a type moved within its
        // tab fails even when no type is missing.
        QCOMPARE(inTable, inTrees);
    }

    // content/leaves.txt, which the build turns into data.db, gives each
    // category of the practice tabs exactly the types of the table, in order.
    void theLeafTableHoldsTheTypes()
    {
        QFile file(sourceDir() + QStringLiteral("/content/leaves.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const LeafSource leaves = parseLeafSource(QString::fromUtf8(file.readAll()));
        // Any parse error message fails the test before the columns are read.
        QVERIFY2(leaves.error.isEmpty(), qPrintable(leaves.error));
        for (int tab = 1; tab <= practiceTabCount; ++tab) {
            for (const TopicCategory& category : ExerciseCatalogue::tab(tab).categories) {
                // Each category is found as a column by its caption text; a missing caption gives
                // -1 and fails the next check.
                const qsizetype column = leaves.table.columnNames().indexOf(category.text);
                QVERIFY2(column >= 0, qPrintable(category.text));
                QStringList written;
                // A row's cell may be empty; empty cells are skipped, so the column reads as its
                // filled cells from top to bottom.
                for (const auto& row : leaves.table.rows())
                    if (row[std::size_t(column)])
                        written.append(*row[std::size_t(column)]);
                QCOMPARE(written, category.exerciseTypes);
            }
        }
    }

    // A type's level rises along its family's ladder, the types whose names
    // differ only in their level word.
    void levelsRiseWithTheLevelWords()
    {
        const QStringList words = {"（最简单）", "（简单）", "（容易）", "-简单", "（中等）", "（较难）", "-较难", "（困难）"};
        // Ranks go with the words by position: the three easy spellings share rank 1 and the three
        // hard ones share rank 3, so types within one rank are not ordered against each other.
        const std::vector<int> rank = {0, 1, 1, 1, 2, 3, 3, 3};
        std::map<std::pair<int, QString>, std::vector<std::pair<int, const ExerciseType*>>> ladders;
        for (const ExerciseType& type : ExerciseTypes::all()) {
            const auto word = std::find_if(words.begin(), words.end(), [&](const QString& w) { return type.name.endsWith(w); });
            if (word == words.end()) {
                // A name with no level word must sit at level 0.
                QVERIFY2(type.level == 0, qPrintable(type.name));
                continue;
            }
            const int at = int(word - words.begin());
            // The family is the tab plus the name with its level word cut off, e.g. a name ending
            // in the medium word joins its stem's family at rank 2.
            ladders[std::pair(type.tab, type.name.chopped(word->size()))].push_back({rank[std::size_t(at)], &type});
        }
        for (const auto& [family, steps] : ladders) {
            // Each family must hold a member at level 0.
            QVERIFY2(std::any_of(steps.begin(), steps.end(), [](const auto& step) { return step.second->level == 0; }),
                     qPrintable(family.second));
            for (const auto& [easierWord, easier] : steps)
                for (const auto& [harderWord, harder] : steps)
                    if (easierWord < harderWord)
                        QVERIFY2(easier->level < harder->level, qPrintable(easier->name + QStringLiteral(" / ") + harder->name));
        }
    }

    // A name as a user may still type it, or an old record holds it, finds the
    // exercise type of today.
    void currentName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("current");
        QTest::newRow("除 read the wrong way round") << "两位数除一位数" << 1 << "两位数除以一位数";
        QTest::newRow("the decimal tab's division too") << "六位数除三位数" << 3 << "六位数除以三位数";
        // Tab 0 applies the renames on any tab.
        QTest::newRow("on any tab") << "四位数除两位数" << 0 << "四位数除以两位数";
        QTest::newRow("最大公约数") << "求最大公约数（中等）" << 7 << "求最大公因数（中等）";
        QTest::newRow("分解因数") << "分解因数（较难）" << 7 << "分解质因数（较难）";
        QTest::newRow("a new name stays") << "两位数除以一位数" << 1 << "两位数除以一位数";
        QTest::newRow("a name never renamed stays") << "10以内加法" << 1 << "10以内加法";
        // The rename of this name holds only on tab 7, so asked on tab 1 the name comes back
        // unchanged.
        QTest::newRow("not renamed on another tab") << "分解因数（简单）" << 1 << "分解因数（简单）";
        QTest::newRow("an empty name stays empty") << "" << 0 << "";
    }
    void currentName()
    {
        QFETCH(QString, name);
        QFETCH(int, tab);
        QFETCH(QString, current);
        QCOMPARE(ExerciseCatalogue::currentName(name, tab), current);
    }

    // Every former name leads to its row, from a name that no tab offers any
    // more; the renames are the table's former names.
    void formerNamesLeadToTheirRows()
    {
        std::size_t formerNames = 0;
        for (const ExerciseType& type : ExerciseTypes::all()) {
            for (const QString& formerName : type.formerNames) {
                ++formerNames;
                // Looking up a former name on its tab must return a pointer to the very same row.
                QCOMPARE(ExerciseTypes::find(type.tab, formerName), &type);
                QCOMPARE(ExerciseCatalogue::currentName(formerName, type.tab), type.name);
                for (int tab = 1; tab <= practiceTabCount; ++tab)
                    QVERIFY2(!ExerciseCatalogue::tab(tab).exerciseTypes().contains(formerName), qPrintable(formerName));
            }
        }
        QVERIFY(formerNames > 0);
        // The renames hold one entry per former name, so their count equals the total counted
        // above.
        QCOMPARE(ExerciseCatalogue::renames().size(), formerNames);
    }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "test_catalogue.moc"
