// The drawings behind the picture boxes: every box shows its picture's own
// pixels at both densities, an opaque drawing is held in less memory, and the
// large welcome picture is let go of once painted and decoded again when the
// box is painted anew.

#include "controls.h"
#include "drawings.h"
#include "page_geometry.h"
#include "picture_widget.h"
#include "test_support.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

// Reads the picture files from buildDir() both through Drawings and directly, and compares the
// two.
class DrawingsTest : public QObject {
    Q_OBJECT

private slots:
    // Six box/file pairs at two densities give twelve rows, the sharp ones named with an " @2x"
    // suffix.
    void aBoxShowsItsPicturesOwnPixels_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("sharp");
        const struct {
            const char* box;
            const char* file;
        } boxes[] = {
            {"Picture14", "welcome"},   {"Picture7", "page0"},         {"Picture13(3)", "clock_face"},
            {"Picture8", "page5"},      {"Picture9", "page6-puppies"}, {"Picture10", "page6-birds"},
        };
        for (const auto& box : boxes)
            for (const bool sharp : {false, true})
                QTest::addRow("%s%s", box.box, sharp ? " @2x" : "") << QString::fromLatin1(box.box)
                                                                   << QString::fromLatin1(box.file) << sharp;
    }

    void aBoxShowsItsPicturesOwnPixels()
    {
        QFETCH(QString, box);
        QFETCH(QString, file);
        QFETCH(bool, sharp);
        // Density 2 is expected to load the "@2x" file and set its device pixel ratio to 2.0.
        const QImage drawing = Drawings(buildDir(), sharp ? 2 : 1).forPicture(box);
        const QImage stored =
            QImageReader(QStringLiteral("%1/pictures/%2%3.png").arg(buildDir(), file, sharp ? QStringLiteral("@2x") : QString())).read();
        QVERIFY(!stored.isNull());
        QCOMPARE(drawing.devicePixelRatio(), sharp ? 2.0 : 1.0);
        QCOMPARE(drawing.hasAlphaChannel(), stored.hasAlphaChannel());
        // A drawing without alpha must be held at 24 bits per pixel instead of 32.
        if (!stored.hasAlphaChannel())
            QCOMPARE(drawing.depth(), 24);
        // Both sides are converted to ARGB32 so the comparison sees pixels only, not the storage
        // formats, which may differ.
        QCOMPARE(drawing.convertToFormat(QImage::Format_ARGB32), stored.convertToFormat(QImage::Format_ARGB32));
    }

    // A box with no picture, or an empty name, yields a null image; letGo on such a box must
    // simply return.
    void aBoxWithoutAPictureHasNone()
    {
        Drawings drawings(buildDir(), 1);
        QVERIFY(drawings.forPicture(QStringLiteral("Picture1")).isNull());
        QVERIFY(drawings.forPicture(QString()).isNull());
        QVERIFY(!drawings.letGoOncePainted(QStringLiteral("Picture1")));
        drawings.letGo(QStringLiteral("Picture1")); // nothing to let go of
    }

    // Missing files give null images and no failure.
    void aProgramFolderWithoutPicturesShowsNone()
    {
        QTemporaryDir empty;
        const Drawings drawings(empty.path(), 1);
        for (const char* box : {"Picture14", "Picture7", "Picture13(2)"})
            QVERIFY2(drawings.forPicture(QString::fromLatin1(box)).isNull(), box);
    }

    void onlyTheWelcomePictureIsLetGoOf()
    {
        const Drawings drawings(buildDir(), 1);
        QVERIFY(drawings.letGoOncePainted(QStringLiteral("Picture14")));
        for (const char* box : {"Picture7", "Picture13(2)", "Picture9"})
            QVERIFY2(!drawings.letGoOncePainted(QString::fromLatin1(box)), box);
    }

    // isDetached reports whether this QImage is the only holder of its pixels: false while the
    // cache shares them, true after letGo. A new forPicture decodes the file again to equal
    // pixels.
    void aDrawingLetGoOfIsNoLongerHeldAndDecodesAgain()
    {
        Drawings drawings(buildDir(), 1);
        const QString welcome = QStringLiteral("Picture14");
        const QImage painted = drawings.forPicture(welcome);
        QVERIFY(!painted.isDetached()); // the drawings hold it too
        drawings.letGo(welcome);
        QVERIFY(painted.isDetached()); // now only the painter's copy
        const QImage again = drawings.forPicture(welcome);
        QCOMPARE(again, painted);
    }

    // The widget's paint must show the decoded pixels, here sampled at (380, 220), and paint the
    // same again after the drawing has been let go of.
    void theWelcomeBoxPaintsTheSameAfterLettingGo()
    {
        Drawings drawings(buildDir(), 1);
        Picture welcome;
        welcome.rect = welcomePictureRect;
        const QImage decoded = drawings.forPicture(QStringLiteral("Picture14"));
        PictureWidget box(welcome, QStringLiteral("Picture14"), drawings, nullptr);
        box.resize(decoded.size());
        const QImage first = box.grab().toImage();
        QCOMPARE(first.pixelColor(380, 220), decoded.pixelColor(380, 220));
        // Neither the box nor the drawings hold it half a second after its last paint.
        QTRY_VERIFY_WITH_TIMEOUT(decoded.isDetached(), 5000);
        QCOMPARE(box.grab().toImage(), first);
    }
};

// Creates a full application because PictureWidget is a widget and grab paints it.
QTEST_MAIN(DrawingsTest)
#include "test_drawings.moc"
