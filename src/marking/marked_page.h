#pragma once

#include "correction.h"
#include "question.h"
#include "verdict.h"

#include <QString>

#include <vector>

// A marked page as a plain value: what the form hands the practice record
// when a page is marked, and what the record keeps of it.

struct MarkedQuestion {
    int slot = 0;
    QString text;   // the question on one line
    QString answer; // as the pupil typed it
    QString key;    // the correct answer as the correction shows it
    bool right = false;
    QString cause;  // the likely cause of a wrong answer, or empty
    QString value;  // the question as a value (Question::toJsonText); empty for one that is not kept so
    QString exerciseType{}; // the question's own type, on a page that mixes types (智能练习); empty: the page's
    double seconds = -1;  // from the page's start or the answer before to this answer; below 0 when not known
};

struct MarkedPage {
    int tab = 0;
    QString exerciseType; // on a page that mixes types, the one at its centre
    int right = 0;
    int questions = 0;
    int seconds = 0;
    std::vector<MarkedQuestion> questionsMarked;
    QString strand{}; // the strand of 智能练习 whose round the page was; empty for any other page
};

// Question `slot` of a page as marked: the texts typed into its boxes and their verdict.
inline MarkedQuestion markedQuestion(int slot, const Question& question, const QStringList& typed, const Verdict& verdict)
{
    return {slot,          question.text, answerText(question, typed), correctionText(question), verdict.right,
            verdict.cause, question.family == Family::Other ? QString() : question.toJsonText()};
}
