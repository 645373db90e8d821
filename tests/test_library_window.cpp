// The library tabs in the real window, offscreen: the reading pages in the
// program's own text view, without the browser engine; 看答案, printing, and
// back and forward across the tabs.

#include "browser_host.h"
#include "library_history.h"
#include "main_window.h"
#include "page_source.h"
#include "reading_view.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>

namespace {

void showTab(MainWindow& window, int tab)
{
    window.findChild<QTabBar*>()->setCurrentIndex(tab - 1);
}

QString selectedTitle(MainWindow& window)
{
    const auto* item = static_cast<QTreeWidget*>(window.widget(QStringLiteral("TreeView1")))->currentItem();
    return item ? item->text(0) : QString();
}

// Any view of the browser engine in the program; found by class name, since
// the tests do not link the engine either.
bool engineStarted()
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [](QWidget* widget) { return widget->inherits("QWebEngineView"); });
}

// A text of a page source as the text view shows it: a fraction is one
// object, joined to the words on either side, which draws the closing mark
// after it too.
QString shown(const QString& text)
{
    static const QRegularExpression fraction(QStringLiteral("\\{[^{}/]+/[^{}/]+\\}[。，、；：？！）」』”’…%％]?"));
    return QString(text).replace(fraction, QStringLiteral("\u2060\uFFFC\u2060"));
}

// What a page must show, in order, after its title: the running text, or
// every question with its number.
QStringList questionsOf(const PageSource& page)
{
    QStringList texts;
    switch (page.kind) {
    case PageKind::Story:
    case PageKind::Puzzle:
        texts = page.paragraphs;
        break;
    case PageKind::Exam:
        for (const Section& section : page.sections) {
            texts.append(section.heading);
            for (qsizetype i = 0; i < section.items.size(); ++i)
                texts.append(QStringLiteral("%1. ").arg(i + 1) + section.items[i].question);
        }
        break;
    case PageKind::Olympiad:
        for (qsizetype i = 0; i < page.problems.size(); ++i)
            texts += {QStringLiteral("第%1题").arg(i + 1), page.problems[i].question};
        break;
    }
    for (QString& text : texts)
        text = shown(text);
    return texts;
}

int tabOf(PageKind kind)
{
    switch (kind) {
    case PageKind::Puzzle:
        return 10;
    case PageKind::Story:
        return 11;
    case PageKind::Exam:
        return 12;
    case PageKind::Olympiad:
        return 13;
    }
    return 0;
}

// The answers behind the 看答案 buttons that are on the page.
QList<int> answersInView(const ReadingView& reading)
{
    QList<int> shown;
    for (QTextBlock block = reading.document()->begin(); block.isValid(); block = block.next())
        if (block.userState() > 0 && !shown.contains(block.userState()))
            shown.append(block.userState());
    return shown;
}

// A link of a page, found by where it leads: its text and its place.
struct Link {
    QString text;
    int position = -1;
    int length = 0;
};

Link linkOf(const QTextDocument& document, const QString& href)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece)
            if (piece.fragment().charFormat().anchorHref() == href)
                return {piece.fragment().text().trimmed(), piece.fragment().position(), piece.fragment().length()};
    return {};
}

void clickLink(ReadingView& view, const QString& href)
{
    const Link link = linkOf(*view.document(), href);
    QVERIFY2(link.position >= 0, qPrintable(href));
    // Between the edges of the character in the link's middle.
    QTextCursor cursor(view.document());
    cursor.setPosition(link.position + link.length / 2);
    view.setTextCursor(cursor);
    view.ensureCursorVisible();
    const QRect before = view.cursorRect(cursor);
    cursor.movePosition(QTextCursor::NextCharacter);
    const QPoint middle((before.center().x() + view.cursorRect(cursor).center().x()) / 2, before.center().y());
    QCOMPARE(view.anchorAt(middle), href);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, middle);
}

// As a pupil without a mouse: Tab from link to link up to this one, then Enter.
void pressLinkByKey(ReadingView& view, const QString& href)
{
    view.setFocus();
    view.moveCursor(QTextCursor::Start);
    for (int link = 0; link < 40 && view.textCursor().charFormat().anchorHref() != href; ++link)
        QTest::keyClick(&view, Qt::Key_Tab);
    QCOMPARE(view.textCursor().charFormat().anchorHref(), href);
    QTest::keyClick(&view, Qt::Key_Return);
}

