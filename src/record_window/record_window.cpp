// The 练习记录 window: the last pages in a table, and a chart of one exercise
// type's right answers and seconds per day, or of the level reached in one
// strand of 智能练习 day by day. It reads them from the record on the
// record's thread each time it is shown, and says when pages wait.

#include "record_window_plugin.h"
#include "window_size.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

#include <map>

namespace {

// The averages of one day's pages of one exercise type.
struct Day {
    // Totals, not averages: drawChart divides them by pages.
    int pages = 0;
    int right = 0;
    int seconds = 0;
};

// Each showing reads the pages and strand levels anew; a counter drops answers of readings that a
// newer one has overtaken, and a timer watches the count of waiting pages while the window is
// shown.
class RecordWindow final : public QWidget {
public:
    RecordWindow(QWidget* parent, RecordAccess record, QStringList tabCaptions)
        : QWidget(parent, Qt::Window), record(std::move(record)), tabCaptions(std::move(tabCaptions))
    {
        setObjectName(QStringLiteral("recordWindow"));
        setWindowTitle(QStringLiteral("练习记录"));
        resizeWithinScreen(this, {880, 640});
        auto* layout = new QVBoxLayout(this);
        // Reading, a file set aside, pages that wait to be written: one line above the table.
        statusLine = new QLabel(this);
        statusLine->setObjectName(QStringLiteral("recordStatus"));
        statusLine->setWordWrap(true);
        statusLine->setStyleSheet(QStringLiteral("color: #8a3b12;"));
        layout->addWidget(statusLine);
        // Five columns, matching the five cells showPages fills in each row.
        table = new QTableWidget(0, 5, this);
        table->setObjectName(QStringLiteral("recordTable"));
        table->setHorizontalHeaderLabels({QStringLiteral("时间"), QStringLiteral("标签"), QStringLiteral("题目"),
                                          QStringLiteral("答对"), QStringLiteral("用时")});
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        table->setWordWrap(false);
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Stretch factors 2 and 3 share the spare height between table and chart.
        layout->addWidget(table, 2);

        auto* choice = new QHBoxLayout;
        choice->addWidget(new QLabel(QStringLiteral("每天的成绩："), this));
        types = new QComboBox(this);
        types->setObjectName(QStringLiteral("recordType"));
        choice->addWidget(types, 1);
        auto* reportButton = new QPushButton(QStringLiteral("生成周报"), this);
        reportButton->setObjectName(QStringLiteral("weeklyReport"));
        reportButton->setToolTip(QStringLiteral("把这一周的练习写成一页 PDF，给家长看"));
        reportButton->setStyleSheet(QStringLiteral("padding: 5px 18px;"));
        connect(reportButton, &QPushButton::clicked, this, [this] { this->record.weeklyReport(this); });
        choice->addWidget(reportButton);
        clearButton = new QPushButton(QStringLiteral("清空记录"), this);
        clearButton->setObjectName(QStringLiteral("clearRecord"));
        clearButton->setStyleSheet(QStringLiteral("padding: 5px 18px;"));
        choice->addWidget(clearButton);
        layout->addLayout(choice);
        chart = new QChartView(this);
        chart->setObjectName(QStringLiteral("recordChart"));
        chart->setRenderHint(QPainter::Antialiasing);
        chart->setMinimumHeight(260);
        layout->addWidget(chart, 3);

        // fillChoices blocks this signal while it rebuilds the list, so the chart is drawn once
        // rather than once per item.
        connect(types, &QComboBox::currentIndexChanged, this, [this] { drawChart(); });
        connect(clearButton, &QPushButton::clicked, this, [this] { askToClear(); });
        // While pages wait, the window looks now and then whether they have
        // been written, and shows them when they have.
        waitingCheck.setInterval(1000);
        connect(&waitingCheck, &QTimer::timeout, this, [this] {
            // Reads only the status, which is cheap: a full refresh happens only when the count
            // changes, e.g. from 3 waiting to 0, and then watchWaiting stops the timer.
            if (this->record.status().waiting != shownWaiting)
                refresh();
        });
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // Every showing rereads, so pages stored while the window was hidden appear.
        refresh();
    }
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        // Stopped while hidden; watchWaiting starts it again only for a visible window.
        waitingCheck.stop();
    }

private:
    // Asks the record for its pages; the window stays responsive while it reads.
    void refresh()
    {
        // Each refresh numbers its readings; an answer carrying an older number arrives after a
        // newer request and is dropped.
        const int reading = ++readings;
        setWindowTitle(QStringLiteral("练习记录 - ") + record.pupil());
        statusLine->setText(QStringLiteral("正在读取…"));
        statusLine->show();
        record.pages().then(this, [this, reading](const std::optional<std::vector<PracticeEntry>>& read) {
            if (reading == readings) // an older answer would show less than the newest
                showPages(read);
        });
        // Strand levels go through the same check, then rebuild the choices with the new strands.
        record.strandLevels().then(this, [this, reading](const std::vector<StrandLevels>& read) {
            if (reading != readings)
                return;
            strands = read;
            fillChoices();
        });
    }

