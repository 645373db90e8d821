#pragma once

// The levels of 智能练习 as a parent reads them, for 练习记录 and the weekly report.

#include "strand_levels.h"

#include "record_entries.h"

#include <vector>

class AdaptivePractice;

// Each strand the child has answered in, in the order of the strands, with
// its level in words at the end of every day the child answered in it.
std::vector<StrandLevels> strandLevels(const AdaptivePractice& adaptive, int profile);

// The same, learnt from these answers of every profile of a record.
std::vector<StrandLevels> strandLevels(std::vector<PracticeEntry> answers, const std::vector<Profile>& profiles, int profile);
