#include "BitmapFile.h"
#include "Checksums.h"
#include "SheetDrawing.h"
#include "SheetTemplate.h"
#include "SheetTestSupport.h"
#include "SheetTextStyle.h"

#include <QFile>
#include <QPainter>
#include <QtMath>
#include <QTest>

#include <cstdint>

using namespace zorvik;

namespace {

// The widest text each value can put on a sheet. The inputs are typed freely, so
// any number can reach them: the general form is widest with a sign, fifteen
// digits and a three-digit exponent. The results follow from the input ranges
// the window enforces (floor height 1.5 to 10 m, appliance 0.2 to 2 m, alpha up
// to 0.3, D up to 225 mm, temperatures 0 to 100, section 1 to 100 m): riser arms
// up to 3858 mm, (H - h) / 2 from -0.25 to 4.9 m, spans up to 100 m, span
// elongations up to 3000 mm and 3150 with the margin, half-span arms up to 8714
// and span arms up to 12324 mm. Every figure of the face is equally wide.
QString widestNumber(SheetValue value)
{
    switch (value) {
    case SheetValue::FullSpanArm:
    case SheetValue::HalfSpanArm:
    case SheetValue::SpanElongation:
    case SheetValue::ElongationWithMargin:
    case SheetValue::SpanHalfArm: return QStringLiteral("9999");
    case SheetValue::SpanArm: return QStringLiteral("99999");
    case SheetValue::HalfSpanLength: return QStringLiteral("-9.99");
    case SheetValue::SpanLength: return QStringLiteral("99.99");
    case SheetValue::HalfSpanLengthOfSection: return QStringLiteral("99.995");
    default: return QStringLiteral("-1.23456789012346E-308");
    }
}

QString widestText(const SheetRow& row)
{
    const std::string_view unit = SheetUnitText(row.unit);
    return widestNumber(row.value) + QString::fromUtf8(unit.data(), qsizetype(unit.size()));
}

std::uint32_t u32(const QByteArray& b, int at)
{
    auto byte = [&](int i) { return std::uint32_t(std::uint8_t(b[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

QString fileName(int index)
{
    const std::string_view name = SheetTemplates()[std::size_t(index)].fileName;
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace

class TemplateDrawingsTest : public QObject {
    Q_OBJECT

private slots:
    void eachTemplate_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(SheetTemplates().size()); ++i)
            QTest::addRow("%s", qPrintable(fileName(i))) << i;
    }

    void isAScreenResolution24BitBitmap_data() { eachTemplate_data(); }

    void isAScreenResolution24BitBitmap()
    {
        QFETCH(int, index);
        QFile file(test::builtTemplateFolder() + fileName(index));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray b = file.readAll();
        QCOMPARE(b.left(2), QByteArray("BM"));
        QCOMPARE(u32(b, 14), 40u);
        QCOMPARE(u32(b, 28) & 0xFFFF, 24u);
        QCOMPARE(u32(b, 30), 0u);
        QCOMPARE(u32(b, 38), 3780u);
        QCOMPARE(u32(b, 42), 3780u);
        const QImage image = LoadBitmapFile(file.fileName());
        QCOMPARE(image.width(), int(u32(b, 18)));
        QCOMPARE(image.height(), int(u32(b, 22)));
    }

    // A user's saved sheets and printed pages were made from these very bytes.
    void keepsItsCommittedBytes_data() { eachTemplate_data(); }

    void keepsItsCommittedBytes()
    {
        QFETCH(int, index);
        QFile file(test::builtTemplateFolder() + fileName(index));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray expected = test::committedChecksums().value(fileName(index));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(test::sha256Hex(file.readAll()), expected);
    }

    // Every value position lies on white paper wide enough for the widest text it
    // can carry, with a pixel to spare all round, so no value covers a line of
    // the drawing or another value.
    void everyValueHasWhiteRoom_data() { eachTemplate_data(); }

    void everyValueHasWhiteRoom()
    {
        QFETCH(int, index);
        const SheetTemplate& sheet = SheetTemplates()[std::size_t(index)];
        const QImage image = LoadBitmapFile(test::builtTemplateFolder() + fileName(index));
        // The templates are drawn for a screen of 96 dots per inch.
        const QFont font = SheetFont(SheetFontPixelSize(96));
        std::vector<QRect> cells;
        for (const SheetRow& row : sheet.rows) {
            const QString text = widestText(row);
            const QRect cell = SheetTextRect(font, row.x, row.y, text);
            const QRect room = cell.adjusted(-1, -1, 1, 1);
            const QString where = QStringLiteral("%1 \"%2\" at (%3, %4)")
                                      .arg(QString::fromUtf8(SheetValueName(row.value).data()), text)
                                      .arg(row.x)
                                      .arg(row.y);
            QVERIFY2(image.rect().contains(room), qPrintable(where + QStringLiteral(" leaves the picture")));
            for (int y = room.top(); y <= room.bottom(); ++y)
                for (int x = room.left(); x <= room.right(); ++x)
                    if (image.pixel(x, y) != qRgb(255, 255, 255))
                        QFAIL(qPrintable(where + QStringLiteral(" covers the drawing at (%1, %2)").arg(x).arg(y)));
            for (const QRect& other : cells)
                QVERIFY2(!other.intersects(cell), qPrintable(where + QStringLiteral(" covers another value")));
            cells.push_back(cell);
        }
    }

    void carriesADrawing_data() { eachTemplate_data(); }

    void carriesADrawing()
    {
        QFETCH(int, index);
        const QImage image = LoadBitmapFile(test::builtTemplateFolder() + fileName(index));
        qint64 ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += test::lightness(image.pixel(x, y)) < 128;
        // Lines, symbols and labels; a blank or a black page fails.
        const qint64 area = qint64(image.width()) * image.height();
        QVERIFY2(ink > area / 100 && ink < area / 4, qPrintable(QString::number(ink)));
    }

    // Nothing of the drawing runs out of its frame or into it, on the screen,
    // on a dense screen and on paper (the print faces at 300 dots per inch):
    // outside the frame the sheet is blank, and so is the strip just inside its
    // top and right edges, except where the title block meets the frame.
    void everythingStaysInsideTheFrame_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<bool>("print");
        for (int i = 0; i < int(SheetTemplates().size()); ++i) {
            QTest::addRow("%s on the screen", qPrintable(fileName(i))) << i << qreal(1) << false;
            QTest::addRow("%s at 2x", qPrintable(fileName(i))) << i << qreal(2) << false;
            QTest::addRow("%s on paper", qPrintable(fileName(i))) << i << qreal(300.0 / 96) << true;
        }
    }

    void everythingStaysInsideTheFrame()
    {
        QFETCH(int, index);
        QFETCH(qreal, scale);
        QFETCH(bool, print);
        const SheetTemplate& sheet = SheetTemplates()[std::size_t(index)];
        QImage image((QSizeF(SheetDrawingSize(sheet)) * scale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(scale, scale);
            PaintSheetDrawing(painter, sheet, print ? SheetFaces::Print : SheetFaces::Screen);
        }
        const auto ink = [&](int x, int y) { return test::lightness(image.pixel(x, y)) < 160; };
        // The frame's outer edges, found from the middle of each side.
        const int midX = image.width() / 2;
        const int midY = image.height() / 2;
        int left = 0, right = image.width() - 1, top = 0, bottom = image.height() - 1;
        while (left < midX && !ink(left, midY))
            ++left;
        while (right > midX && !ink(right, midY))
            --right;
        while (top < midY && !ink(midX, top))
            ++top;
        while (bottom > midY && !ink(midX, bottom))
            --bottom;
        QVERIFY(left < midX && right > midX && top < midY && bottom > midY);

        const QRect frame(QPoint(left, top), QPoint(right, bottom));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!frame.contains(x, y) && ink(x, y))
                    QFAIL(qPrintable(QStringLiteral("ink outside the frame at (%1, %2)").arg(x).arg(y)));

        // The frame's line is 2 sheet pixels wide; the strip is the 3 pixels
        // inside it. The title block joins the frame in its lower right corner.
        const int line = qCeil(2 * scale);
        const int strip = qCeil(3 * scale);
        const int titleBlockTop = bottom - qCeil(60 * scale);
        for (int y = top + line; y < titleBlockTop; ++y)
            for (int x = right - line - strip; x <= right - line; ++x)
                if (ink(x, y))
                    QFAIL(qPrintable(QStringLiteral("ink against the right of the frame at (%1, %2)").arg(x).arg(y)));
        for (int y = top + line; y <= top + line + strip; ++y)
            for (int x = left + line; x <= right - line; ++x)
                if (ink(x, y))
                    QFAIL(qPrintable(QStringLiteral("ink against the top of the frame at (%1, %2)").arg(x).arg(y)));
    }
};

QTEST_MAIN(TemplateDrawingsTest)
#include "TemplateDrawingsTest.moc"
