#include "reading_view.h"

#include "page_font.h"
#include "stacked_fractions.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPagedPaintDevice>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>

#include <vector>

namespace {

// The type of a reading page at zoom 1: larger than the questions, as the
// dictionary's, for long reading.
constexpr double readingPoints = 13;
constexpr int controlState = 0; // the line of a 看答案 button: not printed
const QString answerLink = QStringLiteral("answer-");
const QString showLabel = QStringLiteral("\u3000看答案\u3000");
const QString hideLabel = QStringLiteral("\u3000收起答案\u3000");

// Qt draws a page's pixel lengths as pixels of its device. On the screen
// they are scaled here with the zoom: CSS pixels, and the pixel sizes of
// pictures and cell padding. On paper Qt scales them itself, all but a
// block's margins to the sides and its first line's indent, which are scaled
// here from the screen's 96 dots to the inch to the printer's.
QString scaledLengths(const QString& html, double scale, bool onPaper)
{
    static const QRegularExpression onScreen(
        QStringLiteral(R"re((?<css>\d+(?:\.\d+)?)px|\b(?:width|height|cellpadding)="(?<attribute>\d+)")re"));
    static const QRegularExpression sideways(
        QStringLiteral(R"re((?:margin-left|margin-right|text-indent):\s*-?(?<css>\d+(?:\.\d+)?)px)re"));
    if (scale == 1)
        return html;
    QString scaled;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : (onPaper ? sideways : onScreen).globalMatch(html)) {
        const QString number = match.capturedLength(u"css") > 0 ? QStringLiteral("css") : QStringLiteral("attribute");
        scaled += html.mid(done, match.capturedStart(number) - done);
        scaled += QString::number(qRound(match.captured(number).toDouble() * scale));
        done = match.capturedEnd(number);
    }
    return scaled + html.mid(done);
}

std::vector<QTextBlock> blocksOfState(const QTextDocument& document, int state)
{
    std::vector<QTextBlock> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.userState() == state)
            blocks.push_back(block);
    return blocks;
}

// Removes a block with the paragraph end after it. Taking the end before it
// instead would give the block's properties to the text of the block before.
// The last block has no end after it: it is only emptied.
void removeBlock(QTextDocument& document, const QTextBlock& block)
{
    QTextCursor cursor(&document);
    const bool last = !block.next().isValid();
    cursor.setPosition(block.position());
    cursor.setPosition(block.position() + block.length() - (last ? 1 : 0), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (last) {
        cursor.setBlockFormat(QTextBlockFormat());
        cursor.block().setUserState(-1);
    }
}

} // namespace

ReadingView::ReadingView(std::function<bool(const QString&)> mayLoad, QWidget* parent)
    : QTextBrowser(parent), mayLoad(std::move(mayLoad)), fractions(new StackedFractions(this))
{
    setObjectName(QStringLiteral("readingView"));
    setOpenLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QTextBrowser::anchorClicked, this, &ReadingView::linkClicked);
}

ReadingView::~ReadingView()
{
    // The text control keeps the document shown to the end: let it go first.
    setDocument(nullptr);
}

void ReadingView::showPage(const QString& pageHtml, const QUrl& pageLocation)
{
    html = pageHtml;
    location = pageLocation;
    shownAnswers.clear();
    showDocument(documentAt(zoom, zoom, Use::Screen));
    setAccessibleName(title());
    firstFrameToTell = true;
}

void ReadingView::showDocument(std::unique_ptr<QTextDocument> document)
{
    std::unique_ptr<QTextDocument> previous = std::move(shown);
    shown = std::move(document);
    setDocument(shown.get());
    zoomedOutOfSight = false; // every page is made at the zoom of the moment
}

void ReadingView::setZoom(double factor)
{
    if (factor == zoom)
        return;
    zoom = factor;
    if (!shown)
        return;
    // A page out of sight (a practice page is shown) is laid out again only
    // when it comes back, not at every step of a resize.
    if (!isVisible()) {
        zoomedOutOfSight = true;
        return;
    }
    layOutAtZoom();
}

void ReadingView::showEvent(QShowEvent* event)
{
    QTextBrowser::showEvent(event);
    if (zoomedOutOfSight && shown)
        layOutAtZoom();
}

void ReadingView::layOutAtZoom()
{
    // The same place of the page stays in view.
    const QScrollBar* bar = verticalScrollBar();
    const double at = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0;
    showDocument(documentAt(zoom, zoom, Use::Screen));
    shown->size(); // lays the page out, so that the scroll bar knows its length
    verticalScrollBar()->setValue(qRound(at * verticalScrollBar()->maximum()));
}

