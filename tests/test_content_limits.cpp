// A data.db that is damaged, crafted or held by another program: start-up
// reads it within bounds, a bad cell costs that cell (on a practice tab, the
// tab's leaves from the file), every exercise type can still be practised,
// and the notice says what was lost.

#include "catalogue.h"
#include "content_file.h"
#include "content_store.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Runs SQL statements on <folder>/data.db; while is called with the
// connection still open (and a transaction, if one was begun, under way).
bool runOn(const QString& folder, const QStringList& statements, const std::function<void()>& whileOpen = {})
{
    const QString connection = QStringLiteral("crafted");
    bool done = true;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(folder + QStringLiteral("/data.db"));
        done = database.open();
        QSqlQuery query(database);
        for (const QString& statement : statements)
            done = done && query.exec(statement);
        if (done && whileOpen)
            whileOpen();
    }
    QSqlDatabase::removeDatabase(connection);
    return done;
}

// Every file of the folder, names and contents.
QByteArray digestOf(const QString& folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(entry.filePath());
        hash.addData(entry.fileName().toUtf8());
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    return hash.result();
}

bool copyShippedFile(const QString& folder)
{
    return QFile::copy(buildDir() + QStringLiteral("/data.db"), folder + QStringLiteral("/data.db"));
}

QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

QString literal(QString text)
{
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

QList<int> everyPracticeTab()
{
    QList<int> tabs;
    for (int tab = 1; tab <= practiceTabCount; ++tab)
        tabs.append(tab);
    return tabs;
}

// The dictionary's leaves as the shipped file gives them.
QStringList shippedDictionary()
{
    Practice practice;
    practice.model.selectTab(8);
    return practice.leavesOf(QStringLiteral("b1"));
}

// One piece of SQL for every column that the tree reads, given its quoted name.
QString forEveryColumn(const std::function<QString(const QString&)>& piece)
{
    QStringList pieces;
    for (const TopicTab& tab : ExerciseCatalogue::tabs())
        for (const TopicCategory& category : tab.categories)
            if (category.lastRow > 0)
                pieces.append(piece(quoted(category.text)));
    return pieces.join(u',');
}

// value: SQL, in which %1 stands for the column.
QString setEveryCell(const QString& value)
{
    return QStringLiteral("UPDATE 加减乘除 SET ")
        + forEveryColumn([&](const QString& column) { return column + QStringLiteral(" = ") + QString(value).replace(QStringLiteral("%1"), column); });
}

QString setCell(const QString& column, int row, const QString& value)
{
    return QStringLiteral("UPDATE 加减乘除 SET %1 = %2 WHERE rowid = %3").arg(quoted(column), value).arg(row);
}

// A select list that gives every practice tab one leaf: its first category's first name.
QString oneLeafPerPracticeTab()
{
    QStringList columns;
    for (int tab = 1; tab <= practiceTabCount; ++tab) {
        const TopicCategory& first = ExerciseCatalogue::tab(tab).categories[0];
        columns.append(literal(first.exerciseTypes[0]) + QStringLiteral(" AS ") + quoted(first.text));
    }
    return columns.join(QStringLiteral(", "));
}

const QString endlessSeries = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ");

// How the damaged copy is left for the program to find.
enum class Left {
    Changed,   // the statements done and committed
    Locked,    // as changed, and another program holds the file's lock while the program starts
    MidChange, // copied with its journal while the statements' transaction is under way, as a program that stopped in the middle leaves them
};

// Whether the exercise type can be practised: its leaf is in the tree and opens a page of questions.
bool practicable(Practice& practice, const QString& type)
{
    return practice.click(type) && practice.form().state.exerciseType == type
        && practice.form().hasQuestions(practice.form().state.questionsPage);
}

} // namespace

Q_DECLARE_METATYPE(Left)
Q_DECLARE_METATYPE(ContentFile::State)

