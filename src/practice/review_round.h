#pragma once

#include "main_form.h"

#include <QStringList>

#include <optional>

// The mistake book's review round: a practice page of one exercise type whose
// first questions are mistakes asked again, exactly as they were first asked,
// and whose other slots hold fresh questions of the type. It is marked as any
// page, and since each question asked again keeps its value, the record finds
// its mistake and moves it along the book's schedule.
//
// values: the stored questions (Question::toJsonText) of the due mistakes,
// soonest due first. Those past the page's slots wait for the next round. A
// value that no longer reads as a question (damaged, or kept by a program that
// wrote questions differently) is not asked: a fresh question takes its slot.
//
// The round's exercise type must be selected in the tree of its own tab.
// Returns how many questions were asked again; nothing when the selected node
// opens no practice page.
std::optional<int> openReviewRound(MainForm& form, const QStringList& values);
