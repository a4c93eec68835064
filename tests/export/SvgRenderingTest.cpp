// The SVG export as another program sees it: librsvg's rsvg-convert renders
// the file, and the picture must be what Qt's painter paints of the same scene
// (the PNG export's picture); the page is A4 in millimetres and the values are
// texts a reader can find.

#include "Calculation.h"
#include "ComposeSheet.h"
#include "SheetDrawing.h"
#include "SheetExport.h"
#include "SheetPicture.h"
#include "SheetScene.h"
#include "SheetSvg.h"
#include "SheetTestSupport.h"

#include "HostTool.h"

#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cstdlib>
#include <functional>
#include <vector>

using namespace zorvik;

using Paint = std::function<void(QPainter&)>;
Q_DECLARE_METATYPE(Paint)

namespace {

constexpr int kDpi = 150;

// Two renderers place a glyph's edge or an antialiased line's edge up to a
// pixel apart and shade it differently. A pixel counts as different only where
// its grey differs by more than half the range from every pixel around the same
// place in the other picture (3 by 3); what is left is what one picture has and
// the other lacks.
constexpr int kGreyThreshold = 128;

struct Difference {
    int pixels = 0;
    double share = 0;
    // The most pixels of one 8-connected patch of different pixels: a line or
    // a shape drawn in one picture and not the other is one long patch, where
    // the renderers' differences are specks.
    int largestPatch = 0;
};

bool farFromAround(const QImage& image, int x, int y, int grey)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
                continue;
            if (std::abs(int(image.constScanLine(py)[px]) - grey) <= kGreyThreshold)
                return false;
        }
    return true;
}

Difference difference(const QImage& one, const QImage& other)
{
    const QImage a = one.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = other.convertToFormat(QImage::Format_Grayscale8);
    Difference result;
    if (a.size() != b.size()) {
        result.pixels = -1;
        return result;
    }
    const int w = a.width(), h = a.height();
    std::vector<char> differs(std::size_t(w) * std::size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (farFromAround(b, x, y, a.constScanLine(y)[x]) || farFromAround(a, x, y, b.constScanLine(y)[x])) {
                differs[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 1;
                ++result.pixels;
            }
    result.share = double(result.pixels) / (double(w) * double(h));
    std::vector<int> stack;
    for (std::size_t start = 0; start < differs.size(); ++start) {
        if (differs[start] != 1)
            continue;
        int patch = 0;
        differs[start] = 2;
        stack.push_back(int(start));
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            ++patch;
            const int x = at % w, y = at / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int px = x + dx, py = y + dy;
                    if (px < 0 || py < 0 || px >= w || py >= h)
                        continue;
                    const std::size_t next = std::size_t(py) * std::size_t(w) + std::size_t(px);
                    if (differs[next] == 1) {
                        differs[next] = 2;
                        stack.push_back(int(next));
                    }
                }
        }
        result.largestPatch = std::max(result.largestPatch, patch);
    }
    return result;
}

// The SVG as librsvg renders it on white at `size`.
QImage rendered(const QByteArray& svg, QSize size)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drawing.svg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    const QByteArray png = test::RunHostTool(
        QStringLiteral("rsvg-convert"),
        {QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"), QString::number(size.height()),
         QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-f"), QStringLiteral("png"), path});
    return QImage::fromData(png, "PNG");
}

QString describe(const Difference& d)
{
    return QStringLiteral("%1 pixels differ (%2 %), the largest patch %3 pixels")
        .arg(d.pixels)
        .arg(d.share * 100, 0, 'f', 4)
        .arg(d.largestPatch);
}

// The root element's attributes.
QXmlStreamAttributes rootOf(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    if (!reader.readNextStartElement() || reader.name() != u"svg")
        return {};
    return reader.attributes();
}

QStringList textsOf(const QByteArray& svg)
{
    QStringList texts;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text")
            texts << reader.readElementText();
    if (reader.hasError())
        qFatal("SVG is no XML: %s", qPrintable(reader.errorString()));
    return texts;
}

} // namespace

class SvgRenderingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!test::HostToolsReachable())
            QSKIP("renders the SVG with this machine's rsvg-convert");
    }

    // Each template, riser and section: the sheet librsvg renders from the
    // file is the sheet the PNG export paints, at that export's size for
    // 150 dpi (the drawing fills the page whatever its size). Measured when
    // written: no pixel differs; the sheet's arrows left out differ in patches
    // of 13 pixels, 159 in all on the one-floor riser.
    void sheetRendersAsThePngExport_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addColumn<char>("separator");
        for (const test::NamedProject& project : test::projectForEachTemplate())
            for (const char separator : {',', '.'})
                QTest::addRow("%s, %c", project.name, separator) << project.data << separator;
    }

    void sheetRendersAsThePngExport()
    {
        QFETCH(ProjectData, data);
        QFETCH(char, separator);
        ImageSheet sheet;
        ComposeSheetWithSeparator(data, sheet, separator, test::builtTemplateFolder());
        const QImage painted = SheetAtDpi(sheet.picture(), *sheet.scene(), kDpi);
        const QImage drawn =
            rendered(ExportSheetBytes(ExportFormat::Svg, sheet.picture(), *sheet.scene()), painted.size());
        QCOMPARE(drawn.size(), painted.size());
        const Difference d = difference(drawn, painted);
        qInfo("%s", qPrintable(describe(d)));
        QVERIFY2(d.share < 0.00002, qPrintable(describe(d)));
        QVERIFY2(d.largestPatch <= 8, qPrintable(describe(d)));
    }

    // What the writer does with each kind of painting the drawing code may use,
    // on a small sheet at four times its size: librsvg draws what Qt paints.
    void paintingRendersAsQtPaintsIt_data()
    {
        QTest::addColumn<Paint>("paint");
        // How many pixels of the picture make a pixel of the sheet: a cosmetic
        // pen is as wide on any scale, so its case is compared at the size it
        // is written for.
        QTest::addColumn<int>("scale");
        const auto pen = [](QPainter& p, qreal width, Qt::PenStyle style = Qt::SolidLine) {
            QPen pen(Qt::black, width, style, Qt::FlatCap, Qt::MiterJoin);
            p.setPen(pen);
        };
        QTest::addRow("filled rectangles, white cutting black") << Paint([](QPainter& p) {
            p.fillRect(QRect(10, 10, 100, 6), Qt::black);
            p.fillRect(QRect(40, 8, 10, 10), Qt::white);
            p.fillRect(QRect(20, 30, 3, 40), QColor(200, 30, 30));
        }) << 4;
        QTest::addRow("lines and a polyline, square caps, bevel joins") << Paint([](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(QPointF(10.5, 10.5), QPointF(110.5, 60.5));
            const QPointF points[] = {{10, 70}, {40, 40}, {70, 70}, {100, 40}};
            p.drawPolyline(points, 4);
        }) << 4;
        QTest::addRow("dashed curve") << Paint([=](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            QPen dashed(Qt::black, 1.5, Qt::CustomDashLine, Qt::FlatCap);
            dashed.setDashPattern({4, 3});
            p.setPen(dashed);
            QPainterPath path(QPointF(10, 70));
            path.quadTo(QPointF(60, -20), QPointF(110, 70));
            p.drawPath(path);
            pen(p, 1, Qt::DashDotLine);
            p.drawLine(QPointF(10, 75), QPointF(110, 75));
        }) << 4;
        QTest::addRow("polygons, odd-even and winding") << Paint([](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            const QPointF star[] = {{30, 5}, {45, 70}, {5, 28}, {55, 28}, {15, 70}};
            p.drawPolygon(star, 5, Qt::OddEvenFill);
            QPolygonF other;
            for (const QPointF& point : star)
                other << point + QPointF(60, 0);
            p.drawPolygon(other, Qt::WindingFill);
        }) << 4;
        QTest::addRow("closed path, arrow and outline") << Paint([](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath arrow(QPointF(20.5, 40.5));
            arrow.lineTo(28.5, 37.5);
            arrow.lineTo(28.5, 43.5);
            arrow.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawPath(arrow);
            QPainterPath valve;
            valve.moveTo(60, 30);
            valve.lineTo(90, 50);
            valve.lineTo(90, 30);
            valve.lineTo(60, 50);
            valve.closeSubpath();
            p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::white);
            p.drawPath(valve);
        }) << 4;
        QTest::addRow("circles and an ellipse") << Paint([](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 1.5));
            p.drawEllipse(QPointF(30, 40), 15, 15);
            p.setBrush(QColor(30, 30, 200));
            p.drawEllipse(QRectF(60, 20, 50, 30));
        }) << 4;
        QTest::addRow("transform: moved, scaled and turned") << Paint([](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(20, 10);
            p.fillRect(QRectF(0, 0, 20, 10), Qt::black);
            p.scale(2, 1.5);
            p.setPen(QPen(Qt::black, 1));
            p.drawRect(QRectF(20, 10, 15, 20));
            p.scale(0.5, 1 / 1.5);
            p.translate(40, 50);
            p.rotate(30);
            p.fillRect(QRectF(0, -5, 40, 10), Qt::black);
        }) << 4;
        QTest::addRow("cosmetic pen under a scale") << Paint([](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(4, 4);
            QPen cosmetic(Qt::black, 2);
            cosmetic.setCosmetic(true);
            p.setPen(cosmetic);
            p.drawLine(QPointF(2, 2), QPointF(28, 18));
            p.setPen(QPen(Qt::black, 0));
            p.drawLine(QPointF(2, 18), QPointF(28, 2));
        }) << 1;
        QTest::addRow("clip, then none") << Paint([](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.save();
            p.setClipRect(QRect(20, 20, 60, 20));
            p.setPen(QPen(Qt::black, 2));
            for (int x = 0; x < 110; x += 8)
                p.drawLine(QPointF(x, 50), QPointF(x + 30, 10));
            p.restore();
            p.fillRect(QRect(90, 60, 20, 10), Qt::black);
        }) << 4;
        // Smoothed: librsvg smooths every picture it scales.
        QTest::addRow("a picture, scaled") << Paint([](QPainter& p) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            QImage picture(8, 4, QImage::Format_RGB32);
            picture.fill(Qt::white);
            for (int x = 0; x < 8; x += 2)
                picture.setPixel(x, x % 4, qRgb(0, 0, 0));
            p.drawImage(QRect(10, 10, 80, 40), picture);
        }) << 4;
        QTest::addRow("half-transparent fill and grey pen") << Paint([](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(90, 90, 90), 3));
            p.setBrush(QColor(0, 0, 0, 128));
            p.drawRect(QRectF(20, 20, 50, 30));
            p.setOpacity(0.5);
            p.fillRect(QRectF(50, 35, 50, 30), Qt::black);
        }) << 4;
    }

    void paintingRendersAsQtPaintsIt()
    {
        QFETCH(Paint, paint);
        QFETCH(int, scale);
        const QSize size(120, 80);
        QImage painted(size * scale, QImage::Format_RGB32);
        painted.fill(Qt::white);
        {
            QPainter painter(&painted);
            painter.scale(scale, scale);
            paint(painter);
        }
        const QByteArray svg = PaintedSvg(size, paint);
        const Difference d = difference(rendered(svg, painted.size()), painted);
        QVERIFY2(d.pixels >= 0, "the sizes differ");
        QVERIFY2(d.share < 0.01 && d.largestPatch <= 12, qPrintable(describe(d) + u'\n' + QString::fromUtf8(svg)));
    }

    // The same painting gives the same bytes, and numbers are written with a
    // point whatever the locale.
    void sameSheetSameBytesInAnyLocale()
    {
        ImageSheet sheet;
        ProjectData data = test::sectionProject(3);
        ComposeSheetWithSeparator(data, sheet, ',', test::builtTemplateFolder());
        const QByteArray first = ExportSheetBytes(ExportFormat::Svg, sheet.picture(), *sheet.scene());
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QByteArray second = ExportSheetBytes(ExportFormat::Svg, sheet.picture(), *sheet.scene());
        QLocale::setDefault(before);
        QCOMPARE(second, first);
        QVERIFY(first.contains("stroke-width=\"1.2\""));
    }

    // The page is A4 in millimetres, across for a section's sheet, with the
    // template's pixels as the view box.
    void pageIsA4InMillimetres_data()
    {
        QTest::addColumn<ProjectData>("data");
        for (const test::NamedProject& project : test::projectForEachTemplate())
            QTest::newRow(project.name) << project.data;
    }

    void pageIsA4InMillimetres()
    {
        QFETCH(ProjectData, data);
        ImageSheet sheet;
        ComposeSheetWithSeparator(data, sheet, '.', test::builtTemplateFolder());
        const QImage& picture = sheet.picture();
        const QXmlStreamAttributes root = rootOf(ExportSheetBytes(ExportFormat::Svg, picture, *sheet.scene()));
        const bool across = picture.width() > picture.height();
        QCOMPARE(root.value(QLatin1String("width")).toString(),
                 across ? QStringLiteral("297mm") : QStringLiteral("210mm"));
        QCOMPARE(root.value(QLatin1String("height")).toString(),
                 across ? QStringLiteral("210mm") : QStringLiteral("297mm"));
        QCOMPARE(root.value(QLatin1String("viewBox")).toString(),
                 QStringLiteral("0 0 %1 %2").arg(picture.width()).arg(picture.height()));
    }

    // Every value the sheet shows is one <text>, its letters together, in the
    // sheet's face: the numbers of a project can be found and copied.
    void valuesAreTexts_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addColumn<char>("separator");
        for (const test::NamedProject& project : test::projectForEachTemplate())
            QTest::addRow("%s", project.name) << project.data << ',';
        QTest::addRow("riser, 4 floors, point") << test::riserProject(4) << '.';
    }

    void valuesAreTexts()
    {
        QFETCH(ProjectData, data);
        QFETCH(char, separator);
        ComputeResults(data);
        const SheetScene scene = SheetSceneOf(data, separator);
        QVERIFY(scene.sheet != nullptr);
        const QByteArray svg = SheetSvgBytes(DrawSheetTemplate(*scene.sheet), scene, true);
        const QStringList texts = textsOf(svg);
        for (const SheetText& text : scene.texts)
            QVERIFY2(texts.contains(text.text), qPrintable(text.text));
        QXmlStreamReader reader(svg);
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text") {
                QCOMPARE(reader.attributes().value(QLatin1String("font-family")).toString(), scene.font.family());
                break;
            }
    }

    // A text is XML-escaped and keeps its spaces; a reader gets it back as painted.
    void textIsEscaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("markup") << QStringLiteral("a < b & c > \"d\"");
        QTest::addRow("spaces kept") << QStringLiteral("  1,5  мм ");
        QTest::addRow("two scripts") << QStringLiteral("20 °С α ΔL");
    }

    void textIsEscaped()
    {
        QFETCH(QString, text);
        const QByteArray svg = PaintedSvg(QSize(200, 40), [&](QPainter& p) {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(11);
            p.setFont(font);
            p.drawText(5, 20, text);
        });
        QCOMPARE(textsOf(svg), QStringList{text});
    }
};

QTEST_MAIN(SvgRenderingTest)
#include "SvgRenderingTest.moc"
