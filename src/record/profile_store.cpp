/*
 * Reads and changes the profiles table through runSql, and copies a removed profile's pages into a
 * CSV file beside the record. insertProfile, updateProfile and updateChallenge each run one
 * statement and judge the outcome by the row they find or change. deleteProfile removes questions,
 * pages, mistakes and the profile inside one WriteTransaction that is committed only after all
 * four deletes have run. writePagesAside builds its text with csvOf and csvField and writes it
 * through QSaveFile, so the file appears only once it is complete.
 */
#include "profile_store.h"

#include "record_dialect.h"
#include "record_sql.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

QString csvField(QString text)
{
    // A field is left as it is unless it holds a double quote, a comma, a carriage return or a
    // line feed; then inner quotes are doubled and the whole is quoted, so a"b becomes "a""b" and
    // 加,减 becomes "加,减".
    if (!text.contains(QRegularExpression(QStringLiteral("[\",\\r\\n]"))))
        return text;
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

namespace {

// The pages oldest first, as a diary reads.
QString csvOf(const std::vector<PracticeEntry>& newestFirst)
{
    QString csv = QStringLiteral("时间,标签,题目,答对,题数,用时（秒）\r\n");
    // Walking the vector backwards turns newest-first input into oldest-first rows; only the
    // exercise type goes through csvField, since the other fields are numbers or a fixed date
    // format without commas.
    for (auto page = newestFirst.rbegin(); page != newestFirst.rend(); ++page)
        csv += QStringList{page->submitted.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QString::number(page->tab),
                           csvField(page->exerciseType), QString::number(page->right),
                           QString::number(page->questionCount), QString::number(page->seconds)}
                   .join(u',')
            + QStringLiteral("\r\n");
    return csv;
}

// A name that is safe in a file name on every system.
QString fileNamePart(QString name)
{
    // With Unicode properties, \w keeps Chinese characters, letters, digits and underscores;
    // anything else, such as a space or a slash, becomes _, so "小明 2/班" becomes "小明_2_班", and the
    // result is cut to 40 characters.
    static const QRegularExpression unsafe(QStringLiteral("[^\\w-]"), QRegularExpression::UseUnicodePropertiesOption);
    return name.replace(unsafe, QStringLiteral("_")).left(40);
}

} // namespace

std::vector<Profile> readProfiles(QSqlDatabase& database)
{
    // The columns are read by position, in the same order as Profile's fields.
    QSqlQuery select = runSql(database, QStringLiteral("SELECT id, name, grade, challenge FROM profiles ORDER BY id"));
    std::vector<Profile> profiles;
    while (select.next())
        profiles.push_back({select.value(0).toInt(), select.value(1).toString(), select.value(2).toString(),
                            select.value(3).toInt()});
    return profiles;
}

int insertProfile(QSqlDatabase& database, const QString& name, const QString& grade)
{
    // Another program may add the same child at the same moment: one profile comes of it.
    runSql(database,
           QStringLiteral("INSERT INTO profiles (name, grade) VALUES (?, ?) ON CONFLICT %1 DO NOTHING")
               .arg(dialectOf(database).profileKey),
           {textValue(name), textValue(grade)});
    // On a school's server pupils of two classes may share a name: the profile added here is the first of it.
    QSqlQuery added =
        runSql(database, QStringLiteral("SELECT id FROM profiles WHERE name = ? ORDER BY id LIMIT 1"), {textValue(name)});
    // After a conflict the insert adds nothing, but this SELECT still finds the existing row, so
    // its id comes back; 0 only when no row has the name at all.
    return added.next() ? added.value(0).toInt() : 0;
}

bool updateProfile(QSqlDatabase& database, const Profile& profile)
{
    QSqlQuery update = runSql(database, QStringLiteral("UPDATE profiles SET name = ?, grade = ? WHERE id = ?"),
                              {textValue(profile.name), textValue(profile.grade), profile.id});
    // An id that matches no row changes nothing, so the count is 0 and the answer false.
    return update.numRowsAffected() == 1;
}

bool updateChallenge(QSqlDatabase& database, int profile, int challenge)
{
    return runSql(database, QStringLiteral("UPDATE profiles SET challenge = ? WHERE id = ?"), {challenge, profile})
               .numRowsAffected()
        == 1;
}

void deleteProfile(QSqlDatabase& database, int id)
{
    WriteTransaction transaction(database);
    // Questions go first, because their pages are found through the pages table and none would be
    // found once those rows are deleted.
    runSql(database, QStringLiteral("DELETE FROM questions WHERE page IN (SELECT id FROM pages WHERE profile = ?)"), {id});
    for (const char* table : {"pages", "mistakes"})
        runSql(database, QStringLiteral("DELETE FROM %1 WHERE profile = ?").arg(QLatin1String(table)), {id});
    runSql(database, QStringLiteral("DELETE FROM profiles WHERE id = ?"), {id});
    transaction.commit();
}

QString writePagesAside(const std::vector<PracticeEntry>& newestFirst, const QString& recordPath, const QString& profileName,
                        QDate day)
{
    const QFileInfo record(recordPath);
    // completeBaseName drops only the last suffix, so practice-record.db gives the stem
    // practice-record, followed by the profile's name and the day in ISO form.
    const QString stem = record.completeBaseName() + u'-' + fileNamePart(profileName) + u'-' + day.toString(Qt::ISODate);
    QString path = record.dir().filePath(stem + QStringLiteral(".csv"));
    // A name already taken gets -2, -3 and so on until one is free, so an earlier copy from the
    // same day is never overwritten.
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = record.dir().filePath(stem + QStringLiteral("-%1.csv").arg(copy));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The byte order mark lets spreadsheet programs read the Chinese as UTF-8.
    file.write("\xEF\xBB\xBF");
    file.write(csvOf(newestFirst).toUtf8());
    // QSaveFile writes to a temporary file and puts it in place only on commit; a failed write or
    // commit leaves no file and gives an empty path.
    return file.commit() ? path : QString();
}
