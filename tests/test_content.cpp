/*
 * These tests check the leaf table that supplies exercise names to the catalogue's tabs.
 * parseLeafSource reads a text of [column] headers and cells into a RecordSet, makeContentDatabase
 * builds a data.db from such text, and ContentStore opens that file for Practice. The helpers turn
 * the shipped leaves.txt back into that text, cut to a number of rows or with chosen cells made
 * Null, so each test can hand Practice a short or damaged table and compare every tab's tree with
 * the catalogue. Other tests check that a missing, corrupt or empty file falls back to the
 * catalogue's names with a notice, and that reading leaves data.db unchanged.
 */
#include "catalogue.h"
#include "content_store.h"
#include "leaf_source.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Collects, in tab order and then category order, the text of each category that reads at least
// one row; the built table's column names must equal this list exactly.
QStringList categoryTexts()
{
    QStringList texts;
    for (const TopicTab& tab : ExerciseCatalogue::tabs())
        for (const TopicCategory& category : tab.categories)
            if (category.lastRow > 0)
                texts.append(category.text);
    return texts;
}

// True when any of the catalogue's dispatch lists accepts this text on this tab.
bool dispatchesOnTab(const QString& text, int tab)
{
    const auto& lists = ExerciseCatalogue::dispatchLists();
    return std::any_of(lists.begin(), lists.end(), [&](const DispatchList& list) { return list.matches(text, tab); });
}

// Reads the source text, not the built database; a file that cannot be opened gives an empty
// RecordSet, and any parse error is dropped, with its table used as returned.
RecordSet shippedLeaves()
{
    QFile file(sourceDir() + QStringLiteral("/content/leaves.txt"));
    return file.open(QIODevice::ReadOnly) ? parseLeafSource(QString::fromUtf8(file.readAll())).table : RecordSet();
}

// Keeps only non-Null cells, top to bottom, so a Null cell shortens the list instead of leaving a
// gap.
QStringList shippedColumn(const QString& name)
{
    const RecordSet table = shippedLeaves();
    const qsizetype column = table.columnNames().indexOf(name);
    QStringList texts;
    for (const auto& row : table.rows())
        if (row[column])
            texts.append(*row[column]);
    return texts;
}

// The shipped leaf table as text, cut after its first rows; the cells of the
// named columns in row nullRow (counted from 1) are left Null.
QString shippedLeafText(int rows, const QStringList& nulled = {}, int nullRow = 0)
{
    // The text follows the format parseLeafSource reads: for each column a [name] line, then one
    // line per row, with "~" for Null.
    const RecordSet table = shippedLeaves();
    QString text;
    for (int c = 0; c < table.columnNames().size(); ++c) {
        const QString& name = table.columnNames()[c];
        text += u'[' + name + QStringLiteral("]\n");
        // Rows count from 1 to match nullRow and stop at the table's size. Cut to 2 rows with row
        // 2 of "加法" nulled, that column becomes "[加法]", its first cell, then "~".
        for (int row = 1; row <= std::min<int>(rows, int(table.rows().size())); ++row) {
            const RecordSet::Cell& cell = table.rows()[row - 1][c];
            const bool isNull = !cell || (row == nullRow && nulled.contains(name));
            text += (isNull ? QStringLiteral("~") : *cell) + u'\n';
        }
    }
    return text;
}

// Gives an empty array when the file cannot be read, so a missing file compares unequal to a real
// digest.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

} // namespace

