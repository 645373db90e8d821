#pragma once

#include "marking.h"
#include "question.h"
#include "verdict.h"

#include <QString>
#include <QStringList>

// The words each page marks in: a tick, or a cross with the correct answer
// and, when one is known, the likely cause in brackets:
// ") × 正确答案是85（个位相加满十，要向十位进1（别忘了进位））".
Mark pageMark(int page, const Question& question, const Verdict& verdict);

// The correct answer as a correction shows it: "85", "2小时5分", "19/84".
QString correctionText(const Question& question);
// What the pupil typed into a question's boxes, written as one answer.
QString answerText(const Question& question, const QStringList& typed);
