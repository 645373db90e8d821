// tallowby-screenshots DIR: opens the real window (offscreen when there is no
// display), plays a round on each kind of practice page, looks up an entry of
// the dictionary, opens a story, an exam paper before and after 看答案 and a
// game, plays a round of 智能练习, and saves what it looked like.
// Then it opens the window on screens of a small laptop, a netbook, a laptop
// and a large screen at double scale (offscreen, each in a process of its
// own), as it opens there (and again with a class's record), after a round
// trip through another tab (with the window's title drawn above, as a window
// system would), with the 智能练习 dialog, a marked round and the strands'
// levels in 练习记录, and maximised.

#include "adaptive_window.h"
#include "browser_host.h"
#include "engine_notices.h"
#include "main_window.h"
#include "practice_pages.h"
#include "program_folder.h"
#include "reading_view.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextStream>
#include <QTabBar>
#include <QTextBlock>
#include <QWindow>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

// A marked page to photograph: the tab, the exercise type and the file.
struct PracticeShot {
    int tab;
    const char* type;
    const char* file;
};

// A marked page of each kind, tab by tab; files named by the page they show.
const PracticeShot practiceShots[] = {
    {1, "20以内加法", "3-marked.png"},
    {2, "看表读时间（上午）", "p1-clock.png"},
    {2, "时间间隔（较难）", "p2-interval.png"},
    {2, "人民币（加法）", "p3-money.png"},
    {3, "10000以上三位数乘三位数", "p4-decimals.png"},
    {4, "规律运算（中等）", "p5-pattern.png"},
    {4, "数字排序（困难）", "p5-sorting.png"},
    {4, "多多少（简单）", "p6-pictures.png"},
    {5, "分子为1加法（中等）", "p7-fraction-addition.png"},
    {5, "分子为任意除法（中等）", "p7-fraction-division.png"},
    {5, "分数转小数（较难）", "p2-fraction-to-decimal.png"},
    {6, "加减乘除混合运算（中等）", "p2-mixed-operations.png"},
    {7, "五年整存利息", "p8-interest.png"},
    {7, "读数字（较难）", "p8-reading.png"},
};

// A screen the window is opened on: its size in device pixels and its scale.
struct Screen {
    int width;
    int height;
    int scale;
    QString name() const
    {
        return QStringLiteral("%1x%2%3").arg(width).arg(height).arg(scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString());
    }
};

const Screen screens[] = {{800, 500, 1}, {1024, 600, 1}, {1366, 768, 1}, {1920, 1080, 2}};

// A reading page of the library to photograph, with the answer behind its
// 看答案 button number answer shown (none for 0).
struct LibraryShot {
    int tab;
    const char* leaf;
    int answer;
    const char* file;
};

const LibraryShot libraryShots[] = {
    {9, "适合一年级的游戏", 0, "5-start.png"},
    {11, "高斯的故事", 0, "5-story.png"},
    {12, "三年级数学下册期末考试卷", 0, "5-exam.png"},
    {12, "三年级数学下册期末考试卷", 1, "5-exam-answers.png"},
    {13, "小升初奥数试题及答案⑵", 5, "5-olympiad.png"},
    {10, "计算年龄", 1, "5-puzzle.png"},
};

// Presses the 看答案 button of that answer, and scrolls the answer into view.
void openAnswer(MainWindow& window, int answer)
{
    auto* reading = window.findChild<ReadingView*>();
    reading->toggleAnswer(answer);
    for (QTextBlock block = reading->document()->begin(); block.isValid(); block = block.next())
        if (block.userState() == answer) {
            const QRectF shown = reading->document()->documentLayout()->blockBoundingRect(block);
            reading->verticalScrollBar()->setValue(int(shown.top()) - reading->viewport()->height() / 3);
            return;
        }
}

bool clickTreeNode(MainWindow& window, const QString& text)
{
    auto* tree = static_cast<QTreeWidget*>(window.widget(QStringLiteral("TreeView1")));
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    tree->scrollToItem(found.first());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
    return true;
}

QString nameOf(MainForm& form, Form::ControlPointer control)
{
    for (const Form::Entry& entry : form.controls())
        if (entry.control == control)
            return entry.name;
    return {};
}

// Types as a pupil does: digits on the keyboard, Chinese words through the
// input method, which hands the box the words it composed.
void typeInto(QLineEdit* box, const QString& text)
{
    const bool keyboard = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (keyboard) {
        QTest::keyClicks(box, text);
        return;
    }
    box->setFocus();
    QInputMethodEvent composed;
    composed.setCommitString(text);
    QApplication::sendEvent(box, &composed);
}

