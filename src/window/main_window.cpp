#include "main_window.h"

#include "accessible_names.h"
#include "adaptive_practice.h"
#include "answer_box.h"
#include "browser_host.h"
#include "control_renderer.h"
#include "fraction_row_label.h"
#include "help_window.h"
#include "mark_label.h"
#include "marked_page_entry.h"
#include "mistake_book_sheets.h"
#include "mistake_book_window.h"
#include "page_font.h"
#include "picture_widget.h"
#include "plugins.h"
#include "practice_pages.h"
#include "practice_record.h"
#include "record_window_plugin.h"
#include "review_round.h"
#include "worksheet_printing.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

MainWindow::MainWindow(const QString& programFolder, const QString& recordPath, const QString& settingsPath)
    : contentReading(std::async(std::launch::async, [programFolder] { return std::make_unique<ContentStore>(programFolder); }))
    , drawings(qApp->devicePixelRatio())
    , pageFont(::pageFont())
    , metrics(pageFont)
    , windowModel(metrics, programFolder)
    , settingsPath(settingsPath)
    , recordPath(recordPath)
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_StyledBackground);
    QFile style(QStringLiteral(":/window/style.qss"));
    if (style.open(QIODevice::ReadOnly))
        styleSheetAtOne = QString::fromUtf8(style.readAll());

    windowModel.Form_Load(contentReading.get());
    windowModel.form.pageMarked = [this](const MarkedPage& page) { keepRecord(page); };
    placeOnScreen();
    currentZoom = zoomFitting(size());
    setStyleSheet(currentZoom.styleSheet(styleSheetAtOne));
    setFormFont(this, fontOfSize(10.5));
    buildWidgets();
    buildCommands();
    buildBrowserButtons();
    watchProfile();
    buildProgressControls();
    buildAdaptiveControls();
    connect(&clock, &QTimer::timeout, this, [this] {
        // The pupil cannot answer while a dialog (printing, a question) or
        // the help stands over the page: 用时 waits for them.
        if (QApplication::activeModalWidget() || (helpWindow && helpWindow->isVisible()))
            return;
        windowModel.form.Timer1_Timer();
        renderClockLine();
    });
    render();
}

MainWindow::~MainWindow() = default;

QString MainWindow::defaultSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/window.conf");
}

void MainWindow::keepRecord(const MarkedPage& page)
{
    const PracticeEntry entry = entryOf(page, QDateTime::currentDateTime(), whoPractises.id());
    if (!recordPath.isEmpty())
        openedRecord().add(entry);
    learnFromMarkedPage(page, entry);
    if (progress.asked)
        loadProgress(); // the stars and the plan's ticks follow the page
}

PracticeRecord& MainWindow::openedRecord()
{
    // The file is opened when the first page is marked or the record is
    // shown, or after the first frame to read the stars when it exists; never
    // before: a first run that marks nothing never makes it.
    if (!record) {
        record = std::make_unique<PracticeRecord>(recordPath.isEmpty() ? PracticeRecord::defaultPath() : recordPath,
                                                  ExerciseCatalogue::renames());
        record->setStatusListener([this](const RecordStatus& status) {
            QMetaObject::invokeMethod(this, [this, status] { renderRecordStatus(status); });
        });
    }
    return *record;
}

