#pragma once

// What the page builders of the 倍数与约数 tab (myframe18) share: opening a
// page and the rows of page 8.

#include "question.h"

#include <QString>

#include <array>

class MainForm;

// Opens the page for a new round and raises the page-2 check flag, which
// every page of this tab raises.
void openDivisorsTabPage(MainForm& form, int page, const QString& caption);

// The caption of a page-8 type: its name, three blanks and what to do.
QString topicCaption(const QString& name, const char* task);

// A question of page 8: the words before the answer box, the words after it,
// and the answer as the pupil types it; the caller adds its numbers.
Question topicQuestion(Family family, AnswerKind kind, const QString& before, const QString& after, const QString& key);
using TopicQuestions = std::array<Question, 10>;

// Writes the questions into page 8: Label27(i), then the box Text11(i),
// `boxWidth` twips wide, Label28(i) and, a little apart, the mark Label29(i).
void writeTopicRows(MainForm& form, const TopicQuestions& questions, int boxWidth);

// The types of page 8, one file each: true when the name is one of theirs and
// its page is built.
bool factorPage(MainForm& form, const QString& name);
bool interestPage(MainForm& form, const QString& name);
bool numberReadingPage(MainForm& form, const QString& name);