// A wrong answer as the page's boxes take it: the key's numbers doubled
// (a fraction not in lowest terms), else a number that is not the key.
using WrongAnswer = QString (*)(const QString& key);

QString anotherNumber(const QString& key)
{
    return key == QStringLiteral("1") ? QStringLiteral("2") : QStringLiteral("1");
}

QString doubled(const QString& key)
{
    return QString::number(key.toInt() * 2);
}

// Answers the page in view as a pupil would, two questions wrong, and marks it.
bool answerAndMark(MainWindow& window, WrongAnswer wrongly = anotherNumber)
{
    MainForm& form = window.model().form;
    const int page = form.seenPage();
    if (page < 0)
        return false;
    const PracticePage controls = practicePage(form, page);
    const AnswerKey keys[2] = {form.state.mainKey(), form.state.secondKey()};
    for (std::size_t part = 0; part < controls.boxes.size(); ++part) {
        for (std::size_t i = 0; i < controls.boxes[part].size(); ++i) {
            const QString& key = keys[part][i];
            const bool wrong = i == 3 || i == 7;
            const QString answer = wrong ? wrongly(key) : key;
            auto* box = qobject_cast<QLineEdit*>(window.widget(nameOf(form, &controls.boxes[part][i])));
            if (!box)
                return false;
            typeInto(box, answer);
        }
    }
    QTest::qWait(2100); // taking a moment, as a pupil would
    auto* submit = qobject_cast<QPushButton*>(window.widget(nameOf(form, controls.submit)));
    if (!submit)
        return false;
    QTest::mouseClick(submit, Qt::LeftButton);
    return true;
}

// Opens 智能练习 and waits for its list of strands; null when it does not come.
AdaptiveWindow* openAdaptive(MainWindow& window)
{
    window.showAdaptive();
    auto* dialog = window.findChild<AdaptiveWindow*>(QStringLiteral("adaptiveWindow"));
    if (!dialog || !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("strandList"));
    return QTest::qWaitFor([&] { return list->count() > 0; }) ? dialog : nullptr;
}

// Chooses the strand in the open 智能练习 and presses 开始.
bool startRound(AdaptiveWindow* dialog, const QString& strand)
{
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("strandList"));
    const auto rows = list->findItems(strand + QStringLiteral("："), Qt::MatchStartsWith);
    if (rows.isEmpty())
        return false;
    list->setCurrentItem(rows.front());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("startRound")), Qt::LeftButton);
    return true;
}

bool savePicture(const QPixmap& shot, const QDir& folder, const QString& name)
{
    const QString path = folder.absoluteFilePath(name);
    if (!shot.save(path))
        return false;
    QTextStream(stdout) << path << Qt::endl;
    return true;
}

// What the window looks like: from the screen when there is one. The
// browser engine draws a game into a window of its own inside the window,
// which neither sees offscreen, so that window is drawn in where it stands.
QPixmap shotOf(QWidget& window)
{
    QPixmap shot = window.devicePixelRatioF() > 1 ? QPixmap() : window.screen()->grabWindow(window.winId());
    if (shot.isNull())
        shot = window.grab();
    QPainter painter(&shot);
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && other->windowHandle() && other->windowHandle()->parent())
            painter.drawPixmap(window.mapFromGlobal(other->windowHandle()->mapToGlobal(QPoint())), other->grab());
    return shot;
}

// The shot under a title bar that shows the window's title: offscreen there
// is no window system to draw one.
QPixmap underItsTitle(const QPixmap& shot, const QString& title)
{
    const int bar = int(30 * shot.devicePixelRatio());
    QPixmap framed(shot.width(), shot.height() + bar);
    framed.fill(QColor(0x3c, 0x3c, 0x3c));
    QPainter painter(&framed);
    painter.drawPixmap(0, bar, shot);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(bar / 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, framed.width(), bar), Qt::AlignCenter, title);
    return framed;
}

// The row under the title of a window whose record is on a class's server:
// 班级 beside 练习记录. The server never answers here, and the row shows
// before anything is read from it.
bool photographClassRow(const QDir& folder, const QString& screen)
{
    MainWindow window(programFolder(), QStringLiteral("postgresql://pupil:secret@127.0.0.1:1/school"));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // Where the window scrolls over the form, to the row's start.
    window.findChild<QScrollArea*>()->ensureWidgetVisible(window.widget(QStringLiteral("printButton")));
    QTest::qWait(300);
    return savePicture(shotOf(window), folder, QStringLiteral("fit-%1-class.png").arg(screen));
}

