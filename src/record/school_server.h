#pragma once

// A school's classes on the record's server: the owner adds a class and its
// pupils, each with a 4-digit PIN and a login role of their own; a pupil's
// machine knocks at the server's gate login, which may only list a class's
// names and check a PIN, and gets back the pupil's own login. The PIN is
// checked by the server, which locks a pupil out after five wrong ones.

#include "record_entries.h"
#include "record_sql.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

// The login every pupil's machine may use to choose a name and check a PIN;
// it reads no row of the record, so its password is no secret.
inline const QString gateLogin = QStringLiteral("tallowby_gate");
inline const QString gatePassword = QStringLiteral("tallowby_gate");

struct PupilRow {
    int line = 0; // in the list, counted from 1
    QString name;
    QString number;
};

struct PupilList {
    std::vector<PupilRow> pupils;
    QStringList refusals; // one line for each row that was not taken, with its line number
};

// A class list as CSV in UTF-8, with or without a byte order mark: 姓名,学号 a
// line, and that heading on the first line or not.
PupilList readPupilList(const QByteArray& csv);

struct LoginCard {
    QString className;
    QString name;
    QString number;
    QString pin;
};

struct ClassAdded {
    QString teacherLogin;    // empty when the class was there already
    QString teacherPassword; // given once, when the class is made
    std::vector<LoginCard> cards;
};

// The half-year of a class of this name on this day, "三年级上" for 三年级2班
// in the autumn; the first half-year of all when the name tells none.
QString gradeOfClass(const QString& className, QDate day);

// Adds the class (and its teacher's login) when it is new, and every pupil of
// the list with a new PIN, in one transaction. The owner's login; throws SqlFailure.
ClassAdded addClass(QSqlDatabase& owner, const QString& className, const std::vector<PupilRow>& pupils, QDate day);

// The names of a class, through the gate; throws SqlFailure.
QStringList classPupils(QSqlDatabase& gate, const QString& className);

struct PupilLogin {
    enum class Outcome { ok, wrongPin, lockedOut, unknown } outcome = Outcome::unknown;
    QString login;
    QString password;
};

// Checks a pupil's PIN through the gate; throws SqlFailure.
PupilLogin pupilLogin(QSqlDatabase& gate, const QString& className, const QString& name, const QString& pin);

// The pupils of a class in the list's order, as profiles; read by the owner or the class's teacher.
std::vector<Profile> classProfiles(QSqlDatabase& database, const QString& className);

// The login role of a class's teacher, through the gate; empty for no such class.
QString classTeacher(QSqlDatabase& gate, const QString& className);
