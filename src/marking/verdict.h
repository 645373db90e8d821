#pragma once

#include "question.h"

#include <QString>
#include <QStringList>

// A question's answer, marked: right or not, and for a wrong one its likely
// cause in a few words a child understands (empty when none is known: the
// program never guesses).
struct Verdict {
    bool right = false;
    QString cause;
};

// The cause given when a fraction has the right value but is not in lowest terms.
inline const QString notInLowestTerms = QStringLiteral("还要约分");

// Marks the texts typed into a question's boxes (one or two) by value in the
// question's answer kind: 8时35分 is 8:35, "03" is 3, "x=48" is 48, 4/6 is the
// value of 2/3 but not in lowest terms. A question without a key is never right.
Verdict judge(const Question& question, const QStringList& typed);
