#pragma once

#include "exercise_type.h"
#include "form.h"
#include "page_controls.h"
#include "question.h"

// How the pages lay out their questions: the labels take the question's
// pieces, the boxes stand behind the labels. One writer per kind of row, so
// that a question asked again (the mistake book's review) stands exactly
// where a new one would. Each page's description names its writer.

// A question, its box and the closing text right behind the box, which is
// also where the mark is written (pages 0 and 4).
void writeRowMarkedBehindTheBox(Form& form, const PracticePage& page, int slot, const Question& question, const RowSpacing& spacing);
// A clock face whose hands show the question's time (page 1).
void writeClockFace(Form& form, const PracticePage& page, int slot, const Question& question, const RowSpacing& spacing);
// A question, its box `boxGap` twips behind it and the unit label `boxGap` behind the box (page 2).
void writeRowWithUnit(Form& form, const PracticePage& page, int slot, const Question& question, const RowSpacing& spacing);
// A question, two boxes and the unit label after each, chained without gaps (page 3).
void writeRowOfTwoBoxes(Form& form, const PracticePage& page, int slot, const Question& question, const RowSpacing& spacing);
// A question, its box, the rest of the question and the mark a little apart
// (pages 5 and 8), the box as wide as the type asks.
void writeRowWithTextBehind(Form& form, const PracticePage& page, int slot, const Question& question, const RowSpacing& spacing);
// The pictures of puppies and birds, as many as the question counts (page 6).
void writePictureQuestion(Form& form, const PracticePage& page, int slot, const Question& question, const RowSpacing& spacing);
// Two fractions over three rows, the answer boxes over and under the result bar (page 7).
void writeFractions(Form& form, const PracticePage& page, int slot, const Question& question, const RowSpacing& spacing);

// The boxes of pages 2, 3 and 4 in one column behind the longest question.
void alignUnitColumn(Form& form, const RowSpacing& spacing);
void alignTwoBoxColumn(Form& form, const RowSpacing& spacing);
void alignDecimalColumn(Form& form, const RowSpacing& spacing);
