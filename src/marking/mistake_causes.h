#pragma once

#include "question.h"

#include <QString>
#include <QStringList>

// The likely cause of a wrong answer: when the typed answer is exactly what a
// known systematic error gives for this question (a carry forgotten, 1 小时
// taken as 100 分, numerators and denominators added), a few words that a
// child understands, with the error's key word in them (进位, 退位, 口诀,
// 数位, 小数点, 1小时=60分, 1分=60秒, 1元=10角, 通分, 倒数, 最大公因数,
// 最小公倍数, 零, 等式). Empty when the answer matches no known error: the
// program never guesses. Call it for wrong answers only.
QString likelyCause(const Question& question, const QStringList& typed);
