/*
 * Builds the mistake-book window, which reads the book through MistakeBookAccess each time it is
 * shown and lists it in two read-only tables. Each read groups the book's mistakes by tab and
 * exercise type, keeps the current row's type chosen, and shows that type's mistakes, newest
 * first, in the lower table. The review and print buttons stay disabled until a read finds
 * something due today. Replies to earlier reads are dropped, so only the newest read fills the
 * tables.
 */
#include "mistake_book_window.h"
#include "window_size.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Any day up to today, overdue ones included, reads as today; tomorrow reads as tomorrow; a later
// day is written as month and day.
QString dayText(QDate day, QDate today)
{
    if (day <= today)
        return QStringLiteral("今天");
    if (day == today.addDays(1))
        return QStringLiteral("明天");
    return day.toString(QStringLiteral("M月d日"));
}

// Only the stretched column takes spare width; the others fit their contents. Cells are read-only,
// and a click selects exactly one whole row.
QTableWidget* makeTable(QWidget* parent, const char* name, const QStringList& headings, int stretched)
{
    auto* table = new QTableWidget(0, int(headings.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(headings);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(stretched, QHeaderView::Stretch);
    table->horizontalHeader()->setMinimumSectionSize(72); // a count under a heading of its own width is hard to read
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    return table;
}

// A row of cells; counts stand right-aligned so that their digits line up.
void fillRow(QTableWidget* table, int row, const QStringList& cells, const QList<int>& counts = {})
{
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        if (counts.contains(column))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes ownership of each item, so a later fill of the same cell replaces the
        // item.
        table->setItem(row, column, item);
    }
}

class MistakeBookWindow final : public QWidget {
public:
    MistakeBookWindow(QWidget* parent, MistakeBookAccess access, QStringList tabCaptions)
        : QWidget(parent, Qt::Window), access(std::move(access)), tabCaptions(std::move(tabCaptions))
    {
        setObjectName(QStringLiteral("mistakeBookWindow"));
        setWindowTitle(QStringLiteral("错题本"));
        resizeWithinScreen(this, {820, 600});
        auto* layout = new QVBoxLayout(this);
        statusLine = new QLabel(this);
        statusLine->setObjectName(QStringLiteral("mistakeBookStatus"));
        statusLine->setWordWrap(true);
        layout->addWidget(statusLine);
        typesTable = makeTable(this, "mistakeTypes",
                               {QStringLiteral("标签"), QStringLiteral("题目类型"), QStringLiteral("错题"), QStringLiteral("今天要做")}, 1);
        // The stretch factors 2 and 3 give the answers table more height than the types table.
        layout->addWidget(typesTable, 2);
        answersHeading = new QLabel(this);
        answersHeading->setObjectName(QStringLiteral("mistakeAnswersHeading"));
        layout->addWidget(answersHeading);
        answersTable = makeTable(this, "mistakeAnswers",
                                 {QStringLiteral("题目"), QStringLiteral("做的答案"), QStringLiteral("正确答案"),
                                  QStringLiteral("原因"), QStringLiteral("哪天再做")},
                                 3);
        layout->addWidget(answersTable, 3);

        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        reviewButton = new QPushButton(QStringLiteral("今天的错题"), this);
        reviewButton->setObjectName(QStringLiteral("reviewMistakes"));
        reviewButton->setAccessibleDescription(QStringLiteral("把今天要重做的错题出成一页，再做一遍"));
        printButton = new QPushButton(QStringLiteral("打印 (Ctrl+P)"), this);
        printButton->setObjectName(QStringLiteral("printMistakes"));
        printButton->setAccessibleName(QStringLiteral("打印"));
        printButton->setAccessibleDescription(QStringLiteral("把今天要重做的错题打印成练习纸，后面跟着答案"));
        auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
        closeButton->setObjectName(QStringLiteral("closeMistakeBook"));
        for (QPushButton* button : {reviewButton, printButton, closeButton}) {
            button->setStyleSheet(QStringLiteral("padding: 5px 18px;"));
            buttons->addWidget(button);
        }
        layout->addLayout(buttons);
        connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
        // Escape closes the window just as the close button does.
        connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);

        // Any move of the current row in the types table refills the answers table.
        connect(typesTable, &QTableWidget::currentCellChanged, this, [this] { showAnswers(); });
        connect(reviewButton, &QPushButton::clicked, this, [this] { review(); });
        connect(printButton, &QPushButton::clicked, this, [this] { print(); });
        connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, [this] { print(); });
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // Reading on every show, not once at construction, lets the window pick up mistakes
        // recorded while it was hidden.
        refresh();
    }

