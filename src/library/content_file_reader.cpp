// The reading of data.db itself, through SQLite. It is a module of its own,
// loaded for the one reading at start and unloaded after it: a window that
// never opens a practice record then keeps none of SQLite's code resident.

#include "content_file.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace {

struct CloseConnection {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Start-up waits no longer than this for a program that holds the file.
constexpr int shortWaitMs = 50;

// The leaf table may be a view or have computed columns, whose reading need
// not end (an endless recursive series) or may build values of a gigabyte.
// SQLite is stopped after half a million steps of its machine, some 60 ms
// (the real table takes some 2,300, read together or column by column), and
// refuses any value past 8 KiB: the statement that creates the real table
// takes under 1 KiB, and a title 600 bytes. A step that copies or compares
// values that long is slow, so the reading is stopped after 250 ms all the
// same: the real table reads in a few, even from a cold disk.
constexpr int longestValueBytes = 8 * 1024;
constexpr int stepsBetweenChecks = 100;
constexpr int checksAllowed = 5000;
constexpr std::chrono::milliseconds longestReading{250};

struct Budget {
    int checks = 0;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + longestReading;
};

int stopPastTheBudget(void* budget)
{
    auto* left = static_cast<Budget*>(budget);
    return ++left->checks > checksAllowed || std::chrono::steady_clock::now() > left->deadline;
}

// A handle comes back even when opening fails; it holds the error and must be closed.
Connection open(const QByteArray& name, int flags)
{
    sqlite3* connection = nullptr;
    sqlite3_open_v2(name.constData(), &connection, flags, nullptr);
    return Connection(connection);
}

QString errorOf(sqlite3* connection)
{
    return connection ? QString::fromUtf8(sqlite3_errmsg(connection)) : QStringLiteral("out of memory");
}

// A program that writes the file holds its lock, or one stopped in the middle
// of a change and left a journal that a reader keeping the rules would have to
// play back into the file first. Asked as such a reader, briefly.
bool isBeingWritten(const QString& path)
{
    const Connection probe = open(path.toUtf8(), SQLITE_OPEN_READONLY);
    if (!probe || sqlite3_errcode(probe.get()) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(probe.get(), shortWaitMs);
    const int result = sqlite3_exec(probe.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return (result & 0xff) == SQLITE_BUSY || sqlite3_extended_errcode(probe.get()) == SQLITE_READONLY_ROLLBACK;
}

// Read as a file that nothing changes: no lock is taken or waited for, and a
// journal left beside it is not played back, which would mean writing.
QByteArray immutableUri(const QString& path)
{
    QUrl uri = QUrl::fromLocalFile(path);
    uri.setQuery(QStringLiteral("immutable=1"));
    return uri.toEncoded();
}

Statement prepare(sqlite3* connection, const QString& sql, int limit, int offset)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &statement, nullptr);
    Statement prepared(statement);
    if (prepared) {
        sqlite3_bind_int(statement, 1, limit);
        sqlite3_bind_int(statement, 2, offset);
    }
    return prepared;
}

// Column names are the catalogue's own, never the file's, but quoted all the same.
QString quotedName(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

int columnIndex(sqlite3_stmt* statement, const QString& name)
{
    const QByteArray wanted = name.toUtf8();
    for (int index = 0; index < sqlite3_column_count(statement); ++index)
        if (const char* found = sqlite3_column_name(statement, index); found && wanted == found)
            return index;
    return -1;
}

bool looksLikeATitle(const QString& text)
{
    if (text.size() > ContentFile::longestTitle || text.trimmed().isEmpty())
        return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph || c == QChar::ReplacementCharacter;
    });
}

// The cell's text, when it can be a title.
std::optional<QString> titleAt(sqlite3_stmt* statement, int index)
{
    if (sqlite3_column_type(statement, index) != SQLITE_TEXT)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    const int size = sqlite3_column_bytes(statement, index);
    if (!bytes || size > ContentFile::longestTitle * 4) // no character takes more than 4 bytes
        return std::nullopt;
    // Stateless, so that a character cut off at the end is an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(QByteArrayView(bytes, size));
    if (utf8.hasError() || !looksLikeATitle(text))
        return std::nullopt;
    return text;
}

void takeCell(ContentFile::Column& column, sqlite3_stmt* statement, int index)
{
    if (sqlite3_column_type(statement, index) == SQLITE_NULL) {
        column.cells.emplace_back();
        return;
    }
    std::optional<QString> title = titleAt(statement, index);
    if (!title)
        ++column.unusableCells;
    column.cells.push_back(std::move(title));
}

