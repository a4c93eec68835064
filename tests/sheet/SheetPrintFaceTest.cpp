// The print copies of the sheet's faces: the same glyphs with the same outlines
// and advances, without hinting programs, mapping only the characters a sheet
// writes; a text the copy cannot write stays in the face itself.

#include "SheetPrintFace.h"
#include "SheetTextStyle.h"
#include "drawing/Canvas.h"

#include <QPainterPath>
#include <QRawFont>
#include <QtTest>

using namespace zorvik;

namespace {

// Every kind of character the sheets write: Cyrillic capitals and small letters
// with Ё, the Greek and mathematical signs of the formulas, dashes, degrees,
// digits and both decimal separators.
const QString kSheetCharacters =
    QStringLiteral("РАСЧЁТ КОМПЕНСАЦИИ ТЕМПЕРАТУРНЫХ УДЛИНЕНИЙ Стояк трубопровода: ёжзщэюяфцшыьй "
                   "ΔL = α·L·Δt, √(D·ΔL) — −5 °C 0123456789 6,67 м 629 мм 1.25E17 ()[]/+-=:;%");

QFont unhinted(QFont font)
{
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(200);
    return font;
}

} // namespace

class SheetPrintFaceTest : public QObject {
    Q_OBJECT

private slots:
    void copyKeepsGlyphsOutlinesAndAdvances_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addRow("values") << SheetFont(11);
        QTest::addRow("labels") << drawing::labelFont();
        QTest::addRow("bold titles") << drawing::titleFont();
    }

    void copyKeepsGlyphsOutlinesAndAdvances()
    {
        QFETCH(QFont, font);
        const QRawFont source = QRawFont::fromFont(unhinted(font));
        QVERIFY(source.isValid());
        const QByteArray data = SheetPrintFaceData(source, QStringLiteral("ZORVIK Test Copy"));
        QVERIFY(!data.isEmpty());
        const QRawFont copy(data, 200, QFont::PreferNoHinting);
        QVERIFY(copy.isValid());
        QCOMPARE(copy.familyName(), QStringLiteral("ZORVIK Test Copy"));

        const QList<quint32> glyphs = source.glyphIndexesForString(kSheetCharacters);
        QVERIFY(!glyphs.contains(0u));
        QCOMPARE(copy.glyphIndexesForString(kSheetCharacters), glyphs);
        QCOMPARE(copy.advancesForGlyphIndexes(glyphs), source.advancesForGlyphIndexes(glyphs));
        for (const quint32 glyph : glyphs) {
            QVERIFY2(copy.pathForGlyph(glyph) == source.pathForGlyph(glyph), qPrintable(QString::number(glyph)));
        }
        QCOMPARE(copy.ascent(), source.ascent());
        QCOMPARE(copy.descent(), source.descent());

        // No hinting program but the one instruction that keeps FreeType's own
        // hinter away, and nothing mapped beyond the sheet's characters.
        QVERIFY(!source.fontTable("fpgm").isEmpty());
        QVERIFY(copy.fontTable("fpgm").isEmpty());
        QCOMPARE(copy.fontTable("prep").size(), 1);
        const QChar hebrewAlef(0x05D0);
        QVERIFY(source.supportsCharacter(hebrewAlef));
        QVERIFY(!copy.supportsCharacter(hebrewAlef));
    }

    void faceForAText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("faces");
        QTest::addColumn<bool>("printCopy");
        QTest::addRow("value on paper") << QStringLiteral("629 мм") << int(SheetFaces::Print) << true;
        QTest::addRow("formula on paper") << QStringLiteral("ΔL = α·L·Δt") << int(SheetFaces::Print) << true;
        QTest::addRow("value on screen") << QStringLiteral("629 мм") << int(SheetFaces::Screen) << false;
        QTest::addRow("letter the copy lacks") << QStringLiteral("629 \u05D0") << int(SheetFaces::Print) << false;
    }

    void faceForAText()
    {
        QFETCH(QString, text);
        QFETCH(int, faces);
        QFETCH(bool, printCopy);
        for (const QFont& font : {SheetFont(11), drawing::subtitleFont()}) {
            const QFont face = SheetFace(font, text, SheetFaces(faces));
            QCOMPARE(face.family() != font.family(), printCopy);
            QCOMPARE(face.pixelSize(), font.pixelSize());
            QCOMPARE(face.weight(), font.weight());
            if (printCopy) {
                const QRawFont raw = QRawFont::fromFont(face);
                QVERIFY(raw.familyName().startsWith(QStringLiteral("ZORVIK Sheet Face")));
                QCOMPARE(raw.styleName(), QRawFont::fromFont(font).styleName());
            }
        }
    }
};

QTEST_MAIN(SheetPrintFaceTest)
#include "SheetPrintFaceTest.moc"
