#pragma once

// The profiles of the children who share one record, in an open file of the
// current version, and the copy of a removed profile's pages. The database
// functions throw SqlFailure when SQLite refuses.

#include "record_entries.h"
#include "type_grades.h"

#include <QSqlDatabase>
#include <QStringList>

#include <vector>

std::vector<Profile> readProfiles(QSqlDatabase& database);
// The new profile's id, or that of the profile that has the name already.
int insertProfile(QSqlDatabase& database, const QString& name, const QString& grade);
// False when there is no such profile.
bool updateProfile(QSqlDatabase& database, const Profile& profile);
// A profile's level of challenge in 智能练习 (0 to 2); false when there is no such profile.
bool updateChallenge(QSqlDatabase& database, int profile, int challenge);
// The profile, its pages with their questions and its mistakes, in one transaction.
void deleteProfile(QSqlDatabase& database, int id);

// Writes pages (given newest first) as CSV with a header into a new file
// beside the record, named after the record, the profile and the day; returns
// its path, or an empty text when it cannot be written.
QString writePagesAside(const std::vector<PracticeEntry>& newestFirst, const QString& recordPath, const QString& profileName,
                        QDate day);

// A field of a CSV line: quoted when it holds a comma, a quote or a line break.
QString csvField(QString text);
