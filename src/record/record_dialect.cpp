/*
 * Holds two fixed RecordDialect tables, one for SQLite and one for PostgreSQL; dialectOf picks
 * postgres when Qt's driver is QPSQL and sqlite for any other driver.
 */
#include "record_dialect.h"

namespace {

// Eight columns with eight placeholders, bound by callers in this order.
const QString pageColumns = QStringLiteral("(submitted, tab, exercise, answered_right, questions, seconds, profile, token)"
                                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

// INSERT OR IGNORE skips a page whose token is stored, and the id comes from the last insert id;
// afterProfileWithId stays empty.
const RecordDialect sqlite{
    RecordKind::file,
    QStringLiteral("BEGIN IMMEDIATE"),
    QStringLiteral("INSERT OR IGNORE INTO pages ") + pageColumns,
    false,
    QStringLiteral("(CASE WHEN date(due) = due THEN due ELSE COALESCE(date(made), date('now', 'localtime')) END)"),
    QStringLiteral("(name)"),
    {},
};

// For a stored token ON CONFLICT gives no row; setval moves the id counter to the largest profile
// id.
const RecordDialect postgres{
    RecordKind::server,
    QStringLiteral("BEGIN"),
    QStringLiteral("INSERT INTO pages ") + pageColumns + QStringLiteral(" ON CONFLICT (token) DO NOTHING RETURNING id"),
    true,
    QStringLiteral("(CASE WHEN due ~ '^\\d{4}-\\d{2}-\\d{2}$' THEN due"
                   " WHEN made ~ '^\\d{4}-\\d{2}-\\d{2}$' THEN made ELSE to_char(current_date, 'YYYY-MM-DD') END)"),
    QStringLiteral("(class_id, name)"),
    QStringLiteral("SELECT setval(pg_get_serial_sequence('profiles', 'id'), (SELECT MAX(id) FROM profiles))"),
};

} // namespace

const RecordDialect& dialectOf(const QSqlDatabase& database)
{
    return database.driverName() == u"QPSQL" ? postgres : sqlite;
}
