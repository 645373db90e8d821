#pragma once

// A machine that joined a class keeps, in the user's settings: the school's
// server (without any login), the class, the pupil's name and the pupil's own
// login with its password, which the server derived for that pupil alone. The
// PIN is not kept, nor any owner's or teacher's password: the pupil's login
// reads and writes only the pupil's own rows, and it lets marked pages that
// waited for the server go up at the next start without asking the child
// for the PIN again.

#include "school_server.h"

#include <QString>
#include <QStringList>

#include <optional>

struct ClassMembership {
    QString server; // host[:port]/database
    QString className;
    QString name;
    QString login;
    QString password;
};

std::optional<ClassMembership> savedMembership(const QString& settingsPath);
void saveMembership(const QString& settingsPath, const ClassMembership& membership);
void forgetMembership(const QString& settingsPath);

// Where the window keeps the record: on the class's server with the pupil's
// login once the machine joined a class, else in the file.
QString recordPlace(const QString& settingsPath, const QString& filePath);

// The address of a server as a user types it, host[:port]/database, with a login; empty when it is none.
QString serverUri(const QString& server, const QString& login, const QString& password);

// What the server's gate answered; `problem` says in a line why not.
struct GateAnswer {
    QStringList names;
    PupilLogin login;
    QString teacherLogin;
    QString problem;
};

// The names of a class, to choose one's own from.
GateAnswer askClassNames(const QString& server, const QString& className);
// A pupil's login for their PIN.
GateAnswer askPupilLogin(const QString& server, const QString& className, const QString& name, const QString& pin);
// The login role of a class's teacher.
GateAnswer askTeacherLogin(const QString& server, const QString& className);
