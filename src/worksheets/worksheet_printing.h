#pragma once

#include "worksheet_layout.h"

#include <vector>

class Drawings;
class PageSnapshot;
class QWidget;

// Ctrl+P on a practice page: asks whether to print the page in view (its
// questions, then their answers) or a 口算题卡 of some sheets of its type,
// then prints through the system's print dialog, in Chinese and in the
// system's look rather than the window's.
void printPracticePage(QWidget* window, const PageSnapshot& page, const Drawings& drawings);

// Sheets of questions laid out already, and their answers, through the
// system's print dialog as above; docName names the print job.
void printSheets(QWidget* window, const QString& docName, const SheetLayout& layout,
                 const std::vector<std::vector<SheetQuestion>>& sheets, const Drawings& drawings);
