#pragma once

#include "question.h"

#include <QString>
#include <QStringList>

// A question's answer written on one line, as a correction, the record and the
// mistake book show it.

// The correct answer: "85", "2小时5分", "19/84".
QString correctionText(const Question& question);
// What the pupil typed into a question's boxes, written as one answer.
QString answerText(const Question& question, const QStringList& typed);
