// The small buttons beside the title and what they open: printing, the
// 练习记录 window, the class's (on a class's record), the 错题本 and the help.

#include "main_window.h"

#include "browser_host.h"
#include "help_window.h"
#include "mistake_book_plugin.h"
#include "page_font.h"
#include "practice_record.h"
#include "print_plugin.h"
#include "record_window_plugin.h"
#include "review_round.h"
#include "server_record.h"
#include "widget_geometry.h"
#include "window_plugins.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

namespace {

// The row under the title: 打印, 练习记录 and 错题本 for a family; on a
// class's record, 班级 stands beside 练习记录, and the four are narrower.
struct RowPlace {
    // The button's object name and its rect for a family's record and for a class's.
    const char* name;
    Rect family;
    Rect ofClass;
};
constexpr RowPlace printAt{"printButton", {135, 960, 975, 360}, {135, 960, 690, 360}};
constexpr RowPlace recordAt{"recordButton", {1185, 960, 1275, 360}, {900, 960, 1050, 360}};
// Its family rect is never seen: the button is hidden then.
constexpr RowPlace classAt{"classButton", {2025, 960, 690, 360}, {2025, 960, 690, 360}};
constexpr RowPlace mistakeBookAt{"mistakeBookButton", {2535, 960, 1125, 360}, {2790, 960, 870, 360}};
// renderClassButton places all four from this list.
constexpr RowPlace recordRow[] = {printAt, recordAt, classAt, mistakeBookAt};

} // namespace

// Each command gets a button, its accessible name and description, a tooltip naming its key, and a
// window-wide shortcut running the same member.
void MainWindow::buildCommands()
{
    // Small buttons beside the title and under it, and two under the tree.
    // Three share the row under the title, too narrow for their keys; a
    // tooltip names the key of each.
    const struct {
        const char* name;
        const char* caption;
        const char* does; // for a screen reader
        Rect rect;
        QKeySequence key;
        void (MainWindow::*command)();
    } commands[] = {
        {printAt.name, "打印", "把这一页题目打印成练习纸，后面跟着答案", printAt.family, QKeySequence::Print,
         &MainWindow::printPage},
        {recordAt.name, "练习记录", "每天练了哪些题，答对了几道，用了几秒", recordAt.family,
         QKeySequence(Qt::CTRL | Qt::Key_R), &MainWindow::showRecord},
        {classAt.name, "班级", "老师看全班这一周的练习", classAt.family, QKeySequence(), &MainWindow::showClass},
        {"profileButton", "谁在练习", "换一个人练习，或者添加、修改、删除练习的人", {13245, 855, 2100, 345}, QKeySequence(),
         &MainWindow::showProfiles},
        {mistakeBookAt.name, "错题本", "做错的题过几天再做一遍，做对两次就从错题本里拿掉", mistakeBookAt.family,
         QKeySequence(Qt::CTRL | Qt::Key_E), &MainWindow::showMistakeBook},
        {"helpButton", "帮助 (F1)", "怎样练习，怎样判分，键盘怎样用", {2580, 420, 1080, 360}, QKeySequence(Qt::Key_F1),
         &MainWindow::showHelp},
        {"todayButton", "今日练习", "今天先做错题，再练最弱的一种，再学一种新题", {1665, 7830, 1065, 345}, QKeySequence(),
         &MainWindow::showTodayPlan},
        {"adaptiveButton", "智能练习", "选一样来练，题目跟着你的水平走", {2790, 7830, 1065, 345}, QKeySequence(),
         &MainWindow::showAdaptive},
    };
    for (const auto& command : commands) {
        const QString caption = QString::fromUtf8(command.caption);
        auto* button = new QPushButton(caption, canvas);
        button->setObjectName(QString::fromLatin1(command.name));
        setFormFont(button, fontOfSize(9));
        // E.g. "帮助 (F1)" gives "帮助", so the key is not read out twice.
        const QString name = caption.section(QStringLiteral(" ("), 0, 0);
        button->setAccessibleName(name);
        if (!command.key.isEmpty())
            button->setToolTip(QStringLiteral("%1 (%2)").arg(name, command.key.toString(QKeySequence::NativeText)));
        button->setAccessibleDescription(QString::fromUtf8(command.does));
        button->setCursor(Qt::PointingHandCursor);
        // Tab reaches it, but a click does not take the focus from the answer box being typed in.
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoDefault(true); // Enter presses it, as Space does
        place(button, command.rect);
        connect(button, &QPushButton::clicked, this, command.command);
        if (!command.key.isEmpty())
            connect(new QShortcut(command.key, this), &QShortcut::activated, this, command.command);
        widgets[button->objectName()] = button;
    }
    // Closing goes through closeEvent, so Ctrl+Q is asked the same question about unkept pages.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this, &QWidget::close);
    // Run last: it looks the four buttons up by name in widgets.
    renderClassButton();
}

