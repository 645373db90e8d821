#pragma once

// The record's pages, their questions and the mistake book, in an open file
// of the current version. Every function throws SqlFailure when SQLite refuses.

#include "record_entries.h"

#include <QSqlDatabase>

#include <vector>

// Writes one page, its questions and what they change in its profile's mistake
// book, in one transaction. A page whose token is already stored is not
// written again.
void storePage(QSqlDatabase& database, const PracticeEntry& page, const QString& token);

// A profile's last pages, newest first, with their questions or without.
std::vector<PracticeEntry> readPages(QSqlDatabase& database, int profile, int limit,
                                     PageDetail detail = PageDetail::withQuestions);

// Every page of every profile the file (or the login) holds, oldest first,
// each question with its verdict, its own type and its seconds alone: what the
// ratings of 智能练习 are learnt from.
std::vector<PracticeEntry> readAnswers(QSqlDatabase& database);

// The mistakes the filter asks for, the soonest due first.
std::vector<Mistake> readMistakes(QSqlDatabase& database, const MistakeFilter& filter);

// The day the next mistake of the profile's book is due; invalid when the book is empty.
QDate nextDue(QSqlDatabase& database, int profile);

// Empties a profile's pages, its mistake book (the mastered mistakes too) or both, in one transaction.
void clearContents(QSqlDatabase& database, int profile, RecordContents contents);
