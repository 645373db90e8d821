#pragma once

// What the page-8 types of the 倍数与约数 tab share: their captions, their
// questions and how their rows stand.

#include "exercise_type.h"
#include "question.h"

#include <QString>

// The caption of a page-8 type: its name, three blanks and what to do.
QString topicCaption(const TypeFacts& facts, const char* task);

// A question of page 8: the words before the answer box, the words after it,
// and the answer as the pupil types it; the caller adds its numbers.
Question topicQuestion(Family family, AnswerKind kind, const QString& before, const QString& after, const QString& key);

// Page 8's rows: Label27(i), then the box Text11(i), `boxWidth` twips wide,
// Label28(i) and, a little apart, the mark Label29(i).
PageLook topicRows(int boxWidth);
