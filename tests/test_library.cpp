// The reference library without a screen: the dictionary and where each
// viewer points the browser, checked against the content the build installs.

#include "dictionary.h"
#include "library_address.h"
#include "test_support.h"
#include "viewers.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// The leaves of the selected tab, in tree order, without the categories.
QStringList leavesOfTab(Practice& practice)
{
    // Returns texts rather than indices, because callers pass each one to practice.click, which
    // takes a node's text.
    QStringList leaves;
    const TreeView& tree = practice.form().TreeView1;
    // treeOrder() yields indices into nodes() in the order the tree shows them, so leaves come out
    // as the pupil sees them. A node with an empty parentKey is a top-level category and is left
    // out.
    for (const int index : tree.treeOrder())
        if (!tree.nodes()[index].parentKey.isEmpty())
            leaves.append(tree.nodes()[index].text);
    return leaves;
}

// Succeeds only if the file opens and write() reports every byte written. A short write returns
// false, so the QVERIFY around each call stops the test on a half-written fixture.
bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

// Each private slot is a test, run in declaration order. A slot ending in _data supplies the named
// rows for the slot of the same name, where QFETCH reads each row's columns.
class LibraryTest : public QObject {
    Q_OBJECT

private slots:
    void dictionaryTextIsWellFormed()
    {
        // dictionaryText() is checked on its own, with no tab or tree involved, so a failure here
        // points at the text and not at the viewer.
        const QString text = dictionaryText();
        // More than 4000 characters rules out an empty or truncated text, and the message prints
        // the actual size when the check fails.
        QVERIFY2(text.size() > 4000, qPrintable(QStringLiteral("%1 characters").arg(text.size())));
        // The pattern matches a line feed preceded by anything but a carriage return, or a
        // carriage return followed by anything but a line feed. Line breaks must therefore be the
        // CRLF pairs that the entry search below relies on.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\r]\n|\r[^\n]"))));
        QVERIFY(text.startsWith(QStringLiteral("1、加法交换律：")));
        // 64 numbered entries in order, 32 twice, each after an empty line.
        QRegularExpression head(QStringLiteral("(?:^|\r\n\r\n)(\\d+)、"));
        QList<int> numbers;
        // A head counts only at the very start of the text or right after a blank line (two CRLF
        // pairs), so a "2、" quoted inside an entry is not taken for a head. captured(1) is the
        // number before 、.
        for (const auto& match : head.globalMatch(text))
            numbers.append(match.captured(1).toInt());
        QList<int> expected;
        for (int n = 1; n <= 64; ++n)
            expected.append(n);
        // Inserting 32 at index 32 puts it right after the first 32, which sits at index 31. That
        // gives the 65-element list 1, …, 31, 32, 32, 33, …, 64.
        expected.insert(32, 32);
        QCOMPARE(numbers, expected);
        // Then the formulas, numbered ⑴ on in two runs.
        QCOMPARE(text.count(QStringLiteral("⑴、")), 2);
        // Exactly two runs of formulas start with ⑴、, and the first must come after the head of
        // entry 64, so the formulas follow the numbered entries rather than sit among them.
        QVERIFY(text.indexOf(QStringLiteral("⑴、")) > text.indexOf(QStringLiteral("64、")));
    }

    // Every dictionary leaf the pupil can click shows the text from its own
    // entry on, the two entries numbered 32 included.
    void everyDictionaryTitleFindsItsEntry()
    {
        Practice practice;
        // On tab 8, Text12[0] holds the whole dictionary and Text12[1] holds what the selected
        // leaf shows, as the rest of this test reads them.
        practice.model.selectTab(8);
        const QString whole = practice.form().Text12[0].text;
        const QStringList titles = leavesOfTab(practice);
        // The 66 leaves are the 65 entry titles, both 32s included, plus the 显示全部内容 leaf; the
        // entry count of 65 is checked again after the loop.
        QCOMPARE(titles.size(), 66);
        QVERIFY(titles.contains(QStringLiteral("32、百分数化成分数")) && titles.contains(QStringLiteral("32、最大公约数")));
        int entries = 0;
        for (const QString& title : titles) {
            QVERIFY(practice.click(title));
            const QString shown = practice.form().Text12[1].text;
            // The 显示全部内容 leaf must show the whole text unchanged, and it is not counted as an
            // entry.
            if (title == QStringLiteral("显示全部内容")) {
                QCOMPARE(shown, whole);
                continue;
            }
            ++entries;
            QVERIFY2(shown.startsWith(title), qPrintable(title + QStringLiteral(" shows: ") + shown.left(20)));
            // The character right after the title must be a colon or question mark, full-width or
            // ASCII. So the view cannot start at a longer head that merely begins with the title,
            // such as 32、百分数化成分数 for a title 32、百分数.
            QVERIFY2(QStringLiteral("：:？?").contains(shown.at(title.size())), qPrintable(title));
            // The shown text must be a tail of the whole text, so the view runs from the entry's
            // head to the end of the dictionary, not just over that entry.
            QVERIFY(whole.endsWith(shown));
        }
        QCOMPARE(entries, 65);
    }

