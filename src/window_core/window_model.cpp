/*
 * Drives the main window's form through start-up and tab changes. Form_Load installs the content
 * store, which every tab change needs, because rebuildTree reads its leaves. A tab change
 * snapshots the page on the tab being left into pagesLeftOpen and records its tree selection.
 * showSelectedTab then clears the form with mysub, shows the new tab's frame and rebuilds its
 * tree. Last, it restores that tab's snapshot and selected node. form.state.currentTab ties these
 * steps together: it still names the old tab until showSelectedTab overwrites it.
 */
#include "window_model.h"

#include "dictionary.h"
#include "number_text.h"
#include "page_geometry.h"
#include "practice_pages.h"
#include "procedures.h"

#include <QFileInfo>

namespace {

// Tabs 9 to 13 show the embedded browser: its page caption and start page.
struct LibraryTab {
    int tab;
    const char* caption;
    QString startPage; // relative to the program folder
};

// Takes the text before the first comma of dispatch list 24's names. For "a,b" it gives "a"; with
// no comma it gives the whole names text.
QString firstStoryTitle()
{
    return ExerciseCatalogue::dispatchList(24).names.section(u',', 0, 0);
}

const LibraryTab* libraryTab(int tab)
{
    // A function-local static, so it is built on the first call only, and firstStoryTitle is read
    // only once.
    static const LibraryTab tabs[] = {
        {9, "数学游戏", QStringLiteral("/123.htm")},
        {10, "智力题", QStringLiteral("/123.htm")},
        {11, "名人故事", QStringLiteral("/123_files/") + firstStoryTitle() + QStringLiteral(".htm")},
        {12, "各年级数学试卷", QStringLiteral("/123_files/一年级数学上册期中考试卷.htm")},
        {13, "小升初奥数试题及答案", QStringLiteral("/123.htm")},
    };
    // A linear search over the five entries. Tabs outside 9 to 13 get nullptr.
    for (const LibraryTab& entry : tabs)
        if (entry.tab == tab)
            return &entry;
    return nullptr;
}

// What the pupil is told about a data.db that was not read whole. Every
// exercise type can still be practised; the notice says what is missing.
QString contentNotice(const ContentStore& store)
{
    const QString path = store.databasePath();
    const QString libraryEmpty = QStringLiteral("：练习题照常可用，数学字典、游戏、趣味数学、故事和试卷暂时是空的。");
    // Missing and Unreadable return at once, so the finer checks below are made only for a file
    // that was read.
    if (store.problem() == ContentStore::Problem::Missing)
        return QStringLiteral("找不到数据文件 %1").arg(path) + libraryEmpty;
    if (store.problem() == ContentStore::Problem::Unreadable)
        return QStringLiteral("数据文件 %1 无法读取").arg(path) + libraryEmpty;
    QStringList faults;
    if (store.beingWritten())
        faults.append(QStringLiteral("正被别的程序改写，或者上次没有写完"));
    if (const std::vector<int>& tabs = store.practiceTabsWithOwnNames(); !tabs.empty()) {
        QString which;
        for (const int tab : tabs)
            which += u'“' + ExerciseCatalogue::tab(tab).caption + u'”';
        // When every practice tab is affected, one phrase replaces the list of captions.
        if (int(tabs.size()) == practiceTabCount)
            which = QStringLiteral("所有练习标签");
        faults.append(which + QStringLiteral("的练习名称不对，已改用程序自带的名称，练习照常可用"));
    }
    QStringList library;
    if (const int leftOut = store.libraryEntriesLeftOut(); leftOut > 0)
        library.append(QStringLiteral("有 %1 个条目读不出来，没有列出").arg(leftOut));
    if (const std::size_t empty = store.libraryTabsWithoutEntries().size(); empty > 0)
        library.append(QStringLiteral("有 %1 个标签是空的").arg(empty));
    if (!library.isEmpty())
        faults.append(QStringLiteral("数学字典、游戏、趣味数学、故事和试卷里") + library.join(u'，'));
    // The notice is the path followed by the faults, joined with full-width semicolons and ending
    // in a full stop.
    return QStringLiteral("数据文件 %1：").arg(path) + faults.join(u'；') + u'。';
}

} // namespace

WindowModel::WindowModel(const TextMetrics& metrics, QString folder)
    : form(metrics), programFolder(std::move(folder))
{
    // The procedures are bound to programFolder here, after both members are initialised.
    form.setProcedures(pageProcedures(programFolder));
}

void WindowModel::Form_Load()
{
    // Reads the content store on the calling thread.
    Form_Load(std::make_unique<ContentStore>(programFolder));
}

