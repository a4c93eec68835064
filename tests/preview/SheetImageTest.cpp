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
QImage sceneAt(const SheetScene& scene, int ratio)
{
    QImage image(SheetSceneSize(scene) * ratio, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    PaintSheetScene(painter, scene);
    return image;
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