void MainWindow::buildCommands()
{
    // Small buttons beside the title and under it. Three share the row under
    // the title, too narrow for their keys; a tooltip names the key of each.
    const struct {
        const char* name;
        const char* caption;
        const char* does; // for a screen reader
        Rect rect;
        QKeySequence key;
        void (MainWindow::*command)();
    } commands[] = {
        {"printButton", "打印", "把这一页题目打印成练习纸，后面跟着答案", {135, 960, 975, 360}, QKeySequence::Print,
         &MainWindow::printPage},
        {"recordButton", "练习记录", "每天练了哪些题，答对了几道，用了几秒", {1185, 960, 1275, 360},
         QKeySequence(Qt::CTRL | Qt::Key_R), &MainWindow::showRecord},
        {"profileButton", "谁在练习", "换一个人练习，或者添加、修改、删除练习的人", {13245, 855, 2100, 345}, QKeySequence(),
         &MainWindow::showProfiles},
        {"mistakeBookButton", "错题本", "做错的题过几天再做一遍，做对两次就从错题本里拿掉", {2535, 960, 1125, 360},
         QKeySequence(Qt::CTRL | Qt::Key_E), &MainWindow::showMistakeBook},
        {"helpButton", "帮助 (F1)", "怎样练习，怎样判分，键盘怎样用", {2580, 420, 1080, 360}, QKeySequence(Qt::Key_F1),
         &MainWindow::showHelp},
    };
    for (const auto& command : commands) {
        const QString caption = QString::fromUtf8(command.caption);
        auto* button = new QPushButton(caption, canvas);
        button->setObjectName(QString::fromLatin1(command.name));
        setFormFont(button, fontOfSize(9));
        const QString name = caption.section(QStringLiteral(" ("), 0, 0);
        button->setAccessibleName(name);
        if (!command.key.isEmpty())
            button->setToolTip(QStringLiteral("%1 (%2)").arg(name, command.key.toString(QKeySequence::NativeText)));
        button->setAccessibleDescription(QString::fromUtf8(command.does));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoDefault(true); // Enter presses it, as Space does
        place(button, command.rect);
        connect(button, &QPushButton::clicked, this, command.command);
        if (!command.key.isEmpty())
            connect(new QShortcut(command.key, this), &QShortcut::activated, this, command.command);
        widgets[button->objectName()] = button;
    }
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this, &QWidget::close);
}

void MainWindow::printPage()
{
    // A library page prints as the browser shows it.
    if (windowModel.form.seenPage() == 10) {
        if (auto* browser = dynamic_cast<BrowserHost*>(widget(QStringLiteral("WebBrowser1"))))
            browser->print();
        return;
    }
    const std::shared_ptr<const PageSnapshot> page = windowModel.form.generatedPage();
    if (!page || windowModel.form.seenPage() < 0 || windowModel.form.seenPage() != page->pageIndex()) {
        QMessageBox::information(this, QStringLiteral("打印"), QStringLiteral("先点左边的一种题目出一页题，再打印这一页。"));
        return;
    }
    printPracticePage(this, *page, drawings);
}

void MainWindow::showRecord()
{
    if (!recordWindow) {
        QPluginLoader loader(pluginPath(QStringLiteral(TALLOWBY_RECORD_WINDOW_PLUGIN)));
        auto* plugin = qobject_cast<RecordWindowPlugin*>(loader.instance());
        if (!plugin) {
            QMessageBox::warning(this, QStringLiteral("练习记录"), QStringLiteral("练习记录窗口没有装好：") + loader.errorString());
            return;
        }
        recordWindow = plugin->createRecordWindow(this, recordAccess(), windowModel.form.TabStrip1.captions);
    }
    recordWindow->show();
    recordWindow->raise();
    recordWindow->activateWindow();
}

void MainWindow::showMistakeBook()
{
    if (!mistakeBookWindow) {
        PracticeRecord* kept = &openedRecord();
        mistakeBookWindow = createMistakeBookWindow(
            this,
            {[this, kept] {
                 MistakeFilter ofWhoPractises;
                 ofWhoPractises.profile = whoPractises.id();
                 return kept->mistakes(ofWhoPractises);
             },
             [] { return QDate::currentDate(); },
             [this](int tab, const QString& type, const QStringList& values) { reviewMistakes(tab, type, values); },
             [this](const std::vector<BookType>& due) { printMistakes(due); }},
            windowModel.form.TabStrip1.captions);
    }
    mistakeBookWindow->show();
    mistakeBookWindow->raise();
    mistakeBookWindow->activateWindow();
}

void MainWindow::reviewMistakes(int tab, const QString& exerciseType, const QStringList& values)
{
    windowModel.selectTab(tab);
    if (windowModel.form.TreeView1.selectText(exerciseType))
        openReviewRound(windowModel.form, values);
    render();
    focusFirstOpenBox();
    activateWindow();
}

void MainWindow::printMistakes(const std::vector<BookType>& due)
{
    std::vector<SheetQuestion> questions;
    for (const BookType& type : due) {
        const std::vector<SheetQuestion> ofType = mistakesOnPaper(type.tab, type.exerciseType, type.reviewValues());
        questions.insert(questions.end(), ofType.begin(), ofType.end());
    }
    if (questions.empty()) {
        QMessageBox::information(mistakeBookWindow, QStringLiteral("打印"), QStringLiteral("今天要重做的错题印不出来。"));
        return;
    }
    const SheetLayout layout(QStringLiteral("错题本"), QStringLiteral("今天要重做的错题"), questions);
    printSheets(mistakeBookWindow, QStringLiteral("错题本"), layout, fillSheets(layout, questions), drawings);
}