// In a process of its own, on the screen the platform was given: the window as
// it opens there, a marked page of sums, one of fractions, the sums again after
// that round trip, with the title, the 错题本 and 练习记录 windows of those
// pages, and an olympiad paper, then maximised.
int photographFitted(const QDir& folder, const QString& screen)
{
    // A record of its own, which the pages marked here fill, for the 错题本 and 练习记录 windows.
    const QTemporaryDir recordFolder;
    MainWindow window(programFolder(), recordFolder.filePath(QStringLiteral("record.db")));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto save = [&](const QString& what) {
        QTest::qWait(300);
        return savePicture(shotOf(window), folder, QStringLiteral("fit-%1%2.png").arg(screen, what));
    };
    auto* tabs = window.findChild<QTabBar*>();
    if (!clickTreeNode(window, QStringLiteral("20以内加法")) || !answerAndMark(window) || !save(QString()))
        return 1;
    tabs->setCurrentIndex(4);
    if (!clickTreeNode(window, QStringLiteral("分子为1加法（中等）")) || !answerAndMark(window) || !save(QStringLiteral("-fractions")))
        return 1;
    tabs->setCurrentIndex(0);
    // Where the window scrolls over the form, to the tree, as the pupil would to choose in it.
    auto* tree = window.widget(QStringLiteral("TreeView1"));
    window.findChild<QScrollArea*>()->ensureWidgetVisible(tree);
    QTest::qWait(300);
    if (!savePicture(underItsTitle(shotOf(window), window.windowTitle()), folder,
                     QStringLiteral("fit-%1-round-trip.png").arg(screen)))
        return 1;
    for (const auto& [show, name] : {std::pair(&MainWindow::showMistakeBook, "mistakeBookWindow"),
                                      std::pair(&MainWindow::showRecord, "recordWindow")}) {
        (window.*show)();
        auto* shown = window.findChild<QWidget*>(QString::fromLatin1(name));
        if (!shown || !QTest::qWaitForWindowExposed(shown))
            return 1;
        QTest::qWait(500); // the record is read
        if (!savePicture(shown->grab(), folder, QStringLiteral("fit-%1-%2.png").arg(screen, QString::fromLatin1(name))))
            return 1;
        shown->close();
    }
    // 智能练习: the dialog, a round of 加法 marked, and the level it reached in 练习记录.
    AdaptiveWindow* adaptive = openAdaptive(window);
    if (!adaptive || !savePicture(adaptive->grab(), folder, QStringLiteral("fit-%1-adaptiveWindow.png").arg(screen))
        || !startRound(adaptive, QStringLiteral("加法")) || !answerAndMark(window) || !save(QStringLiteral("-round")))
        return 1;
    window.showRecord();
    auto* record = window.findChild<QWidget*>(QStringLiteral("recordWindow"));
    auto* choices = record ? record->findChild<QComboBox*>(QStringLiteral("recordType")) : nullptr;
    const QString levels = QStringLiteral("智能练习 · 加法的水平");
    if (!choices || !QTest::qWaitForWindowExposed(record) || !QTest::qWaitFor([&] { return choices->findText(levels) >= 0; }))
        return 1;
    choices->setCurrentIndex(choices->findText(levels));
    QTest::qWait(300);
    if (!savePicture(record->grab(), folder, QStringLiteral("fit-%1-recordWindow-levels.png").arg(screen)))
        return 1;
    record->close();
    tabs->setCurrentIndex(12);
    if (!clickTreeNode(window, QStringLiteral("小升初奥数试题及答案⑵")) || !save(QStringLiteral("-olympiad")))
        return 1;
    window.showMaximized();
    QTest::qWait(300);
    tabs->setCurrentIndex(0);
    return save(QStringLiteral("-maximised")) ? 0 : 1;
}

