#pragma once

#include <QTextBrowser>

#include <functional>
#include <memory>
#include <set>

class QPagedPaintDevice;
class StackedFractions;

// The reading pages of the library (the start page, stories, puzzles, exam
// and olympiad papers) in Qt's own rich text, which opens at once and runs
// nothing. A page is the rich text the build writes beside each library page:
// its fractions are drawn stacked, and the answer behind each 看答案 button
// (the blocks of user state K after the link "#answer-K", whose own block has
// user state 0) is left out until the button is pressed, and left out again
// when it is pressed once more.
class ReadingView final : public QTextBrowser {
    Q_OBJECT

public:
    // mayLoad: which local files a page's pictures may be read from.
    ReadingView(std::function<bool(const QString& localFile)> mayLoad, QWidget* parent);
    ~ReadingView() override;

    // Shows a page; location is where it lies, from which its links and pictures are found.
    void showPage(const QString& html, const QUrl& location);
    void setZoom(double factor);
    QString title() const;

    // The answers behind the page's 看答案 buttons, numbered from 1.
    int answerCount() const;
    bool answerShown(int answer) const;
    void toggleAnswer(int answer);

    // The page on paper at its own size, as it is shown: without its buttons,
    // with the answers that are shown.
    void printPage(QPagedPaintDevice& printer) const;

    // A link to another page was followed; the URL is resolved against the page.
    std::function<void(const QUrl& page)> linkFollowed;

signals:
    // The page's first frame is on the screen (for the timing report).
    void loadFinished(bool ok);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Use { Screen, Paper }; // on paper without the buttons
    // The page with its type and its lengths (in pixels) scaled so.
    std::unique_ptr<QTextDocument> documentAt(double typeScale, double lengthScale, Use use) const;
    void showDocument(std::unique_ptr<QTextDocument> document);
    void layOutAtZoom();
    void labelButtons(QTextDocument& document) const;
    void linkClicked(const QUrl& link);

    std::function<bool(const QString&)> mayLoad;
    StackedFractions* fractions;
    std::unique_ptr<QTextDocument> shown;
    QString html;
    QUrl location;
    double zoom = 1;
    std::set<int> shownAnswers;
    bool firstFrameToTell = false;
    bool zoomedOutOfSight = false;
};
