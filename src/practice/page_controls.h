#pragma once

#include "form.h"

#include <QStringList>

#include <span>
#include <vector>

// The controls that make one practice page a round of questions: what the
// shared page cycle resets, what a submit reads and writes, and what the view
// reads aloud and prints.
struct PracticePage {
    int frame; // its index in Frame1
    CommandButton* generate;
    CommandButton* submit;
    // The labels whose captions, in this order and around the boxes, read as a question.
    std::vector<std::span<Label>> questionParts;
    // One or two answer boxes per question (page 6 has one question, so one box).
    std::vector<std::span<TextBox>> boxes;
    // How many of a question's boxes, from the first, it needs to count as
    // answered: a fraction whose result is whole leaves its denominator empty.
    int boxesToFill;
    // Where each question's mark is written; on page 2 the unit label behind the box.
    std::span<Label> marks;
    // The line that sums up the marking; page 6 writes its only mark there too.
    Label* summary;
};

// How many of the page's questions still lack an answer, and the first box to fill.
struct Unanswered {
    int count = 0;
    TextBox* firstEmptyBox = nullptr;
};
Unanswered unansweredQuestions(const PracticePage& page);
// Everything typed on the page, box by box, in question order.
QStringList typedAnswers(const PracticePage& page);
