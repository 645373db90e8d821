#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>

// A question's mark on a practice page: "√", or "× 正确答案是…" with the
// likely cause. It always shows its whole text: on one line where the page
// has room for it, else wrapped onto more lines, in type a little smaller
// where that keeps it clear of the row below. Never cut short.
class MarkLabel final : public QLabel {
    Q_OBJECT

public:
    explicit MarkLabel(QWidget* parent);

    // Where the mark's one line stands at the window's zoom, as the form places it.
    void setLine(const QRect& line);
    const QRect& line() const { return oneLine; }
    // Lays the mark out from its line's top left corner within `width`
    // pixels, and within `height` where it can, in type of at most
    // `largestSize` pixels; it stays on one line in its own type when that
    // fits. Returns the size of the type it wraps in, 0 when it does not wrap.
    int fitInto(int width, int height, int largestSize);
    // The type the mark is drawn in, and whether its text wraps.
    QFont shownFont() const;
    bool wraps() const { return wrapped; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect oneLine;
    int shownPixelSize = 0; // 0: the label's own type
    bool wrapped = false;
};
