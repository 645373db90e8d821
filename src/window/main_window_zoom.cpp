// The window on the screen: opened to fit it, or as it was left, and the whole
// form scaled to fill the window by one zoom, down to the smallest size that
// can be read; a window smaller than that scrolls.

#include "main_window.h"

#include "browser_host.h"
#include "page_font.h"
#include "picture_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>

namespace {

const QString geometryKey = QStringLiteral("window/geometry");

// The room a window system's frame and title bar take round the window, which
// is not known before the window is first shown.
const QSize frameAllowance(16, 48);

// Chinese text shorter than this on the screen is hard to read: 12 pixels is
// also what browsers hold Chinese pages to.
constexpr double readableCaptionPixels = 12;

// The window for a form in a room. Where the form is taller than the room,
// the window is wider by the vertical scroll bar, and the reverse, as far as
// the room allows: only as wide as the form, the view would call up the other
// bar too and lose its height, and the form would scroll (谁在练习 and the
// lines across the top with it) as soon as the marks send the keys to 出 题.
QSize windowFor(QSize form, QSize room, int scrollBar)
{
    QSize window = form;
    if (form.height() > room.height())
        window.rwidth() += scrollBar;
    if (form.width() > room.width())
        window.rheight() += scrollBar;
    return window.boundedTo(room);
}

} // namespace

void MainWindow::placeOnScreen()
{
    const Rect& form = windowModel.form.Form1.rect;
    readableZoom = smallestReadableZoom();
    const QRect available = screen()->availableGeometry();
    const QSize room = available.size() - frameAllowance;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // No smaller than can be read; where the screen is smaller still, as large
    // as the screen, and the form scrolls.
    setMinimumSize(windowFor(readableZoom.toPixels(form).size(), room, scrollBar));
    if (!settingsPath.isEmpty()) {
        const QSettings settings(settingsPath, QSettings::IniFormat);
        // Qt moves a window remembered on a screen that is gone onto this one.
        if (restoreGeometry(settings.value(geometryKey).toByteArray()))
            return;
    }
    // The form at its own size, or smaller where the screen is smaller.
    const Zoom fitted = zoomFitting(room);
    resize(windowFor((fitted.factor() < 1 ? fitted : Zoom()).toPixels(form).size(), room, scrollBar));
    move(available.left() + std::max(0, (available.width() - width() - frameAllowance.width()) / 2),
         available.top() + std::max(0, (available.height() - height() - frameAllowance.height()) / 2));
}

Zoom MainWindow::smallestReadableZoom() const
{
    // The captions are measured once, at their own size: a line's height
    // grows with the pixel size of its font, and every size measured would
    // load the font once more.
    const QFont captions = fontOfSize(tabCaptionPoints);
    const int pixelSize = QFontInfo(captions).pixelSize();
    const double heightPerPixel = QFontMetricsF(captions).height() / std::max(1, pixelSize);
    const double devicePixels = screen()->devicePixelRatio();
    for (int sixteenths = Zoom::smallest; sixteenths < Zoom::steps; ++sixteenths)
        if (std::max(1, pixelSize * sixteenths / Zoom::steps) * heightPerPixel * devicePixels >= readableCaptionPixels)
            return Zoom(sixteenths);
    return Zoom();
}

QWidget* MainWindow::createCanvas()
{
    scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("formScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setAlignment(Qt::AlignCenter); // what the window has beyond the form is margin round it
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    scroller->setWidget(form);
    form->setAutoFillBackground(false); // the window's own colour round the controls
    // What the keys move to comes into view, as the pupil goes from box to box.
    connect(qApp, &QApplication::focusChanged, this, [this, form](QWidget*, QWidget* now) {
        if (now && form->isAncestorOf(now))
            scroller->ensureWidgetVisible(now);
    });
    return form;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayQuit()) {
        event->ignore();
        return;
    }
    if (!settingsPath.isEmpty()) {
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue(geometryKey, saveGeometry());
    }
    QWidget::closeEvent(event);
}

Zoom MainWindow::zoomFitting(QSize room) const
{
    const Zoom fitting = Zoom::fitting(room, Zoom().toPixels(windowModel.form.Form1.rect).size());
    return fitting.factor() < readableZoom.factor() ? readableZoom : fitting;
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scroller->setGeometry(rect());
    applyZoom(zoomFitting(size()));
}

void MainWindow::applyZoom(Zoom zoom)
{
    if (zoom != currentZoom) {
        currentZoom = zoom;
        zoomedFonts.clear();
        setStyleSheet(zoom.styleSheet(styleSheetAtOne));
        for (const auto& [widget, font] : formFonts)
            widget->setFont(zoomedFont(font));
        for (const auto& [widget, rect] : placedWidgets)
            widget->setGeometry(zoom.toPixels(rect));
        tree->setIndentation(zoom.toPixels(treeIndentation));
        placeTabBar();
        if (browser)
            browser->setZoom(zoom.factor());
        const bool hadSharperDrawings = sharperDrawings.has_value();
        if (Drawings& sharp = drawingsForZoom(); &sharp != &drawings && !hadSharperDrawings)
            for (const auto& [control, view] : bindings)
                if (auto* picture = dynamic_cast<PictureWidget*>(view))
                    picture->setDrawings(sharp);
        render();
    }
    // The form keeps its shape. Scroll bars only where it is larger than the
    // window: one left over from a larger form would cover an edge of it.
    const QSize form = zoom.toPixels(windowModel.form.Form1.rect).size();
    const bool fits = form.width() <= width() && form.height() <= height();
    scroller->setHorizontalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    scroller->setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    canvas->resize(form);
}

Drawings& MainWindow::drawingsForZoom()
{
    // The drawings come in two sizes; the larger once a picture has more pixels than the smaller.
    if (devicePixelRatioF() * currentZoom.factor() <= 1 || qApp->devicePixelRatio() > 1)
        return drawings;
    if (!sharperDrawings)
        sharperDrawings.emplace(windowModel.appPath(), 2);
    return *sharperDrawings;
}

void MainWindow::placeTabBar()
{
    // Along the top of the strip, as high as its captions need.
    const QRect strip = currentZoom.toPixels(windowModel.form.TabStrip1.rect);
    tabBar->setGeometry(strip.left(), strip.top(), strip.width(), tabBar->sizeHint().height());
}

void MainWindow::place(QWidget* widget, const Rect& rect)
{
    // Placed again, it moves there.
    const auto placed = std::find_if(placedWidgets.begin(), placedWidgets.end(), [&](const auto& each) { return each.first == widget; });
    if (placed == placedWidgets.end())
        placedWidgets.emplace_back(widget, rect);
    else
        placed->second = rect;
    widget->setGeometry(currentZoom.toPixels(rect));
}

void MainWindow::setFormFont(QWidget* widget, const QFont& font)
{
    formFonts.insert_or_assign(widget, font);
    widget->setFont(zoomedFont(font));
}

QFont MainWindow::zoomedFont(const QFont& font)
{
    auto zoomed = zoomedFonts.find(font.key());
    if (zoomed == zoomedFonts.end())
        zoomed = zoomedFonts.emplace(font.key(), currentZoom.font(font)).first;
    return zoomed->second;
}
