#pragma once

// The class's weekly report for its teacher, as a PDF of A4 sheets and as CSV
// (one line for each pupil, for a spreadsheet).

#include "class_report_data.h"

#include <QByteArray>

#include <optional>

// How reading a class's week went: the report, or why not and whether the
// request itself was wrong (no such class, a login that does not see it).
struct ClassReportRead {
    std::optional<ClassReportData> report;
    QString why;
    bool badRequest = false;
};

// Reads a class's week from the school's server (uri: with the owner's or
// the class teacher's login), read-only.
ClassReportRead readClassReport(const QString& uri, const QString& className, QDate day);

QByteArray classReportPdf(const ClassReportData& report);
QByteArray classReportCsv(const ClassReportData& report);
