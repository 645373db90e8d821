#pragma once

// The class's weekly report for its teacher, as a PDF of A4 sheets and as CSV
// (one line for each pupil, for a spreadsheet).

#include "class_report_data.h"

#include <QByteArray>

QByteArray classReportPdf(const ClassReportData& report);
QByteArray classReportCsv(const ClassReportData& report);
