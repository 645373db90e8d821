// Tallowby: arithmetic practice and a small reference library for primary-school pupils.

#include "browser_host.h"
#include "engine_notices.h"
#include "font_configuration.h"
#include "main_window.h"
#include "practice_record.h"
#include "program_folder.h"
#include "qt_translations.h"
#include "timing_report.h"
#include "worksheet_command.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (asksForWorksheets(argc, argv))
        return worksheetsFromCommandLine(argc, argv);
    const FontConfigurationReader fonts;
    prepareBrowserEngine();
    QApplication application(argc, argv);
    loadQtTranslations(&application);
    quietenEngineNoticesOffscreen();
    QApplication::setApplicationName(QStringLiteral("tallowby"));
    QApplication::setApplicationVersion(QStringLiteral(TALLOWBY_VERSION));
    MainWindow window(programFolder(), PracticeRecord::defaultPath(), MainWindow::defaultSettingsPath());
    reportTimingsIfAsked(window);
    window.show();
    return application.exec();
}