const QString wholeTable = QStringLiteral("SELECT * FROM 加减乘除 LIMIT ?1 OFFSET ?2");

// How a statement ended: at the end of its rows, at a cell it could not
// read, or stopped for good (past the budget, or not even prepared).
enum class Reading { Finished, CellFailed, Stopped };

Reading readingAfter(int result)
{
    if (result == SQLITE_DONE)
        return Reading::Finished;
    return result == SQLITE_INTERRUPT ? Reading::Stopped : Reading::CellFailed;
}

// A column kept from the table: where it stands in "select *", how many rows it gives.
struct Source {
    int index;
    int rows;
};

// All columns in one statement, as a healthy file is read.
Reading readTogether(sqlite3_stmt* statement, const std::vector<Source>& sources,
                     std::vector<ContentFile::Column>& columns, int& rowsSeen)
{
    for (;; ++rowsSeen) {
        const int result = sqlite3_step(statement);
        if (result != SQLITE_ROW)
            return readingAfter(result);
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (rowsSeen < sources[c].rows)
                takeCell(columns[c], statement, sources[c].index);
    }
}

// One column alone, so that a cell that cannot be read costs only itself: the
// statement stops at that cell, and a new one goes on from the row after it.
Reading readApart(sqlite3* connection, ContentFile::Column& column, int rows)
{
    column.cells.clear();
    column.unusableCells = 0;
    const QString sql = QStringLiteral("SELECT %1 FROM 加减乘除 LIMIT ?1 OFFSET ?2").arg(quotedName(column.name));
    while (int(column.cells.size()) < rows) {
        const int offset = int(column.cells.size());
        const Statement statement = prepare(connection, sql, rows - offset, offset);
        if (!statement)
            return Reading::Stopped;
        int result;
        while ((result = sqlite3_step(statement.get())) == SQLITE_ROW)
            takeCell(column, statement.get(), 0);
        if (readingAfter(result) != Reading::CellFailed)
            return readingAfter(result);
        column.cells.emplace_back(); // the cell that stopped the statement
        ++column.unusableCells;
    }
    return Reading::Finished;
}

// Reads the requested columns that the table has; returns what makes the file
// unreadable, if anything.
QString readTable(sqlite3* connection, const std::vector<ContentFile::Request>& requests,
                  std::vector<ContentFile::Column>& columns)
{
    int rows = 0;
    for (const ContentFile::Request& request : requests)
        rows = std::max(rows, request.rows);
    const Statement all = prepare(connection, wholeTable, rows, 0);
    if (!all)
        return errorOf(connection);
    std::vector<Source> sources;
    for (const ContentFile::Request& request : requests) {
        if (const int index = columnIndex(all.get(), request.name); index >= 0) {
            sources.push_back({index, request.rows});
            columns.push_back({request.name, {}, 0});
        }
    }
    int rowsSeen = 0;
    Reading reading = readTogether(all.get(), sources, columns, rowsSeen);
    if (reading == Reading::CellFailed) {
        reading = Reading::Finished;
        for (std::size_t c = 0; c < columns.size() && reading == Reading::Finished; ++c)
            reading = readApart(connection, columns[c], sources[c].rows);
    }
    if (reading == Reading::Stopped)
        return errorOf(connection);
    const bool noCells = std::all_of(columns.begin(), columns.end(), [](const auto& c) { return c.cells.empty(); });
    if (rowsSeen == 0 && noCells)
        return QStringLiteral("the table 加减乘除 has no rows");
    return {};
}

} // namespace

extern "C" Q_DECL_EXPORT void readContentFileWithSqlite(const QString& path, const std::vector<ContentFile::Request>& requests,
                                                      ContentFile& file)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        file.state = ContentFile::State::Missing;
        return;
    }
    const QString absolutePath = info.absoluteFilePath();
    file.beingWritten = isBeingWritten(absolutePath);
    Budget budget; // outlives the connection that counts on it
    const Connection connection = open(immutableUri(absolutePath), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (connection && sqlite3_errcode(connection.get()) == SQLITE_OK) {
        sqlite3_limit(connection.get(), SQLITE_LIMIT_LENGTH, longestValueBytes);
        sqlite3_progress_handler(connection.get(), stepsBetweenChecks, stopPastTheBudget, &budget);
        file.detail = readTable(connection.get(), requests, file.columns);
    } else {
        file.detail = errorOf(connection.get());
    }
    if (!file.detail.isEmpty()) {
        file.state = ContentFile::State::Unreadable;
        file.columns.clear();
    }
}