void WindowModel::Form_Load(std::unique_ptr<ContentStore> content)
{
    form.Label7.setCaption(QString());
    form.Text12[0].text = dictionaryText();
    // store must be set before selectTab below, because the tab change rebuilds the tree from
    // store->leaves().
    store = std::move(content);
    if (!store->allWell())
        announceContentProblem();
    form.mysub();
    form.Picture14.rect = welcomePictureRect;
    form.Picture14.visible = true;
    // Runs the full tab change, so tab 1's tree is built and its guide set.
    selectTab(1);
    form.TreeView1.select(0);
    // Hidden after the tab change made it visible, so start-up shows the welcome picture instead
    // of tab 1's frame.
    form.Frame1[0].visible = false;
}

void WindowModel::announceContentProblem()
{
    form.contentNotice.setCaption(contentNotice(*store));
    form.contentNotice.visible = true;
}

void WindowModel::selectTab(int tab)
{
    form.TabStrip1.selected = tab;
    TabStrip1_Click();
}

void WindowModel::TabStrip1_Click()
{
    // Taken before anything changes; currentTab still names the tab being left. A newer snapshot
    // replaces an older one for the same tab.
    if (auto page = PageSnapshot::take(form, form.state))
        pagesLeftOpen.insert_or_assign(form.state.currentTab, std::move(*page));
    // Must come before showSelectedTab, which clears and rebuilds the tree.
    rememberTreeSelection();
    showSelectedTab();
}

void WindowModel::startAfresh()
{
    pagesLeftOpen.clear();
    rememberTreeSelection();
    // Saved first, because resetting the state also resets currentTab.
    const int tab = form.state.currentTab;
    // No page's questions are left to submit, nor its marks to read.
    form.state = PracticeState{};
    form.TabStrip1.selected = tab;
    showSelectedTab();
}

void WindowModel::rememberTreeSelection()
{
    const TreeView& tree = form.TreeView1;
    // Only practice tabs with a selected node are remembered. Library tabs keep nothing, so they
    // start at their first page.
    if (form.state.currentTab <= practiceTabCount && tree.selectedIndex() >= 0)
        selectedNodeKeys.insert_or_assign(form.state.currentTab, tree.nodes()[tree.selectedIndex()].key);
}

void WindowModel::showSelectedTab()
{
    form.Timer1.setInterval(0); // no page in view: its clock waits for the pupil's return
    form.mysub();
    form.Picture14.visible = true;
    const int selected = form.TabStrip1.selected;
    // Values outside 2 to 13 fall back to tab 1; for example, 0 or 14 shows tab 1.
    const int tab = selected >= 2 && selected <= 13 ? selected : 1;
    form.state.currentTab = std::int16_t(tab);
    switch (tab) {
    case 1:
        form.Frame1[0].visible = true;
        break;
    case 2:
        form.Label31.visible = false;
        setUpClockFaces();
        form.Frame1[1].visible = true;
        form.TreeView1.clear();
        form.Frame1[0].visible = true;
        break;
    case 3:
        form.Frame1[4].visible = true;
        break;
    case 4:
        form.Frame1[5].visible = true;
        break;
    case 5:
    case 6:
    case 7:
        form.Frame1[7].visible = true;
        form.Label31.visible = true;
        break;
    case 8:
        showDictionary();
        break;
    default:
        // Only tabs 9 to 13 reach here, which are exactly the tabs libraryTab knows, so
        // showLibraryPage gets a non-null entry.
        showLibraryPage(tab);
        break;
    }
    // Rebuilt before the restore and selectKey, so both find the tab's fresh nodes.
    rebuildTree(ExerciseCatalogue::tab(tab));
    if (const auto kept = pagesLeftOpen.find(tab); kept != pagesLeftOpen.end())
        kept->second.restore(form, form.state);
    // A practice tab's tree comes back with the type the pupil left chosen,
    // opened or not. A library tab starts again at its first page, and its
    // tree follows that page.
    if (const auto selected = selectedNodeKeys.find(tab); selected != selectedNodeKeys.end())
        form.TreeView1.selectKey(selected->second);
    form.welcomeHint.setCaption(guideOnTab(tab));
    form.updateGuide(); // a page left open on the tab says where the pupil is
}

QString WindowModel::guideOnTab(int tab)
{
    // What to do first on each tab of the library: choose, then how to go back.
    static const char* const libraryGuides[] = {
        "在左边点一个词条，就能读到它的解释。",
        "在左边选一个游戏来玩；按右上角的“◀ 后退”回到前一页。",
        "在左边选一道趣味题来想一想；按右上角的“◀ 后退”回到前一页。",
        "在左边选一个数学家的故事来读；按右上角的“◀ 后退”回到前一页。",
        "在左边选一份试卷；按右上角的“◀ 后退”回到前一页。",
        "在左边选一套奥数题；按右上角的“◀ 后退”回到前一页。",
    };
    if (tab <= practiceTabCount)
        return QString::fromUtf8(Form::welcomeHintText);
    // The entry for tab practiceTabCount+1 is index 0, the dictionary's guide. The clamp keeps any
    // later tab on the last entry.
    return QString::fromUtf8(libraryGuides[std::clamp(tab - practiceTabCount - 1, 0, int(std::size(libraryGuides)) - 1)]);
}