class ContentTest : public QObject {
    Q_OBJECT

private slots:
    // Each expected row gives its columns as name=cells, with cells joined by "|" and columns by
    // ";". A column shorter than the longest is padded with Null, as in 减法=10以内减法|~. Error lines
    // count from 1.
    void leafSource_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("cells"); // column=row1|row2..., Null as ~
        QTest::newRow("two columns, comments and blank lines")
            << "# c\n[加法]\n10以内加法\n20以内加法\n\n[减法]\n10以内减法\n" << "" << "加法=10以内加法|20以内加法;减法=10以内减法|~";
        QTest::newRow("a Null cell") << "[a]\nx\n~\nz\n" << "" << "a=x|~|z";
        QTest::newRow("blanks are kept") << "[a]\n 57、利润 \n" << "" << "a= 57、利润 ";
        QTest::newRow("Windows line ends") << "[a]\r\nx\r\n" << "" << "a=x";
        QTest::newRow("cell before a header") << "x\n[a]\n" << "line 1: a cell before the first [column]" << "";
        QTest::newRow("column twice") << "[a]\nx\n[a]\n" << "line 3: the column a appears twice" << "";
        QTest::newRow("broken header") << "[a]\n[b\n" << "line 2: a section header is written [column name]" << "";
    }
    void leafSource()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(QString, cells);
        const LeafSource source = parseLeafSource(text);
        QCOMPARE(source.error, error);
        if (!error.isEmpty())
            return;
        QStringList actual;
        for (int c = 0; c < source.table.columnNames().size(); ++c) {
            QStringList column;
            for (const auto& row : source.table.rows())
                column.append(row[c].value_or(QStringLiteral("~")));
            actual.append(source.table.columnNames()[c] + u'=' + column.join(u'|'));
        }
        QCOMPARE(actual.join(u';'), cells);
    }

    void shippedTableHasEveryColumnInTabOrder()
    {
        ContentStore store(buildDir());
        QCOMPARE(store.problem(), ContentStore::Problem::None);
        QVERIFY(store.allWell());
        QCOMPARE(store.leaves().columnNames(), categoryTexts());
        // The table may be no longer than 51 rows.
        QVERIFY(store.leaves().rows().size() <= 51); // no tab reads more rows
    }

    // Each column holds leaves only within its category's rows, and every leaf
    // reaches a procedure of its tab.
    void everyLeafDispatches()
    {
        // First every non-root tree node on every tab must dispatch; then the built table is
        // scanned row by row.
        Practice practice;
        for (const TopicTab& tab : ExerciseCatalogue::tabs()) {
            practice.model.selectTab(tab.number);
            const TreeView& tree = practice.form().TreeView1;
            for (const TreeNode& node : tree.nodes()) {
                if (node.parentKey.isEmpty())
                    continue;
                QVERIFY2(dispatchesOnTab(node.text, tab.number), qPrintable(node.text));
            }
        }
        ContentStore store(buildDir());
        RecordSet& leaves = store.leaves();
        // row counts from 1 to match lastRow; any cell below a category's last row must be Null.
        int row = 1;
        for (leaves.moveFirst(); !leaves.atEnd(); leaves.moveNext(), ++row)
            for (const TopicTab& tab : ExerciseCatalogue::tabs())
                for (const TopicCategory& category : tab.categories)
                    if (row > category.lastRow)
                        QVERIFY2(!leaves.value(category.text), qPrintable(category.text));
    }

    void practiceTabsShowTheCatalogueNames()
    {
        Practice practice;
        // Tabs 1 to 7 are compared with the catalogue's exercise types, category by category.
        for (int tab = 1; tab <= 7; ++tab) {
            practice.model.selectTab(tab);
            for (const TopicCategory& category : ExerciseCatalogue::tab(tab).categories)
                QCOMPARE(practice.leavesOf(category.key), category.exerciseTypes);
        }
    }

    void tabOneTree()
    {
        Practice practice;
        // Every row a category reads gives it a leaf.
        for (const TopicCategory& category : ExerciseCatalogue::tab(1).categories)
            QCOMPARE(int(practice.leavesOf(category.key).size()), category.lastRow);
        const TreeView& tree = practice.form().TreeView1;
        QCOMPARE(tree.nodes()[0].text, QStringLiteral("加法"));
        QCOMPARE(tree.selectedIndex(), 0);
        // Entry 1 of treeOrder is the first leaf under the first category; its key is the category
        // key "a", a space and row 1.
        QCOMPARE(tree.nodes()[tree.treeOrder()[1]].key, QStringLiteral("a 1"));
        for (const TreeNode& node : tree.nodes())
            QVERIFY(node.expanded);
    }

    void tabNineHasItsExitLeaf()
    {
        Practice practice;
        practice.model.selectTab(9);
        // Tab 9's category f1 holds the single leaf 退出.
        QCOMPARE(practice.leavesOf(QStringLiteral("f1")), QStringList{QStringLiteral("退出")});
        const TreeView& tree = practice.form().TreeView1;
        QVERIFY(std::any_of(tree.nodes().begin(), tree.nodes().end(),
                            [](const TreeNode& node) { return node.key == QStringLiteral("f1 1"); }));
    }

    // A table of ten rows: the library's categories get the leaves of those
    // rows, and a practice tab whose exercise types do not all fit in them
    // shows its own names.
    void aShortTableGivesShortLibraryCategories()
    {
        // With only 10 rows, a practice tab is expected among the tabs that show their own names
        // exactly when one of its categories has more than 10 exercise types; every practice tab
        // still shows the catalogue's names.
        const int rows = 10;
        QTemporaryDir folder;
        QVERIFY(makeContentDatabase(shippedLeafText(rows), folder.path()));
        Practice practice(folder.path());
        const ContentStore& store = practice.model.content();
        QCOMPARE(store.problem(), ContentStore::Problem::None);
        std::vector<int> cutShort;
        for (int tab = 1; tab <= practiceTabCount; ++tab) {
            const auto& categories = ExerciseCatalogue::tab(tab).categories;
            if (std::any_of(categories.begin(), categories.end(),
                            [&](const TopicCategory& category) { return category.exerciseTypes.size() > rows; }))
                cutShort.push_back(tab);
            practice.model.selectTab(tab);
            for (const TopicCategory& category : categories)
                QCOMPARE(practice.leavesOf(category.key), category.exerciseTypes);
        }
        QCOMPARE(store.practiceTabsWithOwnNames(), cutShort);
        QVERIFY(practice.form().contentNotice.visible);
        practice.model.selectTab(8);
        // The library tabs 8 and 11 take just the first 10 cells of their columns.
        QCOMPARE(practice.leavesOf(QStringLiteral("b1")), shippedColumn(QStringLiteral("数学概念")).mid(0, rows));
        QCOMPARE(practice.leavesOf(QStringLiteral("c1")).size(), rows);
        practice.model.selectTab(11);
        QCOMPARE(practice.leavesOf(QStringLiteral("a1")).size(), rows);
    }

    // A Null cell of a library column drops its leaf alone, and the leaves
    // below keep their rows' keys; one in a practice column leaves a type out,
    // so that tab shows its own names and says so.
    void aNullCell()
    {
        QTemporaryDir folder;
        // Nulls row 3 in one library column and one practice column.
        QVERIFY(makeContentDatabase(shippedLeafText(51, {QStringLiteral("数学概念"), QStringLiteral("加法")}, 3),
                                    folder.path()));
        Practice practice(folder.path());
        // Only tab 1 falls back to its own names, because 加法 is one of its columns.
        QCOMPARE(practice.model.content().practiceTabsWithOwnNames(), std::vector<int>{1});
        QCOMPARE(practice.leavesOf(QStringLiteral("a")), ExerciseCatalogue::tab(1).categories[0].exerciseTypes);
        const QString notice = practice.form().contentNotice.caption();
        QVERIFY2(notice.contains(QStringLiteral("“加减乘除”")) && !notice.contains(QStringLiteral("条目")), qPrintable(notice));
        practice.model.selectTab(8);
        QStringList dictionary = shippedColumn(QStringLiteral("数学概念"));
        // Index 2 is row 3, the nulled cell.
        dictionary.removeAt(2);
        QCOMPARE(practice.leavesOf(QStringLiteral("b1")), dictionary);
        QStringList keys;
        for (const int index : practice.form().TreeView1.treeOrder())
            keys.append(practice.form().TreeView1.nodes()[index].key);
        // From the third tree entry onward come category b1, then rows 1, 2 and 4: the keys keep
        // their row numbers instead of shifting up.
        QCOMPARE(keys.mid(2, 4), QStringList({"b1", "b1 1", "b1 2", "b1 4"}));
    }

    void unusableFilesFallBackToTheCatalogue_data()
    {
        QTest::addColumn<QByteArray>("contents"); // empty: no file at all
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("notice");
        // Both rows' contents are empty, so whether a file is written depends on the expected
        // problem and not on the contents.
        QTest::newRow("missing") << QByteArray() << int(ContentStore::Problem::Missing) << "找不到数据文件";
        QTest::newRow("corrupt") << QByteArray("this is not a database, only some text that pretends to be one")
                                 << int(ContentStore::Problem::Unreadable) << "无法读取";
        QTest::newRow("zero bytes") << QByteArray("") << int(ContentStore::Problem::Unreadable) << "无法读取";
    }
    void unusableFilesFallBackToTheCatalogue()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, problem);
        QFETCH(QString, notice);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("data.db"));
        if (problem != int(ContentStore::Problem::Missing)) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        Practice practice(folder.path());
        QCOMPARE(int(practice.model.content().problem()), problem);
        const Label& shown = practice.form().contentNotice;
        QVERIFY(shown.visible);
        // The notice must name the fault and the file's path.
        QVERIFY2(shown.caption().contains(notice) && shown.caption().contains(path), qPrintable(shown.caption()));
        QCOMPARE(practice.leavesOf(QStringLiteral("a")), ExerciseCatalogue::tab(1).categories[0].exerciseTypes);
        practice.model.selectTab(6);
        QCOMPARE(practice.leavesOf(QStringLiteral("b1")), ExerciseCatalogue::tab(6).categories[1].exerciseTypes);
        practice.model.selectTab(11);
        // With no usable table, tab 11 has nothing but its category node.
        QCOMPARE(practice.form().TreeView1.nodes().size(), std::size_t(1)); // the category alone
        practice.model.selectTab(1);
        // A seeded random source, so the page produced by the click below is the same on every
        // run.
        practice.model.form.setRandomSource(std::make_unique<SeededRandom>(1));
        QVERIFY(practice.click(QStringLiteral("10以内加法")));
        QVERIFY(practice.form().Frame1[0].visible);
    }

    void aTableWithoutRowsIsUnreadable()
    {
        QTemporaryDir folder;
        // A header with no rows under it is refused as unreadable.
        QVERIFY(makeContentDatabase(QStringLiteral("[加法]\n"), folder.path()));
        ContentStore store(folder.path());
        QCOMPARE(store.problem(), ContentStore::Problem::Unreadable);
    }

    // The file is opened by a URI: a folder whose name means something in one is still just a folder.
    void aFolderNamedWithUriCharacters()
    {
        QTemporaryDir parent;
        // The name holds #, ?, %41, & and immutable=0, which a URI would read as a fragment, a
        // query and an escape unless they are encoded.
        const QString folder = parent.filePath(QStringLiteral("程序 #1?a=%41&immutable=0"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(buildDir() + QStringLiteral("/data.db"), folder + QStringLiteral("/data.db")));
        ContentStore store(folder);
        QVERIFY2(store.allWell(), qPrintable(store.problemDetail()));
        QCOMPARE(store.leaves().columnNames(), categoryTexts());
    }

    void theFileIsOnlyRead()
    {
        const QString path = buildDir() + QStringLiteral("/data.db");
        const QByteArray before = digestOf(path);
        {
            Practice practice;
            practice.model.selectTab(8);
        }
        QCOMPARE(digestOf(path), before);
        // No file named with "-journal" may appear beside data.db once the Practice object is
        // gone.
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication; these tests show no widgets.
QTEST_GUILESS_MAIN(ContentTest)
#include "test_content.moc"
