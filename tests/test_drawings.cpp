// The drawings behind the picture boxes: every box shows its picture's own
// pixels at both densities, and an opaque drawing is held in less memory.

#include "drawings.h"

#include <QImageReader>
#include <QTest>

class DrawingsTest : public QObject {
    Q_OBJECT

private slots:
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
        const QImage drawing = Drawings(sharp ? 2 : 1).forPicture(box);
        const QImage stored =
            QImageReader(QStringLiteral(":/pictures/%1%2.png").arg(file, sharp ? QStringLiteral("@2x") : QString())).read();
        QVERIFY(!stored.isNull());
        QCOMPARE(drawing.devicePixelRatio(), sharp ? 2.0 : 1.0);
        QCOMPARE(drawing.hasAlphaChannel(), stored.hasAlphaChannel());
        if (!stored.hasAlphaChannel())
            QCOMPARE(drawing.depth(), 24);
        QCOMPARE(drawing.convertToFormat(QImage::Format_ARGB32), stored.convertToFormat(QImage::Format_ARGB32));
    }

    void aBoxWithoutAPictureHasNone()
    {
        QVERIFY(Drawings(1).forPicture(QStringLiteral("Picture1")).isNull());
        QVERIFY(Drawings(1).forPicture(QString()).isNull());
    }
};

QTEST_MAIN(DrawingsTest)
#include "test_drawings.moc"