QString WindowModel::windowTitle() const
{
    const QString name = QStringLiteral("快乐学数学");
    // A negative value means no page is in view.
    const int page = form.seenPage();
    if (page >= 0 && form.hasQuestions(page))
        return name + QStringLiteral(" - ") + form.state.exerciseType;
    if (page >= practicePageCount && !form.Frame1[page].caption.isEmpty()) // the dictionary, a library page
        return name + QStringLiteral(" - ") + form.Frame1[page].caption;
    return name;
}

void WindowModel::setUpClockFaces()
{
    // Scales each of the ten faces from -100 to 100 so their origin is the centre. Each hand
    // starts at that centre and keeps its end point; Line1 is drawn wider than Line2.
    for (int i = 0; i < 10; ++i) {
        Picture& face = form.Picture13[i];
        face.scaleLeft = face.scaleTop = -100;
        face.scaleRight = face.scaleBottom = 100;
        form.Line1[i] = {0, 0, form.Line1[i].x2, form.Line1[i].y2, 0x000000, 3};
        form.Line2[i] = {0, 0, form.Line2[i].x2, form.Line2[i].y2, 0x0000FF, 2};
    }
}

void WindowModel::showDictionary()
{
    form.mysub();
    form.Picture14.visible = false;
    // The dictionary text is copied into the second box and shown there, while the first box is
    // hidden.
    form.Text12[1].text = form.Text12[0].text;
    form.Text12[0].rect = dictionaryTextRect;
    form.Text12[0].visible = false;
    form.Text12[1].rect = dictionaryTextRect;
    form.Frame1[9].caption = QStringLiteral("数学字典");
    form.Frame1[9].visible = true;
    form.Label31.visible = true;
}

void WindowModel::showLibraryPage(int tab)
{
    const LibraryTab* library = libraryTab(tab);
    form.mysub();
    form.Picture14.visible = false;
    form.WebBrowser1.navigate(programFolder + library->startPage);
    form.Frame1[10].caption = QString::fromUtf8(library->caption);
    form.Frame1[10].visible = true;
    form.Label31.visible = true;
}

void WindowModel::rebuildTree(const TopicTab& tab)
{
    TreeView& tree = form.TreeView1;
    tree.clear();
    for (const TopicCategory& category : tab.categories)
        tree.add(QString(), category.key, category.text);
    // The record set is walked one row per loop, in step with row.
    RecordSet& leaves = store->leaves();
    leaves.moveFirst();
    // Each category gives a leaf only up to its lastRow. For example, a category with lastRow 3
    // adds leaves with keys key+Str(1) to key+Str(3).
    for (int row = 1; row <= tab.rowsRead; ++row) {
        for (const TopicCategory& category : tab.categories) {
            if (row > category.lastRow)
                continue;
            // A missing row or a Null cell gives no leaf; the rest of the tree is still built.
            if (const auto text = leaves.value(category.text))
                tree.add(category.key, category.key + Str(row), *text);
        }
        // Tab 9 gets one extra leaf under the category keyed "f1", placed after that category's
        // first row.
        if (tab.number == 9 && row == 1)
            tree.add(QStringLiteral("f1"), QStringLiteral("f1 1"), QStringLiteral("退出"));
        // Runs even when a row gave no leaf, so later rows stay aligned with their row numbers.
        leaves.moveNext();
    }
    tree.expandAll();
    // Selects index 0, the first node added, which is a category.
    tree.select(0);
}

bool WindowModel::click(const QString& button)
{
    return form.pressButton(button);
}

bool WindowModel::libraryPageShown(const QString& localFile)
{
    const LibraryTab* library = libraryTab(form.state.currentTab);
    // Practice tabs and the dictionary have no libraryTab entry, so they never move their
    // selection here.
    if (!library || localFile.isEmpty())
        return false;
    // A leaf's page is named after it: "<title>.htm" in 123_files, a game "<title>.html".
    const QString title = QFileInfo(localFile).completeBaseName();
    const std::vector<TreeNode>& nodes = form.TreeView1.nodes();
    for (int index = 0; index < int(nodes.size()); ++index) {
        // Only leaves are matched, since categories have an empty parentKey, and the first leaf
        // whose text equals the title wins.
        if (nodes[index].parentKey.isEmpty() || nodes[index].text != title)
            continue;
        // A leaf that is already selected leaves the tree alone and reports no change.
        if (index == form.TreeView1.selectedIndex())
            return false;
        form.TreeView1.select(index);
        return true;
    }
    return false;
}
