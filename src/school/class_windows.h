#pragma once

// The window's part in a school's class: 加入班级, where a pupil's machine
// joins a class on the school's server once (the server, the class, the
// pupil's name chosen from the class list and the PIN of the login card), and
// 班级, where a teacher logs in with the class's password and reads the
// class's week, and saves it as PDF or CSV. Both open from 谁在练习; 班级
// from the main window, too, once its record is on a server.

#include <functional>

class QWidget;
class QString;

// Moves the window's record once the machine joined a class (`server`: the
// pupil's address there) or left it (empty: back to this computer's file).
// Returns why it could not move now, in a few words; empty when it moved.
using RecordMove = std::function<QString(const QString& server)>;

// Adds the 加入班级 and 班级 buttons under 谁在练习's own.
void addClassButtons(QWidget* profileWindow, const QString& settingsPath, RecordMove moveRecord);

// Without moveRecord, the record follows the class at the next start.
QWidget* createJoinClassDialog(QWidget* parent, const QString& settingsPath, RecordMove moveRecord = {});
QWidget* createClassWindow(QWidget* parent, const QString& settingsPath);
