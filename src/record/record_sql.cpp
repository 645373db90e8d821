#include "record_sql.h"

#include "record_dialect.h"

QSqlQuery runSql(QSqlDatabase& database, const QString& statement, const QVariantList& values)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        throw SqlFailure{query.lastError()};
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw SqlFailure{query.lastError()};
    return query;
}

void runStatement(QSqlDatabase& database, const QString& statement)
{
    QSqlQuery query(database);
    if (!query.exec(statement))
        throw SqlFailure{query.lastError()};
}

QVariant textValue(const QString& text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

WriteTransaction::WriteTransaction(QSqlDatabase& database) : database(database)
{
    runStatement(database, dialectOf(database).beginWrite);
}

WriteTransaction::~WriteTransaction()
{
    if (pending)
        QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
}

void WriteTransaction::commit()
{
    // A COMMIT that fails (a full disk, a reader that holds on) leaves the
    // transaction open; the destructor then rolls it back.
    runStatement(database, QStringLiteral("COMMIT"));
    pending = false;
}

int sqliteCode(const QSqlError& error)
{
    bool isNumber = false;
    // Extended result codes carry the primary code in their low byte.
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;
    return isNumber ? code : -1;
}

FileFault faultOf(const QSqlError& error)
{
    switch (sqliteCode(error)) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return FileFault::busy;
    case 13: // SQLITE_FULL
        return FileFault::full;
    case 3: // SQLITE_PERM
    case 8: // SQLITE_READONLY
        return FileFault::readOnly;
    case 14: // SQLITE_CANTOPEN
        return FileFault::cannotOpen;
    case sqliteCorrupt:
    case sqliteNotADatabase:
        return FileFault::damaged;
    default:
        return FileFault::other;
    }
}
