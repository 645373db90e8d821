#pragma once

// The record on a school's PostgreSQL server, reached as
// postgresql://[USER[:PASSWORD]@]HOST[:PORT]/DATABASE. A login missing from
// the address comes from libpq's own PGUSER, PGPASSWORD or ~/.pgpass. The
// same record layer writes to it as to a family's file; what differs is how it
// is opened, how its layout is made and migrated (versioned SQL scripts, run
// by the database's owner) and what its refusals mean.

#include "record_sql.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

inline constexpr int serverRecordVersion = 2;

struct ServerAddress {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;

    // The address as a pupil may see it: without the password.
    QString shown() const;
    // The address of this server with another login.
    QString withLogin(const QString& login, const QString& secret) const;
};

// Whether a record's place is a server's address rather than a file.
bool isServerAddress(const QString& place);
// The parts of a server's address; none when it is not one.
std::optional<ServerAddress> serverAddress(const QString& place);

// The file of this computer that stands for the record: the record's file
// itself, or for a server a name in the user's data folder, beside which
// marked pages wait while the server does not answer.
QString localPlaceOf(const QString& place);

// A connection of Qt's PostgreSQL driver to the server, not opened yet.
QSqlDatabase addServerConnection(const ServerAddress& address, const QString& connectionName);

// Opens the connection and checks the layout of the record on the server;
// an owner's login brings it up to date, anyone else's only uses it.
FileFault openServer(QSqlDatabase& database);

// Opens the server as the practice record does, and tells whose login it is:
// ownProfile is the pupil's profile, or none for any other login.
FileFault openServerRecord(QSqlDatabase& database, std::optional<int>& ownProfile);

// Why pages wait for the server at `place`, in a line for the window; the address shown without its password.
QString serverProblem(FileFault fault, const QString& place);

// The profile of the pupil whose login this is; none for any other login
// (the owner's, a teacher's).
std::optional<int> ownProfileOf(QSqlDatabase& database);

// Makes or migrates the record's tables, roles and policies; throws SqlFailure.
void bringServerUpToDate(QSqlDatabase& database);

// The version of the record on the server; 0 when it has none.
int serverVersion(QSqlDatabase& database);

FileFault serverFaultOf(const QSqlError& error);
