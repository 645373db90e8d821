#pragma once

#include <QString>
#include <QtPlugin>

#include <memory>
#include <vector>

class Drawings;
class PageSnapshot;
class QPagedPaintDevice;
class QWidget;
struct BookType;

// A printer the pupil chose in the print dialog.
struct ChosenPrinter {
    std::unique_ptr<QPagedPaintDevice> printer; // none when the pupil cancelled
    QString file;                               // the PDF file it prints into, if it prints into one
};

// Printing lives in a plugin with --worksheet, so that the program links no
// print support: the print dialog, worksheets and the 错题本's sheets are
// loaded the first time something is printed.
class PrintPlugin {
public:
    virtual ~PrintPlugin() = default;
    // Ctrl+P on a practice page: the page in view or a 口算题卡 of its type.
    virtual void printPracticePage(QWidget* window, const PageSnapshot& page, const Drawings& drawings) = 0;
    // The due questions of these types of the mistake book, as a worksheet with its answers.
    virtual void printMistakes(QWidget* window, const std::vector<BookType>& due, const Drawings& drawings) = 0;
    // The print dialog, titled `title`, over `parent`.
    virtual ChosenPrinter askForPrinter(QWidget* parent, const QString& title) = 0;
};

#define PrintPlugin_iid "org.tallowby.PrintPlugin/1"
Q_DECLARE_INTERFACE(PrintPlugin, PrintPlugin_iid)
