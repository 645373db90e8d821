#pragma once

#include "form.h"
#include "practice_state.h"
#include "question.h"

// How a page lays out the questions that its generator made: the labels take
// the question's pieces, the keys its key texts, the boxes stand behind the
// labels. One writer per page, so that a question asked again (the mistake
// book's review) stands exactly where a new one would.

// Writes question `slot` onto page `page`: its labels, its keys in `state`,
// the places of its box and mark (row spacing from `spacing`).
void writeQuestion(Form& form, PracticeState& state, int page, int slot, const Question& question);

// Pages 2, 3 and 4 stand their answer boxes in one column behind the longest
// question of the page, and what follows a box behind it again.
void alignAnswerColumn(Form& form, const PracticeState& state, int page);

// The one-line text of a row question: its pieces with a blank box between
// them, "3 + 5 = (  )".
QString rowText(const QStringList& pieces);
