// The web page's sheet data: the compact template drawings paint what the
// generator's SVG paints, and the layout puts each value where the SVG export
// writes it.

#include "WebSheetData.h"
#include "CompactSvg.h"

#include "Calculation.h"
#include "Errors.h"
#include "SheetDrawing.h"
#include "SheetScene.h"
#include "SheetSvg.h"
#include "SheetTestSupport.h"
#include "SheetTextStyle.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace zorvik;

namespace {

struct SvgText {
    QString characters;
    QString x;
    QString y;
    QString family;
    QString size;
    QString weight;
    QString style;

    bool operator==(const SvgText&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SvgText& text)
{
    return out << '"' << text.characters.toStdString() << "\" at " << text.x.toStdString() << ','
               << text.y.toStdString() << " in " << text.family.toStdString() << ' ' << text.size.toStdString() << ' '
               << text.weight.toStdString() << ' ' << text.style.toStdString();
}

// The <text> elements of an SVG, grouped by the <g> they are in: the generator
// writes everything one drawText() paints into one group, several <text>s
// where the text runs through more than one script ("1E-15 °" and "С").
std::vector<std::vector<SvgText>> textsByGroup(const QByteArray& svg)
{
    std::vector<std::vector<SvgText>> groups;
    QXmlStreamReader reader(svg);
    int depth = 0;
    bool newGroup = true;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("g")) {
            ++depth;
            newGroup = true;
        } else if (reader.isEndElement() && reader.name() == QLatin1String("g")) {
            --depth;
            newGroup = true;
        } else if (reader.isStartElement() && reader.name() == QLatin1String("text")) {
            const QXmlStreamAttributes a = reader.attributes();
            SvgText text{{},
                         a.value(QLatin1String("x")).toString(),
                         a.value(QLatin1String("y")).toString(),
                         a.value(QLatin1String("font-family")).toString(),
                         a.value(QLatin1String("font-size")).toString(),
                         a.value(QLatin1String("font-weight")).toString(),
                         a.value(QLatin1String("font-style")).toString()};
            text.characters = reader.readElementText();
            if (newGroup || depth == 0)
                groups.emplace_back();
            groups.back().push_back(text);
            newGroup = false;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return groups;
}

std::vector<SvgText> allTexts(const QByteArray& svg)
{
    std::vector<SvgText> texts;
    for (const auto& group : textsByGroup(svg))
        texts.insert(texts.end(), group.begin(), group.end());
    return texts;
}

QImage rendered(const QByteArray& svg, QSize size, int scale)
{
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size * scale)));
    return image;
}

// Empty when the images are equal, else how many pixels differ and the first.
std::string imageDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "the sizes differ";
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(first.x()) + "," +
           std::to_string(first.y());
}

// --- Template drawings ------------------------------------------------------

class TemplateDrawing : public ::testing::TestWithParam<int> {
protected:
    const SheetTemplate& sheet() const { return SheetTemplates()[std::size_t(GetParam())]; }
};

