#include "profiles_plugin.h"

#include "class_windows.h"
#include "profile_window.h"

#include <QObject>

class Profiles final : public QObject, public ProfilesPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ProfilesPlugin_iid)
    Q_INTERFACES(ProfilesPlugin)

public:
    QWidget* createProfileWindow(QWidget* parent, PracticeRecord& record, CurrentProfile& current,
                                 const QString& settingsPath) override
    {
        QWidget* window = ::createProfileWindow(parent, record, current);
        addClassButtons(window, settingsPath);
        return window;
    }
};

#include "profiles_plugin.moc"
