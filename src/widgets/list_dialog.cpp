/*
 * Builds a dialog with a word-wrapped summary above a list that fills the rest. Its object and
 * accessible names come from ListDialogNames.
 */
#include "list_dialog.h"

#include "page_font.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

ListDialog::ListDialog(QWidget* parent, const ListDialogNames& names, int minimumWidth)
    : QDialog(parent)
{
    setObjectName(names.window);
    setWindowTitle(names.title);
    setFont(fontOfSize(11));
    layout = new QVBoxLayout(this);
    summary = new QLabel(this);
    summary->setObjectName(names.summary);
    summary->setWordWrap(true);
    layout->addWidget(summary);
    list = new QListWidget(this);
    list->setObjectName(names.list);
    list->setAccessibleName(names.listAccessibleName);
    list->setAccessibleDescription(names.listAccessibleDescription);
    list->setCursor(Qt::PointingHandCursor);
    layout->addWidget(list, 1);
    setMinimumWidth(minimumWidth);
}

int ListDialog::listHeightFor(int rows) const
{
    // Each row counts as the taller of the first row's hint and the font's line height, and the
    // list frame is added on both sides.
    return rows * std::max(list->sizeHintForRow(0), list->fontMetrics().height()) + 2 * list->frameWidth();
}

void ListDialog::stepAsideFor(const std::function<void()>& open)
{
    // The dialog hides itself before `open` runs, so only what `open` shows stays on screen.
    hide();
    open();
}