private:
    void refresh()
    {
        // Each read gets its own number; a reply counts only while its number is still the newest.
        const int reading = ++readings;
        statusLine->setText(QStringLiteral("正在读取…"));
        // Both buttons stay off while a read is pending, because the tables may still hold the
        // previous read.
        reviewButton->setEnabled(false);
        printButton->setEnabled(false);
        // The continuation runs in this window's thread, so it may touch the widgets.
        access.book().then(this, [this, reading](const std::optional<std::vector<Mistake>>& book) {
            if (reading == readings) // an older answer would show less than the newest
                showBook(book);
        });
    }

    void showBook(const std::optional<std::vector<Mistake>>& book)
    {
        // The type chosen before stays chosen: the same name on the same tab.
        const BookType* before = chosenType();
        // The tab and name are copied before types is replaced, since before points into it and
        // would dangle afterwards.
        const std::pair<int, QString> chosen = before ? std::pair(before->tab, before->exerciseType) : std::pair(0, QString());
        today = access.today();
        // When the book cannot be read, the previous types stay listed, and the status line
        // reports the failure.
        if (book)
            types = bookByType(*book, today);
        typesTable->setRowCount(int(types.size()));
        int chosenRow = 0;
        int due = 0;
        for (int row = 0; row < int(types.size()); ++row) {
            const BookType& type = types[row];
            // Tabs count from 1, so tab 3 takes tabCaptions[2]; a number with no caption shows as
            // itself.
            const QString tab = type.tab >= 1 && type.tab <= tabCaptions.size() ? tabCaptions[type.tab - 1] : QString::number(type.tab);
            fillRow(typesTable, row, {tab, type.exerciseType, QString::number(type.mistakes.size()), QString::number(type.due)}, {2, 3});
            if (std::pair(type.tab, type.exerciseType) == chosen)
                chosenRow = row;
            due += type.due;
        }
        // Without an earlier choice, or when that type is gone, row 0 becomes current.
        if (!types.empty())
            typesTable->setCurrentCell(chosenRow, 0);
        showAnswers();
        statusLine->setText(statusText(book.has_value(), due));
        // Both buttons need at least one question due today across all types.
        reviewButton->setEnabled(due > 0);
        printButton->setEnabled(due > 0);
    }

    QString statusText(bool readable, int due) const
    {
        if (!readable)
            return QStringLiteral("错题本现在读不出来，过一会儿再打开看看。");
        if (types.empty())
            return QStringLiteral("错题本里还没有题。做错的题会自动记在这里，第二天再做一遍。");
        if (due > 0)
            return QStringLiteral("今天有 %1 道错题要重做。选一种题目，按“今天的错题”。").arg(due);
        // With nothing due, the status line names the earliest due date over every listed mistake.
        QDate next;
        for (const BookType& type : types)
            for (const Mistake& mistake : type.mistakes)
                if (!next.isValid() || mistake.progress.due < next)
                    next = mistake.progress.due;
        return QStringLiteral("今天没有要重做的错题。下一次是%1（%2）。")
            .arg(dayText(next, today), next.toString(QStringLiteral("yyyy年M月d日")));
    }

    const BookType* chosenType() const
    {
        const int row = typesTable->currentRow();
        // Null when no row is current or the row lies beyond the types last read.
        return row >= 0 && row < int(types.size()) ? &types[row] : nullptr;
    }

    void showAnswers()
    {
        const BookType* type = chosenType();
        // The sort runs on a copy, so types keeps its own order for review and print; stable_sort
        // keeps mistakes made at the same time in that order.
        std::vector<Mistake> lastFirst = type ? type->mistakes : std::vector<Mistake>{};
        std::stable_sort(lastFirst.begin(), lastFirst.end(), [](const Mistake& a, const Mistake& b) { return a.made > b.made; });
        answersHeading->setText(type ? QStringLiteral("%1：最近做错的题").arg(type->exerciseType) : QString());
        answersTable->setRowCount(int(lastFirst.size()));
        for (int row = 0; row < int(lastFirst.size()); ++row) {
            const Mistake& mistake = lastFirst[row];
            // The right answer of a question due today waits until the pupil has done it again.
            const QString key = mistake.progress.due <= today ? QStringLiteral("做完再看") : mistake.key;
            fillRow(answersTable, row, {mistake.text, mistake.answer, key, mistake.cause, dayText(mistake.progress.due, today)});
        }
    }

    // The chosen type when it has questions due, else the type with the most due.
    void review()
    {
        const BookType* type = chosenType();
        if (!type || type->due == 0)
            type = types.empty() || types.front().due == 0 ? nullptr : &types.front();
        if (!type)
            return;
        access.review(type->tab, type->exerciseType, type->reviewValues(today));
        // Hiding keeps the book and its state, and the next show reads it again.
        hide(); // the round is on the main window
    }

    void print()
    {
        // Each type is copied so that removing its not-yet-due mistakes leaves types unchanged; a
        // type left with none is dropped.
        std::vector<BookType> due;
        for (BookType type : types) {
            std::erase_if(type.mistakes, [this](const Mistake& mistake) { return mistake.progress.due > today; });
            if (!type.mistakes.empty())
                due.push_back(std::move(type));
        }
        // Nothing is printed when no type has a mistake due.
        if (!due.empty())
            access.print(due);
    }

    MistakeBookAccess access;
    QStringList tabCaptions;
    std::vector<BookType> types;
    // Set from access.today() on each read; it decides which answers are hidden and what is due.
    QDate today;
    // The number of the newest read started; replies carrying an older number are ignored.
    int readings = 0;
    QLabel* statusLine;
    QTableWidget* typesTable;
    QLabel* answersHeading;
    QTableWidget* answersTable;
    QPushButton* reviewButton;
    QPushButton* printButton;
};

} // namespace

QWidget* createMistakeBookWindow(QWidget* parent, MistakeBookAccess access, const QStringList& tabCaptions)
{
    // Qt::Window makes this a separate top-level window, while the parent still owns and deletes
    // it.
    return new MistakeBookWindow(parent, std::move(access), tabCaptions);
}
