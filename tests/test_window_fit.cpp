// The window on the screen it is run on: CTest runs this on a desktop screen,
// on a netbook's 1024x600, on a small 800x500 and on a 1920x1080 screen at
// double scale. The window opens inside the screen, and every control of every
// page lies inside its page and the window, its caption whole, as it opens and
// maximised. The form is never drawn smaller than can be read: on a screen
// smaller than that, the window scrolls over it.

#include "browser_host.h"
#include "fraction_row_label.h"
#include "main_window.h"
#include "mark_label.h"
#include "page_marks.h"
#include "page_font.h"
#include "practice_pages.h"
#include "record_test_support.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QFontInfo>
#include <QInputMethodEvent>
#include <QStyleOptionFrame>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <map>

namespace {

QRect availableScreen()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString describe(QWidget* widget)
{
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        text = button->text();
    return QStringLiteral("%1 “%2” at %3,%4 %5x%6")
        .arg(widget->objectName(), text)
        .arg(widget->x())
        .arg(widget->y())
        .arg(widget->width())
        .arg(widget->height());
}

// Whether a mark's whole text is drawn in it, on one line or wrapped.
bool markShowsWhole(const MarkLabel* mark)
{
    const QFontMetrics metrics(mark->shownFont());
    const QRect needed = mark->wraps() ? metrics.boundingRect(QRect(0, 0, mark->width(), 1 << 20),
                                                              Qt::AlignLeft | Qt::TextWordWrap, mark->text())
                                       : QRect(0, 0, metrics.horizontalAdvance(mark->text()), metrics.height());
    return needed.width() <= mark->width() && needed.height() <= mark->height();
}

// Whether a widget's caption is drawn whole in it.
bool captionFits(QWidget* widget)
{
    if (auto* mark = qobject_cast<MarkLabel*>(widget))
        return markShowsWhole(mark);
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap() && !qobject_cast<FractionRowLabel*>(label))
        return label->fontMetrics().horizontalAdvance(label->text()) <= label->width();
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button->fontMetrics().horizontalAdvance(button->text()) <= button->width();
    if (auto* page = qobject_cast<QGroupBox*>(widget))
        return page->fontMetrics().horizontalAdvance(page->title()) < page->width();
    return true;
}

QWidget* formOf(MainWindow& window)
{
    return window.findChild<QWidget*>(QStringLiteral("form"));
}

// Every control seen inside `container` lies inside the window, or the form
// the window scrolls over, and across inside the container, and shows its
// caption whole. (The browser reaches a pixel below its page, as the form places it.)
void checkControlsOf(QWidget* container, MainWindow& window)
{
    const QRect reached = window.rect().united(QRect(formOf(window)->mapTo(&window, QPoint()), formOf(window)->size()));
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible())
            continue;
        const QRect inWindow(child->mapTo(&window, QPoint()), child->size());
        QVERIFY2(reached.contains(inWindow), qPrintable(describe(child) + QStringLiteral(" outside the window")));
        QVERIFY2(child->x() >= 0 && child->geometry().right() < container->width(),
                 qPrintable(describe(child) + QStringLiteral(" outside ") + describe(container)));
        QVERIFY2(captionFits(child), qPrintable(describe(child) + QStringLiteral(" cuts its caption")));
    }
}

