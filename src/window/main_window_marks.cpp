// The marks of the practice page in view, laid out in the room the page
// leaves them: a long mark wraps rather than run past the page's edge, and
// the page's picture gives way to a mark that would run under it.

#include "main_window.h"

#include "control_renderer.h"
#include "mark_label.h"
#include "practice_pages.h"

#include <QFontInfo>

#include <algorithm>

namespace {

// Pixels kept clear between a mark and the page's edge.
constexpr int edgeGap = 4;

// The height a mark may take: down to the nearest widget of its page under
// it and across its width, or to the page's bottom.
int roomBelow(const QWidget* page, const MarkLabel* mark, int right, const QWidget* picture)
{
    const QRect& line = mark->line();
    int bottom = page->contentsRect().bottom();
    for (const QWidget* other : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == mark || other == picture || other->isHidden())
            continue;
        const auto* otherMark = qobject_cast<const MarkLabel*>(other);
        const QRect place = otherMark ? otherMark->line() : other->geometry();
        if (place.top() > line.top() + 1 && place.left() <= right && place.right() >= line.left())
            bottom = std::min(bottom, place.top() - 1);
    }
    return bottom - line.top() + 1;
}

} // namespace

bool MainWindow::isMark(const Label* label)
{
    for (int page = 0; page < practicePageCount; ++page)
        for (const Label& mark : practicePage(windowModel.form, page).marks)
            if (&mark == label)
                return true;
    return false;
}

void MainWindow::layOutMarks()
{
    MainForm& form = windowModel.form;
    const int shown = form.seenPage();
    if (shown < 0 || shown >= practicePageCount)
        return;
    QWidget* page = widget(QStringLiteral("Frame1(%1)").arg(shown));
    const PageDescription& description = pageDescription(shown);
    QWidget* picture = description.picture ? widgetOf(&(form.*description.picture)) : nullptr;
    const int pageRight = page->contentsRect().right() - edgeGap;
    // The marks that wrap share one type, the smallest any of them needs,
    // so that the page reads evenly.
    int wrappedSize = QFontInfo(page->font()).pixelSize();
    for (const bool again : {false, true}) {
        bool pictureInTheWay = false;
        for (Label& label : practicePage(form, shown).marks) {
            auto* mark = qobject_cast<MarkLabel*>(widgetOf(&label));
            if (!mark || mark->isHidden())
                continue;
            // A mark under a clock face, or of the left column, keeps to its column.
            const int right = label.roomWidth > 0
                ? std::min(pageRight, mark->line().left() + currentZoom.toPixels(label.roomWidth) - 1)
                : pageRight;
            if (const int size = mark->fitInto(right - mark->line().left() + 1, roomBelow(page, mark, right, picture), wrappedSize);
                size > 0 && !again)
                wrappedSize = std::min(wrappedSize, size);
            pictureInTheWay = pictureInTheWay || (picture && !picture->isHidden() && mark->geometry().intersects(picture->geometry()));
        }
        if (pictureInTheWay)
            setShown(picture, false);
    }
}
