/*
 * Writes submitted pages, their questions and their effect on the mistake book, and reads pages,
 * answers and mistakes back. storePage does all its writing in one write transaction: it inserts
 * the page and, only when that insert added a row, stores its questions and moves each question's
 * mistake along the schedule that nextProgress and freshMistake define. Dates are kept as ISO text
 * and a missing date or time as NULL, with helpers converting both ways. The due column is always
 * read through the dialect's dueDay expression. Reads attach question rows to pages through a map
 * from page id to vector index.
 */
#include "page_store.h"

#include "mistake_schedule.h"
#include "record_dialect.h"
#include "record_schema.h"
#include "record_sql.h"

#include <map>

namespace {

// An invalid date becomes NULL, so mastered IS NULL marks a mistake still in the book; a valid one
// becomes ISO text of the YYYY-MM-DD form.
QVariant dateValue(QDate date)
{
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

// NULL reads as empty text, which parses to an invalid QDate, undoing dateValue's mapping.
QDate dateOf(const QVariant& value)
{
    return QDate::fromString(value.toString(), Qt::ISODate);
}

// An SQL expression for the due column, so it is spliced into statements with arg rather than
// bound like a value.
QString dueDay(const QSqlDatabase& database)
{
    return dialectOf(database).dueDay;
}

// A negative time means none was measured and is stored as NULL; secondsOf turns NULL back into
// -1, so the marker survives the round trip.
QVariant secondsValue(double seconds)
{
    return seconds >= 0 ? QVariant(seconds) : QVariant();
}

double secondsOf(const QVariant& value)
{
    return value.isNull() ? -1 : value.toDouble();
}

// The type a question is asked under: its own on a page that mixes types, else the page's.
QString typeOf(const PracticeEntry& page, const RecordedQuestion& question)
{
    // With an empty own type the page's type is used, so mistakes are keyed the same way whether
    // the question came from a single-type or a mixed page.
    return question.exerciseType.isEmpty() ? page.exerciseType : question.exerciseType;
}

// One INSERT per question, keyed by page id and slot; an empty own type is stored as NULL, which
// is what readOwnTypes filters out with exercise IS NOT NULL.
void storeQuestions(QSqlDatabase& database, qint64 page, const std::vector<RecordedQuestion>& questions)
{
    for (const RecordedQuestion& question : questions)
        runSql(database,
               QStringLiteral("INSERT INTO questions (page, slot, text, answer, key, answered_right, cause, value,"
                              " exercise, seconds) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {page, question.slot, textValue(question.text), textValue(question.answer), textValue(question.key),
                int(question.right), textValue(question.cause), textValue(question.value),
                question.exerciseType.isEmpty() ? QVariant() : QVariant(question.exerciseType),
                secondsValue(question.seconds)});
}

// Upserts on the (profile, tab, exercise, value) key: a new mistake is inserted, an existing one,
// mastered or not, takes the newest texts and is restarted with right_in_row 0, mastered NULL and
// the fresh due day.
void keepWrongAnswer(QSqlDatabase& database, const PracticeEntry& page, const RecordedQuestion& question)
{
    const QDate today = page.submitted.date();
    // freshMistake puts due one day after the submission day, so a wrong answer is asked again
    // tomorrow.
    const MistakeProgress fresh = freshMistake(today);
    runSql(database,
           QStringLiteral("INSERT INTO mistakes (profile, tab, exercise, value, text, key, answer, cause, made, due,"
                          " right_in_row, mastered) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, NULL)"
                          " ON CONFLICT (profile, tab, exercise, value) DO UPDATE SET text = excluded.text,"
                          " key = excluded.key, answer = excluded.answer, cause = excluded.cause, made = excluded.made,"
                          " due = excluded.due, right_in_row = 0, mastered = NULL"),
           {page.profile, page.tab, textValue(typeOf(page, question)), question.value, textValue(question.text),
            textValue(question.key), textValue(question.answer), textValue(question.cause), dateValue(today),
            dateValue(fresh.due)});
}

// Reads the stored progress, applies a right answer on the page's submission day through
// nextProgress, and writes back only when the progress changed.
void moveAlongSchedule(QSqlDatabase& database, const PracticeEntry& page, const RecordedQuestion& question)
{
    const QVariantList identity{page.profile, page.tab, textValue(typeOf(page, question)), question.value};
    QSqlQuery found = runSql(database,
                             QStringLiteral("SELECT %1, right_in_row, mastered FROM mistakes"
                                            " WHERE profile = ? AND tab = ? AND exercise = ? AND value = ?")
                                 .arg(dueDay(database)),
                             identity);
    if (!found.next())
        return; // right, and never wrong before
    // Column 0 is the dueDay expression, parsed as an ISO date; columns 1 and 2 are the run of
    // right answers and the mastered day.
    const MistakeProgress now{dateOf(found.value(0)), found.value(1).toInt(), dateOf(found.value(2))};
    const MistakeProgress next = nextProgress(now, true, page.submitted.date());
    // A right answer before the due day, or on a mastered mistake, returns the progress unchanged:
    // due on day 10 and answered on day 9, nothing is written.
    if (next.due == now.due && next.rightInRow == now.rightInRow && next.mastered == now.mastered)
        return;
    // The three new values come first and the identity after them, matching the SET placeholders
    // followed by the WHERE ones.
    runSql(database,
           QStringLiteral("UPDATE mistakes SET due = ?, right_in_row = ?, mastered = ?"
                          " WHERE profile = ? AND tab = ? AND exercise = ? AND value = ?"),
           QVariantList{dateValue(next.due), next.rightInRow, dateValue(next.mastered)} + identity);
}

// Every question with a value moves its mistake along: a wrong one goes into
// the book (back into it, if it was mastered), a right one counts when due.
void keepMistakes(QSqlDatabase& database, const PracticeEntry& page)
{
    // Questions run in page order and each sees the state the earlier ones left: wrong then right
    // on one page leaves the mistake due tomorrow, because the right answer comes before its due
    // day.
    for (const RecordedQuestion& question : page.questions) {
        if (question.value.isEmpty())
            continue; // a question that cannot be asked again has no place in the book
        if (question.right)
            moveAlongSchedule(database, page, question);
        else
            keepWrongAnswer(database, page, question);
    }
}

} // namespace

// When the dialect's insert adds no row, as the header describes for a token already stored,
// questions and mistakes are skipped and the empty transaction still commits.
void storePage(QSqlDatabase& database, const PracticeEntry& page, const QString& token)
{
    // Every write until commit belongs to this transaction; a SqlFailure thrown by any step leaves
    // commit unreached.
    WriteTransaction transaction(database);
    // A page of a profile that is gone brings it back rather than hiding the page.
    restoreProfile(database, page.profile);
    const RecordDialect& dialect = dialectOf(database);
    QSqlQuery insert = runSql(database, dialect.insertPage,
                              {page.submitted.toString(Qt::ISODate), page.tab, textValue(page.exerciseType), page.right,
                               page.questionCount, page.seconds, page.profile, textValue(token)});
    // Dialects whose insert returns the new id yield it as a result row; for the others one
    // affected row means inserted and the id comes from lastInsertId.
    const bool inserted = dialect.insertReturnsId ? insert.next() : insert.numRowsAffected() == 1;
    if (inserted) {
        const qint64 id = dialect.insertReturnsId ? insert.value(0).toLongLong() : insert.lastInsertId().toLongLong();
        // Ends the insert's result before the question and mistake statements run on the same
        // connection.
        insert.finish();
        storeQuestions(database, id, page.questions);
        // Mistakes move only for a newly stored page, so a page sent again with the same token
        // cannot advance its mistakes twice.
        keepMistakes(database, page);
    }
    transaction.commit();
}

namespace {

// Adds the answers a query reads (page, slot, answered_right, exercise, seconds)
// to their pages: how each question went, without its texts.
void addAnswers(QSqlQuery& questions, const std::map<qint64, std::size_t>& pageOfId, std::vector<PracticeEntry>& pages)
{
    // Callers order rows by page and slot, so each page gets its questions appended in slot order.
    while (questions.next()) {
        const auto page = pageOfId.find(questions.value(0).toLongLong());
        if (page == pageOfId.end())
            continue; // added by another program between the two reads
        // Only slot, verdict, own type and seconds are filled; the texts stay empty.
        RecordedQuestion& question = pages[page->second].questions.emplace_back();
        question.slot = questions.value(1).toInt();
        question.right = questions.value(2).toBool();
        question.exerciseType = questions.value(3).toString();
        question.seconds = secondsOf(questions.value(4));
    }
}

// The questions of 智能练习 that name a type of their own, so that a summary
// still counts each under its own type.
void readOwnTypes(QSqlDatabase& database, const QVariantList& chosen, const std::map<qint64, std::size_t>& pageOfId,
                  std::vector<PracticeEntry>& pages)
{
    // The subquery repeats the page query's profile filter, order and limit from the same chosen
    // values, so it picks the same newest pages.
    QSqlQuery questions = runSql(database,
                                 QStringLiteral("SELECT page, slot, answered_right, exercise, seconds FROM questions"
                                                " WHERE exercise IS NOT NULL AND page IN"
                                                " (SELECT id FROM pages WHERE profile = ? ORDER BY id DESC LIMIT ?)"
                                                " ORDER BY page, slot"),
                                 chosen);
    addAnswers(questions, pageOfId, pages);
}

} // namespace

// Reads the newest limit pages first, mapping each id to its index, then attaches question rows by
// that map; a summary adds only questions with their own type, a full read every question with its
// texts.
std::vector<PracticeEntry> readPages(QSqlDatabase& database, int profile, int limit, PageDetail detail)
{
    std::vector<PracticeEntry> pages;
    std::map<qint64, std::size_t> pageOfId;
    // Bound twice, for the page query and for the question subquery, so both pick the same page
    // ids unless the table changes between the reads.
    const QVariantList chosen{profile, limit};
    QSqlQuery select = runSql(database,
                              QStringLiteral("SELECT id, submitted, tab, exercise, answered_right, questions, seconds"
                                             " FROM pages WHERE profile = ? ORDER BY id DESC LIMIT ?"),
                              chosen);
    // SQLite binds from 1 but reads columns from 0.
    while (select.next()) {
        pageOfId[select.value(0).toLongLong()] = pages.size();
        // The fifth value is the page row's stored question count; the question list starts empty
        // and is filled afterwards.
        pages.push_back({QDateTime::fromString(select.value(1).toString(), Qt::ISODate), select.value(2).toInt(),
                         select.value(3).toString(), select.value(4).toInt(), select.value(5).toInt(),
                         select.value(6).toInt(), {}, profile});
    }
    // A summary attaches only questions carrying their own type, without texts; pages whose
    // questions all use the page's type end up with an empty list.
    if (detail == PageDetail::summary) {
        readOwnTypes(database, chosen, pageOfId, pages);
        return pages;
    }
    QSqlQuery questions =
        runSql(database,
               QStringLiteral("SELECT page, slot, text, answer, key, answered_right, cause, value, exercise, seconds"
                              " FROM questions"
                              " WHERE page IN (SELECT id FROM pages WHERE profile = ? ORDER BY id DESC LIMIT ?)"
                              " ORDER BY page, slot"),
               chosen);
    while (questions.next()) {
        // Another program may have added a page between the two reads.
        const auto page = pageOfId.find(questions.value(0).toLongLong());
        if (page != pageOfId.end())
            pages[page->second].questions.push_back({questions.value(1).toInt(), questions.value(2).toString(),
                                                     questions.value(3).toString(), questions.value(4).toString(),
                                                     questions.value(5).toBool(), questions.value(6).toString(),
                                                     questions.value(7).toString(), questions.value(8).toString(),
                                                     secondsOf(questions.value(9))});
    }
    return pages;
}

// Reads every page of every profile in id order, then every question's verdict, own type and
// seconds attached by page id, with no texts.
std::vector<PracticeEntry> readAnswers(QSqlDatabase& database)
{
    std::vector<PracticeEntry> pages;
    std::map<qint64, std::size_t> pageOfId;
    QSqlQuery select = runSql(database, QStringLiteral("SELECT id, submitted, tab, exercise, answered_right, questions,"
                                                       " seconds, profile FROM pages ORDER BY id"));
    while (select.next()) {
        pageOfId[select.value(0).toLongLong()] = pages.size();
        pages.push_back({QDateTime::fromString(select.value(1).toString(), Qt::ISODate), select.value(2).toInt(),
                         select.value(3).toString(), select.value(4).toInt(), select.value(5).toInt(),
                         select.value(6).toInt(), {}, select.value(7).toInt()});
    }
    QSqlQuery questions = runSql(database, QStringLiteral("SELECT page, slot, answered_right, exercise, seconds"
                                                          " FROM questions ORDER BY page, slot"));
    addAnswers(questions, pageOfId, pages);
    return pages;
}

// The WHERE clause grows one condition at a time, each appending its bound values in placeholder
// order.
std::vector<Mistake> readMistakes(QSqlDatabase& database, const MistakeFilter& filter)
{
    QString statement = QStringLiteral("SELECT tab, exercise, value, text, key, answer, cause, made, %1, right_in_row,"
                                       " mastered FROM mistakes WHERE profile = ?")
                            .arg(dueDay(database));
    QVariantList values{filter.profile};
    // One set is chosen: mastered mistakes only, or the book's unmastered ones only.
    statement += filter.mastered ? QStringLiteral(" AND mastered IS NOT NULL") : QStringLiteral(" AND mastered IS NULL");
    // An invalid dueBy sets no due limit.
    if (filter.dueBy.isValid()) {
        statement += QStringLiteral(" AND %1 <= ?").arg(dueDay(database));
        values.append(dateValue(filter.dueBy));
    }
    // A tab of 0 means every type; otherwise tab and exercise must both match.
    if (filter.tab != 0) {
        statement += QStringLiteral(" AND tab = ? AND exercise = ?");
        values += {filter.tab, textValue(filter.exerciseType)};
    }
    // Mistakes due the same day keep the order of their ids.
    statement += QStringLiteral(" ORDER BY %1, id").arg(dueDay(database));
    QSqlQuery select = runSql(database, statement, values);
    std::vector<Mistake> mistakes;
    // The last three columns form the MistakeProgress: due day, right answers in a row and
    // mastered day.
    while (select.next())
        mistakes.push_back({filter.profile,
                            select.value(0).toInt(),
                            select.value(1).toString(),
                            select.value(2).toString(),
                            select.value(3).toString(),
                            select.value(4).toString(),
                            select.value(5).toString(),
                            select.value(6).toString(),
                            dateOf(select.value(7)),
                            {dateOf(select.value(8)), select.value(9).toInt(), dateOf(select.value(10))}});
    return mistakes;
}

// MIN over no rows yields one NULL row, which dateOf turns into an invalid date, so an empty book
// gives an invalid QDate.
QDate nextDue(QSqlDatabase& database, int profile)
{
    QSqlQuery soonest =
        runSql(database,
               QStringLiteral("SELECT MIN(%1) FROM mistakes WHERE profile = ? AND mastered IS NULL").arg(dueDay(database)),
               {profile});
    return soonest.next() ? dateOf(soonest.value(0)) : QDate();
}

// Questions are deleted before their pages because the subquery finds them through the pages'
// profile; with the pages gone it would match nothing.
void clearContents(QSqlDatabase& database, int profile, RecordContents contents)
{
    WriteTransaction transaction(database);
    // Pages go unless only mistakes were asked for; mistakes go unless only pages were asked for.
    if (contents != RecordContents::mistakes) {
        runSql(database,
               QStringLiteral("DELETE FROM questions WHERE page IN (SELECT id FROM pages WHERE profile = ?)"), {profile});
        runSql(database, QStringLiteral("DELETE FROM pages WHERE profile = ?"), {profile});
    }
    if (contents != RecordContents::pages)
        runSql(database, QStringLiteral("DELETE FROM mistakes WHERE profile = ?"), {profile});
    transaction.commit();
}
