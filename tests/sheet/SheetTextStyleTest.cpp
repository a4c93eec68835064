/*
 * Checks the font of the sheet texts and how they are measured and drawn: size from the screen
 * resolution, face, white box, colour and kept widths. The drawing tests write into a QImage and
 * judge its pixels, so they hold for whichever sans face the system supplies. Colour and screen
 * size come from application-wide state, which a test that changes it must put back for the slots
 * after it.
 */
#include "SheetTextStyle.h"
#include "SheetTestSupport.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTest>

using namespace zorvik;

class SheetTextStyleTest : public QObject {
    Q_OBJECT

private slots:
    // The size is 8 x dpi / 72 rounded to the nearest pixel: 96 dpi gives 10.67, so 11, and 120
    // dpi gives 13.33, so 13.
    void pixelSizeIsEightPointsAtTheScreenResolution_data()
    {
        QTest::addColumn<qreal>("dpi");
        QTest::addColumn<int>("pixels");
        QTest::addRow("96 dpi") << qreal(96) << 11;
        QTest::addRow("120 dpi") << qreal(120) << 13;
        QTest::addRow("72 dpi") << qreal(72) << 8;
        QTest::addRow("144 dpi") << qreal(144) << 16;
        QTest::addRow("192 dpi") << qreal(192) << 21;
        QTest::addRow("108 dpi") << qreal(108) << 12;
        // 8 x 85.5 / 72 = 9.5: halves go up.
        QTest::addRow("85.5 dpi") << qreal(85.5) << 10;
    }

    void pixelSizeIsEightPointsAtTheScreenResolution()
    {
        QFETCH(qreal, dpi);
        QFETCH(int, pixels);
        QCOMPARE(SheetFontPixelSize(dpi), pixels);
        // QFont::pixelSize() returns -1 for a font set in points, so this also shows that the size
        // is set in pixels.
        QCOMPARE(SheetFont(SheetFontPixelSize(dpi)).pixelSize(), pixels);
    }

