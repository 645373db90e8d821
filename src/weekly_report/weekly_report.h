#pragma once

// The weekly report for parents: one A4 page of a child's week, read from the
// practice record and painted as a PDF.

#include "weekly_report_data.h"

#include <QByteArray>
#include <QFuture>

#include <optional>

class PracticeRecord;

// The reads of the record a weekly report needs, asked together.
struct WeekReads {
    QFuture<std::optional<std::vector<PracticeEntry>>> pages;
    QFuture<std::optional<std::vector<Mistake>>> inBook;
    QFuture<std::optional<std::vector<Mistake>>> mastered;
};
WeekReads askForWeek(PracticeRecord& record, int profile);
// Once every read has finished: the week that holds `day`; none when the record could not be read.
std::optional<WeeklyReportData> weekOf(const WeekReads& reads, const Profile& pupil, QDate day);

// The report as a one-page PDF.
QByteArray weeklyReportPdf(const WeeklyReportData& report);
// 周报-安安-2026-12-07.pdf: the child and the week's Monday.
QString weeklyReportFileName(const Profile& pupil, QDate day);
// Writes the report's PDF to `path` (a file, or a folder for its own name),
// whole or not at all. Returns why not in a few words; empty when written.
QString writeWeeklyReportFile(const WeeklyReportData& report, const Profile& pupil, const QString& path);
