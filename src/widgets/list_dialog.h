#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QListWidget;
class QVBoxLayout;

// What tells one list dialog from another: its window, the line above its
// list and the list, each with the name that tests and screen readers know it by.
struct ListDialogNames {
    QString window;
    QString title;
    QString summary;
    QString list;
    QString listAccessibleName;
    QString listAccessibleDescription;
};

// A small dialog over the main window: a line that says what to do, a list of
// rows to choose from, and below it whatever rows the dialog adds to `layout`.
// Esc closes it.
class ListDialog : public QDialog {
protected:
    ListDialog(QWidget* parent, const ListDialogNames& names, int minimumWidth);

    // The height that shows `rows` rows of the list, its frame included.
    int listHeightFor(int rows) const;
    // Hides the dialog and calls `open`: what a row opens is the pupil's to
    // see, and the dialog stays out of its way until its button is pressed again.
    void stepAsideFor(const std::function<void()>& open);

    QVBoxLayout* layout = nullptr;
    QLabel* summary = nullptr;
    QListWidget* list = nullptr;
};
