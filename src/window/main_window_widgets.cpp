// The widgets of the form's controls, each built when its page is first shown.

#include "main_window.h"

#include "answer_box.h"
#include "browser_host.h"
#include "control_renderer.h"
#include "fraction_row_label.h"
#include "mark_label.h"
#include "page_font.h"
#include "picture_widget.h"
#include "practice_pages.h"

#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>

QWidget* MainWindow::widget(const QString& controlName) const
{
    const auto found = widgets.find(controlName);
    return found == widgets.end() ? nullptr : found->second;
}

// Searches the bindings, which pair each form control with the widget made for it, one by one;
// gives null for a control with no widget (a Timer or Line) or one whose page has not yet been
// built.
QWidget* MainWindow::widgetOf(Form::ControlPointer control) const
{
    const auto found = std::find_if(bindings.begin(), bindings.end(), [&](const auto& binding) { return binding.first == control; });
    return found == bindings.end() ? nullptr : found->second;
}

// The canvas is made first because place() and every widget built here take it as parent; the four
// lines across the top are registered in widgets by hand, so lookups by name find them like any
// control.
void MainWindow::buildWidgets()
{
    MainForm& form = windowModel.form;
    canvas = createCanvas();

    auto* title = new QLabel(QStringLiteral("快乐学数学"), canvas);
    title->setObjectName(QStringLiteral("title"));
    place(title, Rect{135, 240, 2400, 720});
    // The line across the top, which leaves its right end to the clock or the browser's buttons.
    hint = new QLabel(canvas);
    hint->setObjectName(QStringLiteral("hint"));
    place(hint, Rect{3915, 360, 9300, 480});
    // Registered as welcomeHint so the form's control of that name resolves to this line; the loop
    // below then sees widget(entry.name) == hint and skips building it.
    widgets[QStringLiteral("welcomeHint")] = hint;

    notice = new QLabel(canvas);
    notice->setObjectName(QStringLiteral("contentNotice"));
    notice->setWordWrap(true);
    place(notice, Rect{3915, 240, 9300, 900});
    widgets[notice->objectName()] = notice;

    // What the pupil need know of the record (main_window_record.cpp).
    recordLine = new QLabel(canvas);
    recordLine->setObjectName(QStringLiteral("recordNotice"));
    recordLine->setStyleSheet(QStringLiteral("color: #8a3b12;"));
    setFormFont(recordLine, fontOfSize(9));
    place(recordLine, Rect{3915, 840, 9300, 360});
    // Hidden until renderRecordStatus has something to tell.
    recordLine->hide();
    widgets[recordLine->objectName()] = recordLine;

    clockLine = new QLabel(canvas);
    clockLine->setObjectName(QStringLiteral("clockLine"));
    clockLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(clockLine, Rect{13245, 360, 2100, 480});
    widgets[clockLine->objectName()] = clockLine;

    // The window's own controls now; each page's controls the first time the
    // page is shown, since most pages of a run are never opened.
    std::map<QString, QString> pageOf;
    // The page of an entry is found from its container's entry, so this depends on each container
    // coming before what lies in it; an entry whose container has no page yet takes the container
    // itself as its page.
    for (const Form::Entry& entry : form.controls()) {
        if (entry.name == notice->objectName() || widget(entry.name) == hint)
            continue; // lines of their own across the top, not labels as wide as their text
        if (entry.container.isEmpty()) {
            build(entry);
            continue;
        }
        // A clock hand lies in its face, which lies in page 1.
        const auto outer = pageOf.find(entry.container);
        // E.g. a hand in Picture13(2), whose own container is Frame1(1): pageOf holds Picture13(2)
        // → Frame1(1), so the hand is put under Frame1(1) and built with that page.
        const QString page = outer != pageOf.end() ? outer->second : entry.container;
        pageOf[entry.name] = page;
        // Entries keep the form's order within a page, so a container is built before the controls
        // inside it when the page is built.
        unbuiltPages[page].push_back(entry);
    }
}

void MainWindow::build(const Form::Entry& entry)
{
    // The container must already be built: widget() gives null for one that is not, and the new
    // widget would then have no parent.
    QWidget* container = entry.container.isEmpty() ? canvas : widget(entry.container);
    // Nothing is recorded for a control with no widget; for the Window entry the main window
    // itself is named and bound.
    if (QWidget* created = createWidget(entry, container)) {
        created->setObjectName(entry.name);
        widgets[entry.name] = created;
        bindings.emplace_back(entry.control, created);
    }
}

// Builds every unbuilt page whose frame is no longer hidden and drops it from unbuiltPages;
// returns true when at least one was built.
bool MainWindow::buildShownPages()
{
    bool built = false;
    for (auto page = unbuiltPages.begin(); page != unbuiltPages.end();) {
        if (widget(page->first)->isHidden()) {
            ++page;
            continue;
        }
        for (const Form::Entry& entry : page->second)
            build(entry);
        // E.g. "Frame1(3)": mid(7) leaves "3)", chopped(1) leaves "3", giving index 3.
        const int index = page->first.mid(7).chopped(1).toInt(); // "Frame1(3)"
        if (index < practicePageCount)
            setUpPracticePage(index);
        // erase returns the next page, so the loop goes on without stepping past it.
        page = unbuiltPages.erase(page);
        built = true;
    }
    return built;
}