    void screenFontFollowsTheScreen()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen != nullptr);
        QCOMPARE(ScreenLogicalDpi(), screen->logicalDotsPerInchY());
        // The offscreen platform the tests run on reports 96 dots per inch.
        QCOMPARE(SheetFont().pixelSize(), 11);
    }

    void fontIsARegularSansFace()
    {
        const QFont font = SheetFont(11);
        // QFontInfo describes the face the system actually matched, not the one asked for, so the
        // result depends on the installed fonts.
        const QFontInfo info(font);
        QCOMPARE(info.pixelSize(), 11);
        QCOMPARE(info.weight(), int(QFont::Normal));
        QVERIFY(!info.italic());
        QVERIFY(!info.underline());
        QVERIFY(!info.fixedPitch());
    }

    // The box is opaque white from (x, y) on, the glyphs are dark, and nothing
    // around the box changes.
    void textStandsOnAWhiteBoxAtItsTopLeft()
    {
        const QFont font = SheetFont(11);
        const QString text = QStringLiteral("1,665 мм/м°С");
        QImage image(200, 40, QImage::Format_RGB32);
        // The ground is green, not grey, so that any of it showing through the box fails the grey
        // test below.
        image.fill(QColor(90, 160, 90));
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            DrawSheetText(painter, font, 17, 9, text);
        }
        const QRect box = SheetTextRect(font, 17, 9, text);
        QCOMPARE(box.topLeft(), QPoint(17, 9));
        QVERIFY(box.height() >= 11);
        QVERIFY(box.width() > 40);

        int white = 0, dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (!box.contains(x, y)) {
                    QVERIFY2(pixel == qRgb(90, 160, 90), qPrintable(QStringLiteral("outside at %1,%2").arg(x).arg(y)));
                    continue;
                }
                // Inside, only white paper and grey-to-black ink.
                QVERIFY(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
                // The comparison adds 1 for each match. Pixels in between, the smoothed edges of
                // glyphs, count as neither white nor dark.
                white += pixel == qRgb(255, 255, 255);
                dark += test::lightness(pixel) < 80;
            }
        }
        // More than half the box must stay paper, and some pixels must be nearly black, so neither
        // a filled box nor an empty one passes.
        QVERIFY(white > box.width() * box.height() / 2);
        QVERIFY(dark > 20);
    }

    // Widths are kept once measured: each is still the advance of that text in
    // that font, for a text measured before in another font or another weight,
    // and after more texts than are kept have come and gone.
    void keptWidthIsTheTextsAdvanceInItsFont()
    {
        QFont bold = SheetFont(11);
        bold.setWeight(QFont::Bold);
        // The fonts differ from the first in size alone or in weight alone, so a width kept under
        // too coarse a key would be returned for the wrong font.
        const QList<QFont> fonts = {SheetFont(11), SheetFont(13), bold};
        const QStringList texts = {QStringLiteral("1,665 мм/м°С"), QStringLiteral("Lк= 629 мм"), QStringLiteral("9. ")};
        const auto check = [&] {
            for (const QFont& font : fonts)
                for (const QString& text : texts)
                    QCOMPARE(SheetTextWidth(font, text), QFontMetrics(font).horizontalAdvance(text));
        };
        check();
        // Shows that the two sizes really give different widths; if they were equal, check() could
        // not notice them being mixed up.
        QVERIFY(SheetTextWidth(fonts[1], texts[0]) > SheetTextWidth(fonts[0], texts[0]));
        // Each i gives a different text, and the largest number, 9999 x 7919 = 79182081, still
        // fits an int. Taking the fonts in turn spreads the texts over all three.
        for (int i = 0; i < 10000; ++i) {
            const QString value = QString::number(i * 7919) + QStringLiteral(" мм");
            QCOMPARE(SheetTextWidth(fonts[i % 3], value), QFontMetrics(fonts[i % 3]).horizontalAdvance(value));
        }
        check();
    }

    void textIsWrittenInTheWindowTextColour()
    {
        const QPalette saved = QGuiApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::WindowText, QColor(0, 0, 200));
        QGuiApplication::setPalette(palette);
        const QImage image = test::textAlone(SheetFont(11), QStringLiteral("888"));
        // Restored before the first check, because a failed QVERIFY leaves the slot and the later
        // tests would then draw in blue.
        QGuiApplication::setPalette(saved);

        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // The ink has equal red and green, as has the white paper, so smoothed pixels
                // between them keep the two equal.
                QVERIFY(qRed(pixel) == qGreen(pixel));
                // Full ink is 200 blue against 0 red and paper 255 against 255, so only pixels
                // that are mostly ink pass the margin of 100.
                blue += qBlue(pixel) > qRed(pixel) + 100;
            }
        QVERIFY(blue > 10);
    }

    // A painter would scale a point size by the resolution stored in the
    // image; the text must come out the same on a 300 dpi template.
    void templateResolutionDoesNotScaleTheText()
    {
        const QFont font = SheetFont();
        auto written = [&](int dotsPerMeter) {
            QImage image(120, 30, QImage::Format_RGB32);
            // A new QImage holds undefined pixels; without the fill the images could differ where
            // no text was drawn.
            image.fill(Qt::white);
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            QPainter painter(&image);
            DrawSheetText(painter, font, 3, 4, QStringLiteral("382 мм"));
            return image;
        };
        // 3780 dots per metre is about 96 dpi, 11811 about 300 and 1000 about 25. Comparing images
        // looks at size, format and pixels, not at the stored resolution, so only a change in the
        // text can make them differ.
        const QImage screen = written(3780);
        QCOMPARE(written(11811), screen);
        QCOMPARE(written(1000), screen);
    }
};

QTEST_MAIN(SheetTextStyleTest)
#include "SheetTextStyleTest.moc"
