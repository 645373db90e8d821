// Page 10, the library's pages: the links followed in them, and back and
// forward through the pages seen, which bring back each page's tab and tree
// leaf with it.

#include "main_window.h"

#include "browser_host.h"
#include "control_renderer.h"
#include "page_font.h"

#include <QPushButton>
#include <QShortcut>

namespace {

constexpr int libraryPage = 10;

} // namespace

void MainWindow::buildBrowserButtons()
{
    // Back and forward through the library pages, where the clock stands on a practice page.
    const struct {
        const char* name;
        const char* caption;
        const char* accessibleName;
        const char* does;
        Rect rect;
        QKeySequence key;
        int steps;
    } buttons[] = {
        {"backButton", "◀ 后退", "后退", "回到前一页 (Alt+←)", {13245, 420, 1020, 390}, QKeySequence(Qt::ALT | Qt::Key_Left), -1},
        {"forwardButton", "前进 ▶", "前进", "回到后一页 (Alt+→)", {14325, 420, 1020, 390}, QKeySequence(Qt::ALT | Qt::Key_Right),
         +1},
    };
    for (const auto& made : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(made.caption), canvas);
        button->setObjectName(QString::fromLatin1(made.name));
        setFormFont(button, fontOfSize(9));
        button->setAccessibleName(QString::fromUtf8(made.accessibleName));
        button->setAccessibleDescription(QString::fromUtf8(made.does));
        button->setToolTip(QString::fromUtf8(made.does));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoDefault(true);
        button->setEnabled(false);
        button->hide();
        place(button, made.rect);
        const int steps = made.steps;
        connect(button, &QPushButton::clicked, this, [this, steps] { goThroughBrowserHistory(steps); });
        connect(new QShortcut(made.key, this), &QShortcut::activated, this, [this, steps] { goThroughBrowserHistory(steps); });
        widgets[button->objectName()] = button;
        (made.steps < 0 ? backButton : forwardButton) = button;
    }
}

void MainWindow::followLink(const QString& address)
{
    if (windowModel.form.seenPage() != libraryPage)
        return;
    windowModel.form.WebBrowser1.navigate(address);
    render();
}

void MainWindow::followLibraryPage()
{
    const WebBrowser& page = windowModel.form.WebBrowser1;
    if (windowModel.form.seenPage() != libraryPage || page.navigationCount() == libraryNavigation)
        return;
    libraryNavigation = page.navigationCount();
    // The tree shows the leaf of the page, also of a page a link led to.
    windowModel.libraryPageShown(page.address());
    libraryHistory.visit({windowModel.form.TabStrip1.selected, page.address(), windowModel.form.TreeView1.selectedIndex()});
}

void MainWindow::goThroughBrowserHistory(int steps)
{
    if (windowModel.form.seenPage() != libraryPage)
        return;
    const std::optional<LibraryVisit> visit = libraryHistory.step(steps);
    if (!visit)
        return;
    if (windowModel.form.TabStrip1.selected != visit->tab)
        windowModel.selectTab(visit->tab);
    windowModel.form.WebBrowser1.navigate(visit->address);
    windowModel.form.TreeView1.select(visit->selectedNode);
    libraryNavigation = windowModel.form.WebBrowser1.navigationCount(); // seen before, not a new visit
    render();
}

void MainWindow::renderBrowserButtons()
{
    const bool browsing = windowModel.form.seenPage() == libraryPage;
    setShown(backButton, browsing);
    setShown(forwardButton, browsing);
    backButton->setEnabled(libraryHistory.canGoBack());
    forwardButton->setEnabled(libraryHistory.canGoForward());
}