QString ReadingView::title() const
{
    return shown ? shown->metaInformation(QTextDocument::DocumentTitle) : QString();
}

// A page holds only the answers shown: Qt hides a block only from the eye,
// not from the mouse, which would find links in the wrong place past it.
std::unique_ptr<QTextDocument> ReadingView::documentAt(double typeScale, double lengthScale, Use use) const
{
    // Parented to the view, which reads its pictures.
    auto document = std::make_unique<QTextDocument>(const_cast<ReadingView*>(this));
    document->setUndoRedoEnabled(false);
    // Unhinted, the type's metrics come without running the hinter over each
    // new character, which takes a third of opening a page.
    QFont type = fontOfSize(readingPoints * typeScale);
    type.setHintingPreference(QFont::PreferNoHinting);
    document->setDefaultFont(type);
    document->setDocumentMargin(12 * typeScale);
    document->setBaseUrl(location);
    document->setHtml(scaledLengths(html, lengthScale, use == Use::Paper));
    for (QTextBlock block = document->lastBlock(); block.isValid();) {
        const QTextBlock before = block.previous();
        const int state = block.userState();
        if ((state > controlState && !shownAnswers.count(state)) || (state == controlState && use == Use::Paper))
            removeBlock(*document, block);
        block = before;
    }
    if (use == Use::Screen) {
        labelButtons(*document);
        // Laid out once at the view's width, when its layout is made.
        document->setPageSize(QSizeF(viewport()->width(), -1));
    }
    fractions->makeFractionsStacked(*document);
    return document;
}

void ReadingView::labelButtons(QTextDocument& document) const
{
    // Each button tells what pressing it does.
    QTextCursor cursor(&document);
    for (const QTextBlock& button : blocksOfState(document, controlState))
        for (auto piece = button.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (!href.startsWith(u'#' + answerLink))
                continue;
            const QString label = shownAnswers.count(href.mid(answerLink.size() + 1).toInt()) ? hideLabel : showLabel;
            if (fragment.text() != label) {
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                cursor.insertText(label, fragment.charFormat());
            }
            break;
        }
}

int ReadingView::answerCount() const
{
    return shown ? int(blocksOfState(*shown, controlState).size()) : 0;
}

bool ReadingView::answerShown(int answer) const
{
    return shownAnswers.count(answer) > 0;
}

void ReadingView::toggleAnswer(int answer)
{
    if (!shown || answer < 1 || answer > answerCount())
        return;
    if (!shownAnswers.erase(answer))
        shownAnswers.insert(answer);
    // The page above the answer stays as it was, so it stays where it is.
    const int scrolled = verticalScrollBar()->value();
    showDocument(documentAt(zoom, zoom, Use::Screen));
    shown->size();
    verticalScrollBar()->setValue(scrolled);
}

void ReadingView::printPage(QPagedPaintDevice& printer) const
{
    // The page's pixels are those of a screen at 96 dots to the inch.
    std::unique_ptr<QTextDocument> paper = documentAt(1, printer.logicalDpiY() / 96.0, Use::Paper);
    // Black on white paper.
    QTextFrameFormat page = paper->rootFrame()->frameFormat();
    page.clearBackground();
    paper->rootFrame()->setFrameFormat(page);
    paper->print(&printer);
}

QVariant ReadingView::loadResource(int type, const QUrl& name)
{
    // Pictures of the program folder only. Whatever is not one of them gets a
    // picture of nothing: returning nothing, or a picture that cannot be read,
    // would let Qt read the file named itself, relative to any folder.
    static const QImage nothing = [] {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }();
    const QUrl resolved = location.resolved(name);
    if (type == QTextDocument::ImageResource && resolved.isLocalFile() && mayLoad(resolved.toLocalFile())) {
        const QImage picture(resolved.toLocalFile());
        if (!picture.isNull())
            return picture;
    }
    return nothing;
}

void ReadingView::paintEvent(QPaintEvent* event)
{
    QTextBrowser::paintEvent(event);
    if (std::exchange(firstFrameToTell, false))
        QTimer::singleShot(0, this, [this] { emit loadFinished(true); });
}

void ReadingView::linkClicked(const QUrl& link)
{
    const bool inPage = link.scheme().isEmpty() && link.path().isEmpty();
    if (inPage && link.fragment().startsWith(answerLink)) {
        toggleAnswer(link.fragment().mid(answerLink.size()).toInt());
        return;
    }
    if (inPage) {
        scrollToAnchor(link.fragment());
        return;
    }
    if (linkFollowed)
        linkFollowed(location.resolved(link));
}
