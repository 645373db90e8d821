#include "record_schema.h"

#include "record_sql.h"

#include <QSet>
#include <QStringList>

namespace {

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

// The columns every version of the pages table has.
const QStringList pageColumns{QStringLiteral("id"),      QStringLiteral("submitted"),      QStringLiteral("tab"),
                              QStringLiteral("exercise"), QStringLiteral("answered_right"), QStringLiteral("questions"),
                              QStringLiteral("seconds")};

void createPagesOfVersion0(QSqlDatabase& database)
{
    runSql(database, QStringLiteral("CREATE TABLE IF NOT EXISTS pages ("
                                    " id INTEGER PRIMARY KEY,"
                                    " submitted TEXT NOT NULL," // ISO 8601, local time
                                    " tab INTEGER NOT NULL,"
                                    " exercise TEXT NOT NULL,"
                                    " answered_right INTEGER NOT NULL,"
                                    " questions INTEGER NOT NULL,"
                                    " seconds INTEGER NOT NULL)"));
}

void migrateToVersion1(QSqlDatabase& database)
{
    const QString profileColumn =
        QStringLiteral("ALTER TABLE pages ADD COLUMN profile INTEGER NOT NULL DEFAULT %1").arg(defaultProfile);
    const char* const statements[] = {
        // A page's token is given when it is marked; a page that waited in a
        // spill file and is written twice is still stored once.
        "ALTER TABLE pages ADD COLUMN token TEXT",
        "CREATE UNIQUE INDEX pages_by_token ON pages (token)",
        "CREATE INDEX pages_by_profile ON pages (profile, id)",
        "CREATE TABLE profiles ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT," // a removed profile's number is never given again
        " name TEXT NOT NULL,"
        " grade TEXT NOT NULL)",
        "CREATE TABLE questions ("
        " page INTEGER NOT NULL,"
        " slot INTEGER NOT NULL,"
        " text TEXT NOT NULL,"
        " answer TEXT NOT NULL,"
        " key TEXT NOT NULL,"
        " answered_right INTEGER NOT NULL,"
        " cause TEXT NOT NULL,"
        " value TEXT NOT NULL)",
        "CREATE INDEX questions_by_page ON questions (page, slot)",
        "CREATE TABLE mistakes ("
        " id INTEGER PRIMARY KEY,"
        " profile INTEGER NOT NULL,"
        " tab INTEGER NOT NULL,"
        " exercise TEXT NOT NULL,"
        " value TEXT NOT NULL,"
        " text TEXT NOT NULL,"
        " key TEXT NOT NULL,"
        " answer TEXT NOT NULL,"
        " cause TEXT NOT NULL,"
        " made TEXT NOT NULL," // dates as yyyy-MM-dd, which sort as they read
        " due TEXT NOT NULL,"
        " right_in_row INTEGER NOT NULL,"
        " mastered TEXT," // NULL while it is in the book
        " UNIQUE (profile, tab, exercise, value))",
        "CREATE INDEX mistakes_by_due ON mistakes (profile, due)",
    };
    runSql(database, profileColumn);
    for (const char* statement : statements)
        runSql(database, QString::fromLatin1(statement));
    const Profile first = startingProfile();
    runSql(database, QStringLiteral("INSERT INTO profiles (id, name, grade) VALUES (?, ?, ?)"),
           {first.id, first.name, first.grade});
}

bool hasOldName(QSqlDatabase& database, const ExerciseRename& rename)
{
    QSqlQuery found = runSql(database,
                             QStringLiteral("SELECT EXISTS (SELECT 1 FROM pages WHERE tab = ? AND exercise = ?)"
                                            " OR EXISTS (SELECT 1 FROM mistakes WHERE tab = ? AND exercise = ?)"),
                             {rename.tab, rename.oldName, rename.tab, rename.oldName});
    return found.next() && found.value(0).toBool();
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

} // namespace

FileContents inspect(QSqlDatabase& database)
{
    QSqlQuery check = runSql(database, QStringLiteral("PRAGMA quick_check"));
    if (!check.next() || check.value(0).toString() != u"ok")
        return FileContents::damaged;
    const int version = versionOf(database);
    if (version > recordVersion)
        return FileContents::newer;
    QSet<QString> expected{QStringLiteral("pages")};
    if (version >= 1)
        expected += {QStringLiteral("profiles"), QStringLiteral("questions"), QStringLiteral("mistakes"),
                     QStringLiteral("sqlite_sequence")};
    const QSet<QString> tables =
        namesOf(runSql(database, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")));
    if (!expected.contains(tables))
        return FileContents::damaged; // another program's file
    if (tables.isEmpty())
        return FileContents::record; // a new file
    if (!tables.contains(QStringLiteral("pages")))
        return FileContents::damaged;
    const QSet<QString> columns = namesOf(runSql(database, QStringLiteral("SELECT name FROM pragma_table_info('pages')")));
    for (const QString& column : pageColumns)
        if (!columns.contains(column))
            return FileContents::damaged;
    return FileContents::record;
}

void bringUpToDate(QSqlDatabase& database, const std::vector<ExerciseRename>& renames)
{
    const int version = versionOf(database);
    std::vector<ExerciseRename> toDo;
    for (const ExerciseRename& each : renames)
        if (isRename(each) && (version < recordVersion || hasOldName(database, each)))
            toDo.push_back(each);
    if (version == recordVersion && toDo.empty())
        return;
    WriteTransaction transaction(database);
    if (version < 1) {
        createPagesOfVersion0(database);
        migrateToVersion1(database);
    }
    for (const ExerciseRename& each : toDo)
        rename(database, each);
    runSql(database, QStringLiteral("PRAGMA user_version = %1").arg(recordVersion));
    transaction.commit();
}
