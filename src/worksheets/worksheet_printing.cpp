/*
 * Handles printing from the window: choosing what to print, showing the system print dialog, and
 * reporting where a PDF went. printPracticePage first asks whether to print the page in view or
 * new 口算题卡. The page in view goes through printSheets, which is also the route for the mistake
 * book. Cards ask for the printer before drawing, so a cancelled dialog draws nothing. Both routes
 * show a wait cursor while rendering and finish with tellWhereSaved.
 */
#include "worksheet_printing.h"

#include "page_snapshot.h"
#include "sheet_drawing.h"
#include "worksheet.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// How many sheets of the type to print; 0 for the page in view.
int askWhatToPrint(QWidget* window, const QString& exerciseType, int questions)
{
    // Returns -1 when cancelled, 0 for the page in view, and otherwise the number of sheets.
    QDialog dialog(window);
    dialog.setObjectName(QStringLiteral("worksheetChoice"));
    dialog.setWindowTitle(QStringLiteral("打印练习纸"));
    auto* thisPage = new QRadioButton(QStringLiteral("这一页：屏幕上的 %1 道题，后面是答案").arg(questions), &dialog);
    thisPage->setObjectName(QStringLiteral("thisPage"));
    auto* card = new QRadioButton(QStringLiteral("口算题卡（%1）：").arg(exerciseType), &dialog);
    card->setObjectName(QStringLiteral("card"));
    auto* sheets = new QSpinBox(&dialog);
    sheets->setObjectName(QStringLiteral("sheets"));
    sheets->setRange(1, 500);
    sheets->setValue(1);
    sheets->setSuffix(QStringLiteral(" 张"));
    // Changing the count selects the card choice, so setting a number without clicking the radio
    // button still prints cards. Both radio buttons share the dialog as parent, so they are
    // mutually exclusive.
    QObject::connect(sheets, &QSpinBox::valueChanged, card, [card] { card->setChecked(true); });
    // The page in view is the default, so pressing OK straight away prints what is on screen.
    thisPage->setChecked(true);
    auto* cardRow = new QHBoxLayout;
    cardRow->addWidget(card);
    cardRow->addWidget(sheets);
    cardRow->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("打印…"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(thisPage);
    layout->addLayout(cardRow);
    layout->addWidget(new QLabel(QStringLiteral("口算题卡的每一张都是新出的题，放满一张 A4 纸；答案在所有题卡的后面。"), &dialog));
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    // With the card choice selected and the spin box at 3, this returns 3.
    return card->isChecked() ? sheets->value() : 0;
}

// The print dialog stands over the window but is not its child: the window's
// style sheet, with its orange buttons, would reach every widget inside it.
bool askPrinter(QWidget* window, QPrinter& printer)
{
    QPrintDialog dialog(&printer);
    dialog.setObjectName(QStringLiteral("printDialog"));
    dialog.setWindowTitle(QStringLiteral("打印练习纸"));
    // Without a parent, the dialog gets application modality to keep the window from taking input
    // behind it.
    dialog.setWindowModality(Qt::ApplicationModal);
    // winId() creates the native window now, so windowHandle() below is non-null and can take a
    // transient parent.
    dialog.winId();
    // If the top-level window has no native handle yet, the dialog still runs, only not tied to
    // it.
    if (QWindow* over = window->window()->windowHandle())
        dialog.windowHandle()->setTransientParent(over);
    return dialog.exec() == QDialog::Accepted;
}

// Printed into a PDF file, the sheets say where the file went, or that it
// could not be written: the print dialog itself never tells.
void tellWhereSaved(QWidget* window, const QPrinter& printer, int pagesPrinted)
{
    // Paper printers and PDF output without a file name get no message.
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    const QString file = QDir::toNativeSeparators(printer.outputFileName());
    // Zero pages means nothing was written, so the file is named as not saved.
    if (pagesPrinted > 0)
        QMessageBox::information(window, QStringLiteral("打印练习纸"), QStringLiteral("练习纸存到了：%1").arg(file));
    else
        QMessageBox::warning(window, QStringLiteral("打印练习纸"), QStringLiteral("练习纸没有存成：%1").arg(file));
}

} // namespace

void printPracticePage(QWidget* window, const PageSnapshot& page, const Drawings& drawings)
{
    const PageQuestions shown = questionsOf(page);
    const QString& exerciseType = page.practiceState().exerciseType;
    // The count of shown questions is only for the first choice's label.
    const int sheets = askWhatToPrint(window, exerciseType, int(shown.questions.size()));
    if (sheets < 0)
        return;
    // One sheet holding exactly the shown questions, with the layout measured on them alone.
    if (sheets == 0) {
        printSheets(window, exerciseType, SheetLayout(shown.title, shown.instruction, shown.questions), {shown.questions},
                    drawings);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(exerciseType);
    useSheetPaper(printer);
    if (!askPrinter(window, printer))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One part with share 1 on the page's current tab, 0 questions to fill each sheet, and no
    // seed. Each print is therefore drawn from the clock and differs from the last.
    const DrawnWorksheets drawn =
        drawWorksheets({{exerciseType, 1, page.practiceState().currentTab}}, sheets, 0, std::nullopt);
    // A refused draw renders nothing and reports 0 pages.
    const int pages = drawn.layout ? printWorksheets(printer, *drawn.layout, drawn.sheets, drawings) : 0;
    // The cursor is restored before any message box, so the box does not appear under a wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!drawn.layout)
        QMessageBox::information(window, QStringLiteral("打印"), drawn.refusal);
    else
        tellWhereSaved(window, printer, pages);
}

// A cancelled dialog returns with nothing printed and no message.
void printSheets(QWidget* window, const QString& docName, const SheetLayout& layout,
                 const std::vector<std::vector<SheetQuestion>>& sheets, const Drawings& drawings)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    useSheetPaper(printer);
    if (!askPrinter(window, printer))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int pages = printWorksheets(printer, layout, sheets, drawings);
    QApplication::restoreOverrideCursor();
    tellWhereSaved(window, printer, pages);
}