// Whether the document has the picture: as read from its file, or once drawn,
// as an image. A picture refused is shown as one pixel of nothing.
bool pictureRead(QTextDocument& document, const QString& name)
{
    const QVariant picture = document.resource(QTextDocument::ImageResource, QUrl(name));
    const QImage image = picture.typeId() == QMetaType::QByteArray ? QImage::fromData(picture.toByteArray())
                                                                    : picture.value<QImage>();
    return image.width() > 1;
}

// Whether the picture has a pixel of pure red, the colour of the test's pictures and of nothing else.
bool showsRed(const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) == qRgb(255, 0, 0))
                return true;
    return false;
}

QString printedText(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    return text.waitForFinished() ? QString::fromUtf8(text.readAllStandardOutput()) : QString();
}

// A program folder of its own: a start page and, in the leaf table, the lines given.
bool makeProgramFolder(const QTemporaryDir& folder, const QString& leaves)
{
    QFile start(folder.filePath(QStringLiteral("123.htm")));
    if (!start.open(QIODevice::WriteOnly) || start.write("<html><head><title>start</title></head><body></body></html>") < 0)
        return false;
    start.close();
    return makeContentDatabase(leaves, folder.path());
}

} // namespace

class LibraryWindowTest : public QObject {
    Q_OBJECT

    MainWindow window{buildDir()};

