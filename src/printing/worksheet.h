#pragma once

#include "worksheet_layout.h"

#include <vector>

class Drawings;
class QPagedPaintDevice;

// A4 upright, with the margins the sheets are laid out in.
void useSheetPaper(QPagedPaintDevice& paper);

// 口算题卡 on paper: every sheet of questions (a heading to write the name,
// date, time and score in, the questions in black with blanks to write on, each
// block under the form its answers take, the sheet's number at its foot), then
// the answer pages, where the answers of several sheets share a page, each
// sheet's in a box headed with its number. Returns the pages printed; 0 when
// the paper cannot be painted on.
int printWorksheets(QPagedPaintDevice& paper, const SheetLayout& layout,
                    const std::vector<std::vector<SheetQuestion>>& sheets, const Drawings& drawings);
