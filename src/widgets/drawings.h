#pragma once

#include <QImage>
#include <QString>

#include <future>
#include <map>

// The drawings behind the picture boxes. Decoding the welcome picture takes as
// long as a good part of start-up, so it is decoded on a worker thread from
// the moment the window starts to be built, alongside the window's other work;
// a drawing that the first frame does not show is decoded when first asked for.
class Drawings {
public:
    // The drawings in the program folder's pictures; the sharper files on
    // high-density screens. A picture whose file cannot be read is none.
    Drawings(const QString& programFolder, qreal devicePixelRatio);

    // The drawing of a picture box by the box's name; a null image when it has
    // none. Waits for the drawing if it is still being decoded.
    QImage forPicture(const QString& pictureName) const;

    // Whether a window may let go of the box's drawing once it is painted: the
    // large welcome picture, which then sits on screen untouched for as long
    // as a child looks at the tree.
    bool letGoOncePainted(const QString& pictureName) const;
    // Forgets the decoded drawing; the next forPicture decodes it again.
    void letGo(const QString& pictureName);

private:
    struct Drawing {
        QString path;
        bool sharp;
        bool letGoOncePainted;
        std::shared_future<QImage> decoded;
    };
    // The drawing of a box in drawings (const or not); null when it has none.
    template <typename DrawingMap>
    static auto* find(DrawingMap& drawings, const QString& pictureName);

    std::map<QString, Drawing> drawings;
};
