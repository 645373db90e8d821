#include "record_schema.h"

#include "record_dialect.h"
#include "record_sql.h"

#include <QSet>
#include <QStringList>

#include <optional>
#include <utility>

namespace {

// A column of ours, as it is made (its definition begins with its name), and
// the version whose migration adds it to the tables of older files.
struct ColumnLayout {
    QString definition;
    int addedIn = 0;

    QString name() const { return definition.section(u' ', 0, 0); }
};

struct TableLayout {
    QString name;
    std::vector<ColumnLayout> columns;
    QString constraints;

    QString create() const
    {
        QStringList parts;
        for (const ColumnLayout& column : columns)
            parts.append(column.definition);
        if (!constraints.isEmpty())
            parts.append(constraints);
        return QStringLiteral("CREATE TABLE %1 (%2)").arg(name, parts.join(QStringLiteral(", ")));
    }
};

const std::vector<TableLayout>& tableLayouts()
{
    static const std::vector<TableLayout> tables{
        {QStringLiteral("pages"),
         {{QStringLiteral("id INTEGER PRIMARY KEY")},
          {QStringLiteral("submitted TEXT NOT NULL")}, // ISO 8601, local time
          {QStringLiteral("tab INTEGER NOT NULL")},
          {QStringLiteral("exercise TEXT NOT NULL")},
          {QStringLiteral("answered_right INTEGER NOT NULL")},
          {QStringLiteral("questions INTEGER NOT NULL")},
          {QStringLiteral("seconds INTEGER NOT NULL")},
          {QStringLiteral("profile INTEGER NOT NULL DEFAULT %1").arg(defaultProfile), 1},
          {QStringLiteral("token TEXT"), 1}},
         {}},
        {QStringLiteral("profiles"),
         {{QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")}, // a removed profile's number is never given again
          {QStringLiteral("name TEXT NOT NULL")},
          {QStringLiteral("grade TEXT NOT NULL")},
          {QStringLiteral("challenge INTEGER NOT NULL DEFAULT 1"), 3}},
         {}},
        {QStringLiteral("questions"),
         {{QStringLiteral("page INTEGER NOT NULL")},
          {QStringLiteral("slot INTEGER NOT NULL")},
          {QStringLiteral("text TEXT NOT NULL")},
          {QStringLiteral("answer TEXT NOT NULL")},
          {QStringLiteral("key TEXT NOT NULL")},
          {QStringLiteral("answered_right INTEGER NOT NULL")},
          {QStringLiteral("cause TEXT NOT NULL")},
          {QStringLiteral("value TEXT NOT NULL")},
          {QStringLiteral("exercise TEXT"), 3}, // NULL: the page's type
          {QStringLiteral("seconds REAL"), 3}}, // NULL: not known, as on pages of older versions
         {}},
        {QStringLiteral("mistakes"),
         {{QStringLiteral("id INTEGER PRIMARY KEY")},
          {QStringLiteral("profile INTEGER NOT NULL")},
          {QStringLiteral("tab INTEGER NOT NULL")},
          {QStringLiteral("exercise TEXT NOT NULL")},
          {QStringLiteral("value TEXT NOT NULL")},
          {QStringLiteral("text TEXT NOT NULL")},
          {QStringLiteral("key TEXT NOT NULL")},
          {QStringLiteral("answer TEXT NOT NULL")},
          {QStringLiteral("cause TEXT NOT NULL")},
          {QStringLiteral("made TEXT NOT NULL")}, // dates as yyyy-MM-dd, which sort as they read
          {QStringLiteral("due TEXT NOT NULL")},
          {QStringLiteral("right_in_row INTEGER NOT NULL")},
          {QStringLiteral("mastered TEXT")}}, // NULL while it is in the book
         QStringLiteral("UNIQUE (profile, tab, exercise, value)")},
    };
    return tables;
}

// A page's token is given when it is marked: a page that waited in a spill
// file and is written twice is still stored once.
void keepOnePageOfEachToken(QSqlDatabase& database)
{
    const QString extra = QStringLiteral("SELECT id FROM pages WHERE token IS NOT NULL AND id NOT IN"
                                         " (SELECT MIN(id) FROM pages WHERE token IS NOT NULL GROUP BY token)");
    runSql(database, QStringLiteral("DELETE FROM questions WHERE page IN (%1)").arg(extra));
    runSql(database, QStringLiteral("DELETE FROM pages WHERE id IN (%1)").arg(extra));
}

// Two programs that added the same child at once made two profiles of one
// name: the first keeps the pages and mistakes of both.
void mergeProfilesOfOneName(QSqlDatabase& database)
{
    std::vector<std::pair<int, int>> twins; // (the later profile, the first of its name)
    QSqlQuery found = runSql(database, QStringLiteral("SELECT later.id, MIN(first.id) FROM profiles later"
                                                      " JOIN profiles first ON first.name = later.name AND first.id < later.id"
                                                      " GROUP BY later.id"));
    while (found.next())
        twins.emplace_back(found.value(0).toInt(), found.value(1).toInt());
    for (const auto& [later, first] : twins) {
        const QVariantList moved{first, later};
        runSql(database, QStringLiteral("UPDATE pages SET profile = ? WHERE profile = ?"), moved);
        // A question in both books is one mistake: the first profile's stays.
        runSql(database, QStringLiteral("UPDATE OR IGNORE mistakes SET profile = ? WHERE profile = ?"), moved);
        runSql(database, QStringLiteral("DELETE FROM mistakes WHERE profile = ?"), {later});
        runSql(database, QStringLiteral("DELETE FROM profiles WHERE id = ?"), {later});
    }
}

struct IndexLayout {
    QString name;
    QString create;
    void (*makeUnique)(QSqlDatabase&) = nullptr; // before a unique index is made
};

const std::vector<IndexLayout>& indexLayouts()
{
    static const std::vector<IndexLayout> indexes{
        {QStringLiteral("pages_by_token"), QStringLiteral("CREATE UNIQUE INDEX pages_by_token ON pages (token)"),
         keepOnePageOfEachToken},
        {QStringLiteral("pages_by_profile"), QStringLiteral("CREATE INDEX pages_by_profile ON pages (profile, id)")},
        {QStringLiteral("questions_by_page"), QStringLiteral("CREATE INDEX questions_by_page ON questions (page, slot)")},
        {QStringLiteral("mistakes_by_due"), QStringLiteral("CREATE INDEX mistakes_by_due ON mistakes (profile, due)")},
        {QStringLiteral("profiles_by_name"), QStringLiteral("CREATE UNIQUE INDEX profiles_by_name ON profiles (name)"),
         mergeProfilesOfOneName},
    };
    return indexes;
}

int versionOf(QSqlDatabase& database)
{
    QSqlQuery version = runSql(database, QStringLiteral("PRAGMA user_version"));
    return version.next() ? version.value(0).toInt() : 0;
}

QSet<QString> namesOf(QSqlQuery query)
{
    QSet<QString> names;
    while (query.next())
        names.insert(query.value(0).toString());
    return names;
}

// The tables or the indexes of the file, by name.
QSet<QString> objectsOf(QSqlDatabase& database, const QString& type)
{
    return namesOf(runSql(database, QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"), {type}));
}

// The columns a table of the file lacks that the migration of its version
// adds; none when it lacks any other, and the table cannot be used.
std::optional<QStringList> columnsToAdd(QSqlDatabase& database, const TableLayout& table, int version)
{
    const QSet<QString> present =
        namesOf(runSql(database, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table.name}));
    QStringList toAdd;
    for (const ColumnLayout& column : table.columns) {
        if (present.contains(column.name()))
            continue;
        if (column.addedIn <= version)
            return std::nullopt;
        toAdd.append(column.definition);
    }
    return toAdd;
}

bool hasOldName(QSqlDatabase& database, const ExerciseRename& rename, const QSet<QString>& tables)
{
    for (const QLatin1String table : {QLatin1String("pages"), QLatin1String("mistakes")}) {
        if (!tables.contains(table))
            continue;
        QSqlQuery found =
            runSql(database, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE tab = ? AND exercise = ?)").arg(table),
                   {rename.tab, rename.oldName});
        if (found.next() && found.value(0).toBool())
            return true;
    }
    return false;
}

void rename(QSqlDatabase& database, const ExerciseRename& rename)
{
    const QVariantList values{rename.newName, rename.tab, rename.oldName};
    runSql(database, QStringLiteral("UPDATE pages SET exercise = ? WHERE tab = ? AND exercise = ?"), values);
    // A question kept under both names is one mistake: the one under the new name stays.
    runSql(database, QStringLiteral("UPDATE OR IGNORE mistakes SET exercise = ? WHERE tab = ? AND exercise = ?"), values);
    runSql(database, QStringLiteral("DELETE FROM mistakes WHERE tab = ? AND exercise = ?"), {rename.tab, rename.oldName});
}

bool isRename(const ExerciseRename& rename)
{
    return !rename.oldName.isEmpty() && !rename.newName.isEmpty() && rename.oldName != rename.newName;
}

// The profiles table was made anew (a new file, one of version 0, or one whose
// table was lost): the first profile, and one for every owner of a page or a mistake.
void restoreProfiles(QSqlDatabase& database)
{
    std::vector<int> owners{defaultProfile};
    QSqlQuery found = runSql(database, QStringLiteral("SELECT profile FROM pages UNION SELECT profile FROM mistakes"));
    while (found.next())
        owners.push_back(found.value(0).toInt());
    for (const int owner : owners)
        restoreProfile(database, owner);
}

} // namespace

FileContents inspect(QSqlDatabase& database)
{
    std::optional<QSqlQuery> check;
    try {
        check = runSql(database, QStringLiteral("PRAGMA quick_check"));
    } catch (const SqlFailure& failure) {
        if (sqliteCode(failure.error) == sqliteNotADatabase)
            return FileContents::notADatabase;
        if (sqliteCode(failure.error) == sqliteCorrupt)
            return FileContents::damaged;
        throw;
    }
    if (!check->next() || check->value(0).toString() != u"ok")
        return FileContents::damaged;
    const int version = versionOf(database);
    if (version > recordVersion)
        return FileContents::newer;
    const QSet<QString> tables = objectsOf(database, QStringLiteral("table"));
    for (const TableLayout& table : tableLayouts())
        if (tables.contains(table.name) && !columnsToAdd(database, table, version))
            return FileContents::unusable;
    return FileContents::record;
}

bool hasPages(QSqlDatabase& database)
{
    return objectsOf(database, QStringLiteral("table")).contains(QStringLiteral("pages"));
}

void bringUpToDate(QSqlDatabase& database, const std::vector<ExerciseRename>& renames)
{
    const int version = versionOf(database);
    const QSet<QString> tables = objectsOf(database, QStringLiteral("table"));
    const QSet<QString> indexes = objectsOf(database, QStringLiteral("index"));
    std::vector<ExerciseRename> toDo;
    for (const ExerciseRename& each : renames)
        if (isRename(each) && (version < recordVersion || hasOldName(database, each, tables)))
            toDo.push_back(each);
    bool complete = true;
    for (const TableLayout& table : tableLayouts())
        complete = complete && tables.contains(table.name);
    for (const IndexLayout& index : indexLayouts())
        complete = complete && indexes.contains(index.name);
    if (version == recordVersion && complete && toDo.empty())
        return;

    WriteTransaction transaction(database);
    for (const TableLayout& table : tableLayouts()) {
        if (!tables.contains(table.name)) {
            runSql(database, table.create());
            continue;
        }
        for (const QString& column : columnsToAdd(database, table, version).value_or(QStringList()))
            runSql(database, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table.name, column));
    }
    if (!tables.contains(QStringLiteral("profiles")))
        restoreProfiles(database);
    for (const ExerciseRename& each : toDo)
        rename(database, each);
    for (const IndexLayout& index : indexLayouts()) {
        if (indexes.contains(index.name))
            continue;
        if (index.makeUnique)
            index.makeUnique(database);
        runSql(database, index.create);
    }
    runSql(database, QStringLiteral("PRAGMA user_version = %1").arg(recordVersion));
    transaction.commit();
}

void restoreProfile(QSqlDatabase& database, int id)
{
    if (runSql(database, QStringLiteral("SELECT 1 FROM profiles WHERE id = ?"), {id}).next())
        return;
    const Profile first = startingProfile();
    QString name = first.name;
    for (int number = 2; runSql(database, QStringLiteral("SELECT 1 FROM profiles WHERE name = ?"), {name}).next(); ++number)
        name = first.name + QString::number(number);
    runSql(database, QStringLiteral("INSERT INTO profiles (id, name, grade) VALUES (?, ?, ?)"), {id, name, first.grade});
    if (const QString& after = dialectOf(database).afterProfileWithId; !after.isEmpty())
        runSql(database, after);
}
