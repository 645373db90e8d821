#pragma once

#include "question.h"

#include <QString>

// The line a page shows about the form its answers take, read from one of its
// questions: "写出钟面上的时间，如 8:35 或 8时35分", "结果写成最简分数". A
// parent never has to guess why 8时35分 was marked wrong; empty when a plain
// number in the box says it all.
QString answerFormatLine(const Question& question);
