#include "control_renderer.h"

#include "browser_host.h"
#include "fraction_row_label.h"
#include "mark_label.h"
#include "widget_geometry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

// Every setter below is called only when the value differs: render() runs
// after every event, and needless setText calls would move the pupil's cursor.

namespace {

// Marks are coloured by what they say: green for a tick, red for a cross.
QString toneOf(const QString& caption)
{
    if (caption.contains(u'√'))
        return QStringLiteral("right");
    if (caption.contains(u'×') && caption.contains(QStringLiteral("正确答案")))
        return QStringLiteral("wrong");
    return {};
}

QString toneOf(AnswerMark mark)
{
    switch (mark) {
    case AnswerMark::Right:
        return QStringLiteral("right");
    case AnswerMark::Wrong:
        return QStringLiteral("wrong");
    case AnswerMark::None:
        break;
    }
    return {};
}

// A style sheet rule that depends on a property is applied when the widget is polished again.
void setTone(QWidget* widget, const QString& tone)
{
    if (widget->property("tone").toString() == tone)
        return;
    widget->setProperty("tone", tone);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

Qt::Alignment toQt(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Centre:
        return Qt::AlignCenter;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Applies one control's model state to its widget.
struct Renderer {
    QWidget* widget;
    Zoom zoom;

    // The window's title says what is in view (WindowModel::windowTitle), not the form's caption.
    void operator()(Window*) const {}
    void operator()(Frame* frame) const
    {
        auto* box = static_cast<QGroupBox*>(widget);
        if (box->title() != frame->caption)
            box->setTitle(frame->caption);
        setGeometryOf(box, frame->rect, zoom);
        setShown(box, frame->visible);
    }
    void operator()(Label* label) const
    {
        if (auto* row = qobject_cast<FractionRowLabel*>(widget)) {
            row->render(*label, zoom);
            return;
        }
        auto* text = static_cast<QLabel*>(widget);
        if (text->text() != label->caption()) {
            text->setText(label->caption());
            setTone(text, toneOf(label->caption()));
        }
        // A mark is laid out with the others of its page, in the room the page leaves it.
        if (auto* mark = qobject_cast<MarkLabel*>(widget)) {
            mark->setLine(zoom.toPixels(label->rect));
            setShown(text, label->visible);
            return;
        }
        // A label is as wide as its caption at zoom 1; at another zoom its edges
        // are rounded to pixels, which could clip the caption's last glyph by a
        // fraction of a pixel. One pixel more keeps it whole; whatever stands
        // behind the label covers that pixel.
        QRect pixels = zoom.toPixels(label->rect);
        if (zoom != Zoom())
            pixels.setWidth(pixels.width() + 1);
        if (text->geometry() != pixels)
            text->setGeometry(pixels);
        setShown(text, label->visible);
    }
    void operator()(TextBox* box) const
    {
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            if (line->text() != box->text)
                line->setText(box->text);
            if (line->alignment() != toQt(box->alignment))
                line->setAlignment(toQt(box->alignment));
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget); text && text->toPlainText() != box->text) {
            text->setPlainText(box->text);
        }
        if (widget->isEnabled() != box->enabled)
            widget->setEnabled(box->enabled);
        setTone(widget, toneOf(box->answerMark));
        setGeometryOf(widget, box->rect, zoom);
        setShown(widget, box->visible);
    }
    void operator()(CommandButton* button) const
    {
        auto* push = static_cast<QPushButton*>(widget);
        if (push->text() != button->caption)
            push->setText(button->caption);
        if (push->isEnabled() != button->enabled)
            push->setEnabled(button->enabled);
        setGeometryOf(push, button->rect, zoom);
        setShown(push, button->visible);
    }
    void operator()(Picture* picture) const
    {
        setGeometryOf(widget, picture->rect, zoom);
        setShown(widget, picture->visible);
        widget->update(); // its lines may have moved
    }
    void operator()(WebBrowser* browser) const
    {
        setGeometryOf(widget, browser->rect, zoom);
        setShown(widget, true); // seen whenever its page is
        static_cast<BrowserHost*>(widget)->render(*browser);
    }
    // Drawn elsewhere: lines by their picture, the tree, tabs and clock by the window.
    void operator()(Line*) const {}
    void operator()(TreeView* tree) const { setGeometryOf(widget, tree->rect, zoom); }
    void operator()(TabStrip*) const {}
    void operator()(Timer*) const {}
};

} // namespace

void renderControl(Form::ControlPointer control, QWidget* widget, Zoom zoom)
{
    std::visit(Renderer{widget, zoom}, control);
}
