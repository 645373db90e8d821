#pragma once

#include "controls.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <vector>

class Drawings;
class QPainter;

// Paints a picture box into target: its drawing, filling it (of a grid of
// items, only the items shown), and its lines, placed in the picture's own user
// scale. penScale widens the lines for paper.
void paintPicture(QPainter& painter, const QRectF& target, const Picture& picture, const QImage& drawing,
                  const std::vector<const Line*>& lines, double penScale = 1);

// A picture box on screen, named as its control: its drawing comes from
// drawings, which outlive it.
class PictureWidget final : public QWidget {
public:
    PictureWidget(const Picture& picture, const QString& name, Drawings& drawings, QWidget* parent);
    void addLine(const Line& line) { lines.push_back(&line); }
    // The sharper drawings, once the window is zoomed beyond the others' pixels.
    void setDrawings(Drawings& sharper);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void letGoOfDrawing();

    const Picture& picture;
    const QString name;
    Drawings* drawings;
    QImage drawing; // null until painted, and again once let go of
    QTimer letGo;
    std::vector<const Line*> lines;
};
