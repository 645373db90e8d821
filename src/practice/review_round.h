#pragma once

#include "main_form.h"

#include <QStringList>

#include <optional>

// The mistake book's review round: a practice page of one exercise type whose
// first questions are mistakes asked again, exactly as they were first asked,
// and whose other slots hold fresh questions of the type (reviewPage). It is
// marked as any page, and since each question asked again keeps its value,
// the record finds its mistake and moves it along the book's schedule.
//
// Opens the round of the exercise type selected in the tree of its own tab.
// values: the stored questions of the due mistakes, soonest due first; those
// that no longer read as questions are not asked. Returns how many were asked
// again; nothing when the selected node opens no practice page.
std::optional<int> openReviewRound(MainForm& form, const QStringList& values);