class ContentLimitsTest : public QObject {
    Q_OBJECT

private slots:
    // A cell is a leaf only when it can be a title; anything else costs that
    // cell alone, and the cell beside it in the next column is still read.
    void onlyTitlesAreTaken_data()
    {
        QTest::addColumn<QString>("value"); // SQL for the cell of 加法 in row 2
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("unusable");
        QTest::newRow("a title") << "'两位数加一位数-简单'" << true << false;
        QTest::newRow("Null") << "NULL" << false << false;
        QTest::newRow("a whole number") << "12345" << false << true;
        QTest::newRow("a real number") << "3.14159" << false << true;
        QTest::newRow("a title's bytes as a blob") << "CAST('10以内加法' AS BLOB)" << false << true;
        QTest::newRow("invalid UTF-8") << "CAST(x'e58aff' AS TEXT)" << false << true;
        QTest::newRow("a character cut off at the end") << "CAST(x'3130e58a' AS TEXT)" << false << true;
        QTest::newRow("a line break") << "'10以内' || char(10) || '加法'" << false << true;
        QTest::newRow("a NUL byte") << "CAST(x'310030' AS TEXT)" << false << true;
        QTest::newRow("only blanks") << "'   '" << false << true;
        QTest::newRow("300 characters") << "hex(zeroblob(150))" << false << true;
        QTest::newRow("10,000 characters, past what is read at all") << "hex(zeroblob(5000))" << false << true;
    }
    void onlyTitlesAreTaken()
    {
        QFETCH(QString, value);
        QFETCH(bool, taken);
        QFETCH(bool, unusable);
        QTemporaryDir folder;
        QVERIFY(runOn(folder.path(), {QStringLiteral("CREATE TABLE 加减乘除 (加法, 减法)"),
                                      QStringLiteral("INSERT INTO 加减乘除 VALUES ('一', '甲'), (%1, '乙'), ('三', '丙')").arg(value)}));
        const ContentFile file = readContentFile(folder.filePath(QStringLiteral("data.db")),
                                                 {{QStringLiteral("加法"), 14}, {QStringLiteral("减法"), 14}});
        QCOMPARE(file.state, ContentFile::State::Read);
        QCOMPARE(file.columns.size(), std::size_t(2));
        const std::vector<RecordSet::Cell>& cells = file.columns[0].cells;
        QCOMPARE(cells.size(), std::size_t(3));
        QCOMPARE(cells[0], RecordSet::Cell(QStringLiteral("一")));
        QCOMPARE(cells[1].has_value(), taken);
        QCOMPARE(cells[2], RecordSet::Cell(QStringLiteral("三")));
        QCOMPARE(file.columns[0].unusableCells, int(unusable));
        QCOMPARE(file.columns[1].cells,
                 (std::vector<RecordSet::Cell>{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
        QVERIFY(!file.beingWritten);
    }

    // No row past the rows asked for is read, and a table whose reading would
    // not end is unreadable; a value too big to build costs its cells.
    void craftedTablesAreReadWithinBounds_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<ContentFile::State>("state");
        QTest::addColumn<int>("cells");    // of 加法, which is asked for its first 14 rows
        QTest::addColumn<int>("unusable"); // of them
        const auto read = ContentFile::State::Read;
        QTest::newRow("endless view")
            << QStringList{QStringLiteral("CREATE VIEW 加减乘除 AS ") + endlessSeries + QStringLiteral("SELECT ")
                           + oneLeafPerPracticeTab() + QStringLiteral(" FROM n")}
            << read << 14 << 0;
        QTest::newRow("endless view in reverse order")
            << QStringList{QStringLiteral("CREATE VIEW 加减乘除 AS ") + endlessSeries + QStringLiteral("SELECT ")
                           + oneLeafPerPracticeTab() + QStringLiteral(" FROM n ORDER BY i DESC")}
            << ContentFile::State::Unreadable << 0 << 0;
        QTest::newRow("ten thousand rows")
            << QStringList{QStringLiteral("CREATE TABLE 加减乘除 AS ") + endlessSeries + QStringLiteral("SELECT ")
                           + oneLeafPerPracticeTab() + QStringLiteral(" FROM n LIMIT 10000")}
            << read << 14 << 0;
        QTest::newRow("computed column of 800 megabytes")
            << QStringList{QStringLiteral("CREATE TABLE 加减乘除 (n)"),
                           QStringLiteral("INSERT INTO 加减乘除 VALUES (1), (2), (3)"),
                           // Added after the rows, so only reading computes it.
                           QStringLiteral("ALTER TABLE 加减乘除 ADD COLUMN 加法 AS (hex(zeroblob(400000000)))")}
            << read << 3 << 3;
        // Each of its ten thousand steps searches 8,000 characters for one of
        // 4,000 that is never there: a few steps of SQLite's machine, but
        // seconds of work, and the start is not kept waiting for it.
        QTest::newRow("a view that works for seconds before its one row")
            << QStringList{QStringLiteral("CREATE VIEW 加减乘除 AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                                          " WHERE i < 10000) SELECT ")
                           + oneLeafPerPracticeTab()
                           + QStringLiteral(" FROM (SELECT sum(length(replace(printf('%.*c', 8000, 'x'),"
                                            " printf('%.*c%s', 3999, 'x', char(121 + i % 2)), ''))) AS work FROM n)"
                                            " WHERE work > 0")}
            << ContentFile::State::Unreadable << 0 << 0;
        QTest::newRow("no rows") << QStringList{QStringLiteral("CREATE TABLE 加减乘除 (加法)")}
                                 << ContentFile::State::Unreadable << 0 << 0;
    }
    void craftedTablesAreReadWithinBounds()
    {
        QFETCH(QStringList, statements);
        QFETCH(ContentFile::State, state);
        QFETCH(int, cells);
        QFETCH(int, unusable);
        QTemporaryDir folder;
        QVERIFY(runOn(folder.path(), statements));
        const ContentFile file = readContentFile(folder.filePath(QStringLiteral("data.db")), {{QStringLiteral("加法"), 14}});
        QCOMPARE(file.state, state);
        const ContentFile::Column* column = file.column(QStringLiteral("加法"));
        QCOMPARE(column ? int(column->cells.size()) : 0, cells);
        QCOMPARE(column ? column->unusableCells : 0, unusable);
    }

    // The shipped file damaged, or held by another program: every exercise
    // type of the catalogue can still be practised, and one notice tells which
    // tabs use the program's own names, whether library entries were left out
    // and whether the file was being written.
    void everyTypeStaysPracticable_data()
    {
        QTest::addColumn<QStringList>("damage"); // SQL on a copy of the shipped file
        QTest::addColumn<Left>("left");
        QTest::addColumn<QList<int>>("tabsWithOwnNames");
        QTest::addColumn<bool>("entriesLeftOut");
        QTest::addColumn<bool>("beingWritten");
        QTest::newRow("numbers in every cell")
            << QStringList{setEveryCell(QStringLiteral("12345"))} << Left::Changed << everyPracticeTab() << true << false;
        QTest::newRow("a real number in one cell")
            << QStringList{setCell(QStringLiteral("小数乘法"), 2, QStringLiteral("3.14159"))} << Left::Changed
            << QList<int>{3} << false << false;
        QTest::newRow("blobs in every cell")
            << QStringList{setEveryCell(QStringLiteral("CAST(%1 AS BLOB)"))} << Left::Changed << everyPracticeTab() << true
            << false;
        QTest::newRow("invalid UTF-8 in three cells")
            << QStringList{setCell(QStringLiteral("加法"), 1, QStringLiteral("CAST(x'e58aff' AS TEXT)")),
                           setCell(QStringLiteral("时间转换"), 2, QStringLiteral("CAST(x'ff' AS TEXT)")),
                           setCell(QStringLiteral("数学概念"), 3, QStringLiteral("CAST(x'c0af' AS TEXT)"))}
            << Left::Changed << QList<int>{1, 2} << true << false;
        QTest::newRow("a thousand junk rows before the real ones")
            << QStringList{QStringLiteral("ALTER TABLE 加减乘除 RENAME TO 原表"),
                           QStringLiteral("CREATE TABLE 加减乘除 AS SELECT * FROM 原表 WHERE 0"),
                           QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 1000) "
                                          "INSERT INTO 加减乘除 SELECT ")
                               + forEveryColumn([](const QString&) { return QStringLiteral("'垃圾' || i"); })
                               + QStringLiteral(" FROM n"),
                           QStringLiteral("INSERT INTO 加减乘除 SELECT * FROM 原表"), QStringLiteral("DROP TABLE 原表")}
            << Left::Changed << everyPracticeTab() << true << false;
        QTest::newRow("a locked file") << QStringList() << Left::Locked << QList<int>() << false << true;
        QTest::newRow("a cell over 8 KiB")
            << QStringList{setCell(QStringLiteral("加法"), 3, QStringLiteral("hex(zeroblob(5000))")),
                           setCell(QStringLiteral("名人故事"), 2, QStringLiteral("hex(zeroblob(5000))"))}
            << Left::Changed << QList<int>{1} << true << false;
        // A change outgrows the cache, so that SQLite writes its journal out
        // and part of the change into the file before the change is done.
        QTest::newRow("a hot journal")
            << QStringList{QStringLiteral("PRAGMA cache_size = 10"), QStringLiteral("BEGIN"),
                           QStringLiteral("CREATE TABLE 填充 AS ") + endlessSeries
                               + QStringLiteral("SELECT randomblob(1000) FROM n LIMIT 200")}
            << Left::MidChange << QList<int>() << false << true;
    }
    void everyTypeStaysPracticable()
    {
        QFETCH(QStringList, damage);
        QFETCH(Left, left);
        QFETCH(QList<int>, tabsWithOwnNames);
        QFETCH(bool, entriesLeftOut);
        QFETCH(bool, beingWritten);
        QTemporaryDir folder;
        QTemporaryDir original;
        if (left == Left::MidChange) {
            QVERIFY(copyShippedFile(original.path()));
            QVERIFY(runOn(original.path(), damage, [&] {
                for (const char* name : {"/data.db", "/data.db-journal"})
                    QVERIFY(QFile::copy(original.path() + QLatin1String(name), folder.path() + QLatin1String(name)));
            }));
        } else {
            QVERIFY(copyShippedFile(folder.path()));
            QVERIFY(runOn(folder.path(), damage));
        }
        const QByteArray found = digestOf(folder.path());
        std::unique_ptr<Practice> practice;
        const auto start = [&] { practice = std::make_unique<Practice>(folder.path()); };
        if (left == Left::Locked)
            QVERIFY(runOn(folder.path(), {QStringLiteral("BEGIN EXCLUSIVE")}, start));
        else
            start();
        QVERIFY(practice);
        const ContentStore& store = practice->model.content();
        QCOMPARE(store.problem(), ContentStore::Problem::None);
        QCOMPARE(QList<int>(store.practiceTabsWithOwnNames().begin(), store.practiceTabsWithOwnNames().end()),
                 tabsWithOwnNames);
        QCOMPARE(store.libraryEntriesLeftOut() > 0, entriesLeftOut);
        QCOMPARE(store.beingWritten(), beingWritten);

        const Label& notice = practice->form().contentNotice;
        QVERIFY(notice.visible);
        const QString told = notice.caption();
        QVERIFY2(told.contains(store.databasePath()), qPrintable(told));
        QCOMPARE(told.contains(QStringLiteral("所有练习标签")), tabsWithOwnNames == everyPracticeTab());
        for (int tab = 1; tab <= practiceTabCount && tabsWithOwnNames != everyPracticeTab(); ++tab)
            QCOMPARE(told.contains(u'“' + ExerciseCatalogue::tab(tab).caption + u'”'), tabsWithOwnNames.contains(tab));
        QCOMPARE(told.contains(QStringLiteral("条目读不出来")), entriesLeftOut);
        QCOMPARE(told.contains(QStringLiteral("正被别的程序改写")), beingWritten);

        practice->model.form.setRandomSource(std::make_unique<SeededRandom>(1));
        for (int tab = 1; tab <= practiceTabCount; ++tab) {
            practice->model.selectTab(tab);
            for (const QString& type : ExerciseCatalogue::tab(tab).exerciseTypes())
                QVERIFY2(practicable(*practice, type), qPrintable(type));
        }
        QCOMPARE(digestOf(folder.path()), found); // nothing written, no journal played back
    }

