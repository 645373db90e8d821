// The 错题本 window over a seeded record: the book type by type with what is
// due, the last wrong answers, the review round it starts, the day it names
// when nothing is due, and the due questions on paper as they were asked.

#include "mistake_book_sheets.h"
#include "practice_record.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// The questions of a page of the type drawn with this seed, as values.
std::vector<Question> drawnQuestions(int tab, const QString& type, int seed)
{
    // Each call builds its own practice session, and the seeded random source makes the same tab,
    // type and seed always draw the same questions, so the pages written to the record and the
    // checks made later compare equal values. If the type's button cannot be clicked, the result
    // is an empty vector.
    Practice practice;
    practice.model.selectTab(tab);
    practice.form().setRandomSource(std::make_unique<SeededRandom>(seed));
    if (!practice.click(type))
        return {};
    return {practice.form().state.questions.begin(), practice.form().state.questions.end()};
}

// A page marked on a day with its first `wrong` questions answered wrong.
PracticeEntry markedPage(QDate day, int tab, const QString& type, const std::vector<Question>& questions, int wrong)
{
    // The page is stamped at 17:30 on the given day. Its score is the question count minus `wrong`
    // out of the question count; for example, ten questions with three wrong give 7 of 10.
    PracticeEntry page{QDateTime(day, QTime(17, 30)), tab, type, int(questions.size()) - wrong, int(questions.size()), 95, {}};
    for (int slot = 0; slot < int(questions.size()); ++slot) {
        const Question& question = questions[slot];
        // Only the first `wrong` slots are marked wrong, so the mistakes always sit at the front
        // of the page in slot order.
        const bool right = slot >= wrong;
        // A right slot repeats its keys joined by spaces. A wrong slot gets slot + 40 as its
        // answer, so slot 0 reads "40", as the answer table expects. The cause is set only on
        // wrong slots, and every slot keeps its question as JSON so it can be asked again.
        page.questions.push_back({slot, question.text, right ? question.keys.join(u' ') : QStringLiteral("%1").arg(slot + 40),
                                  question.keys.join(u' '), right, right ? QString() : QStringLiteral("单位换算的进率记错了"),
                                  question.toJsonText()});
    }
    return page;
}

// These three types are drawn on tab 2, and the tests find them in the book's table by these
// names.
const QString hours = QStringLiteral("时转分（较难）");
const QString clockFaces = QStringLiteral("看表读时间（下午）");
const QString money = QStringLiteral("人民币（减法）");

// A record with mistakes of three types: three and one due today, and one made today.
struct SeededBook {
    // The members initialise in declaration order, so the folder exists before `path` is taken
    // from it. `today` is fixed once, so every later check uses the same day.
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("record.db"));
    QDate today = QDate::currentDate();
    // Each type is drawn with a different seed: 5, 6 and 7.
    std::vector<Question> hourQuestions = drawnQuestions(2, hours, 5);
    std::vector<Question> clockQuestions = drawnQuestions(2, clockFaces, 6);
    std::vector<Question> moneyQuestions = drawnQuestions(2, money, 7);

    // With mistakes due, the hour and clock pages are made yesterday and so fall due today, while
    // the money page is made today and falls due tomorrow. Passing false moves all three pages to
    // today, so nothing is due until tomorrow. The pages have 3, 1 and 2 wrong answers.
    explicit SeededBook(bool anythingDue = true)
    {
        // The record lives only inside the constructor and is flushed first, so the file holds all
        // three pages before any window opens it.
        PracticeRecord record(path);
        const QDate made = anythingDue ? today.addDays(-1) : today;
        record.add(markedPage(made, 2, hours, hourQuestions, 3));
        record.add(markedPage(made, 2, clockFaces, clockQuestions, 1));
        record.add(markedPage(today, 2, money, moneyQuestions, 2));
        record.flush();
    }
};

// The book opens with Ctrl+E and is found by its object name. The result is null if the window
// never shows or the book is not found.
QWidget* openBook(MainWindow& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    return window.findChild<QWidget*>(QStringLiteral("mistakeBookWindow"));
}

// A missing item reads as an empty string, so a row always has one entry per column and can be
// compared to a literal list.
QStringList rowOf(QTableWidget* table, int row)
{
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells.append(table->item(row, column) ? table->item(row, column)->text() : QString());
    return cells;
}

} // namespace

class MistakeBookWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Read again (a page marked, another child chosen), the book keeps the
    // type chosen, though a type of the same name stands on another tab.
    void theChosenTypeStaysChosenWhenTheBookIsReadAgain()
    {
        // Two pages of the same type name sit on tabs 1 and 3. They are written and the record is
        // closed before the window reads the file.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        const QString type = QStringLiteral("10以内加法");
        {
            PracticeRecord record(path);
            const QDate yesterday = QDate::currentDate().addDays(-1);
            record.add(markedPage(yesterday, 1, type, drawnQuestions(1, type, 3), 2));
            record.add(markedPage(yesterday, 3, type, drawnQuestions(3, type, 4), 1));
            record.flush();
        }
        MainWindow window(buildDir(), path);
        QWidget* book = openBook(window);
        QVERIFY(book);
        auto* types = book->findChild<QTableWidget*>(QStringLiteral("mistakeTypes"));
        // The book fills in after it opens, so the row count is polled. Tab 1's type has 2
        // mistakes, both due, and tab 3's has 1.
        QTRY_COMPARE(types->rowCount(), 2);
        QCOMPARE(rowOf(types, 0), QStringList({"加减乘除", type, "2", "2"}));
        QCOMPARE(rowOf(types, 1), QStringList({"小数运算", type, "1", "1"}));
        auto* status = book->findChild<QLabel*>(QStringLiteral("mistakeBookStatus"));
        // For each row, the row is chosen, the book is hidden and then shown again. The test waits
        // until the status is no longer the loading text, and the same row must still be current.
        // Since both rows carry one name, the choice has to survive the reload by more than the
        // type name.
        for (const int row : {0, 1}) {
            types->setCurrentCell(row, 0);
            book->hide();
            window.showMistakeBook();
            QTRY_VERIFY(status->text() != QStringLiteral("正在读取…"));
            QCOMPARE(types->currentRow(), row);
        }
    }

    // Test mode points QStandardPaths at test locations, so nothing the windows store reaches the
    // user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void showsTheBookTypeByType()
    {
        SeededBook seeded;
        MainWindow window(buildDir(), seeded.path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* book = openBook(window);
        QVERIFY(book && book->isVisible());
        saveScreenshot(&window, QStringLiteral("mistake-book-button.png"));
        // 错题本 stands beside 练习记录 and shows its whole caption.
        QWidget* button = window.widget(QStringLiteral("mistakeBookButton"));
        // The button shares its top edge with the record button, is not narrower than its size
        // hint, and ends left of where TabStrip1 begins in window coordinates.
        QCOMPARE(button->geometry().top(), window.widget(QStringLiteral("recordButton"))->geometry().top());
        QVERIFY(button->width() >= button->sizeHint().width());
        QVERIFY(button->geometry().right() < window.widget(QStringLiteral("TabStrip1"))->mapTo(&window, QPoint(0, 0)).x());
        auto* types = book->findChild<QTableWidget*>(QStringLiteral("mistakeTypes"));
        // The columns read group, type, mistakes and due. The rows are ordered by what is due: 3,
        // then 1, then the money type with 2 mistakes and 0 due.
        QTRY_COMPARE(types->rowCount(), 3);
        // The most due first; the type made today is due tomorrow.
        QCOMPARE(rowOf(types, 0), QStringList({"时间换算", hours, "3", "3"}));
        QCOMPARE(rowOf(types, 1), QStringList({"时间换算", clockFaces, "1", "1"}));
        QCOMPARE(rowOf(types, 2), QStringList({"时间换算", money, "2", "0"}));
        // 4 is the 3 hour mistakes plus the 1 clock mistake due today.
        QCOMPARE(book->findChild<QLabel*>(QStringLiteral("mistakeBookStatus"))->text(),
                 QStringLiteral("今天有 4 道错题要重做。选一种题目，按“今天的错题”。"));
        auto* answers = book->findChild<QTableWidget*>(QStringLiteral("mistakeAnswers"));
        // The first row, the hour type, is current on opening, so its 3 wrong answers are listed.
        QCOMPARE(answers->rowCount(), 3);
        const Question& first = seeded.hourQuestions[0];
        // The right answer of a question due today waits until it is done again; one due tomorrow shows.
        QCOMPARE(rowOf(answers, 0), QStringList({first.text, "40", "做完再看", "单位换算的进率记错了", "今天"}));
        types->setCurrentCell(1, 0);
        QCOMPARE(answers->rowCount(), 1);
        QCOMPARE(rowOf(answers, 0)[0], seeded.clockQuestions[0].text);
        types->setCurrentCell(2, 0);
        // From column 2 on, the money mistake shows its key, because it is due tomorrow, followed
        // by its cause and "明天".
        QCOMPARE(rowOf(answers, 0).mid(2), QStringList({seeded.moneyQuestions[0].keys.join(u' '), "单位换算的进率记错了", "明天"}));
        // Choosing the first row again puts the hour answers back before every cell is measured
        // and the screenshot is saved.
        types->setCurrentCell(0, 0);

        // Every cell shows its whole text.
        for (QTableWidget* table : {types, answers})
            for (int column = 0; column < table->columnCount(); ++column)
                for (int row = 0; row < table->rowCount(); ++row)
                    QVERIFY2(table->fontMetrics().horizontalAdvance(rowOf(table, row)[column]) < table->columnWidth(column),
                             qPrintable(rowOf(table, row)[column]));
        // Every button in the book must be at least as wide as its size hint, so no caption is
        // cut.
        for (auto* button : book->findChildren<QPushButton*>())
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        saveScreenshot(book, QStringLiteral("mistake-book.png"));
    }

    // 关闭 and Esc close the book, as they close a dialog.
    void closesByItsButtonAndByEsc_data()
    {
        // Each of the two rows runs the close test once, by button or by Esc.
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("关闭") << false;
        QTest::newRow("Esc") << true;
    }
    void closesByItsButtonAndByEsc()
    {
        QFETCH(bool, byEsc);
        SeededBook seeded;
        MainWindow window(buildDir(), seeded.path);
        QWidget* book = openBook(window);
        QVERIFY(book && QTest::qWaitForWindowExposed(book));
        if (byEsc)
            QTest::keyClick(book, Qt::Key_Escape);
        else
            QTest::mouseClick(book->findChild<QPushButton*>(QStringLiteral("closeMistakeBook")), Qt::LeftButton);
        // Visibility is checked right after the click or key, with no wait.
        QVERIFY(!book->isVisible());
    }

    // 今天的错题 asks the chosen type's due questions again on its own page;
    // answered right, each moves on to three days later.
    void todaysMistakesStartARound()
    {
        SeededBook seeded;
        {
            // The window ends with this scope before the record is opened again at the same path.
            MainWindow window(buildDir(), seeded.path);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QWidget* book = openBook(window);
            auto* review = book->findChild<QPushButton*>(QStringLiteral("reviewMistakes"));
            // The button is polled until it enables, which happens once the book has read the
            // record. It starts a round for the current type, the hour type.
            QTRY_VERIFY(review->isEnabled());
            QTest::mouseClick(review, Qt::LeftButton);
            QVERIFY(!book->isVisible());
            MainForm& form = window.model().form;
            QCOMPARE(form.state.currentTab, 2);
            // The round opens on page 2 of tab 2. Its first three questions are the three hour
            // mistakes, in the order they were made.
            QCOMPARE(form.seenPage(), 2);
            QCOMPARE(form.state.exerciseType, hours);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(form.state.questions[i], seeded.hourQuestions[i]);
            // All ten boxes get the page's key, so every question is answered right before
            // Command6 marks the page.
            for (int i = 0; i < 10; ++i)
                form.Text3[i].text = form.state.mainKey()[i];
            QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("Command6"))), Qt::LeftButton);
            QVERIFY(form.state.pageMarked);
        }
        PracticeRecord record(seeded.path);
        MistakeFilter ofHours;
        ofHours.tab = 2;
        ofHours.exerciseType = hours;
        // The filter keeps only tab 2's hour mistakes. All 3 must now be due three days from today
        // with one right answer in a row.
        const std::vector<Mistake> moved = record.mistakes(ofHours).result().value();
        QCOMPARE(moved.size(), std::size_t(3));
        for (const Mistake& mistake : moved) {
            QCOMPARE(mistake.progress.due, seeded.today.addDays(3));
            QCOMPARE(mistake.progress.rightInRow, 1);
        }
    }

    void nothingDueSaysWhenTheNextIs()
    {
        // All mistakes are made today, so the book must say nothing is due and name tomorrow, with
        // review and print both disabled.
        SeededBook seeded(false);
        MainWindow window(buildDir(), seeded.path);
        window.show();
        QWidget* book = openBook(window);
        QVERIFY(book);
        auto* status = book->findChild<QLabel*>(QStringLiteral("mistakeBookStatus"));
        QTRY_VERIFY(status->text().startsWith(QStringLiteral("今天没有要重做的错题")));
        QVERIFY2(status->text().contains(QStringLiteral("下一次是明天")), qPrintable(status->text()));
        QVERIFY(!book->findChild<QPushButton*>(QStringLiteral("reviewMistakes"))->isEnabled());
        QVERIFY(!book->findChild<QPushButton*>(QStringLiteral("printMistakes"))->isEnabled());
        saveScreenshot(book, QStringLiteral("mistake-book-nothing-due.png"));
    }

    void anEmptyBookSaysSo()
    {
        // The folder is empty, so the record starts with no pages and the types table has no rows.
        QTemporaryDir folder;
        MainWindow window(buildDir(), folder.filePath(QStringLiteral("record.db")));
        window.show();
        QWidget* book = openBook(window);
        QVERIFY(book);
        auto* status = book->findChild<QLabel*>(QStringLiteral("mistakeBookStatus"));
        QTRY_VERIFY(status->text().startsWith(QStringLiteral("错题本里还没有题")));
        QCOMPARE(book->findChild<QTableWidget*>(QStringLiteral("mistakeTypes"))->rowCount(), 0);
    }

    // On paper each due question stands as it was asked, with its answer: a
    // clock face as a face, a row with its texts. A value that no longer reads
    // is left out rather than printed wrong; more than a page holds come in
    // further rounds, in their order.
    void dueQuestionsOnPaper()
    {
        SeededBook seeded;
        // The middle value does not read as a clock question. Only 2 faces come back, and the
        // second matches the second clock question, so the order is kept.
        const QStringList clockValues{seeded.clockQuestions[0].toJsonText(), QStringLiteral("{\"broken\":1}"),
                                      seeded.clockQuestions[1].toJsonText()};
        const std::vector<SheetQuestion> faces = mistakesOnPaper(2, clockFaces, clockValues);
        QCOMPARE(faces.size(), std::size_t(2));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(faces[i].shape, QuestionShape::ClockFace);
            QCOMPARE(faces[i].answers, seeded.clockQuestions[i].keys);
        }

        // The hour mistakes plus a second draw with seed 8 make more questions than one page
        // holds. Each comes back as a row with its own keys.
        std::vector<Question> twoPages = seeded.hourQuestions;
        const std::vector<Question> more = drawnQuestions(2, hours, 8);
        twoPages.insert(twoPages.end(), more.begin(), more.end());
        QStringList values;
        for (const Question& question : twoPages)
            values.append(question.toJsonText());
        const std::vector<SheetQuestion> rows = mistakesOnPaper(2, hours, values);
        QCOMPARE(rows.size(), twoPages.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].shape, QuestionShape::Row);
            QCOMPARE(rows[i].answers, twoPages[i].keys);
        }
        std::vector<SheetQuestion> all = faces;
        all.insert(all.end(), rows.begin(), rows.end());
        const SheetLayout layout(QStringLiteral("错题本"), QStringLiteral("今天要重做的错题"), all);
        std::vector<SheetQuestion> printed;
        // Each sheet's questions are counted by page, and the layout must hold those counts.
        for (const std::vector<SheetQuestion>& sheet : fillSheets(layout, all)) {
            std::map<int, int> ofPage;
            for (const SheetQuestion& question : sheet)
                ++ofPage[question.page];
            QVERIFY(layout.holds(ofPage));
            printed.insert(printed.end(), sheet.begin(), sheet.end());
        }
        // Joined, the sheets give back exactly the input questions by identity, in order, with
        // none dropped or repeated.
        QCOMPARE(printed.size(), all.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            QCOMPARE(printed[i].identity(), all[i].identity());
    }
};

// QTEST_MAIN supplies the application object that the widgets under test need.
QTEST_MAIN(MistakeBookWindowTest)
#include "test_mistake_book_window.moc"