std::string templateName(const ::testing::TestParamInfo<int>& info)
{
    return "pic" + std::to_string(info.param + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, TemplateDrawing, ::testing::Range(0, 8), templateName);

// The export writes a sheet's drawing first and then its values: the template's
// SVG is the export's up to the values, byte for byte.
TEST_P(TemplateDrawing, IsTheDrawingTheExportWrites)
{
    ProjectData data = test::projectForEachTemplate()[std::size_t(GetParam())].data;
    ComputeResults(data);
    const SheetScene scene = SheetSceneOf(data, ',');
    ASSERT_EQ(scene.sheet, &sheet());
    const QByteArray exported = SheetSvgBytes(DrawSheetTemplate(sheet()), scene, true);

    const QByteArray drawing = TemplateDrawingSvg(sheet());
    const QByteArray closing = "</g>\n</svg>\n";
    ASSERT_TRUE(drawing.endsWith(closing));
    EXPECT_TRUE(exported.startsWith(drawing.chopped(closing.size())));
}

TEST_P(TemplateDrawing, CompactPaintsTheSamePixels)
{
    const QByteArray original = TemplateDrawingSvg(sheet());
    const QByteArray compact = CompactSvg(original);
    EXPECT_LT(compact.size(), 60 * 1024);
    // At twice the size too, where an edge a pixel cannot show would.
    for (const int scale : {1, 2})
        EXPECT_EQ(imageDifference(rendered(original, SheetDrawingSize(sheet()), scale),
                                  rendered(compact, SheetDrawingSize(sheet()), scale)),
                  "")
            << "at scale " << scale;
}

TEST_P(TemplateDrawing, CompactKeepsEveryTextAndTheSize)
{
    const QByteArray original = TemplateDrawingSvg(sheet());
    const QByteArray compact = CompactSvg(original);
    EXPECT_EQ(allTexts(compact), allTexts(original));

    QXmlStreamReader reader(compact);
    ASSERT_TRUE(reader.readNextStartElement());
    const QSize size = SheetDrawingSize(sheet());
    const QXmlStreamAttributes root = reader.attributes();
    EXPECT_EQ(root.value(QLatin1String("width")).toInt(), size.width());
    EXPECT_EQ(root.value(QLatin1String("height")).toInt(), size.height());
    EXPECT_EQ(root.value(QLatin1String("viewBox")).toString(),
              QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
}

// --- The rewriting on its own -------------------------------------------------

struct SvgCase {
    const char* name;
    const char* body;
};

QByteArray generatorDocument(const char* body)
{
    return QByteArray(R"svg(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<svg width="26.4583mm" height="15.875mm" viewBox="0 0 100 60"
 xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"  version="1.2" baseProfile="tiny">
<title>Qt SVG Document</title>
<desc>Generated with Qt</desc>
<defs>
</defs>
<g fill="none" stroke="black" stroke-width="1" fill-rule="evenodd" stroke-linecap="square" stroke-linejoin="bevel" >
)svg") + body +
           "\n</g>\n</svg>\n";
}

void PrintTo(const SvgCase& c, std::ostream* out)
{
    *out << c.name;
}

class CompactRewriting : public ::testing::TestWithParam<SvgCase> {};

// What a shape inherits, and what it may leave out, in the cases where
// leaving out the wrong thing shows.
TEST_P(CompactRewriting, PaintsTheSamePixels)
{
    const QByteArray original = generatorDocument(GetParam().body);
    const QByteArray compact = CompactSvg(original);
    EXPECT_LT(compact.size(), original.size());
    EXPECT_EQ(imageDifference(rendered(original, QSize(100, 60), 3), rendered(compact, QSize(100, 60), 3)), "");
    EXPECT_EQ(allTexts(compact), allTexts(original));
}

const SvgCase kPaintedCases[] = {
    {"DashesAndOffsetFromTheGroup",
     R"svg(<g fill="none" stroke="#000000" stroke-opacity="1" stroke-width="2" stroke-dasharray="6,3" stroke-dashoffset="2" stroke-linecap="square" stroke-linejoin="bevel" transform="matrix(1,0,0,1,0,0)" font-family="Sans Serif" font-size="12" font-weight="400" font-style="normal" >
<polyline fill="none" vector-effect="none" points="5,5 95,5 95,55 " />
<polyline fill="none" vector-effect="none" points="5,20 60,50 " />
</g>)svg"},
    {"EvenOddAndNonZeroCrossingPaths",
     R"svg(<g fill="#000000" fill-opacity="1" stroke="none" transform="matrix(1,0,0,1,0,0)" font-family="Sans Serif" font-size="12" font-weight="400" font-style="normal" >
<path vector-effect="none" fill-rule="evenodd" d="M25,2 L40,55 L2,20 L48,20 L10,55 Z"/>
</g>
<g fill="#000000" fill-opacity="1" stroke="none" fill-rule="nonzero" transform="matrix(1,0,0,1,0,0)" font-family="Sans Serif" font-size="12" font-weight="400" font-style="normal" >
<path vector-effect="none" d="M75,2 L90,55 L52,20 L98,20 L60,55 Z"/>
</g>)svg"},
    {"HalfTransparentOverlappingFills",
     R"svg(<g fill="#0000ff" fill-opacity="0.5" stroke="none" transform="matrix(1,0,0,1,0,0)" font-family="Sans Serif" font-size="12" font-weight="400" font-style="normal" >
<rect x="10" y="10" width="50" height="30"/>
</g>
<g fill="#0000ff" fill-opacity="0.5" stroke="none" transform="matrix(1,0,0,1,0,0)" font-family="Sans Serif" font-size="12" font-weight="400" font-style="normal" >
<rect x="30" y="20" width="50" height="30"/>
<circle cx="50" cy="30" r="12"/>
</g>)svg"},
    {"NestedTransforms",
     R"svg(<g fill="#ff0000" stroke="none" transform="matrix(2,0,0,2,10,5)" font-family="Sans Serif" font-size="12" font-weight="400" font-style="normal" >
<g transform="matrix(1,0,0,1,5,0)">
<rect x="0" y="0" width="10" height="10"/>
<rect x="12" y="0" width="10" height="10"/>
</g>
<rect x="0" y="12" width="10" height="10"/>
</g>
<rect x="80" y="40" width="10" height="10" fill="#00ff00"/>)svg"},
    {"TextUnderAHalfTransparentGroup",
     R"svg(<g fill="none" stroke="#000000" stroke-opacity="1" stroke-width="1" fill-opacity="0.4" stroke-linecap="square" stroke-linejoin="bevel" transform="matrix(1,0,0,1,0,0)" font-family="Liberation Sans" font-size="15" font-weight="700" font-style="normal" >
<text fill="#000000" stroke="none" xml:space="preserve" x="4" y="30" font-family="Liberation Sans" font-size="15" font-weight="700" font-style="normal" >A  b °С</text>
</g>
<g fill="none" stroke="#000000" stroke-opacity="1" stroke-width="1" stroke-linecap="square" stroke-linejoin="bevel" transform="matrix(1,0,0,1,0,0)" font-family="Liberation Sans" font-size="11" font-weight="400" font-style="normal" >
<text fill="#000000" fill-opacity="1" stroke="none" xml:space="preserve" x="4" y="50" font-family="Liberation Sans" font-size="11" font-weight="400" font-style="normal" > 1E-15 &lt;
&amp;
&gt; </text>
</g>)svg"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CompactRewriting, ::testing::ValuesIn(kPaintedCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CompactRefusal : public ::testing::TestWithParam<SvgCase> {};

// What the rewriting does not know could change the picture: it stops.
TEST_P(CompactRefusal, RaisesZorvikError)
{
    EXPECT_THROW(CompactSvg(generatorDocument(GetParam().body)), ZorvikError);
}

const SvgCase kRefusedCases[] = {
    {"Image", R"svg(<image x="0" y="0" width="10" height="10" xlink:href="data:image/png;base64,"/>)svg"},
    {"GroupOpacity", R"svg(<g opacity="0.5"><rect x="0" y="0" width="10" height="10"/></g>)svg"},
    {"ClipPath", R"svg(<rect x="0" y="0" width="10" height="10" clip-path="url(#c)"/>)svg"},
    {"TextWithSpans", R"svg(<text x="1" y="9">a<tspan>b</tspan></text>)svg"},
    {"ShapeWithText", R"svg(<rect x="0" y="0" width="10" height="10">a</rect>)svg"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CompactRefusal, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompactDefinitions, AreRefused)
{
    QByteArray svg = generatorDocument(R"svg(<rect x="0" y="0" width="10" height="10" fill="url(#g)"/>)svg");
    svg.replace("<defs>\n</defs>", R"svg(<defs><linearGradient id="g"/></defs>)svg");
    EXPECT_THROW(CompactSvg(svg), ZorvikError);
}

// --- Layout -------------------------------------------------------------------

struct LayoutCase {
    std::string name;
    ProjectData data;
    char separator;
};

// The inputs at the edges the window allows, every digit the general form shows.
ProjectData longest(ProjectData d)
{
    d.ExpansionCoef = 0.299999999999999;
    d.OuterDiameter = 224.999999999999;
    d.MountTemp = 1e-15;
    d.FluidTemp = 99.9999999999999;
    d.SectionLength = 99.99;
    d.FloorHeight = 9.99999999999999;
    d.HeaterHeight = 0.200000000000001;
    return d;
}

std::vector<LayoutCase> layoutCases()
{
    std::vector<std::pair<std::string, ProjectData>> projects;
    for (const test::NamedProject& p : test::projectForEachTemplate())
        projects.emplace_back(p.name, p.data);
    for (const double count : {1.0, 2.0, 3.0, 4.0})
        projects.emplace_back("longest riser " + std::to_string(int(count)), longest(test::riserProject(count)));
    // 99.99 in 3 spans is 33.33 a span: the half takes a third decimal.
    for (const double count : {1.0, 2.0, 3.0, 4.0})
        projects.emplace_back("longest section " + std::to_string(int(count)), longest(test::sectionProject(count)));
    projects.emplace_back("riser 100 floors", test::riserProject(100));
    projects.emplace_back("section 9999999 compensators", test::sectionProject(9999999));
    std::vector<LayoutCase> cases;
    for (const auto& [name, data] : projects)
        for (const char separator : {'.', ','}) {
            std::string caseName = name + (separator == '.' ? " point" : " comma");
            for (char& c : caseName)
                if (!std::isalnum(static_cast<unsigned char>(c)))
                    c = '_';
            cases.push_back({caseName, data, separator});
        }
    return cases;
}

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class SheetLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        ProjectData data = GetParam().data;
        ComputeResults(data);
        m_scene = SheetSceneOf(data, GetParam().separator);
        ASSERT_NE(m_scene.sheet, nullptr);
        ASSERT_EQ(m_scene.texts.size(), m_scene.sheet->rows.size());
    }

    SheetScene m_scene;
};

INSTANTIATE_TEST_SUITE_P(Projects, SheetLayout, ::testing::ValuesIn(layoutCases()),
                         [](const auto& info) { return info.param.name; });

// The export writes the drawing's texts, then each value in a group of its own.
TEST_P(SheetLayout, ValuesAreWhereTheExportWritesThem)
{
    const WebSheetLayout layout = WebSheetLayoutOf(*m_scene.sheet);
    ASSERT_EQ(layout.rows.size(), m_scene.texts.size());
    const auto groups = textsByGroup(SheetSvgBytes(DrawSheetTemplate(*m_scene.sheet), m_scene, true));
    ASSERT_GE(groups.size(), layout.rows.size());
    const std::size_t firstValue = groups.size() - layout.rows.size();
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        const std::vector<SvgText>& runs = groups[firstValue + i];
        const WebSheetRow& row = layout.rows[i];
        EXPECT_EQ(runs.front().x, row.x) << "row " << i;
        QString characters;
        for (const SvgText& run : runs) {
            characters += run.characters;
            EXPECT_EQ(run.y, row.baselineY) << "row " << i;
            EXPECT_EQ(run.family, layout.font.family);
            EXPECT_EQ(run.size, layout.font.size);
            EXPECT_EQ(run.weight, layout.font.weight);
            EXPECT_EQ(run.style, layout.font.style);
        }
        EXPECT_EQ(characters, m_scene.texts[i].text) << "row " << i;
    }
}

// The desktop paints each value on a white box; where the drawing is white under
// every box, a page that writes the values straight onto the drawing shows the
// same sheet.
TEST_P(SheetLayout, NothingIsDrawnUnderAValue)
{
    const QImage drawing = DrawSheetTemplate(*m_scene.sheet);
    for (const SheetText& text : m_scene.texts) {
        const QRect box = SheetTextRect(m_scene.font, text.x, text.y, text.text) & drawing.rect();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ASSERT_EQ(drawing.pixel(x, y), qRgb(255, 255, 255))
                    << "under \"" << text.text.toStdString() << "\" at " << x << "," << y;
    }
}

TEST(SheetLayoutJson, IsEveryTemplateInOrder)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(WebSheetLayoutJson(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray entries = json.array();
    const auto templates = SheetTemplates();
    ASSERT_EQ(std::size_t(entries.size()), templates.size());
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const SheetTemplate& sheet = templates[i];
        const WebSheetLayout layout = WebSheetLayoutOf(sheet);
        const QJsonObject entry = entries[qsizetype(i)].toObject();
        const QString name = QString::fromUtf8(sheet.fileName.data(), qsizetype(sheet.fileName.size()));
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(entry[u"file"].toString(), name);
        EXPECT_EQ(entry[u"svg"].toString(), name.chopped(4) + QStringLiteral(".svg"));
        EXPECT_EQ(entry[u"kind"].toString(),
                  sheet.kind == SheetKind::Riser ? QStringLiteral("riser") : QStringLiteral("section"));
        EXPECT_EQ(entry[u"width"].toInt(), SheetDrawingSize(sheet).width());
        EXPECT_EQ(entry[u"height"].toInt(), SheetDrawingSize(sheet).height());
        const QJsonObject font = entry[u"font"].toObject();
        EXPECT_EQ(font[u"family"].toString(), layout.font.family);
        EXPECT_EQ(font[u"size"].toDouble(), layout.font.size.toDouble());
        EXPECT_EQ(font[u"weight"].toDouble(), layout.font.weight.toDouble());
        EXPECT_EQ(font[u"style"].toString(), layout.font.style);
        EXPECT_EQ(font[u"fill"].toString(), layout.font.fill);
        const QJsonArray rows = entry[u"rows"].toArray();
        ASSERT_EQ(std::size_t(rows.size()), sheet.rows.size());
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            const QJsonObject row = rows[qsizetype(r)].toObject();
            const std::string_view unit = SheetUnitText(sheet.rows[r].unit);
            EXPECT_EQ(row[u"value"].toString().toStdString(), SheetValueName(sheet.rows[r].value));
            EXPECT_EQ(row[u"unit"].toString().toStdString(), unit);
            EXPECT_EQ(row[u"x"].toDouble(), layout.rows[r].x.toDouble());
            EXPECT_EQ(row[u"y"].toInt(), sheet.rows[r].y);
            EXPECT_EQ(row[u"baselineY"].toDouble(), layout.rows[r].baselineY.toDouble());
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