    void showPages(const std::optional<std::vector<PracticeEntry>>& read)
    {
        // On a failed read the earlier pages stay on show, and statusText adds a line saying the
        // record cannot be read.
        readable = read.has_value();
        if (readable) // otherwise what was read before stays
            pages = *read;
        table->setRowCount(int(pages.size()));
        for (int row = 0; row < int(pages.size()); ++row) {
            const PracticeEntry& page = pages[row];
            // tab counts from 1 into tabCaptions, so tab 2 shows tabCaptions[1]; a tab outside the
            // list shows as its number.
            const QString tab = page.tab >= 1 && page.tab <= tabCaptions.size() ? tabCaptions[page.tab - 1] : QString::number(page.tab);
            const QStringList cells{page.submitted.toString(QStringLiteral("yyyy-MM-dd hh:mm")), tab,
                                    page.exerciseType, QStringLiteral("%1 / %2").arg(page.right).arg(page.questionCount),
                                    QStringLiteral("%1 秒").arg(page.seconds)};
            for (int column = 0; column < cells.size(); ++column)
                table->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
        fillChoices();
        // The status is read after the pages, so the line shows the waiting count as it is now.
        const RecordStatus status = record.status();
        watchWaiting(status.waiting);
        const QString told = statusText(status);
        statusLine->setText(told);
        statusLine->setVisible(!told.isEmpty());
    }

    // The exercise types, most recently practised first, then the strands
    // of 智能练习 the child has answered in; the one chosen stays chosen.
    void fillChoices()
    {
        // Kept by its text, because the list is rebuilt and indexes shift.
        const QString chosen = types->currentText();
        types->blockSignals(true);
        types->clear();
        for (const PracticeEntry& page : pages)
            if (types->findText(page.exerciseType) < 0)
                types->addItem(page.exerciseType);
        for (int k = 0; k < int(strands.size()); ++k)
            types->addItem(strandChoice(strands[std::size_t(k)].strand), k);
        // findText gives -1 when the earlier choice is gone, and the first item is chosen instead.
        types->setCurrentIndex(std::max(0, types->findText(chosen)));
        types->blockSignals(false);
        drawChart();
    }

    static QString strandChoice(const QString& strand) { return QStringLiteral("智能练习 · %1的水平").arg(strand); }

    void watchWaiting(int waiting)
    {
        shownWaiting = waiting;
        // The timer runs only while pages wait and the window is shown.
        if (waiting > 0 && isVisible())
            waitingCheck.start();
        else
            waitingCheck.stop();
    }

    QString statusText(const RecordStatus& status) const
    {
        QStringList lines;
        if (!status.notice.isEmpty())
            lines.append(status.notice);
        // waiting includes the unkept pages: with 5 waiting and 2 unkept, the first line tells of
        // 3 pages not yet in the record and the second of 2 held only in memory.
        if (status.waiting > status.unkept)
            lines.append(QStringLiteral("还有 %1 页练习没存进记录：%2。文件能写的时候会自动存进去，答题不受影响。")
                             .arg(status.waiting - status.unkept)
                             .arg(status.problem));
        if (status.unkept > 0)
            lines.append(QStringLiteral("有 %1 页练习存不到磁盘上：%2。腾出一些磁盘空间以前，不要关掉程序，不然这些练习就会丢掉。")
                             .arg(status.unkept)
                             .arg(status.problem));
        if (!readable)
            lines.append(QStringLiteral("练习记录现在读不出来，过一会儿再打开看看。"));
        return lines.join(u'\n');
    }

    void drawChart()
    {
        // The bound check guards an index left behind after strands was replaced by a shorter
        // list.
        if (const QVariant strand = types->currentData(); strand.isValid() && strand.toInt() < int(strands.size())) {
            drawStrandChart(strands[std::size_t(strand.toInt())]);
            return;
        }
        // A map keyed by date keeps the days oldest first, so erasing from the front drops the
        // oldest days until 14 remain.
        std::map<QDate, Day> days;
        for (const PracticeEntry& page : pages) {
            if (page.exerciseType != types->currentText())
                continue;
            Day& day = days[page.submitted.date()];
            ++day.pages;
            day.right += page.right;
            day.seconds += page.seconds;
        }
        while (days.size() > 14) // the last two weeks of practice
            days.erase(days.begin());

        auto* right = new QBarSet(QStringLiteral("平均答对题数"));
        auto* seconds = new QLineSeries;
        seconds->setName(QStringLiteral("平均用时（秒）"));
        // A day of its own is a point: a line needs two.
        seconds->setPointsVisible(true);
        seconds->setPointLabelsVisible(true);
        seconds->setPointLabelsFormat(QStringLiteral("@yPoint"));
        QStringList dates;
        int most = 10; // seconds: an empty chart gets whole numbers on its axis too
        for (const auto& [date, day] : days) {
            dates.append(date.toString(QStringLiteral("M月d日")));
            *right << double(day.right) / day.pages;
            seconds->append(dates.size() - 1, double(day.seconds) / day.pages);
            // Integer division is enough for the axis; most starts at 10, so the seconds axis
            // reaches at least 12 before nice numbers round it.
            most = std::max(most, day.seconds / day.pages);
        }
        auto* bars = new QBarSeries;
        bars->append(right);
        auto* view = new QChart;
        const QString empty = readable ? QStringLiteral("还没有练习记录") : QStringLiteral("现在读不出练习记录");
        // With no type to choose, the title tells whether the record is empty or cannot be read.
        view->setTitle(types->currentText().isEmpty() ? empty : types->currentText());
        view->addSeries(bars);
        view->addSeries(seconds);
        auto* dateAxis = new QBarCategoryAxis;
        // An axis without dates gets one blank category so the empty chart still has a bottom
        // axis.
        dateAxis->append(dates.isEmpty() ? QStringList{QString()} : dates);
        auto* rightAxis = new QValueAxis;
        rightAxis->setRange(0, 10);
        rightAxis->setTickCount(6);
        rightAxis->setLabelFormat(QStringLiteral("%d"));
        auto* secondsAxis = new QValueAxis;
        // A fifth more than the largest average leaves room above the highest point.
        secondsAxis->setRange(0, most * 1.2);
        secondsAxis->applyNiceNumbers();
        secondsAxis->setLabelFormat(QStringLiteral("%d"));
        view->addAxis(dateAxis, Qt::AlignBottom);
        view->addAxis(rightAxis, Qt::AlignLeft);
        view->addAxis(secondsAxis, Qt::AlignRight);
        bars->attachAxis(dateAxis);
        bars->attachAxis(rightAxis);
        seconds->attachAxis(dateAxis);
        seconds->attachAxis(secondsAxis);
        showChart(view);
    }

    // The level at the end of each of the last days answered in the strand,
    // as steps: the levels reached are named on the left in words.
    void drawStrandChart(const StrandLevels& strand)
    {
        // A copy, so that trimming to the last 14 days leaves strands as it was.
        std::vector<StrandLevelOnDay> days = strand.days;
        if (days.size() > 14) // the last two weeks of practice
            days.erase(days.begin(), days.end() - 14);
        auto* steps = new QLineSeries;
        steps->setName(QStringLiteral("练到的水平"));
        steps->setPen(QPen(QColor(0x2e, 0x7d, 0x32), 3));
        QStringList dates;
        std::map<int, QString> reached; // the words of each level reached, by its height
        for (const StrandLevelOnDay& day : days) {
            const int x = int(dates.size());
            const double height = day.rung + 1; // 0: below the first rung
            // Each day is a flat piece from x-0.4 to x+0.4; the line joins one day's piece to the
            // next, making steps, e.g. rung 2 then 3 gives (-0.4,3),(0.4,3),(0.6,4),(1.4,4).
            steps->append(x - 0.4, height);
            steps->append(x + 0.4, height);
            dates.append(day.day.toString(QStringLiteral("M月d日")));
            // Keyed by height, so a level reached on several days is named once, in the words of
            // its latest day.
            reached[day.rung + 1] = day.words;
        }
        auto* view = new QChart;
        view->setTitle(days.empty() ? strand.strand : QStringLiteral("%1 · 现在的水平：%2").arg(strand.strand, days.back().words));
        view->addSeries(steps);
        view->legend()->hide();
        auto* dateAxis = new QBarCategoryAxis;
        dateAxis->append(dates.isEmpty() ? QStringList{QString()} : dates);
        auto* levelAxis = new QCategoryAxis;
        levelAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        for (const auto& [height, words] : reached)
            levelAxis->append(words, height);
        const int lowest = reached.empty() ? 0 : reached.begin()->first;
        const int highest = reached.empty() ? 1 : reached.rbegin()->first;
        // Half a level of margin on each side, and at least two levels of range: a single height 3
        // gives 2.5 to 4.5, and no days give -0.5 to 1.5.
        levelAxis->setRange(lowest - 0.5, std::max(highest, lowest + 1) + 0.5);
        levelAxis->setStartValue(lowest - 0.5);
        view->addAxis(dateAxis, Qt::AlignBottom);
        view->addAxis(levelAxis, Qt::AlignLeft);
        steps->attachAxis(dateAxis);
        steps->attachAxis(levelAxis);
        showChart(view);
    }

    void showChart(QChart* view)
    {
        QChart* old = chart->chart();
        chart->setChart(view);
        // setChart gives up ownership of the previous chart without deleting it, so it is deleted
        // here.
        delete old;
    }

    void askToClear()
    {
        QMessageBox question(QMessageBox::Question, QStringLiteral("清空记录"),
                             QStringLiteral("真的要删掉全部练习记录吗？删掉后找不回来。"), QMessageBox::NoButton, this);
        QPushButton* empty = question.addButton(QStringLiteral("清空"), QMessageBox::DestructiveRole);
        empty->setObjectName(QStringLiteral("confirmClear"));
        QPushButton* keep = question.addButton(QStringLiteral("不清空"), QMessageBox::RejectRole);
        keep->setObjectName(QStringLiteral("cancelClear"));
        // keep as the default means Enter does not clear.
        question.setDefaultButton(keep);
        // Keeping the book is what a pupil gets without thinking twice.
        auto* book = new QCheckBox(QStringLiteral("错题本也一起清空"), &question);
        question.setCheckBox(book);
        question.exec();
        // Escape or closing the box leaves clickedButton other than empty, and nothing is cleared.
        if (question.clickedButton() != empty)
            return;
        // Disabled until the answer comes, so a second click cannot start another clear.
        clearButton->setEnabled(false);
        record.clear(book->isChecked() ? RecordContents::pagesAndMistakes : RecordContents::pages)
            .then(this, [this](bool cleared) {
                clearButton->setEnabled(true);
                if (!cleared)
                    QMessageBox::warning(this, QStringLiteral("清空记录"), QStringLiteral("记录文件现在写不进去，没有清空。"));
                // Rereads whether or not it cleared, so the table shows what the record holds now.
                refresh();
            });
    }

    RecordAccess record;
    QStringList tabCaptions;
    std::vector<PracticeEntry> pages;
    std::vector<StrandLevels> strands;
    // False after a failed read; showPages sets it on each answer, and statusText and drawChart
    // tell the user.
    bool readable = true;
    int readings = 0;
    // The waiting count last shown, which the timer compares against.
    int shownWaiting = 0;
    QTimer waitingCheck;
    QLabel* statusLine;
    QTableWidget* table;
    QComboBox* types;
    QPushButton* clearButton;
    QChartView* chart;
};

class RecordWindowFactory final : public QObject, public RecordWindowPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RecordWindowPlugin_iid)
    Q_INTERFACES(RecordWindowPlugin)

public:
    QWidget* createRecordWindow(QWidget* parent, RecordAccess record, const QStringList& tabCaptions) override
    {
        // Each call makes a new window, owned by parent through Qt's parent-child ownership.
        return new RecordWindow(parent, std::move(record), tabCaptions);
    }
};

} // namespace

#include "record_window.moc"
