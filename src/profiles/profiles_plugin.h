#pragma once

#include <QtPlugin>

class CurrentProfile;
class PracticeRecord;
class QString;
class QWidget;

// The 谁在练习 window and the class windows it opens live in a plugin,
// loaded the first time it is opened.
class ProfilesPlugin {
public:
    virtual ~ProfilesPlugin() = default;
    // The window createProfileWindow() makes, with the 加入班级 and 班级
    // buttons of the machine whose settings are in settingsPath.
    virtual QWidget* createProfileWindow(QWidget* parent, PracticeRecord& record, CurrentProfile& current,
                                         const QString& settingsPath) = 0;
};

#define ProfilesPlugin_iid "org.tallowby.ProfilesPlugin/1"
Q_DECLARE_INTERFACE(ProfilesPlugin, ProfilesPlugin_iid)