// The form lies inside the window, or the window scrolls to each of its edges;
// the page in view and the window's own controls fit.
void checkWindowFits(MainWindow& window)
{
    QWidget* form = formOf(window);
    auto* scroller = window.findChild<QScrollArea*>();
    const QSize view = scroller->viewport()->size();
    QCOMPARE(scroller->horizontalScrollBar()->maximum(), std::max(0, form->width() - view.width()));
    QCOMPARE(scroller->verticalScrollBar()->maximum(), std::max(0, form->height() - view.height()));
    // A bar only for the way the form is larger: the other bar's room is kept for it.
    if (form->width() <= window.width())
        QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
    if (form->width() <= window.width() && form->height() <= window.height())
        QVERIFY(window.rect().contains(QRect(form->mapTo(&window, QPoint()), form->size())));
    checkControlsOf(form, window);
    for (int page = 0; page < 12; ++page)
        if (QWidget* frame = window.widget(QStringLiteral("Frame1(%1)").arg(page)); frame->isVisible()) {
            // Drawn at the window's zoom, in the type of that zoom.
            QCOMPARE(frame->geometry(), window.zoom().toPixels(window.model().form.Frame1[page].rect));
            QCOMPARE(frame->fontInfo().pixelSize(), int(16 * window.zoom().factor()));
            checkControlsOf(frame, window);
        }
    auto* tabs = static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")));
    // The smallest type of the form stays readable: 12 pixels high on the screen.
    QVERIFY2(tabs->fontMetrics().height() * tabs->devicePixelRatioF() >= 12, qPrintable(QString::number(tabs->fontMetrics().height())));
    for (int tab = 0; tab < tabs->count(); ++tab) {
        QVERIFY2(tabs->rect().contains(tabs->tabRect(tab)), qPrintable(tabs->tabText(tab)));
        // A gap on either side of each caption.
        QVERIFY2(tabs->fontMetrics().horizontalAdvance(tabs->tabText(tab)) + 2 <= tabs->tabRect(tab).width(),
                 qPrintable(tabs->tabText(tab)));
    }
}

// Where a widget of the form lies in the view the window scrolls it in.
QRect inView(MainWindow& window, QWidget* widget)
{
    return {widget->mapTo(window.findChild<QScrollArea*>()->viewport(), QPoint()), widget->size()};
}

// Each button of a dialog shows its words whole, the focus ring round them included.
void checkButtonsOf(QWidget* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        button->setFocus();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QVERIFY(option.state & QStyle::State_HasFocus);
        const QRect words = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= words.width()
                     && button->fontMetrics().height() <= words.height(),
                 qPrintable(describe(button)));
    }
}

// Answers every open box of the page in view wrongly, for the longest marks, and marks the page.
void answerWronglyAndMark(MainWindow& window)
{
    MainForm& form = window.model().form;
    const PracticePage page = practicePage(form, form.seenPage());
    for (const auto& boxes : page.boxes)
        for (TextBox& box : boxes)
            if (auto* line = qobject_cast<QLineEdit*>(window.widget(controlName(form, &box))); line && line->isEnabled())
                QTest::keyClicks(line, QStringLiteral("1"));
    QTest::mouseClick(static_cast<QPushButton*>(window.widget(controlName(form, page.submit))), Qt::LeftButton);
}

// Opens a round of 智能练习 of the strand, as the pupil does in its dialog.
void startAdaptiveRound(MainWindow& window, const QString& strand)
{
    QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("adaptiveButton"))), Qt::LeftButton);
    auto* dialog = window.findChild<QDialog*>(QStringLiteral("adaptiveWindow"));
    QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    auto* start = dialog->findChild<QPushButton*>(QStringLiteral("startRound"));
    QTRY_VERIFY(start->isEnabled());
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("strandList"));
    const auto rows = list->findItems(strand, Qt::MatchStartsWith);
    QVERIFY(!rows.isEmpty());
    list->setCurrentItem(rows.front());
    QTest::mouseClick(start, Qt::LeftButton);
}