    ReadingView* reading() { return window.findChild<ReadingView*>(); }
    BrowserHost* host() { return dynamic_cast<BrowserHost*>(window.widget(QStringLiteral("WebBrowser1"))); }

private slots:
    void initTestCase()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void dictionaryShowsTheChosenEntryAtTheTop()
    {
        showTab(window, 8);
        auto* text = qobject_cast<QPlainTextEdit*>(window.widget(QStringLiteral("Text12(1)")));
        QVERIFY(text && text->isVisible());
        QVERIFY(text->isReadOnly());
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("1、加法交换律")));
        text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());

        clickNode(window, QStringLiteral("32、最大公约数"));
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("32、最大公约数：")));
        QCOMPARE(text->verticalScrollBar()->value(), 0);
        // No practice page shows through the dictionary.
        QVERIFY(!window.widget(QStringLiteral("Frame1(0)"))->isVisible());
        QVERIFY(text->font().pointSizeF() >= 12);
    }

    // Every reading page, opened from its leaf, is in the text view at once
    // with its title, its text or its numbered questions, and its pictures;
    // the browser engine is never started for them.
    void everyReadingPageOpensInTheTextView_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("texts");
        const QList<SourceFile> sources = readLibrarySources(sourceDir() + QStringLiteral("/content/library"));
        QVERIFY(!sources.isEmpty());
        for (const SourceFile& source : sources) {
            const PageSource& page = source.read.page;
            QTest::newRow(qPrintable(page.title)) << tabOf(page.kind) << page.title << questionsOf(page);
            if (page.kind == PageKind::Puzzle)
                QTest::newRow(qPrintable(page.title + QStringLiteral("答案")))
                    << 10 << page.title + QStringLiteral("答案")
                    << QStringList{shown(page.answer.paragraphs.front()), shown(page.answer.answer), QStringLiteral("回到题目")};
        }
    }
    void everyReadingPageOpensInTheTextView()
    {
        QFETCH(int, tab);
        QFETCH(QString, title);
        QFETCH(QStringList, texts);
        showTab(window, tab);
        clickNode(window, title);
        ReadingView* view = reading();
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->title(), title);
        QCOMPARE(selectedTitle(window), title);
        const QString text = view->document()->toPlainText();
        qsizetype at = text.indexOf(title);
        QVERIFY(at >= 0);
        for (const QString& expected : texts) {
            at = text.indexOf(expected, at);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("“%1” missing or out of order").arg(expected)));
        }
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
            for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
                const QTextCharFormat format = piece.fragment().charFormat();
                if (format.isImageFormat())
                    QVERIFY2(pictureRead(*view->document(), format.toImageFormat().name()), qPrintable(format.toImageFormat().name()));
            }
        QVERIFY(!engineStarted());
    }

    // Each library tab opens its start page, a reading page too.
    void libraryTabsOpenTheirStartPages_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("title");
        QTest::newRow("games") << 9 << "数学小书房";
        QTest::newRow("puzzles") << 10 << "数学小书房";
        QTest::newRow("stories") << 11 << "祖冲之的故事";
        QTest::newRow("exam papers") << 12 << "一年级数学上册期中考试卷";
        QTest::newRow("olympiad papers") << 13 << "数学小书房";
    }
    void libraryTabsOpenTheirStartPages()
    {
        QFETCH(int, tab);
        QFETCH(QString, title);
        showTab(window, tab);
        QVERIFY(reading()->isVisible());
        QCOMPARE(reading()->title(), title);
        QVERIFY(!engineStarted());
    }

    // 看答案 shows the answer under its button, and pressed again hides it;
    // by the mouse and by the keyboard.
    void answerShowsAndHidesInPlace_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("mouse") << false;
        QTest::newRow("keyboard") << true;
    }
    void answerShowsAndHidesInPlace()
    {
        QFETCH(bool, byKey);
        showTab(window, 13);
        clickNode(window, QStringLiteral("小升初奥数试题及答案⑵"));
        ReadingView* view = reading();
        QCOMPARE(view->answerCount(), 7);
        QCOMPARE(answersInView(*view), QList<int>());
        const qreal pageLength = view->document()->size().height();
        auto press = [&](int answer) {
            const QString href = QStringLiteral("#answer-%1").arg(answer);
            byKey ? pressLinkByKey(*view, href) : clickLink(*view, href);
        };
        auto buttonText = [&](int answer) { return linkOf(*view->document(), QStringLiteral("#answer-%1").arg(answer)).text; };
        press(2);
        QCOMPARE(answersInView(*view), QList<int>{2});
        QVERIFY(view->answerShown(2));
        QCOMPARE(buttonText(2), QStringLiteral("收起答案"));
        QCOMPARE(buttonText(1), QStringLiteral("看答案"));
        QVERIFY(view->document()->size().height() > pageLength);
        press(2);
        QCOMPARE(answersInView(*view), QList<int>());
        QCOMPARE(buttonText(2), QStringLiteral("看答案"));
        QCOMPARE(view->document()->size().height(), pageLength);
    }

    // A reading page prints from its own document: its text as text, without
    // the buttons, with the answers shown and none of the others; a paper's
    // key, when shown, on a sheet of its own.
    void aReadingPagePrintsToPdf_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<int>("answerShown");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("notPrinted");
        QTest::newRow("exam paper") << 12 << "三年级数学下册期末考试卷" << 0
                                    << QStringList{"三年级数学下册期末考试卷", "一、填空题"} << QStringList{"参考答案", "看答案"};
        QTest::newRow("exam paper with its key shown") << 12 << "三年级数学下册期末考试卷" << 1
                                                       << QStringList{"三年级数学下册期末考试卷", "一、填空题", "参考答案"}
                                                       << QStringList{"看答案", "收起答案"};
        QTest::newRow("olympiad paper with an answer shown")
            << 13 << "小升初奥数试题及答案⑵" << 1 << QStringList{"小升初奥数试题及答案⑵", "第1题", "25－5＝20", "第2题"}
            << QStringList{"看答案", "收起答案", "68－12＝56"};
        QTest::newRow("story") << 11 << "高斯的故事" << 0 << QStringList{"高斯的故事", "5050", "想一想"} << QStringList{};
    }
    void aReadingPagePrintsToPdf()
    {
        QFETCH(int, tab);
        QFETCH(QString, leaf);
        QFETCH(int, answerShown);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, notPrinted);
        showTab(window, tab);
        clickNode(window, leaf);
        if (answerShown > 0)
            reading()->toggleAnswer(answerShown);
        QTemporaryDir folder;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder.filePath(QStringLiteral("page.pdf")));
        bool done = false;
        QVERIFY(host()->printInto(std::move(printer), [&](bool printedIt) { done = printedIt; }));
        QVERIFY(done);
        // pdftotext breaks lines where the page does: compare without them.
        const QString text = printedText(folder.filePath(QStringLiteral("page.pdf"))).remove(u'\n');
        for (const QString& expected : printed)
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text.left(400)));
        for (const QString& unexpected : notPrinted)
            QVERIFY2(!text.contains(unexpected), qPrintable(unexpected));
        // A paper's key starts a sheet of its own (pdftotext ends each page with a form feed).
        if (const qsizetype key = text.indexOf(QStringLiteral("参考答案")); key >= 0)
            QVERIFY2(text.left(key).remove(u' ').endsWith(u'\f'), qPrintable(text.left(key).right(200)));
        QVERIFY(!engineStarted());
    }

    // On paper a figure keeps its size on the screen at 96 dots to the inch:
    // drawn at twice its size, its picture has 192 to the inch.
    void figuresPrintAtTheirSize()
    {
        showTab(window, 12);
        clickNode(window, QStringLiteral("一年级数学上册期中考试卷"));
        QTemporaryDir folder;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder.filePath(QStringLiteral("page.pdf")));
        QVERIFY(host()->printInto(std::move(printer)));
        QProcess pictures;
        pictures.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), folder.filePath(QStringLiteral("page.pdf"))});
        QVERIFY(pictures.waitForFinished());
        const QStringList lines = QString::fromLatin1(pictures.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines) {
            const QStringList fields = line.simplified().split(u' ');
            QVERIFY2(fields.size() > 13 && qAbs(fields[12].toInt() - 192) <= 2, qPrintable(line));
        }
    }

    // Back and forward across the tabs bring the tab, the tree's leaf and
    // the page back together, also for a page a link led to.
    void backAndForwardKeepTabTreeAndPage()
    {
        struct Seen {
            int tab;
            QString opened; // by its leaf, by the tab when empty, or by the link of the page before
            QString title;
            QString selected;
        };
        const std::vector<Seen> visits = {
            {11, "", "祖冲之的故事", "祖冲之的故事"},
            {11, "高斯的故事", "高斯的故事", "高斯的故事"},
            {12, "", "一年级数学上册期中考试卷", "一年级数学上册期中考试卷"},
            {12, "三年级数学下册期末考试卷", "三年级数学下册期末考试卷", "三年级数学下册期末考试卷"},
            {10, "", "数学小书房", "趣味数学"},
            {10, "计算年龄答案", "计算年龄答案", "计算年龄答案"},
            {10, "计算年龄.htm", "计算年龄", "计算年龄"}, // the answer's 回到题目
        };
        // A window of its own, with no pages seen before.
        MainWindow window(buildDir());
        window.show();
        QApplication::setActiveWindow(&window); // for its keys
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto reading = [&] { return window.findChild<ReadingView*>(); };
        QWidget* back = window.widget(QStringLiteral("backButton"));
        QWidget* forward = window.widget(QStringLiteral("forwardButton"));
        showTab(window, 1);
        QVERIFY(!back->isVisible());
        for (const Seen& visit : visits) {
            if (visit.opened.isEmpty())
                showTab(window, visit.tab);
            else if (visit.opened.endsWith(QStringLiteral(".htm")))
                clickLink(*reading(), visit.opened);
            else
                clickNode(window, visit.opened);
        }
        auto check = [&](const Seen& visit) {
            QCOMPARE(window.model().form.TabStrip1.selected, visit.tab);
            QCOMPARE(window.findChild<QTabBar*>()->currentIndex(), visit.tab - 1);
            QCOMPARE(reading()->title(), visit.title);
            QCOMPARE(selectedTitle(window), visit.selected);
        };
        check(visits.back());
        QVERIFY(back->isVisible() && back->isEnabled() && !forward->isEnabled());
        for (auto visit = visits.rbegin() + 1; visit != visits.rend(); ++visit) {
            QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
            check(*visit);
        }
        QVERIFY(!back->isEnabled() && forward->isEnabled());
        for (auto visit = visits.begin() + 1; visit != visits.end(); ++visit) {
            QTest::mouseClick(static_cast<QPushButton*>(forward), Qt::LeftButton);
            check(*visit);
        }
        QVERIFY(!forward->isEnabled());
        // A new page after going back drops the pages ahead.
        QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
        clickNode(window, QStringLiteral("盲人买袜子"));
        QVERIFY(!forward->isEnabled());
        QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
        check(visits[visits.size() - 2]);
    }

    void theHistoryKeepsItsPlace()
    {
        LibraryHistory history;
        QVERIFY(!history.step(-1) && !history.canGoBack() && !history.canGoForward());
        history.visit({11, QStringLiteral("a"), 1});
        history.visit({11, QStringLiteral("a"), 3}); // the same page: only its node
        history.visit({12, QStringLiteral("b"), 2});
        QCOMPARE(history.step(-1)->selectedNode, 3);
        QVERIFY(!history.step(-1));
        QCOMPARE(history.step(+1)->address, QStringLiteral("b"));
        QVERIFY(!history.step(+1) && !history.step(0));
        QCOMPARE(history.step(-1)->address, QStringLiteral("a"));
        history.visit({11, QStringLiteral("c"), 4});
        QVERIFY(!history.canGoForward());
        QCOMPARE(history.step(-1)->address, QStringLiteral("a"));
        // The oldest pages go first.
        for (int page = 0; page < 1000; ++page)
            history.visit({9, QString::number(page), 0});
        int steps = 0;
        while (history.step(-1))
            ++steps;
        QVERIFY(steps > 10 && steps < 1000);
    }

    void aMissingPageShowsOurOwnPage()
    {
        QTemporaryDir folder;
        QVERIFY(makeProgramFolder(folder, QStringLiteral("[名人故事]\n祖冲之的故事\n")));
        MainWindow other(folder.path());
        other.show();
        showTab(other, 11);
        QCOMPARE(other.findChild<ReadingView*>()->title(), QStringLiteral("页面不存在"));
        QVERIFY(other.findChild<ReadingView*>()->document()->toPlainText().contains(QStringLiteral("「祖冲之的故事」")));
    }

    // The catalogue's lists never dispatch such a title, so this is the view's
    // own guard, tried with an address put straight into the model.
    void anAddressLeadingOutOfTheFolderOpensNothing()
    {
        QTemporaryDir folder;
        QVERIFY(makeProgramFolder(folder, QStringLiteral("[名人故事]\n祖冲之的故事\n")));
        MainWindow other(folder.path());
        other.show();
        showTab(other, 9);
        QCOMPARE(other.findChild<ReadingView*>()->title(), QStringLiteral("start"));
        other.model().form.WebBrowser1.navigate(folder.path() + QStringLiteral("/123_files/../../../etc/hostname"));
        other.render();
        QCOMPARE(other.findChild<ReadingView*>()->title(), QStringLiteral("这一页不能打开"));
    }

    // A page of the folder without rich text beside it is shown as HTML, with
    // the pictures of the folder and none from outside it: not by an absolute
    // path or address, not up through "..", not from the folder the program
    // was started in.
    void aPageShowsPicturesOfTheFolderOnly_data()
    {
        QTest::addColumn<QString>("source"); // the picture's src; %1 stands for the folder outside, %2 for its name
        QTest::addColumn<bool>("shown");
        QTest::newRow("a picture of the folder") << "picture.png" << true;
        QTest::newRow("an absolute path outside") << "%1/secret.png" << false;
        QTest::newRow("a file address outside") << "file://%1/secret.png" << false;
        QTest::newRow("up through .. and out of the folder") << "../../%2/secret.png" << false;
        QTest::newRow("a name of the folder the program started in") << "secret.png" << false;
    }
    void aPageShowsPicturesOfTheFolderOnly()
    {
        QFETCH(QString, source);
        QFETCH(bool, shown);
        QTemporaryDir folder;
        QTemporaryDir outside;
        QVERIFY(makeProgramFolder(folder, QStringLiteral("[名人故事]\n祖冲之的故事\n")));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("123_files")));
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(outside.filePath(QStringLiteral("secret.png"))));
        QVERIFY(red.save(folder.filePath(QStringLiteral("123_files/picture.png"))));
        source.replace(QStringLiteral("%1"), outside.path()).replace(QStringLiteral("%2"), QFileInfo(outside.path()).fileName());
        QFile page(folder.filePath(QStringLiteral("123_files/祖冲之的故事.htm")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(QStringLiteral("<html><head><title>小熊</title></head><body><p>一只小熊。</p><img src=\"%1\"/></body></html>")
                       .arg(source)
                       .toUtf8());
        page.close();
        const QString started = QDir::currentPath();
        QVERIFY(QDir::setCurrent(outside.path()));
        MainWindow other(folder.path());
        other.show();
        showTab(other, 11);
        ReadingView* view = other.findChild<ReadingView*>();
        QCOMPARE(view->title(), QStringLiteral("小熊"));
        QVERIFY(view->document()->toPlainText().contains(QStringLiteral("一只小熊。")));
        const QImage drawn = view->grab().toImage(); // the page as the pupil sees it
        QVERIFY(QDir::setCurrent(started));
        QCOMPARE(showsRed(drawn), shown);
    }

    void theProgramDoesNotLinkTheBrowserEngine()
    {
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {buildDir() + QStringLiteral("/tallowby")});
        QVERIFY(ldd.waitForFinished());
        const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        QVERIFY(libraries.contains(QStringLiteral("libQt6Widgets")));
        QVERIFY2(!libraries.contains(QStringLiteral("WebEngine")), qPrintable(libraries));
    }
};

int main(int argc, char* argv[])
{
    prepareBrowserEngine();
    QApplication application(argc, argv);
    LibraryWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_library_window.moc"