QWidget* MainWindow::createWidget(const Form::Entry& entry, QWidget* container)
{
    const QString& name = entry.name;
    if (std::holds_alternative<Window*>(entry.control))
        return this;
    if (auto* strip = std::get_if<TabStrip*>(&entry.control)) {
        auto* body = new QFrame(container);
        body->setObjectName(QStringLiteral("tabBody"));
        place(body, (*strip)->rect);
        // The bar is the strip body's sibling in the container, laid along the top of the strip's
        // rect by placeTabBar at the current zoom.
        tabBar = new QTabBar(container);
        setFormFont(tabBar, fontOfSize(tabCaptionPoints));
        // Thirteen captions only just fit in one row: no scroll arrows, no eliding;
        // the spare width is shared among the tabs.
        tabBar->setUsesScrollButtons(false);
        tabBar->setElideMode(Qt::ElideNone);
        tabBar->setDrawBase(false);
        for (const QString& caption : (*strip)->captions)
            tabBar->addTab(caption);
        placeTabBar();
        connect(tabBar, &QTabBar::currentChanged, this, [this](int index) {
            // Setting the tab while rendering also emits currentChanged; skipping that keeps
            // render from calling itself. The model counts tabs from 1.
            if (rendering || index < 0)
                return;
            windowModel.selectTab(index + 1);
            render();
        });
        return tabBar;
    }
    if (std::holds_alternative<TreeView*>(entry.control)) {
        tree = new QTreeWidget(container);
        tree->setHeaderHidden(true);
        setUpTreeMarks();
        tree->setAccessibleName(QStringLiteral("题目类型"));
        tree->setAccessibleDescription(QStringLiteral("选一种题目，按 Enter 或点一下，就出一页新题"));
        setFormFont(tree, fontOfSize(10.5));
        setFormFont(tree->header(), fontOfSize(10.5)); // hidden, but it measures its text all the same
        tree->setIndentation(currentZoom.toPixels(treeIndentation));
        // Mouse events reach the viewport and keys reach the tree, so both are filtered.
        tree->viewport()->installEventFilter(this);
        tree->installEventFilter(this);
        connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
            if (!rendering && current)
                windowModel.form.TreeView1.select(current->data(0, Qt::UserRole).toInt());
        });
        return tree;
    }
    // These get no widget: the clock hands are drawn by the picture that holds them (below).
    if (std::holds_alternative<Timer*>(entry.control) || std::holds_alternative<Line*>(entry.control))
        return nullptr;
    if (auto* frame = std::get_if<Frame*>(&entry.control)) {
        auto* page = new QGroupBox((*frame)->caption, container);
        setFormFont(page, pageFont);
        return page;
    }
    if (auto* control = std::get_if<Label*>(&entry.control)) {
        // Gives null for a name it does not handle; a plain or mark label is made then.
        QLabel* label = FractionRowLabel::forControl(name, windowModel.form, container);
        if (!label)
            label = isMark(*control) ? new MarkLabel(container) : new QLabel(container);
        setFormFont(label, pageFont);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    }
    if (auto* box = std::get_if<TextBox*>(&entry.control)) {
        if ((*box)->multiLine) {
            // The dictionary: long reading, so a larger type than the questions.
            auto* text = new QPlainTextEdit(container);
            text->setReadOnly(true);
            text->setAccessibleName(QStringLiteral("数学字典"));
            setFormFont(text, fontOfSize(13));
            text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            return text;
        }
        auto* line = new AnswerBox(container);
        setFormFont(line, pageFont);
        connectAnswerBox(line, **box);
        return line;
    }
    if (std::holds_alternative<CommandButton*>(entry.control)) {
        auto* button = new QPushButton(container);
        setFormFont(button, pageFont);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(true); // Enter presses it, as Space does
        connect(button, &QPushButton::clicked, this, [this, name] { buttonClicked(name); });
        return button;
    }
    if (auto* picture = std::get_if<Picture*>(&entry.control)) {
        auto* view = new PictureWidget(**picture, name, drawingsForZoom(), container);
        // E.g. "Picture13(4)": mid(10) leaves "4)", then "4", so Line1[4] and Line2[4] are drawn
        // on that face.
        if (name.startsWith(QStringLiteral("Picture13(")))
            for (auto* hands : {&windowModel.form.Line1, &windowModel.form.Line2})
                view->addLine((*hands)[name.mid(10).chopped(1).toInt()]);
        return view;
    }
    if (std::holds_alternative<WebBrowser*>(entry.control)) {
        browser = new BrowserHost(windowModel.appPath(), container);
        browser->setZoom(currentZoom.factor());
        browser->linkFollowed = [this](const QString& address) { followLink(address); };
        return browser;
    }
    return nullptr;
}

// The model is held by reference, so the TextBox must outlive the box; textEdited fires only on
// the pupil's typing, not on setText, so text the window sets is not written back.
void MainWindow::connectAnswerBox(QLineEdit* box, TextBox& model)
{
    box->installEventFilter(this);
    // What the pupil types is the model's text at once; the generators and the
    // submit read nothing else.
    connect(box, &QLineEdit::textEdited, this, [&model](const QString& text) { model.text = text; });
}
