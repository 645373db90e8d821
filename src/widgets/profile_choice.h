#pragma once

// Who is practising: the one profile whose record every marked page, the
// 练习记录 window and the mistake book belong to, and the "谁在练习？" question
// that chooses it when several children share the record.

#include "record_entries.h"

#include <QObject>

#include <functional>
#include <vector>

class QDialog;
class QWidget;

class CurrentProfile final : public QObject {
    Q_OBJECT

public:
    // The record's first profile, until the record has been read.
    const Profile& profile() const { return current; }
    int id() const { return current.id; }
    // Tells changed() when the profile, its name or its grade differ.
    void set(const Profile& profile);

signals:
    void changed(const Profile& profile);

private:
    Profile current = startingProfile();
};

// "谁在练习？": one button for each profile; the one pressed becomes current.
// Window-modal over `window` and returns at once; closed without a choice,
// the current profile stays.
QDialog* askWhoPractises(QWidget* window, const std::vector<Profile>& profiles, CurrentProfile& current);

// Runs `then` once the window's first frame is on the screen.
void afterFirstFrame(QWidget* window, std::function<void()> then);