void openWindow(MainWindow& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

void showTab(MainWindow& window, int tab)
{
    static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")))->setCurrentIndex(tab - 1);
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The user's own settings stay untouched: any the program wrote would land here.
        QVERIFY(configHome.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    }

    void zoomMapsTwipsToPixels_data()
    {
        QTest::addColumn<int>("sixteenths");
        for (int sixteenths : {9, 12, 15, 16, 21, 28, 32})
            QTest::newRow(qPrintable(QStringLiteral("%1/16").arg(sixteenths))) << sixteenths;
    }
    void zoomMapsTwipsToPixels()
    {
        QFETCH(int, sixteenths);
        const Zoom zoom(sixteenths);
        // A question, its box right behind it and the mark right behind the box still touch.
        const Rect question{600, 1360, 1365, 420};
        Rect box{0, 1360, 900, 420};
        Rect mark{0, 1360, 105, 420};
        placeBehind(box, question);
        placeBehind(mark, box);
        QCOMPARE(zoom.toPixels(question).right() + 1, zoom.toPixels(box).left());
        QCOMPARE(zoom.toPixels(box).right() + 1, zoom.toPixels(mark).left());
        // The page type's 16 pixels scale to a whole number of pixels, never rounded up.
        QCOMPARE(QFontInfo(zoom.font(pageFont())).pixelSize(), sixteenths);
        // Lengths in the style sheet scale too; a line stays at least a pixel wide.
        QCOMPARE(zoom.styleSheet(QStringLiteral("QTabBar::tab { margin: 4px 0; border: 1px solid #8cc4ec; font-size: 10pt; }")),
                 QStringLiteral("QTabBar::tab { margin: %1px 0; border: %2px solid #8cc4ec; font-size: %3pt; }")
                     .arg(std::lround(4.0 * sixteenths / 16))
                     .arg(std::max(1L, std::lround(1.0 * sixteenths / 16)))
                     .arg(QString::number(10.0 * sixteenths / 16)));
    }

    void opensInsideTheScreen()
    {
        MainWindow window(buildDir());
        openWindow(window);
        const QRect screen = availableScreen();
        QVERIFY2(screen.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(window.width()).arg(window.height()).arg(screen.width()).arg(screen.height())));
        QVERIFY(window.zoom().factor() <= 1);
        // Made smaller only as far as the screen asks.
        if (window.zoom().factor() < 1)
            QVERIFY(window.frameGeometry().width() > 0.85 * screen.width() || window.frameGeometry().height() > 0.85 * screen.height());
        checkWindowFits(window);
    }

    void everyPageFits_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("type");
        QTest::newRow("page 0") << 1 << "20以内加法";
        QTest::newRow("page 1, clock faces") << 2 << "看表读时间（上午）";
        QTest::newRow("page 2, a long question") << 2 << "时间间隔（较难）";
        QTest::newRow("page 3, two boxes") << 2 << "人民币（加法）";
        QTest::newRow("page 4, long products") << 3 << "10000以上三位数乘三位数";
        QTest::newRow("page 5, five numbers in order") << 4 << "数字排序（困难）";
        QTest::newRow("page 6, pictures") << 4 << "多多少（简单）";
        QTest::newRow("page 7, fractions") << 5 << "分子为任意除法（较难）";
        QTest::newRow("page 8, numbers in words") << 7 << "读数字（较难）";
        QTest::newRow("page 8, interest") << 7 << "五年整存利息";
    }
    void everyPageFits()
    {
        QFETCH(int, tab);
        QFETCH(QString, type);
        MainWindow window(buildDir());
        window.model().form.setRandomSource(std::make_unique<SeededRandom>(17));
        openWindow(window);
        for (bool maximised : {false, true}) {
            if (maximised) {
                const double opened = window.zoom().factor();
                window.showMaximized();
                QTRY_VERIFY(window.windowState() & Qt::WindowMaximized);
                QVERIFY(availableScreen().contains(window.frameGeometry()));
                QVERIFY(window.zoom().factor() >= opened);
            }
            showTab(window, tab);
            clickNode(window, type);
            QVERIFY(window.model().form.seenPage() >= 0);
            checkWindowFits(window);
            answerWronglyAndMark(window);
            checkWindowFits(window);
        }
    }

    // The row under the title: 打印, 练习记录 and 错题本 for a family; 班级
    // beside 练习记录 once the record is on a class's server (one that never
    // answers here: the row shows before anything is read). Each button shows
    // its caption whole, none covers another, as the window opens and maximised.
    void theRowUnderTheTitleFits_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("row");
        const QStringList family{QStringLiteral("printButton"), QStringLiteral("recordButton"), QStringLiteral("mistakeBookButton")};
        QTest::newRow("a family's file") << "record.db" << family;
        QTest::newRow("a class's server") << "postgresql://pupil:secret@127.0.0.1:1/school"
                                          << QStringList{family[0], family[1], QStringLiteral("classButton"), family[2]};
    }
    void theRowUnderTheTitleFits()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, row);
        QTemporaryDir folder;
        MainWindow window(buildDir(), record.startsWith(u"postgresql:") ? record : folder.filePath(record));
        openWindow(window);
        QCOMPARE(!window.widget(QStringLiteral("classButton"))->isHidden(), row.contains(QStringLiteral("classButton")));
        for (bool maximised : {false, true}) {
            if (maximised) {
                window.showMaximized();
                QTRY_VERIFY(window.windowState() & Qt::WindowMaximized);
            }
            checkWindowFits(window);
            for (qsizetype k = 1; k < row.size(); ++k) {
                QWidget* left = window.widget(row[k - 1]);
                QWidget* right = window.widget(row[k]);
                QVERIFY2(left->geometry().right() < right->geometry().left(), qPrintable(describe(left) + u' ' + describe(right)));
                QCOMPARE(left->y(), right->y());
            }
        }
        saveScreenshot(&window, QStringLiteral("row-under-the-title-%1.png").arg(row.size()));
    }

    // Every page's marks at their longest, each a wrong answer's with the
    // longest cause the marking gives on that page: each shows its whole
    // text, inside its page, clear of the page's picture and of the other marks.
    void longMarksShowWhole_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("cause"); // the longest the marking gives for the page's questions
        QTest::newRow("page 0") << 1 << "20以内减法" << "3不够减，不能倒过来用下面的数减上面的数，要从十位退1当10（退位）";
        QTest::newRow("page 1, clock faces") << 2 << "看表读时间（上午）" << ""; // a clock read wrongly has none
        QTest::newRow("page 2, a long question") << 2 << "时间间隔（较难）" << "经过了2小时35分，1小时=60分，要化成分";
        QTest::newRow("page 2, equations") << 6 << "方程运算1（较难）"
                                           << "用等式的性质：方程两边同时做相反的运算，加变减、减变加、乘变除、除变乘";
        QTest::newRow("page 3, two boxes") << 2 << "人民币（加法）" << "满10角要进1元（别忘了进位）";
        QTest::newRow("page 4, long products") << 3 << "10000以上三位数乘三位数" << "小数点的位置不对：因数里一共有几位小数，积就有几位小数";
        QTest::newRow("page 5, five numbers in order") << 4 << "数字排序（困难）" << "";
        QTest::newRow("page 6, pictures") << 4 << "多多少（简单）" << "";
        QTest::newRow("page 7, fractions") << 5 << "分子为任意加法（较难）" << "分母相同，分母不变，只把分子相加（不用通分）";
        QTest::newRow("page 8, numbers in words") << 7 << "读数字（较难）" << "末尾的0不读，中间连着几个0也只读一个“零”";
        QTest::newRow("page 8, interest") << 7 << "五年整存利息" << "";
    }
    void longMarksShowWhole()
    {
        QFETCH(int, tab);
        QFETCH(QString, type);
        QFETCH(QString, cause);
        MainWindow window(buildDir());
        window.model().form.setRandomSource(std::make_unique<SeededRandom>(17));
        openWindow(window);
        showTab(window, tab);
        clickNode(window, type);
        answerWronglyAndMark(window);
        MainForm& form = window.model().form;
        const int page = form.seenPage();
        const PracticePage controls = practicePage(form, page);
        const Verdict longest{false, cause};
        for (std::size_t i = 0; i < controls.marks.size(); ++i)
            if (controls.marks[i].visible)
                controls.marks[i].setCaption(pageMark(pageDescription(page), form.state.questions[i], longest).caption);
        window.render();
        saveScreenshot(&window, QStringLiteral("long-marks-%1.png").arg(QString::fromUtf8(QTest::currentDataTag())));
        QWidget* frame = window.widget(QStringLiteral("Frame1(%1)").arg(page));
        const PageDescription& description = pageDescription(page);
        QWidget* picture = description.picture ? window.widget(controlName(form, &(form.*description.picture))) : nullptr;
        std::vector<QRect> marked;
        for (Label& label : controls.marks) {
            auto* mark = qobject_cast<MarkLabel*>(window.widget(controlName(form, &label)));
            QVERIFY(mark);
            if (mark->isHidden())
                continue;
            QCOMPARE(mark->text(), label.caption());
            QVERIFY2(markShowsWhole(mark), qPrintable(describe(mark)));
            QVERIFY2(frame->contentsRect().contains(mark->geometry()), qPrintable(describe(mark)));
            if (picture && picture->isVisible())
                QVERIFY2(!mark->geometry().intersects(picture->geometry()), qPrintable(describe(mark)));
            for (const QRect& other : marked)
                QVERIFY2(!mark->geometry().intersects(other), qPrintable(describe(mark)));
            marked.push_back(mark->geometry());
        }
        QVERIFY(!marked.empty() || page == 6);
    }

    // A round of 智能练习, marked: the line that tells where the child stands
    // shows whole above the tabs and left of 谁在练习, as the window opens and maximised.
    void aMarkedRoundFits_data()
    {
        QTest::addColumn<QString>("strand");
        QTest::newRow("加法, page 0") << "加法";
        QTest::newRow("时间, clock faces") << "时间";
        QTest::newRow("因数与倍数, the last strand") << "因数与倍数";
    }
    void aMarkedRoundFits()
    {
        QFETCH(QString, strand);
        MainWindow window(buildDir());
        window.model().form.setRandomSource(std::make_unique<SeededRandom>(17));
        openWindow(window);
        for (bool maximised : {false, true}) {
            if (maximised) {
                window.showMaximized();
                QTRY_VERIFY(window.windowState() & Qt::WindowMaximized);
            }
            startAdaptiveRound(window, strand);
            QVERIFY(window.model().form.seenPage() >= 0);
            answerWronglyAndMark(window);
            auto* line = qobject_cast<MarkLabel*>(window.widget(QStringLiteral("standingLine")));
            QVERIFY(line && line->isVisible());
            // In view without scrolling, where the window scrolls over the form:
            // how many were right, and the line too where the view is high enough for both.
            MainForm& form = window.model().form;
            const QRect summary = inView(window, window.widget(controlName(form, practicePage(form, form.seenPage()).summary)));
            const QRect view = window.findChild<QScrollArea*>()->viewport()->rect();
            QVERIFY(view.contains(summary));
            if (inView(window, line).united(summary).height() <= view.height())
                QVERIFY2(view.contains(inView(window, line)), qPrintable(describe(line)));
            checkWindowFits(window);
            const QWidget* tabs = window.widget(QStringLiteral("TabStrip1"));
            QVERIFY2(line->geometry().bottom() < tabs->geometry().top(), qPrintable(describe(line)));
            QVERIFY2(line->geometry().right() < window.widget(QStringLiteral("profileButton"))->geometry().left(), qPrintable(describe(line)));
        }
    }

    // As the page is marked and the record's line appears, 谁在练习 and the
    // top of the form stay where they are. On a screen a little too short for
    // the form (a netbook with its panel), the page's buttons are in view and
    // nothing scrolls; on one smaller both ways (800x500), the form scrolls to
    // 出 题 and the line after marking (aMarkedRoundFits).
    void theTopStaysWhileMarking_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("as the window opens") << false;
        QTest::newRow("maximised") << true;
    }
    void theTopStaysWhileMarking()
    {
        QFETCH(bool, maximised);
        // Another program holds the record: the record's line shows once the page is marked.
        HeldRecord record;
        QVERIFY(record.made && record.lock.isHeld());
        MainWindow window(buildDir(), record.path);
        openWindow(window);
        if (maximised) {
            const QSize opened = window.size();
            window.showMaximized();
            QTRY_VERIFY(window.size() != opened);
        }
        clickNode(window, QStringLiteral("20以内减法"));
        QWidget* button = window.widget(QStringLiteral("profileButton"));
        const QPoint before = button->mapTo(&window, QPoint());
        answerAndSubmit(window, 2);
        QTRY_VERIFY(window.widget(QStringLiteral("recordNotice"))->isVisible());
        saveScreenshot(&window, QStringLiteral("top-after-marking-%1.png").arg(maximised ? "maximised" : "opened"));
        if (formOf(window)->width() <= window.width())
            QCOMPARE(button->mapTo(&window, QPoint()), before);
    }

    // An answer typed longer than its box shows from its start once marked,
    // whole: "上午10:45" is never seen as "午10:45".
    void markedAnswersShowFromTheirStart()
    {
        MainWindow window(buildDir());
        openWindow(window);
        showTab(window, 2);
        clickNode(window, QStringLiteral("看表读时间（上午）"));
        auto* box = qobject_cast<QLineEdit*>(window.widget(QStringLiteral("Text2(0)")));
        QVERIFY(box);
        box->setFocus();
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("上午10:45"));
        QApplication::sendEvent(box, &typed);
        QCOMPARE(box->cursorPosition(), box->text().size());
        // Handed in with the other questions unanswered: the first press warns, the second marks.
        MainForm& form = window.model().form;
        auto* submit = static_cast<QPushButton*>(window.widget(controlName(form, practicePage(form, form.seenPage()).submit)));
        QTest::mouseClick(submit, Qt::LeftButton);
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_VERIFY(!box->isEnabled());
        QCOMPARE(box->text(), QStringLiteral("上午10:45"));
        QCOMPARE(box->cursorPosition(), 0);
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width();
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= room,
                 qPrintable(QStringLiteral("%1 px in %2").arg(box->fontMetrics().horizontalAdvance(box->text())).arg(room)));
    }

    // Every window and dialog of the program opens whole on the screen, a
    // netbook's 1024x600 included, with room for a title bar, and nothing in
    // it squeezed or cut off.
    void everyWindowFitsTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("错题本") << "mistakeBookWindow";
        QTest::newRow("练习记录") << "recordWindow";
        QTest::newRow("谁在练习") << "profileWindow";
        QTest::newRow("帮助") << "helpWindow";
        QTest::newRow("今日练习") << "todayWindow";
        QTest::newRow("智能练习") << "adaptiveWindow";
    }
    void everyWindowFitsTheScreen()
    {
        QFETCH(QString, window);
        QTemporaryDir folder;
        MainWindow main(buildDir(), folder.filePath(QStringLiteral("record.db")));
        openWindow(main);
        const std::map<QString, std::function<void()>> opens{
            {QStringLiteral("mistakeBookWindow"), [&] { main.showMistakeBook(); }},
            {QStringLiteral("recordWindow"), [&] { main.showRecord(); }},
            {QStringLiteral("profileWindow"), [&] { main.showProfiles(); }},
            {QStringLiteral("helpWindow"), [&] { main.showHelp(); }},
            {QStringLiteral("todayWindow"),
             [&] { QTest::mouseClick(static_cast<QPushButton*>(main.widget(QStringLiteral("todayButton"))), Qt::LeftButton); }},
            {QStringLiteral("adaptiveWindow"),
             [&] { QTest::mouseClick(static_cast<QPushButton*>(main.widget(QStringLiteral("adaptiveButton"))), Qt::LeftButton); }},
        };
        opens.at(window)();
        QWidget* shown = nullptr;
        QTRY_VERIFY((shown = main.findChild<QWidget*>(window)) && shown->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QTest::qWait(300); // what the window reads from the record is in
        saveScreenshot(shown, QStringLiteral("window-%1.png").arg(window));
        constexpr int titleBar = 32;
        const QRect screen = availableScreen();
        QVERIFY2(shown->width() <= screen.width() && shown->height() + titleBar <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(shown->width()).arg(shown->height()).arg(screen.width()).arg(screen.height())));
        QVERIFY2(shown->size().expandedTo(shown->minimumSizeHint()) == shown->size(),
                 qPrintable(QStringLiteral("squeezed below %1x%2").arg(shown->minimumSizeHint().width()).arg(shown->minimumSizeHint().height())));
        for (QWidget* child : shown->findChildren<QWidget*>()) {
            if (!child->isVisible() || child->isWindow())
                continue;
            const QRect inWindow(child->mapTo(shown, QPoint()), child->size());
            QVERIFY2(shown->rect().contains(inWindow), qPrintable(describe(child)));
            if (auto* button = qobject_cast<QPushButton*>(child))
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(describe(button)));
        }
    }

    void theLibraryFits_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("dictionary") << 8;
        QTest::newRow("stories") << 11;
        QTest::newRow("olympiad papers, the last tab") << 13;
    }
    void theLibraryFits()
    {
        QFETCH(int, tab);
        MainWindow window(buildDir());
        openWindow(window);
        showTab(window, tab);
        checkWindowFits(window);
    }

    // The tree tells the mixed operations apart at the size the window opens at.
    void longTitlesShowWhole()
    {
        MainWindow window(buildDir());
        openWindow(window);
        showTab(window, 6);
        auto* tree = static_cast<QTreeWidget*>(window.widget(QStringLiteral("TreeView1")));
        for (const QString& title : {QStringLiteral("加减乘除混合运算（简单）"), QStringLiteral("加减乘除混合运算（中等）")}) {
            const QList<QTreeWidgetItem*> found = tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
            QCOMPARE(found.size(), 1);
            const QModelIndex index = tree->indexFromItem(found.front());
            QVERIFY2(tree->sizeHintForIndex(index).width() <= tree->visualRect(index).width(), qPrintable(title));
            QVERIFY(tree->visualRect(index).right() < tree->viewport()->width());
        }
    }

    void helpAndAboutShowTheirButtonsWhole_data()
    {
        QTest::addColumn<bool>("maximised"); // the window's zoom, which the dialogs' style sheet follows
        QTest::newRow("as the window opens") << false;
        QTest::newRow("maximised") << true;
    }
    void helpAndAboutShowTheirButtonsWhole()
    {
        QFETCH(bool, maximised);
        MainWindow window(buildDir());
        openWindow(window);
        if (maximised) {
            window.showMaximized();
            QTRY_VERIFY(window.windowState() & Qt::WindowMaximized);
        }
        window.showHelp();
        auto* help = window.findChild<QDialog*>(QStringLiteral("helpWindow"));
        QVERIFY(QTest::qWaitForWindowExposed(help));
        checkButtonsOf(help);
        QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("aboutButton")), Qt::LeftButton);
        auto* about = help->findChild<QWidget*>(QStringLiteral("aboutBox"));
        QVERIFY(about && QTest::qWaitForWindowExposed(about));
        checkButtonsOf(about);
    }

    // Made as small as it goes, the window still draws the form large enough to
    // read, and scrolls to the box or button that has the keys.
    void asSmallAsItGoes()
    {
        MainWindow window(buildDir());
        openWindow(window);
        const QRect screen = availableScreen();
        QVERIFY(window.minimumWidth() <= screen.width() && window.minimumHeight() <= screen.height());
        window.resize(200, 150);
        QTRY_COMPARE(window.size(), window.minimumSize());
        clickNode(window, QStringLiteral("20以内加法"));
        checkWindowFits(window);
        auto* scroller = window.findChild<QScrollArea*>();
        for (const char* name : {"Command2", "Text1(0)", "Text1(9)", "Command1"}) {
            QWidget* control = window.widget(QString::fromLatin1(name));
            control->setFocus();
            const QRect inView(control->mapTo(scroller->viewport(), QPoint()), control->size());
            QVERIFY2(scroller->viewport()->rect().contains(inView), name);
        }
    }

    void remembersItsSizeAndPlace()
    {
        QTemporaryDir folder;
        const QString settings = folder.filePath(QStringLiteral("window.conf"));
        QSize smaller;
        {
            MainWindow window(buildDir(), QString(), settings);
            openWindow(window);
            smaller = (availableScreen().size() * 0.7).expandedTo(window.minimumSize());
            window.resize(smaller);
            QTRY_COMPARE(window.size(), smaller);
            window.close();
        }
        QVERIFY(QFile::exists(settings));
        MainWindow again(buildDir(), QString(), settings);
        openWindow(again);
        QCOMPARE(again.size(), smaller);
        // The form fills the remembered window: one step larger, it would not fit.
        const Rect& form = again.model().form.Form1.rect;
        const QSize larger = Zoom(int(again.zoom().factor() * Zoom::steps) + 1).toPixels(form).size();
        QVERIFY(larger.width() > smaller.width() || larger.height() > smaller.height());
        checkWindowFits(again);
    }

    void remembersNothingWithoutASettingsFile()
    {
        {
            MainWindow window(buildDir());
            openWindow(window);
            window.close();
        }
        QCOMPARE(QDir(configHome.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

private:
    QTemporaryDir configHome;
};

int main(int argc, char* argv[])
{
    prepareBrowserEngine();
    QApplication application(argc, argv);
    WindowFitTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_window_fit.moc"
