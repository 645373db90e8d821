/*
 * Declares the free function that the weekly report plugin forwards 生成周报 to.
 */
#pragma once

#include "strand_levels.h"

#include <QFuture>

#include <functional>
#include <vector>

class PracticeRecord;
class QWidget;
struct Profile;

// 生成周报 in the window, as WeeklyReportPlugin::saveWeeklyReport says.
void saveWeeklyReport(QWidget* window, QWidget* parent, PracticeRecord& record, const Profile& pupil,
                      std::function<QFuture<std::vector<StrandLevels>>()> strandLevels);