    // On a small text of our own: an entry is found by its whole title at the
    // start of a line, whatever else shares its number or stands before it.
    void dictionaryEntryIsFoundByItsWholeTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shownFrom");
        // whole is the start of the small text below, so a row that expects it checks that the
        // view falls back to the whole text when the title matches no complete head.
        const QString whole = QStringLiteral("1、加法：");
        QTest::newRow("own entry") << QStringLiteral("1、加法") << QStringLiteral("1、加法：");
        // 2、百分数 first appears mid-line inside entry 1; the view must skip that and start at the
        // head that follows the blank line.
        QTest::newRow("title also inside an earlier entry") << QStringLiteral("2、百分数") << QStringLiteral("2、百分数：百分之几");
        // The second entry numbered 2 is followed by ？ rather than ：, and it must be found by its
        // title rather than by its number.
        QTest::newRow("second entry with the same number") << QStringLiteral("2、比例") << QStringLiteral("2、比例？两个比");
        // 2、百 is the start of the head 2、百分数 but not a whole title, so the view falls back to the
        // whole text.
        QTest::newRow("the start of a title only") << QStringLiteral("2、百") << whole;
        QTest::newRow("the number only") << QStringLiteral("2") << whole;
        QTest::newRow("not in the text") << QStringLiteral("99、无") << whole;
        QTest::newRow("显示全部内容") << QStringLiteral("显示全部内容") << whole;
        // An empty title shows the whole text, like any title that matches nothing.
        QTest::newRow("empty title") << QString() << whole;
    }
    void dictionaryEntryIsFoundByItsWholeTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, shownFrom);
        Practice practice;
        MainForm& form = practice.form();
        // Three entries separated by blank lines with CRLF breaks: the second and third share the
        // number 2, and the first quotes the second's title in the middle of a line.
        form.Text12[0].text = QStringLiteral("1、加法：见 2、百分数。\r\n\r\n2、百分数：百分之几。\r\n\r\n2、比例？两个比相等。");
        // The tree is emptied and given one node, then selected, whose text is the row's title.
        // myframe19 is called directly on the form and must take the title from that selected
        // node.
        form.TreeView1.clear();
        form.TreeView1.add({}, QStringLiteral("k"), title);
        form.TreeView1.select(0);
        myframe19(form);
        // The failure message prints what the view holds, so a wrong starting point shows at once.
        QVERIFY2(form.Text12[1].text.startsWith(shownFrom), qPrintable(form.Text12[1].text));
    }

    // Each library tab's viewer, reached through the dispatch, asks for the
    // page named after the leaf, in the program folder.
    void viewersOpenThePageOfTheLeaf_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QString>("page");
        // Each page is given relative to buildDir(). A game leaf asks for its .swf address,
        // although addressesResolveInsideTheProgramFolder shows that the .html beside it is what
        // gets loaded.
        QTest::newRow("game") << 9 << QStringLiteral("小熊分饼") << QStringLiteral("/小熊分饼.swf");
        // 退出 sends the browser to /123.htm, which is also tab 9's start page, so only the
        // navigation count below shows that the click did something.
        QTest::newRow("leaving the games") << 9 << QStringLiteral("退出") << QStringLiteral("/123.htm");
        QTest::newRow("puzzle") << 10 << QStringLiteral("计算年龄") << QStringLiteral("/123_files/计算年龄.htm");
        // A puzzle's answer is a leaf of its own with its own page, named after the puzzle with 答案
        // added.
        QTest::newRow("puzzle answer") << 10 << QStringLiteral("计算年龄答案") << QStringLiteral("/123_files/计算年龄答案.htm");
        QTest::newRow("story") << 11 << QStringLiteral("高斯的故事") << QStringLiteral("/123_files/高斯的故事.htm");
        QTest::newRow("exam paper") << 12 << QStringLiteral("六年级数学下册期末考试卷")
                                    << QStringLiteral("/123_files/六年级数学下册期末考试卷.htm");
        QTest::newRow("olympiad paper") << 13 << QStringLiteral("小升初奥数试题及答案⒇")
                                        << QStringLiteral("/123_files/小升初奥数试题及答案⒇.htm");
    }
    void viewersOpenThePageOfTheLeaf()
    {
        QFETCH(int, tab);
        QFETCH(QString, leaf);
        QFETCH(QString, page);
        Practice practice;
        practice.model.selectTab(tab);
        // The count is read before the click, so the check after it proves a new navigation rather
        // than an address left over from selecting the tab.
        const int before = practice.form().WebBrowser1.navigationCount();
        QVERIFY(practice.click(leaf));
        QCOMPARE(practice.form().WebBrowser1.address(), buildDir() + page);
        QVERIFY(practice.form().WebBrowser1.navigationCount() > before);
        // Every library tab in these rows leaves seenPage() at 10.
        QCOMPARE(practice.form().seenPage(), 10);
    }

    void libraryTabsOpenTheirStartPages_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("page");
        // Tabs 9, 10 and 13 start on /123.htm, while the stories and exam papers start on a page
        // of their own in 123_files.
        QTest::newRow("games") << 9 << QStringLiteral("数学游戏") << QStringLiteral("/123.htm");
        QTest::newRow("puzzles") << 10 << QStringLiteral("智力题") << QStringLiteral("/123.htm");
        QTest::newRow("stories") << 11 << QStringLiteral("名人故事") << QStringLiteral("/123_files/祖冲之的故事.htm");
        QTest::newRow("exam papers") << 12 << QStringLiteral("各年级数学试卷")
                                     << QStringLiteral("/123_files/一年级数学上册期中考试卷.htm");
        QTest::newRow("olympiad papers") << 13 << QStringLiteral("小升初奥数试题及答案") << QStringLiteral("/123.htm");
    }
    void libraryTabsOpenTheirStartPages()
    {
        QFETCH(int, tab);
        QFETCH(QString, caption);
        QFETCH(QString, page);
        Practice practice;
        // Selecting the tab alone, with no click, must already point the browser at the start
        // page.
        practice.model.selectTab(tab);
        const MainForm& form = practice.form();
        QCOMPARE(form.WebBrowser1.address(), buildDir() + page);
        // All five tabs use Frame1[10], and only its caption tells them apart.
        QCOMPARE(form.Frame1[10].caption, caption);
        // Label31 shown and Picture14 hidden must hold on every one of these tabs.
        QVERIFY(form.Label31.visible);
        QVERIFY(!form.Picture14.visible);
        QCOMPARE(form.seenPage(), 10);
    }

    // What the browser is given for an address: the page itself, its HTML5
    // edition for a game, or one of our own pages, never a path outside.
    void addressesResolveInsideTheProgramFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        // The kind column holds the enum as an int so that QTest can carry it. Refused rows give
        // an empty file, which the test then leaves uncompared.
        const int page = int(LibraryPage::Kind::File);
        const int missing = int(LibraryPage::Kind::Missing);
        const int refused = int(LibraryPage::Kind::Refused);
        QTest::newRow("start page") << QStringLiteral("/123.htm") << page << QStringLiteral("/123.htm");
        QTest::newRow("library page") << QStringLiteral("/123_files/故事.htm") << page << QStringLiteral("/123_files/故事.htm");
        // A .swf address resolves to the .html of the same name, and that .html becomes localFile.
        QTest::newRow("game as its HTML5 edition") << QStringLiteral("/小熊分饼.swf") << page << QStringLiteral("/小熊分饼.html");
        // #, ? and %20 are part of the file name here: the path is taken as written and is not
        // decoded as a URL.
        QTest::newRow("title with URL characters") << QStringLiteral("/123_files/a#b?c%20.htm") << page
                                                   << QStringLiteral("/123_files/a#b?c%20.htm");
        QTest::newRow("missing page") << QStringLiteral("/123_files/没有.htm") << missing << QStringLiteral("/123_files/没有.htm");
        QTest::newRow("missing game") << QStringLiteral("/倍数.swf") << missing << QStringLiteral("/倍数.html");
        // A .. that stays within the folder is collapsed, so localFile is the plain path.
        QTest::newRow("dots that stay inside") << QStringLiteral("/123_files/../123.htm") << page << QStringLiteral("/123.htm");
        QTest::newRow("climbing out") << QStringLiteral("/123_files/../../secret.htm") << refused << QString();
        QTest::newRow("climbing out as a game") << QStringLiteral("/../outside.swf") << refused << QString();
        // A link inside the folder that points at a file inside is allowed, and localFile stays
        // the link's own path, not its target.
        QTest::newRow("link to a page inside") << QStringLiteral("/123_files/link_in.htm") << page
                                               << QStringLiteral("/123_files/link_in.htm");
        // Each of the three refused link rows ends outside the folder: a file link, a game whose
        // .html is a link, and a folder link on the way to the page.
        QTest::newRow("link to a page outside") << QStringLiteral("/123_files/link_out.htm") << refused << QString();
        QTest::newRow("game linked outside") << QStringLiteral("/linked_game.swf") << refused << QString();
        QTest::newRow("linked folder outside") << QStringLiteral("/123_files/out/secret.htm") << refused << QString();
        // A link to a file that does not exist is Missing, not Refused, and localFile is the
        // link's own path.
        QTest::newRow("dangling link") << QStringLiteral("/dangling.htm") << missing << QStringLiteral("/dangling.htm");
    }
    void addressesResolveInsideTheProgramFolder()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(QString, file);
        QTemporaryDir root;
        // The program folder is a subfolder of the temporary root, so secret.htm, written in the
        // root, lies just outside it and can be reached by .. or by a link.
        const QString folder = root.path() + QStringLiteral("/program");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/123_files")));
        // Every fixture is written into the program folder except /secret.htm, which goes in the
        // root.
        for (const char* name : {"/123.htm", "/123_files/故事.htm", "/小熊分饼.html", "/123_files/a#b?c%20.htm", "/secret.htm"})
            QVERIFY(writeFile((QString::fromUtf8(name) == QStringLiteral("/secret.htm") ? root.path() : folder)
                                  + QString::fromUtf8(name),
                              "<p>x</p>"));
        const QString secret = root.filePath(QStringLiteral("secret.htm"));
        // The links are made after the files: link_in points inside, link_out and linked_game.html
        // point at secret.htm, out points at the root, and dangling.htm points at gone.htm, which
        // is never written.
        QVERIFY(QFile::link(folder + QStringLiteral("/123.htm"), folder + QStringLiteral("/123_files/link_in.htm")));
        QVERIFY(QFile::link(secret, folder + QStringLiteral("/123_files/link_out.htm")));
        QVERIFY(QFile::link(secret, folder + QStringLiteral("/linked_game.html")));
        QVERIFY(QFile::link(root.path(), folder + QStringLiteral("/123_files/out")));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("gone.htm")), folder + QStringLiteral("/dangling.htm")));
        // resolve takes a full path, here the folder joined with the row's path.
        const LibraryPage resolved = LibraryFolder(folder).resolve(folder + path);
        QCOMPARE(int(resolved.kind), kind);
        if (!file.isEmpty())
            QCOMPARE(resolved.localFile, folder + file);
    }

    // The folder may itself be reached through a link; where it leads is taken
    // once, so pointing the link elsewhere later moves nothing inside.
    void aLinkedProgramFolderIsResolvedOnce()
    {
        QTemporaryDir root;
        // Both folders hold a 123.htm, so a refusal below cannot come from a missing file.
        for (const char* version : {"/v1", "/v2"}) {
            QVERIFY(QDir().mkpath(root.path() + QString::fromUtf8(version)));
            QVERIFY(writeFile(root.path() + QString::fromUtf8(version) + QStringLiteral("/123.htm"), "<p>x</p>"));
        }
        const QString current = root.filePath(QStringLiteral("current"));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("v1")), current));
        // The LibraryFolder is built while current still points at v1.
        const LibraryFolder folder(current);
        QCOMPARE(folder.resolve(current + QStringLiteral("/123.htm")).kind, LibraryPage::Kind::File);
        // QFile::remove on the link deletes only the link, leaving v1 and its page in place; a new
        // link of the same name then points at v2.
        QVERIFY(QFile::remove(current));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("v2")), current));
        // The same path now leads into v2, which the folder does not hold, so it is refused even
        // though the file exists.
        QCOMPARE(folder.resolve(current + QStringLiteral("/123.htm")).kind, LibraryPage::Kind::Refused);
        QVERIFY(!folder.holds(current + QStringLiteral("/123.htm")));
        // holds still accepts v1's page by its real path, which shows the folder kept the place
        // current led to when it was built.
        QVERIFY(folder.holds(root.filePath(QStringLiteral("v1/123.htm"))));
    }

    void addressOfAnotherFolderIsRefused()
    {
        // A path with nothing in common with the folder is refused; nothing under either path is
        // created.
        QCOMPARE(LibraryFolder(QStringLiteral("/opt/tallowby")).resolve(QStringLiteral("/etc/passwd")).kind,
                 LibraryPage::Kind::Refused);
    }

    // Only an address asked for as a game is played by the browser engine.
    void onlyGamesGoToTheEngine_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("game");
        // A .swf address counts as a game even when its .html is missing, since no 倍数.html is
        // written below.
        QTest::newRow("game") << QStringLiteral("/小熊分饼.swf") << true;
        QTest::newRow("missing game") << QStringLiteral("/倍数.swf") << true;
        // The same page asked for by its .html name is an ordinary page, so the flag follows the
        // address asked for, not the file that is served.
        QTest::newRow("a game's page asked for as a page") << QStringLiteral("/小熊分饼.html") << false;
        QTest::newRow("start page") << QStringLiteral("/123.htm") << false;
        QTest::newRow("story") << QStringLiteral("/123_files/故事.htm") << false;
    }
    void onlyGamesGoToTheEngine()
    {
        QFETCH(QString, path);
        QFETCH(bool, game);
        QTemporaryDir folder;
        for (const char* name : {"/123.htm", "/小熊分饼.html"})
            QVERIFY(writeFile(folder.path() + QString::fromUtf8(name), "<p>x</p>"));
        // Only the game flag is compared here; the kind of each resolution is covered by
        // addressesResolveInsideTheProgramFolder.
        QCOMPARE(LibraryFolder(folder.path()).resolve(folder.path() + path).game, game);
    }

    // A link followed in a page becomes an address as the viewers write them,
    // so that the tree and the history follow it like any other page.
    void linksBecomeAddresses_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address");
        // An .html beside the games, in the folder itself, becomes the .swf address the viewers
        // write for a game.
        QTest::newRow("a game") << "file://FOLDER/小熊分饼.html" << "FOLDER/小熊分饼.swf";
        QTest::newRow("a page") << "file://FOLDER/123_files/故事.htm" << "FOLDER/123_files/故事.htm";
        // The same kind of name one folder down, in 123_files, stays .html.
        QTest::newRow("a page in a game's name, not beside the games") << "file://FOLDER/123_files/小熊.html"
                                                                        << "FOLDER/123_files/小熊.html";
        QTest::newRow("dots that stay inside") << "file://FOLDER/123_files/../123.htm" << "FOLDER/123.htm";
        // A file URL outside the folder becomes its local path, and a network URL comes back as
        // its URL text, unchanged.
        QTest::newRow("a file outside") << "file:///etc/hostname" << "/etc/hostname";
        QTest::newRow("the network") << "http://127.0.0.1:9/x" << "http://127.0.0.1:9/x";
    }
    void linksBecomeAddresses()
    {
        QFETCH(QString, link);
        QFETCH(QString, address);
        QTemporaryDir folder;
        const LibraryFolder library(folder.path());
        QCOMPARE(library.addressOf(QUrl(link.replace(QStringLiteral("FOLDER"), folder.path()))),
                 address.replace(QStringLiteral("FOLDER"), folder.path()));
    }

    // The text view shows the rich text written beside a page, where there is
    // one inside the folder, and the page itself otherwise.
    void readingPagesTakeTheirRichText()
    {
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/123_files")));
        // 有 has a .rich.html beside it and 没有 has none, while 连出去 has one that is a link to a file
        // outside. outside.rich.html goes in the root, one level above the program folder.
        for (const char* name : {"/123_files/有.htm", "/123_files/有.rich.html", "/123_files/没有.htm", "/123_files/连出去.htm",
                                 "/outside.rich.html"})
            QVERIFY(writeFile((QString::fromUtf8(name).startsWith(QStringLiteral("/outside")) ? root.path() : folder)
                                  + QString::fromUtf8(name),
                              "<p>x</p>"));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("outside.rich.html")), folder + QStringLiteral("/123_files/连出去.rich.html")));
        const LibraryFolder library(folder);
        // readingFileOf returns the .rich.html when one exists inside the folder.
        QCOMPARE(library.readingFileOf(folder + QStringLiteral("/123_files/有.htm")), folder + QStringLiteral("/123_files/有.rich.html"));
        QCOMPARE(library.readingFileOf(folder + QStringLiteral("/123_files/没有.htm")), folder + QStringLiteral("/123_files/没有.htm"));
        // A rich text beside the page that links outside does not count, so the page itself is
        // returned.
        QCOMPARE(library.readingFileOf(folder + QStringLiteral("/123_files/连出去.htm")), folder + QStringLiteral("/123_files/连出去.htm"));
    }

    void ownPagesEscapeTheNameTheyShow()
    {
        // The name passed in holds <, > and &, and the page must show them escaped as &lt;, &gt;
        // and &amp;, not as markup.
        const QString page = missingPageHtml(QStringLiteral("<b>&"));
        QVERIFY(page.contains(QStringLiteral("页面不存在")));
        QVERIFY(page.contains(QStringLiteral("&lt;b&gt;&amp;")));
        // refusedPageHtml escapes the name in the same way.
        QVERIFY(refusedPageHtml(QStringLiteral("<x>")).contains(QStringLiteral("&lt;x&gt;")));
    }

    // Every leaf of the library tabs, as the installed content lists them, and
    // every start page resolves to a page the build installed.
    void everyLibraryLeafHasItsPage_data()
    {
        QTest::addColumn<int>("tab");
        // One row for each library tab, 9 to 13.
        for (int tab = 9; tab <= 13; ++tab)
            QTest::addRow("tab %d", tab) << tab;
    }
    void everyLibraryLeafHasItsPage()
    {
        QFETCH(int, tab);
        Practice practice;
        practice.model.selectTab(tab);
        QStringList missing;
        // Addresses are resolved against the build folder, where the build installs the content,
        // so a page that exists only in the sources still fails.
        const LibraryFolder folder(buildDir());
        // check reads the browser's current address after each step. When that address does not
        // resolve to a File, check records it without the build folder prefix, so buildDir() +
        // "/123.htm" is listed as "/123.htm".
        auto check = [&](const QString& what) {
            const QString address = practice.form().WebBrowser1.address();
            if (folder.resolve(address).kind != LibraryPage::Kind::File)
                missing.append(what + QStringLiteral(" → ") + address.mid(buildDir().size()));
        };
        // The start page is checked first, right after selecting the tab and before any click
        // moves the browser.
        check(QStringLiteral("start page"));
        const QStringList leaves = leavesOfTab(practice);
        // An empty tree would let the loop below pass on nothing.
        QVERIFY(!leaves.isEmpty());
        for (const QString& leaf : leaves) {
            QVERIFY(practice.click(leaf));
            check(leaf);
        }
        // Problems are collected rather than failing at the first one, so one run lists every leaf
        // that lacks its page.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("\n"))));
    }
};

// QTEST_MAIN provides main(), creating the application object and running LibraryTest's private
// slots; the included moc file holds the meta-object code through which QTest finds them.
QTEST_MAIN(LibraryTest)
#include "test_library.moc"
