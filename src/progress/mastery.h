#pragma once

#include "record_entries.h"

#include <map>
#include <utility>
#include <vector>

// How well a pupil has mastered an exercise type, in stars, over its last (up
// to) three marked pages:
//   ★    at least 80% of their questions right;
//   ★★   at least 90% right, and the median seconds per question of the pages
//        no more than the type's pace;
//   ★★★  three pages, every question right, marked on three different days,
//        at that pace.
// A type never practised has none.
inline constexpr int pagesForMastery = 3;
inline constexpr int mostStars = 3;

// pagesOfType: the type's marked pages, newest first (only the first three
// count); a page without questions counts as none.
int masteryStars(const std::vector<PracticeEntry>& pagesOfType, int paceSeconds);

// An exercise type by its tab and name.
using TypeKey = std::pair<int, QString>;

// A page as the parts of each exercise type on it: the page itself, or, for a
// page of 智能练习 whose questions name their own types, one part of each type
// with its questions, right answers and seconds (each question counts under
// its own type, not the round's).
std::vector<PracticeEntry> partsByType(const PracticeEntry& page);

// Every type in a profile's pages (newest first) and its marked pages (or
// their parts of the type), newest first.
std::map<TypeKey, std::vector<PracticeEntry>> pagesByType(const std::vector<PracticeEntry>& pages);

// The stars of every type practised on tabs 1 to 7, at the pace of the grade map.
std::map<TypeKey, int> starsByType(const std::vector<PracticeEntry>& pages);