    // A practice tab whose leaves in the file are not its exercise types shows
    // its own names, the notice names the file, and the other tabs keep what
    // the file gives them.
    void aPracticeTabNotLikeTheCatalogueShowsItsOwnNames_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QList<int>>("tabsWithOwnNames");
        QTest::addColumn<QStringList>("dictionary");
        const QStringList asShipped = shippedDictionary();
        const TopicCategory& patterns = ExerciseCatalogue::tab(4).categories[0];
        QTest::newRow("only Null cells") << QStringList{setEveryCell(QStringLiteral("NULL"))} << everyPracticeTab()
                                         << QStringList();
        QTest::newRow("only blank cells") << QStringList{setEveryCell(QStringLiteral("'  '"))} << everyPracticeTab()
                                          << QStringList();
        QTest::newRow("columns of another table")
            << QStringList{QStringLiteral("DROP TABLE 加减乘除"), QStringLiteral("CREATE TABLE 加减乘除 (名字, 数学概念)"),
                           QStringLiteral("INSERT INTO 加减乘除 VALUES ('一', '1、加法交换律'), ('二', NULL)")}
            << everyPracticeTab() << QStringList{QStringLiteral("1、加法交换律")};
        QTest::newRow("no columns for one tab")
            << QStringList{QStringLiteral("ALTER TABLE 加减乘除 DROP COLUMN 小数加法")} << QList<int>{3} << asShipped;
        QTest::newRow("one leaf on each practice tab")
            << QStringList{QStringLiteral("DROP TABLE 加减乘除"),
                           QStringLiteral("CREATE TABLE 加减乘除 AS SELECT ") + oneLeafPerPracticeTab()}
            << everyPracticeTab() << QStringList();
        QTest::newRow("two types in the other order")
            << QStringList{setCell(patterns.text, 1, literal(patterns.exerciseTypes[1])),
                           setCell(patterns.text, 2, literal(patterns.exerciseTypes[0]))}
            << QList<int>{4} << asShipped;
    }
    void aPracticeTabNotLikeTheCatalogueShowsItsOwnNames()
    {
        QFETCH(QStringList, statements);
        QFETCH(QList<int>, tabsWithOwnNames);
        QFETCH(QStringList, dictionary);
        QTemporaryDir folder;
        QVERIFY(copyShippedFile(folder.path()));
        QVERIFY(runOn(folder.path(), statements));
        Practice practice(folder.path());
        const ContentStore& store = practice.model.content();
        QCOMPARE(store.problem(), ContentStore::Problem::None);
        QCOMPARE(QList<int>(store.practiceTabsWithOwnNames().begin(), store.practiceTabsWithOwnNames().end()),
                 tabsWithOwnNames);
        const Label& notice = practice.form().contentNotice;
        QVERIFY(notice.visible);
        QVERIFY2(notice.caption().contains(store.databasePath()), qPrintable(notice.caption()));
        for (int tab = 1; tab <= practiceTabCount; ++tab) {
            practice.model.selectTab(tab);
            for (const TopicCategory& category : ExerciseCatalogue::tab(tab).categories)
                QCOMPARE(practice.leavesOf(category.key), category.exerciseTypes);
        }
        practice.model.selectTab(8);
        QCOMPARE(practice.leavesOf(QStringLiteral("b1")), dictionary);
    }
};

QTEST_GUILESS_MAIN(ContentLimitsTest)
#include "test_content_limits.moc"
