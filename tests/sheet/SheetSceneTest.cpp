#include "SheetScene.h"
#include "BitmapFile.h"
#include "ComposeSheet.h"
#include "SheetDrawing.h"
#include "SheetPicture.h"
#include "SheetTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zorvik;

namespace {

// Inputs at the edges of what the window lets through, with every digit the
// general form shows, so that each value is as wide as it gets.
ProjectData widest(ProjectData d)
{
    d.ExpansionCoef = 0.299999999999999;
    d.OuterDiameter = 224.999999999999;
    d.MountTemp = -1.23456789012346e-308;
    d.FluidTemp = 99.9999999999999;
    d.SectionLength = 99.9999999999999;
    d.FloorHeight = 9.99999999999999;
    d.HeaterHeight = 0.200000000000001;
    return d;
}

ImageSheet composed(ProjectData data, char separator)
{
    ImageSheet sheet;
    ComposeSheetWithSeparator(data, sheet, separator, test::builtTemplateFolder());
    return sheet;
}

QImage paintedScene(const SheetScene& scene, QImage::Format format)
{
    QImage image(SheetSceneSize(scene), format);
    image.fill(Qt::red);
    QPainter painter(&image);
    PaintSheetScene(painter, scene);
    return image;
}

} // namespace

Q_DECLARE_METATYPE(zorvik::ProjectData)

class SheetSceneTest : public QObject {
    Q_OBJECT

private slots:
    void drawingIsTheBuiltTemplate_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(SheetTemplates().size()); ++i)
            QTest::addRow("%s", SheetTemplates()[std::size_t(i)].fileName.data()) << i;
    }

    // The same drawing code at run time as at build time.
    void drawingIsTheBuiltTemplate()
    {
        QFETCH(int, index);
        const SheetTemplate& sheet = SheetTemplates()[std::size_t(index)];
        QFile file(test::builtTemplateFolder() + QString::fromUtf8(sheet.fileName.data()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(EncodeBitmap24(DrawSheetTemplate(sheet)), file.readAll());
    }

    void sceneAtOnePixelIsTheComposedSheet_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addColumn<char>("separator");
        std::vector<test::NamedProject> projects = test::projectForEachTemplate();
        projects.insert(projects.end(), {
                                            {"riser, 57 floors", test::riserProject(57)},
                                            {"section, 250 compensators", test::sectionProject(250)},
                                            {"widest riser, 1 floor", widest(test::riserProject(1))},
                                            {"widest riser, 4 floors", widest(test::riserProject(4))},
                                            {"widest section, 1 compensator", widest(test::sectionProject(1))},
                                            {"widest section, 4 compensators", widest(test::sectionProject(4))},
                                        });
        for (const auto& p : projects) {
            QTest::addRow("%s, point", p.name) << p.data << '.';
            QTest::addRow("%s, comma", p.name) << p.data << ',';
        }
    }

    // The scene is one picture: the drawing and the texts painted at one pixel per
    // template pixel are the composed bitmap, pixel for pixel.
    void sceneAtOnePixelIsTheComposedSheet()
    {
        QFETCH(ProjectData, data);
        QFETCH(char, separator);
        const ImageSheet sheet = composed(data, separator);
        QVERIFY(!sheet.picture().isNull());
        const SheetScene* scene = sheet.scene();
        QVERIFY(scene != nullptr);
        QCOMPARE(scene->sheet, ChooseSheetTemplate(data));
        // Painted on the composition's own pixel format: Qt rounds the blend of an
        // antialiased edge differently on packed 24-bit rows, by one level here
        // and there. Compared as the 24-bit file the sheet is saved as.
        QCOMPARE(EncodeBitmap24(paintedScene(*scene, QImage::Format_RGB32)), EncodeBitmap24(sheet.picture()));
        QVERIFY(IsPictureOfScene(sheet.picture(), *scene));
    }

    // A template the user replaced with a picture of their own is no picture of
    // the scene, however little it differs.
    void replacedTemplateIsNotTheScene_data()
    {
        QTest::addColumn<QPoint>("changedPixel");
        QTest::addRow("frame corner") << QPoint(0, 0);
        QTest::addRow("middle") << QPoint(530, 375);
        QTest::addRow("last pixel") << QPoint(1059, 749);
    }

    void replacedTemplateIsNotTheScene()
    {
        QFETCH(QPoint, changedPixel);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const SheetTemplate& pic8 = SheetTemplates()[7];
        QImage own = DrawSheetTemplate(pic8);
        own.setPixel(changedPixel, qRgb(0, 0, 255));
        QFile file(dir.filePath(QStringLiteral("pic8.bmp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(EncodeBitmap24(own));
        file.close();

        ProjectData data = test::sectionProject(5);
        ImageSheet sheet;
        ComposeSheetWithSeparator(data, sheet, '.', dir.path());
        QVERIFY(sheet.scene() != nullptr);
        QVERIFY(!IsPictureOfScene(sheet.picture(), *sheet.scene()));
        QVERIFY(IsPictureOfScene(composed(test::sectionProject(5), '.').picture(), *sheet.scene()));
    }

    // The check writes each scene's texts and takes them away again: asked in
    // turn about sheets that differ only inside the texts' boxes, or in their
    // template, it tells each one from the others however often it is asked.
    void picturesOfOtherScenesAreNotTheScene()
    {
        const ImageSheet point = composed(test::sectionProject(5), '.');
        const ImageSheet comma = composed(test::sectionProject(5), ',');
        const ImageSheet longer = composed(test::sectionProject(6), '.');
        const ImageSheet riser = composed(test::riserProject(4), '.');
        const std::vector<const ImageSheet*> sheets{&point, &comma, &longer, &riser};
        for (int round = 0; round < 2; ++round)
            for (const ImageSheet* picture : sheets)
                for (const ImageSheet* scene : sheets)
                    QCOMPARE(IsPictureOfScene(picture->picture(), *scene->scene()), picture == scene);
    }

    // Each composition replaces the scene; one that gives no sheet leaves none.
    void sceneFollowsTheLastComposition()
    {
        ImageSheet sheet;
        ProjectData first = test::riserProject(2), second = test::riserProject(2.5);
        ComposeSheetWithSeparator(first, sheet, '.', test::builtTemplateFolder());
        QVERIFY(sheet.scene() != nullptr);
        ComposeSheetWithSeparator(second, sheet, '.', test::builtTemplateFolder());
        QVERIFY(sheet.picture().isNull());
        QCOMPARE(sheet.scene(), nullptr);
    }
};

QTEST_MAIN(SheetSceneTest)
#include "SheetSceneTest.moc"