void MainWindow::renderClassButton()
{
    // A family's record is a file of its own: the class is no business of its window.
    const bool ofClass = isServerAddress(recordPath);
    // Placing again moves the button and keeps the new rect for later zooms.
    for (const RowPlace& button : recordRow)
        place(widget(QString::fromLatin1(button.name)), ofClass ? button.ofClass : button.family);
    setShown(widget(QString::fromLatin1(classAt.name)), ofClass);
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
    // Prints only when a generated page exists and is the one in view; seenPage below zero means
    // no page is shown.
    if (!page || windowModel.form.seenPage() < 0 || windowModel.form.seenPage() != page->pageIndex()) {
        QMessageBox::information(this, QStringLiteral("打印"), QStringLiteral("先点左边的一种题目出一页题，再打印这一页。"));
        return;
    }
    // Prints only when pluginOrWarning returns the plugin.
    if (auto* printing = pluginOrWarning<PrintPlugin>(this, QStringLiteral(TALLOWBY_PRINT_PLUGIN), QStringLiteral("打印"),
                                                      QStringLiteral("打印")))
        printing->printPracticePage(this, *page, drawings);
}

void MainWindow::showRecord()
{
    // Made once and then reused; if the plugin cannot be had, nothing is kept and the next click
    // tries again.
    if (!recordWindow) {
        auto* plugin = pluginOrWarning<RecordWindowPlugin>(this, QStringLiteral(TALLOWBY_RECORD_WINDOW_PLUGIN),
                                                           QStringLiteral("练习记录"), QStringLiteral("练习记录窗口"));
        if (!plugin)
            return;
        recordWindow = plugin->createRecordWindow(this, recordAccess(), windowModel.form.TabStrip1.captions);
    }
    bringForward(recordWindow);
}

void MainWindow::showMistakeBook()
{
    if (!mistakeBookWindow) {
        auto* plugin = pluginOrWarning<MistakeBookPlugin>(this, QStringLiteral(TALLOWBY_MISTAKE_BOOK_PLUGIN),
                                                          QStringLiteral("错题本"), QStringLiteral("错题本窗口"));
        if (!plugin)
            return;
        mistakeBookWindow = plugin->createMistakeBookWindow(
            this,
            {[this] {
                 // Built on each call, so the book lists the mistakes of whoever practises at that
                 // moment; openedRecord opens the record if it is not yet open.
                 MistakeFilter ofWhoPractises;
                 ofWhoPractises.profile = whoPractises.id();
                 return openedRecord().mistakes(ofWhoPractises);
             },
             [] { return QDate::currentDate(); },
             [this](int tab, const QString& type, const QStringList& values) { reviewMistakes(tab, type, values); },
             [this](const std::vector<BookType>& due) { printMistakes(due); }},
            windowModel.form.TabStrip1.captions);
    }
    bringForward(mistakeBookWindow);
}

void MainWindow::reviewMistakes(int tab, const QString& exerciseType, const QStringList& values)
{
    windowModel.selectTab(tab);
    // The review round opens only when the tree has a type of that text; the form is rendered
    // either way.
    if (windowModel.form.TreeView1.selectText(exerciseType))
        openReviewRound(windowModel.form, values);
    render();
    focusFirstOpenBox();
    // Brings the main window in front of the mistake book the review was started from.
    activateWindow();
}

void MainWindow::printMistakes(const std::vector<BookType>& due)
{
    // The mistake book is the parent, so the print dialogs come up over it.
    if (auto* printing = pluginOrWarning<PrintPlugin>(mistakeBookWindow, QStringLiteral(TALLOWBY_PRINT_PLUGIN),
                                                      QStringLiteral("打印"), QStringLiteral("打印")))
        printing->printMistakes(mistakeBookWindow, due, drawings);
}

void MainWindow::showHelp()
{
    if (!helpWindow)
        helpWindow = createHelpWindow(this);
    bringForward(helpWindow);
}

// Shows the window, then raises and activates it, so an open window hidden behind others comes to
// the front.
void MainWindow::bringForward(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