void MainWindow::showHelp()
{
    if (!helpWindow)
        helpWindow = createHelpWindow(this);
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}

QWidget* MainWindow::widget(const QString& controlName) const
{
    const auto found = widgets.find(controlName);
    return found == widgets.end() ? nullptr : found->second;
}

QWidget* MainWindow::widgetOf(Form::ControlPointer control) const
{
    const auto found = std::find_if(bindings.begin(), bindings.end(), [&](const auto& binding) { return binding.first == control; });
    return found == bindings.end() ? nullptr : found->second;
}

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
    for (const Form::Entry& entry : form.controls()) {
        if (entry.name == notice->objectName() || widget(entry.name) == hint)
            continue; // lines of their own across the top, not labels as wide as their text
        if (entry.container.isEmpty()) {
            build(entry);
            continue;
        }
        // A clock hand lies in its face, which lies in page 1.
        const auto outer = pageOf.find(entry.container);
        const QString page = outer != pageOf.end() ? outer->second : entry.container;
        pageOf[entry.name] = page;
        unbuiltPages[page].push_back(entry);
    }
}

void MainWindow::build(const Form::Entry& entry)
{
    QWidget* container = entry.container.isEmpty() ? canvas : widget(entry.container);
    if (QWidget* created = createWidget(entry, container)) {
        created->setObjectName(entry.name);
        widgets[entry.name] = created;
        bindings.emplace_back(entry.control, created);
    }
}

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
        const int index = page->first.mid(7).chopped(1).toInt(); // "Frame1(3)"
        if (index < practicePageCount)
            setUpPracticePage(index);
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
        tree->viewport()->installEventFilter(this);
        tree->installEventFilter(this);
        connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
            if (!rendering && current)
                windowModel.form.TreeView1.select(current->data(0, Qt::UserRole).toInt());
        });
        return tree;
    }
    if (std::holds_alternative<Timer*>(entry.control) || std::holds_alternative<Line*>(entry.control))
        return nullptr;
    if (auto* frame = std::get_if<Frame*>(&entry.control)) {
        auto* page = new QGroupBox((*frame)->caption, container);
        setFormFont(page, pageFont);
        return page;
    }
    if (auto* control = std::get_if<Label*>(&entry.control)) {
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
        auto* view = new PictureWidget(**picture, drawingsForZoom().forPicture(name), container);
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

void MainWindow::connectAnswerBox(QLineEdit* box, TextBox& model)
{
    box->installEventFilter(this);
    // What the pupil types is the model's text at once; the generators and the
    // submit read nothing else.
    connect(box, &QLineEdit::textEdited, this, [&model](const QString& text) { model.text = text; });
}

void MainWindow::render()
{
    rendering = true;
    auto renderControls = [this] {
        for (const auto& [control, view] : bindings)
            renderControl(control, view, currentZoom);
        hideCoveredPages();
        layOutMarks();
    };
    renderControls();
    if (buildShownPages())
        renderControls();
    followLibraryPage();
    tabBar->setCurrentIndex(windowModel.form.TabStrip1.selected - 1);
    const Label& problem = windowModel.form.contentNotice;
    notice->setText(problem.caption());
    if (hint->text() != windowModel.form.welcomeHint.caption())
        hint->setText(windowModel.form.welcomeHint.caption());
    setShown(notice, problem.visible);
    setShown(hint, !problem.visible);
    renderTree();
    if (const QString title = windowModel.windowTitle(); windowTitle() != title)
        setWindowTitle(title);
    renderClock();
    renderClockLine();
    renderStandingLine();
    renderAnswerBoxNames();
    renderBrowserButtons();
    if (TextBox* box = std::exchange(windowModel.form.focusRequest, nullptr))
        if (QWidget* view = widgetOf(box))
            view->setFocus(Qt::OtherFocusReason);
    rendering = false;
}

void MainWindow::hideCoveredPages()
{
    // The pages lie on top of each other, under the welcome picture. A page
    // under a higher one or under the picture is not drawn, so that its caption
    // does not show through the caption gap above, nor a screen reader read it.
    const std::vector<Frame>& pages = windowModel.form.Frame1;
    const bool welcome = windowModel.form.Picture14.visible;
    for (size_t lower = 0; lower < pages.size(); ++lower) {
        bool covered = welcome;
        for (size_t upper = lower + 1; upper < pages.size() && !covered; ++upper)
            covered = pages[upper].visible && pages[upper].rect == pages[lower].rect;
        if (pages[lower].visible && covered)
            setShown(widget(QStringLiteral("Frame1(%1)").arg(lower)), false);
    }
}

void MainWindow::renderTree()
{
    const TreeView& model = windowModel.form.TreeView1;
    if (model.revision() != treeRevision)
        rebuildTree();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == model.selectedIndex() && tree->currentItem() != *it)
            tree->setCurrentItem(*it);
}

