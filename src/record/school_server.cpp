/*
 * Reads a teacher's CSV class list, then puts the class and its pupils on the school's server
 * through the owner's login and reads them back through the gate login. readPupilList splits lines
 * with csvFields and returns the rows it takes along with a refusal for each row it does not.
 * addClass passes the taken rows to the server's add_class and add_pupil functions in one
 * WriteTransaction, using gradeOfClass for the pupils' half-year, and returns the login cards. The
 * other functions each call one server function and turn its rows into values.
 */
#include "school_server.h"

#include "type_grades.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

namespace {

// The fields of one CSV line; quoted fields may hold commas and doubled quotes.
QStringList csvFields(const QString& line)
{
    // Starting with one empty field means a blank line gives one field, and "a," gives two, the
    // second empty.
    QStringList fields{QString()};
    bool quoted = false;
    for (int at = 0; at < line.size(); ++at) {
        const QChar c = line[at];
        // Inside quotes a doubled quote adds one quote character and skips the second. For "Li,
        // ""M""",7 this gives Li, "M" and 7.
        if (quoted && c == u'"' && at + 1 < line.size() && line[at + 1] == u'"') {
            fields.back() += c;
            ++at;
        } else if (c == u'"') {
            // A quote at any point, not only at a field's start, switches quoting. An unclosed
            // quote keeps the rest of the line, commas included, in the last field.
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields.append(QString());
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

QString randomDigits(int count)
{
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + QRandomGenerator::system()->bounded(10));
    return digits;
}

QString randomPassword()
{
    // There are 31 characters, with i, l, o, 0 and 1 left out. Twelve draws are made from them.
    static const QString letters = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
    QString password;
    for (int i = 0; i < 12; ++i)
        password += letters[QRandomGenerator::system()->bounded(int(letters.size()))];
    return password;
}

constexpr int longestName = 30;

} // namespace

PupilList readPupilList(const QByteArray& csv)
{
    QString text = QString::fromUtf8(csv);
    // A byte order mark at the start would otherwise stick to the first name or to the heading and
    // stop it matching.
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    PupilList list;
    QSet<QString> names;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (int index = 0; index < lines.size(); ++index) {
        // Blank lines still count, so the numbers in refusals match the line numbers of the file.
        const int line = index + 1;
        if (lines[index].trimmed().isEmpty())
            continue;
        const QStringList fields = csvFields(lines[index]);
        const QString name = fields.value(0).trimmed();
        const QString number = fields.value(1).trimmed();
        if (line == 1 && name == u"姓名")
            continue;
        QString refusal;
        // A trailing comma or an unquoted comma inside a name gives three fields and the row is
        // refused.
        if (fields.size() != 2)
            refusal = QStringLiteral("要两栏：姓名,学号");
        else if (name.isEmpty())
            refusal = QStringLiteral("没有姓名");
        else if (number.isEmpty())
            refusal = QStringLiteral("没有学号");
        else if (name.size() > longestName)
            refusal = QStringLiteral("姓名太长（最多 %1 个字）").arg(longestName);
        else if (name.contains(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]"))))
            refusal = QStringLiteral("姓名里有控制字符");
        else if (names.contains(name))
            refusal = QStringLiteral("%1 在名单里出现了两次").arg(name);
        if (!refusal.isEmpty()) {
            list.refusals.append(QStringLiteral("第 %1 行：%2").arg(line).arg(refusal));
            continue;
        }
        names.insert(name);
        list.pupils.push_back({line, name, number});
    }
    return list;
}

QString gradeOfClass(const QString& className, QDate day)
{
    // February to July gives 下 and every other month gives 上. A class named 三年级2班 in October
    // matches the first half-year that ends in 上 and whose remaining text, 三年级, begins the name.
    const QString half = day.month() >= 2 && day.month() <= 7 ? QStringLiteral("下") : QStringLiteral("上");
    for (const QString& grade : gradeHalfYears())
        if (grade.endsWith(half) && className.startsWith(grade.chopped(1)))
            return grade;
    return gradeHalfYears().first();
}

ClassAdded addClass(QSqlDatabase& owner, const QString& className, const std::vector<PupilRow>& pupils, QDate day)
{
    ClassAdded added;
    WriteTransaction transaction(owner);
    const QString teacherPassword = randomPassword();
    QSqlQuery made = runSql(owner, QStringLiteral("SELECT add_class(?, ?)"), {className, teacherPassword});
    // A NULL from add_class leaves both the teacher's login and password empty, so a password is
    // only handed out together with a login.
    if (made.next() && !made.value(0).isNull()) {
        added.teacherLogin = made.value(0).toString();
        added.teacherPassword = teacherPassword;
    }
    const QString grade = gradeOfClass(className, day);
    // Every pupil gets the same grade and a new PIN. If any call throws, the transaction rolls
    // back and no cards are returned.
    for (const PupilRow& pupil : pupils) {
        LoginCard card{className, pupil.name, pupil.number, randomDigits(4)};
        runSql(owner, QStringLiteral("SELECT add_pupil(?, ?, ?, ?, ?)"), {className, pupil.name, pupil.number, grade, card.pin});
        added.cards.push_back(card);
    }
    transaction.commit();
    return added;
}

QStringList classPupils(QSqlDatabase& gate, const QString& className)
{
    QSqlQuery names = runSql(gate, QStringLiteral("SELECT class_pupils(?)"), {className});
    QStringList list;
    while (names.next())
        list.append(names.value(0).toString());
    return list;
}

PupilLogin pupilLogin(QSqlDatabase& gate, const QString& className, const QString& name, const QString& pin)
{
    QSqlQuery answer =
        runSql(gate, QStringLiteral("SELECT outcome, login, password FROM pupil_login(?, ?, ?)"), {className, name, pin});
    // No row, or an outcome other than the three known ones, gives Outcome::unknown with an empty
    // login.
    if (!answer.next())
        return {};
    const QString outcome = answer.value(0).toString();
    if (outcome == u"ok")
        return {PupilLogin::Outcome::ok, answer.value(1).toString(), answer.value(2).toString()};
    if (outcome == u"wrong")
        return {PupilLogin::Outcome::wrongPin, {}, {}};
    if (outcome == u"locked")
        return {PupilLogin::Outcome::lockedOut, {}, {}};
    return {};
}

QString classTeacher(QSqlDatabase& gate, const QString& className)
{
    QSqlQuery teacher = runSql(gate, QStringLiteral("SELECT class_teacher(?)"), {className});
    return teacher.next() ? teacher.value(0).toString() : QString();
}

std::vector<Profile> classProfiles(QSqlDatabase& database, const QString& className)
{
    // Pupils come back sorted by their list number, with the name breaking ties.
    QSqlQuery found = runSql(database,
                             QStringLiteral("SELECT p.id, p.name, p.grade FROM profiles p JOIN classes c ON c.id = p.class_id"
                                            " WHERE c.name = ? ORDER BY p.number, p.name"),
                             {className});
    std::vector<Profile> pupils;
    while (found.next())
        pupils.push_back({found.value(0).toInt(), found.value(1).toString(), found.value(2).toString()});
    return pupils;
}
