#pragma once

// A question of the 四则运算 tab: its text ends with the opening bracket in
// front of the answer box; the closing bracket stands behind the box.

#include "question.h"

#include <QString>

#include <vector>

// A question of the tab from the numbers it shows, its text and its answer.
Question operationsQuestion(Family family, AnswerKind kind, std::vector<ExactNumber> shown, const QString& text,
                            long long answer);
