// The plugin that prints: worksheets of a practice page and of the mistake
// book, the print dialog of a library page, and --worksheet.

#include "command_plugin.h"
#include "mistake_book_sheets.h"
#include "print_plugin.h"
#include "worksheet_command.h"
#include "worksheet_printing.h"

#include <QObject>
#include <QPrintDialog>
#include <QPrinter>

// One plugin object serves both interfaces. The member overrides call the namespace-scope
// functions through `::`, so they forward rather than recurse into themselves.
class Printing final : public QObject, public PrintPlugin, public CommandPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PrintPlugin_iid)
    Q_INTERFACES(PrintPlugin CommandPlugin)

public:
    void printPracticePage(QWidget* window, const PageSnapshot& page, const Drawings& drawings) override
    {
        ::printPracticePage(window, page, drawings);
    }
    void printMistakes(QWidget* window, const std::vector<BookType>& due, const Drawings& drawings) override
    {
        ::printMistakes(window, due, drawings);
    }
    // The printer is built on the heap so that ChosenPrinter can own it after the dialog is gone.
    // A cancelled dialog returns an empty result with no printer.
    ChosenPrinter askForPrinter(QWidget* parent, const QString& title) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get(), parent);
        dialog.setWindowTitle(title);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        // The file is reported only for PDF output; a paper printer gives an empty name.
        const QString file = printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : QString();
        return {std::move(printer), file};
    }
    // The exit status of the command is passed through unchanged.
    int run(const QStringList& arguments) override { return worksheetsFromArguments(arguments); }
};

#include "print_plugin.moc"
