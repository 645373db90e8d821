#pragma once

class QCoreApplication;

// Qt's own texts in Chinese: the buttons and labels of the print, page setup,
// file and message dialogs, and the command line's own messages. Debian ships
// them in qt6-translations-l10n; without that package they stay in English.
void loadQtTranslations(QCoreApplication* application);
