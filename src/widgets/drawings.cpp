#include "drawings.h"

#include <QImageReader>

namespace {

// Read as PNG, which Qt decodes itself: left to find the format, the reader
// would load every image plugin (SVG, GIF, icons, JPEG) to ask it first.
QImage readDrawing(const QString& path, bool sharp)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    // A drawing without transparency is held at three bytes a pixel instead
    // of the reader's four: the same colours, a quarter less memory for as
    // long as the window shows it.
    if (image.format() == QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB888);
    image.setDevicePixelRatio(sharp ? 2 : 1);
    return image;
}

std::shared_future<QImage> decodingWhenAsked(const QString& path, bool sharp)
{
    return std::async(std::launch::deferred, readDrawing, path, sharp).share();
}

} // namespace

Drawings::Drawings(const QString& programFolder, qreal devicePixelRatio)
{
    const bool sharp = devicePixelRatio > 1;
    // The welcome picture is in the first frame: decoded on a worker thread at
    // once, and let go of once on screen (a megabyte, four on a sharp screen).
    const struct {
        const char* picture;
        const char* file;
        bool inFirstFrame;
    } boxes[] = {
        {"Picture14", "welcome", true},
        {"Picture17", "page0", false},
        {"Picture7", "page0", false},
        {"Picture13", "clock_face", false}, // every face of the array
        {"Picture15", "page2", false},
        {"Picture16", "page3", false},
        {"Picture8", "page5", false},
        {"Picture9", "page6-puppies", false},
        {"Picture10", "page6-birds", false},
    };
    for (const auto& box : boxes) {
        // Read from files rather than compiled in: a file read leaves no part
        // of itself mapped in the program once decoded.
        const QString path = QStringLiteral("%1/pictures/%2%3.png")
                                 .arg(programFolder, QString::fromLatin1(box.file), sharp ? QStringLiteral("@2x") : QString());
        drawings[QString::fromLatin1(box.picture)] = {
            path, sharp, box.inFirstFrame,
            box.inFirstFrame ? std::async(std::launch::async, readDrawing, path, sharp).share() : decodingWhenAsked(path, sharp)};
    }
}

template <typename DrawingMap>
auto* Drawings::find(DrawingMap& drawings, const QString& pictureName)
{
    // The pictures of a control array, "Picture13(4)", share their array's drawing.
    auto found = drawings.find(pictureName);
    if (found == drawings.end())
        found = drawings.find(pictureName.section(u'(', 0, 0));
    return found == drawings.end() ? nullptr : &found->second;
}

QImage Drawings::forPicture(const QString& pictureName) const
{
    const Drawing* drawing = find(drawings, pictureName);
    return drawing ? drawing->decoded.get() : QImage();
}

bool Drawings::letGoOncePainted(const QString& pictureName) const
{
    const Drawing* drawing = find(drawings, pictureName);
    return drawing && drawing->letGoOncePainted;
}

void Drawings::letGo(const QString& pictureName)
{
    if (Drawing* drawing = find(drawings, pictureName))
        drawing->decoded = decodingWhenAsked(drawing->path, drawing->sharp);
}
