// Pages 5 and 6 in the real window: the rows of every page-5 type fit the
// page in the font they are drawn in and their boxes show the answers whole,
// and the picture question shows exactly as many puppies and birds as it
// counts, in reading order.

#include "catalogue.h"
#include "main_window.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>

namespace {

constexpr int patternTab = 4;
const QString pictureType = QStringLiteral("多多少（简单）");

void openPatternTab(MainWindow& window)
{
    // The window is shown and exposed before the tab changes, so the later widget sizes and
    // picture grabs come from a real layout in the font actually used.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The tab strip counts from 0 while patternTab counts from 1, so tab 4 is index 3; the
    // catalogue is asked for the same tab by the 1-based number.
    static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")))->setCurrentIndex(patternTab - 1);
}

QRect geometryOf(MainWindow& window, const QString& control)
{
    return window.widget(control)->geometry();
}

// Whether the box shows this text whole, without scrolling it.
bool showsWhole(QLineEdit* box, const QString& text)
{
    // The frame option is built as the line edit would build it, so the style gives the same
    // contents rectangle the box draws its text in.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const int lineEditMargin = 2; // QLineEdit keeps 2 pixels free on either side of its text
    // For example, if the contents rectangle is 60 pixels wide, the text fits only if it advances
    // at most 56 pixels.
    return box->fontMetrics().horizontalAdvance(text) <= contents.width() - 2 * lineEditMargin;
}

// Which of the picture's 24 cells show some of the animal's own colour.
QList<bool> cellsShowing(QWidget* picture, QColor colour)
{
    const QImage image = picture->grab().toImage();
    QList<bool> showing;
    // The picture is split into 12 columns and 2 rows in reading order; item 13 is column 1 of row
    // 1, starting at x = width/12 and y = height/2.
    for (int item = 0; item < 24; ++item) {
        const QRect cell(item % 12 * image.width() / 12, item / 12 * image.height() / 2, image.width() / 12,
                         image.height() / 2);
        bool found = false;
        for (int y = cell.top(); y <= cell.bottom() && !found; ++y)
            for (int x = cell.left(); x <= cell.right() && !found; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // A pixel matches when the red, green and blue differences add up to less than 12;
                // for example, differences of 5, 4 and 2 make 11 and match. The loops stop at the
                // first match in the cell.
                found = std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                            + std::abs(pixel.blue() - colour.blue())
                        < 12;
            }
        showing.append(found);
    }
    return showing;
}

// For example, firstOf(3) marks cells 0 to 2 and leaves the other 21 empty, which is the
// reading-order fill the picture test expects.
QList<bool> firstOf(int shown)
{
    QList<bool> cells(24, false);
    std::fill(cells.begin(), cells.begin() + shown, true);
    return cells;
}

} // namespace

class NumberPagesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void rowsFitTheRealFont_data()
    {
        QTest::addColumn<QString>("type");
        // Every type on the tab gets one data row except the picture question, which has its own
        // test.
        for (const QString& name : ExerciseCatalogue::tab(patternTab).exerciseTypes())
            if (name != pictureType)
                QTest::newRow(qPrintable(name)) << name;
    }
    void rowsFitTheRealFont()
    {
        QFETCH(QString, type);
        MainWindow window(buildDir());
        openPatternTab(window);
        MainForm& form = window.model().form;
        // The seed comes from the type's name, so each row draws different questions but the same
        // ones on every run.
        form.setRandomSource(std::make_unique<SeededRandom>(qHash(type) + 1));
        const int pageWidth = window.widget(QStringLiteral("Frame1(5)"))->width();
        // Each of the ten passes clicks the type again, which generates a new page, so ten pages
        // of every type are measured.
        for (int page = 0; page < 10; ++page) {
            clickNode(window, type);
            const QRect picture = geometryOf(window, QStringLiteral("Picture8"));
            const bool pictureShown = window.widget(QStringLiteral("Picture8"))->isVisible();
            for (int i = 0; i < 10; ++i) {
                const QString row = form.Label15[i].caption() + form.Label16[i].caption();
                const QRect after = geometryOf(window, QStringLiteral("Label16(%1)").arg(i));
                auto* mark = static_cast<QLabel*>(window.widget(QStringLiteral("Label17(%1)").arg(i)));
                // The mark is measured with the full correction text holding this row's key; its
                // right edge must still fall inside the frame's width.
                const int widestMark =
                    mark->fontMetrics().horizontalAdvance(QStringLiteral("× 正确答案是：") + form.state.mainKey()[i]);
                QVERIFY2(mark->x() + widestMark <= pageWidth, qPrintable(row));
                auto* box = static_cast<QLineEdit*>(window.widget(QStringLiteral("Text7(%1)").arg(i)));
                QVERIFY2(showsWhole(box, form.state.mainKey()[i]), qPrintable(row + QStringLiteral(" key ") + form.state.mainKey()[i]));
                // Only rows whose second label reaches down to the picture's top have to end left
                // of the picture.
                if (pictureShown && after.bottom() >= picture.top())
                    QVERIFY2(after.right() < picture.left(), qPrintable(row));
            }
        }
    }

    void thePicturesShowTheCountedAnimals()
    {
        MainWindow window(buildDir());
        openPatternTab(window);
        MainForm& form = window.model().form;
        form.setRandomSource(std::make_unique<SeededRandom>(6));
        // Each pass clicks the picture type again for a new question; after each one, both
        // pictures must fill exactly their shown counts.
        for (int question = 0; question < 3; ++question) {
            clickNode(window, pictureType);
            QVERIFY(window.widget(QStringLiteral("Frame1(6)"))->isVisible());
            QCOMPARE(cellsShowing(window.widget(QStringLiteral("Picture9")), QColor(0xF2, 0xC4, 0x8D)),
                     firstOf(form.Picture9.items.shown));
            QCOMPARE(cellsShowing(window.widget(QStringLiteral("Picture10")), QColor(0x5D, 0xB3, 0xF5)),
                     firstOf(form.Picture10.items.shown));
        }
    }
};

QTEST_MAIN(NumberPagesWindowTest)
#include "test_number_pages_window.moc"
