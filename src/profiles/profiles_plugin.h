#pragma once

#include <QtPlugin>

#include <functional>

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
    // buttons of the machine whose settings are in settingsPath. `record`
    // gives the record the window keeps now: it may move once the machine
    // joins or leaves a class, which moveRecord does (see createJoinClassDialog()).
    virtual QWidget* createProfileWindow(QWidget* parent, std::function<PracticeRecord&()> record, CurrentProfile& current,
                                         const QString& settingsPath,
                                         std::function<QString(const QString& server)> moveRecord) = 0;
    // 班级: a teacher's view of the class's week (see createClassWindow()).
    virtual QWidget* createClassWindow(QWidget* parent, const QString& settingsPath) = 0;
};

#define ProfilesPlugin_iid "org.tallowby.ProfilesPlugin/2"
Q_DECLARE_INTERFACE(ProfilesPlugin, ProfilesPlugin_iid)