// Runs this program again on an offscreen screen of that size and scale.
bool photographOn(const Screen& screen, const QDir& folder, const QString& program)
{
    QTemporaryDir configuration;
    QFile file(configuration.filePath(QStringLiteral("screen.json")));
    const QJsonObject layout{{QStringLiteral("screens"),
                              QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("screen")},
                                                     {QStringLiteral("width"), screen.width},
                                                     {QStringLiteral("height"), screen.height}}}}};
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(layout).toJson()) < 0)
        return false;
    file.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + file.fileName());
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(screen.scale));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(program, {QStringLiteral("--screen"), screen.name(), folder.absolutePath()});
    return child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    prepareBrowserEngine();
    QApplication application(argc, argv);
    quietenEngineNoticesOffscreen();
    QTextStream out(stdout);
    QStringList arguments = application.arguments().mid(1);
    QString fittedScreen;
    if (arguments.size() > 1 && arguments.front() == QStringLiteral("--screen")) {
        fittedScreen = arguments[1];
        arguments = arguments.mid(2);
    }
    const QDir folder(arguments.isEmpty() ? QStringLiteral("screenshots") : arguments.front());
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << folder.path() << Qt::endl;
        return 1;
    }
    if (!fittedScreen.isEmpty())
        return photographClassRow(folder, fittedScreen) ? photographFitted(folder, fittedScreen) : 1;

    MainWindow window(programFolder());
    // The form at its own size, whatever screen this runs on.
    window.resize(Zoom().toPixels(window.model().form.Form1.rect).size());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    auto save = [&](const QString& name) {
        QTest::qWait(300); // the screen shows a change once it is painted
        return savePicture(shotOf(window), folder, name);
    };
    auto* tabs = window.findChild<QTabBar*>();
    if (!save(QStringLiteral("1-start.png")) || !clickTreeNode(window, QStringLiteral("20以内加法"))
        || !save(QStringLiteral("2-questions.png")))
        return 1;
    for (const PracticeShot& shot : practiceShots) {
        tabs->setCurrentIndex(shot.tab - 1);
        if (!clickTreeNode(window, QString::fromUtf8(shot.type)) || !answerAndMark(window)
            || !save(QString::fromUtf8(shot.file))) {
            QTextStream(stderr) << "could not play a page of " << shot.type << Qt::endl;
            return 1;
        }
    }

    // Two fractions not in lowest terms: their marks give the right answer with the cause.
    tabs->setCurrentIndex(4);
    if (!clickTreeNode(window, QStringLiteral("分子为任意加法（较难）")) || !answerAndMark(window, doubled)
        || !save(QStringLiteral("p7-fraction-long-cause.png")))
        return 1;

    tabs->setCurrentIndex(7);
    if (!clickTreeNode(window, QStringLiteral("28、百分数")) || !save(QStringLiteral("4-dictionary.png")))
        return 1;
    for (const LibraryShot& shot : libraryShots) {
        tabs->setCurrentIndex(shot.tab - 1);
        if (!clickTreeNode(window, QString::fromUtf8(shot.leaf))) {
            QTextStream(stderr) << "could not open " << shot.leaf << Qt::endl;
            return 1;
        }
        if (shot.answer > 0)
            openAnswer(window, shot.answer);
        if (!save(QString::fromUtf8(shot.file)))
            return 1;
    }
    tabs->setCurrentIndex(8);
    if (!clickTreeNode(window, QStringLiteral("小熊分饼")))
        return 1;
    QTest::qWait(3000); // the engine starts and draws the game
    if (!save(QStringLiteral("6-game.png")))
        return 1;

    // F1, and the About box from it.
    window.showHelp();
    auto* help = window.findChild<QDialog*>(QStringLiteral("helpWindow"));
    if (!help || !QTest::qWaitForWindowExposed(help) || !savePicture(help->grab(), folder, QStringLiteral("7-help.png")))
        return 1;
    QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("aboutButton")), Qt::LeftButton);
    auto* about = help->findChild<QWidget*>(QStringLiteral("aboutBox"));
    if (!about || !QTest::qWaitForWindowExposed(about) || !savePicture(about->grab(), folder, QStringLiteral("8-about.png")))
        return 1;
    about->close();
    help->close();

    AdaptiveWindow* adaptive = openAdaptive(window);
    if (!adaptive || !savePicture(adaptive->grab(), folder, QStringLiteral("9-adaptive.png"))
        || !startRound(adaptive, QStringLiteral("时间")) || !answerAndMark(window) || !save(QStringLiteral("9-round.png")))
        return 1;

    for (const Screen& screen : screens)
        if (!photographOn(screen, folder, QCoreApplication::applicationFilePath())) {
            QTextStream(stderr) << "could not photograph the window on a screen of " << screen.name() << Qt::endl;
            return 1;
        }
    return 0;
}