void MainWindow::rebuildTree()
{
    // The nodes change with the tab. The widget is rebuilt then, and only then,
    // so that a branch the pupil folds stays folded; and each tab's tree comes
    // back as the pupil left it, since a tree opened at another place puts
    // another type under the pointer. (Its scroll would otherwise carry over
    // from the tab before: clear() keeps it.)
    if (treeTab > 0) {
        TreePlace& left = treePlaces[treeTab];
        left.scroll = tree->verticalScrollBar()->value();
        left.folded.clear();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->childCount() > 0 && !(*it)->isExpanded())
                left.folded.append((*it)->data(0, nodeKeyRole).toString());
    }
    const TreeView& model = windowModel.form.TreeView1;
    treeRevision = model.revision();
    treeTab = windowModel.form.state.currentTab;
    const TreePlace& place = treePlaces[treeTab];
    tree->clear();
    std::map<QString, QTreeWidgetItem*> itemsByKey;
    for (const int index : model.treeOrder()) {
        const TreeNode& node = model.nodes()[index];
        auto* item = node.parentKey.isEmpty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(itemsByKey.at(node.parentKey));
        item->setText(0, node.text);
        item->setData(0, Qt::UserRole, index);
        item->setData(0, nodeKeyRole, node.key);
        itemsByKey[node.key] = item;
    }
    for (const int index : model.treeOrder()) {
        const TreeNode& node = model.nodes()[index];
        itemsByKey.at(node.key)->setExpanded(node.expanded && !place.folded.contains(node.key));
    }
    // The selection first, since choosing an item scrolls to it.
    if (model.selectedIndex() >= 0)
        tree->setCurrentItem(itemsByKey.at(model.nodes()[model.selectedIndex()].key));
    renderTreeMarks();
    tree->doItemsLayout(); // the scroll range of the new rows
    tree->verticalScrollBar()->setValue(place.scroll);
}

void MainWindow::renderClock()
{
    const Timer& model = windowModel.form.Timer1;
    if (model.startCount() == clockStarts)
        return;
    clockStarts = model.startCount();
    if (model.interval() > 0)
        clock.start(model.interval());
    else
        clock.stop();
}

void MainWindow::renderClockLine()
{
    // The seconds the summary will report, counting while a practice page is in
    // view; once the page is marked, its summary tells them.
    const int page = windowModel.form.seenPage();
    const bool practising = page >= 0 && page < practicePageCount && !windowModel.form.state.pageMarked;
    const QString seconds = QStringLiteral("用时 %1 秒").arg(windowModel.form.state.elapsedSeconds);
    if (practising && clockLine->text() != seconds)
        clockLine->setText(seconds);
    setShown(clockLine, practising);
}

void MainWindow::renderAnswerBoxNames()
{
    const int page = windowModel.form.seenPage();
    if (page < 0 || page >= practicePageCount)
        return;
    MainForm& form = windowModel.form;
    const PracticePage controls = practicePage(form, page);
    for (std::size_t part = 0; part < controls.boxes.size(); ++part)
        for (std::size_t i = 0; i < controls.boxes[part].size(); ++i)
            if (QWidget* box = widgetOf(&controls.boxes[part][i])) {
                const QString name = answerBoxName(form, page, int(i), int(part));
                if (box->accessibleName() != name)
                    box->setAccessibleName(name);
            }
}
