// Image1 as the screen shows it, run once at the screen's own scale and once at
// QT_SCALE_FACTOR=2: at one device pixel per logical pixel the composed bitmap
// exactly; at two, the shipped sheet painted from its scene at device pixels in
// the same logical size, and a user's own template as its bitmap.

#include "SheetImage.h"
#include "BitmapFile.h"
#include "ComposeSheet.h"
#include "SheetDrawing.h"
#include "SheetTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zorvik;

namespace {

// What the widget paints, in device pixels.
QImage shown(SheetImage& image)
{
    QImage pixels = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

// The scene painted on a bitmap `ratio` times the sheet's size.
QImage sceneAt(const SheetScene& scene, qreal ratio)
{
    QImage image((QSizeF(SheetSceneSize(scene)) * ratio).toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    PaintSheetScene(painter, scene);
    return image;
}

// The mean difference of the channels of two images over the part they share,
// 0 to 255.
double meanDifference(const QImage& a, const QImage& b)
{
    const int width = qMin(a.width(), b.width());
    const int height = qMin(a.height(), b.height());
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * width * height);
}

} // namespace

Q_DECLARE_METATYPE(zorvik::ProjectData)

class SheetImageTest : public QObject {
    Q_OBJECT

private slots:
    void shippedSheet_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addRow("riser") << test::riserProject(3);
        QTest::addRow("section") << test::sectionProject(5);
    }

    void shippedSheet()
    {
        QFETCH(ProjectData, data);
        SheetImage image;
        ComposeSheetWithSeparator(data, image, '.', test::builtTemplateFolder());
        QVERIFY(image.scene() != nullptr);
        QCOMPARE(image.size(), image.picture().size());
        const qreal ratio = image.devicePixelRatioF();
        if (ratio == 1) {
            QCOMPARE(shown(image), image.picture());
        } else {
            QCOMPARE(ratio, 2.0);
            const QImage sharp = shown(image);
            QCOMPARE(sharp, sceneAt(*image.scene(), 2));
            QVERIFY(sharp != image.picture().scaled(image.picture().size() * 2));
        }
    }

    // Zoomed, the shipped sheet is painted afresh from its scene at the zoom's
    // device pixels, never enlarged from its bitmap; a user's own template is
    // its bitmap scaled.
    void zoomedSheet_data()
    {
        QTest::addColumn<qreal>("zoom");
        QTest::addRow("200 %%") << qreal(2);
        QTest::addRow("50 %%") << qreal(0.5);
        QTest::addRow("125 %%") << qreal(1.25);
    }

    void zoomedSheet()
    {
        QFETCH(qreal, zoom);
        SheetImage image;
        ProjectData data = test::sectionProject(3);
        ComposeSheetWithSeparator(data, image, '.', test::builtTemplateFolder());
        QVERIFY(image.scene() != nullptr);
        image.setZoom(zoom);
        QCOMPARE(image.size(), (QSizeF(image.picture().size()) * zoom).toSize());
        const QImage painted = shown(image);
        const qreal ratio = zoom * image.devicePixelRatioF();
        const QImage scene = sceneAt(*image.scene(), ratio);
        // Whole device pixels: the same image; between them, the same but for
        // where a pixel edge falls.
        if (ratio == qRound(ratio))
            QCOMPARE(painted, scene);
        QVERIFY(qAbs(painted.width() - scene.width()) <= 1 && qAbs(painted.height() - scene.height()) <= 1);
        QVERIFY2(meanDifference(painted, scene) < 1, qPrintable(QString::number(meanDifference(painted, scene))));
        // Not the bitmap enlarged: that is further from the scene.
        const QImage enlarged = image.picture().scaled(painted.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (ratio > 1)
            QVERIFY(meanDifference(enlarged, scene) > 2 * meanDifference(painted, scene));
        image.setZoom(1);
        QCOMPARE(image.size(), image.picture().size());
    }

    void zoomStaysWithinItsBounds()
    {
        SheetImage image;
        image.setPicture(QImage(400, 300, QImage::Format_RGB32));
        image.setZoom(100);
        QCOMPARE(image.zoom(), SheetImage::kZoomMaximum);
        QCOMPARE(image.size(), QSize(1600, 1200));
        image.setZoom(0.01);
        QCOMPARE(image.zoom(), SheetImage::kZoomMinimum);
        QCOMPARE(image.size(), QSize(100, 75));
        // A new picture keeps the zoom.
        image.setPicture(QImage(200, 100, QImage::Format_RGB32));
        QCOMPARE(image.size(), QSize(50, 25));
    }

    void ownTemplateAsItIs()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const SheetTemplate& pic8 = SheetTemplates()[7];
        QImage own = DrawSheetTemplate(pic8);
        own.fill(QColor(200, 230, 255));
        QFile file(dir.filePath(QStringLiteral("pic8.bmp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(EncodeBitmap24(own));
        file.close();

        SheetImage image;
        ProjectData data = test::sectionProject(5);
        ComposeSheetWithSeparator(data, image, '.', dir.path());
        QVERIFY(image.scene() != nullptr);
        const int ratio = int(image.devicePixelRatioF());
        QCOMPARE(shown(image), image.picture().scaled(image.picture().size() * ratio));
    }
};

QTEST_MAIN(SheetImageTest)
#include "SheetImageTest.moc"
