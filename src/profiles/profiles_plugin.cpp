/*
 * The plugin object that Qt's plugin loader creates behind the ProfilesPlugin interface. It builds
 * the profile window with the free function of the same name and adds the class buttons to it. It
 * passes class-window creation straight through. The `::` calls reach those free functions, not
 * these members.
 */
#include "profiles_plugin.h"

#include "class_windows.h"
#include "profile_window.h"

#include <QObject>

class Profiles final : public QObject, public ProfilesPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ProfilesPlugin_iid)
    Q_INTERFACES(ProfilesPlugin)

public:
    QWidget* createProfileWindow(QWidget* parent, std::function<PracticeRecord&()> record, CurrentProfile& current,
                                 const QString& settingsPath, std::function<QString(const QString&)> moveRecord) override
    {
        QWidget* window = ::createProfileWindow(parent, std::move(record), current);
        addClassButtons(window, settingsPath, std::move(moveRecord));
        return window;
    }

    QWidget* createClassWindow(QWidget* parent, const QString& settingsPath) override
    {
        return ::createClassWindow(parent, settingsPath);
    }
};

#include "profiles_plugin.moc"
