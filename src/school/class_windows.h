#pragma once

// The window's part in a school's class: 加入班级, where a pupil's machine
// joins a class on the school's server once (the server, the class, the
// pupil's name chosen from the class list and the PIN of the login card), and
// 班级, where a teacher logs in with the class's password and reads the
// class's week, and saves it as PDF or CSV. Both open from 谁在练习.

class QWidget;
class QString;

// Adds the 加入班级 and 班级 buttons under 谁在练习's own.
void addClassButtons(QWidget* profileWindow, const QString& settingsPath);

QWidget* createJoinClassDialog(QWidget* parent, const QString& settingsPath);
QWidget* createClassWindow(QWidget* parent, const QString& settingsPath);
