#pragma once

class PracticeRecord;
class QWidget;
struct Profile;

// 生成周报 in the window, as WeeklyReportPlugin::saveWeeklyReport says.
void saveWeeklyReport(QWidget* window, QWidget* parent, PracticeRecord& record, const Profile& pupil);
