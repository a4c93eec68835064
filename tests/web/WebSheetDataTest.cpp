// The web page's sheet data: the template drawings are the drawing the SVG
// export writes, and the layout puts each value where that export writes it.

#include "WebSheetData.h"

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
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace zorvik;

namespace {

// One <text> element, with its attributes kept as the strings the SVG holds rather than as
// numbers. Comparisons made with it are therefore textual: "12" and "12.0" are different positions
// here.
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

// The <text> elements of an SVG, grouped by the <g> they are in: the generator
// writes everything one drawText() paints into one group, several <text>s
// where the text runs through more than one script ("1E-15 °" and "С").
std::vector<std::vector<SvgText>> textsByGroup(const QByteArray& svg)
{
    // A new list is begun at the first text after a <g> opens or closes, so text following a
    // nested group does not join the list from before it. With texts A and B in one <g>, then an
    // empty <g>, then C in a third, the result is {A, B}, {C}: a group without text leaves no
    // entry, and no list in the result is empty.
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
            // The attributes are taken before this call because readElementText() moves the reader
            // on to the </text> tag. A child element such as <tspan> would be a reader error,
            // which ends the loop and is reported below.
            text.characters = reader.readElementText();
            // Text outside a <g> gets a list of its own. newGroup starts out true, so back() has a
            // list to return from the first text on.
            if (newGroup || depth == 0)
                groups.emplace_back();
            groups.back().push_back(text);
            newGroup = false;
        }
    }
    // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void.
    // Malformed XML also makes atEnd() true, so without this check a cut-off SVG would look like
    // one with fewer texts.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return groups;
}

// The same texts in document order with the grouping dropped, for tests that only count them.
std::vector<SvgText> allTexts(const QByteArray& svg)
{
    std::vector<SvgText> texts;
    for (const auto& group : textsByGroup(svg))
        texts.insert(texts.end(), group.begin(), group.end());
    return texts;
}

// --- Template drawings ------------------------------------------------------

class TemplateDrawing : public ::testing::TestWithParam<int> {
protected:
    // The test parameter is the template's index in SheetTemplates(), counted from 0.
    const SheetTemplate& sheet() const { return SheetTemplates()[std::size_t(GetParam())]; }
};

// Names start at 1 while parameters start at 0: parameter 0 is reported as "pic1", parameter 7 as
// "pic8".
std::string templateName(const ::testing::TestParamInfo<int>& info)
{
    return "pic" + std::to_string(info.param + 1);
}

// Range() leaves its end out, so the parameters are 0 to 7. The number is written by hand: a ninth
// template would need a 9 here to be tested.
INSTANTIATE_TEST_SUITE_P(EveryTemplate, TemplateDrawing, ::testing::Range(0, 8), templateName);

// What follows the root's start tag, up to its end tag.
QByteArray svgContent(const QByteArray& svg)
{
    // The search for the tag's end begins at "<svg", so that the end of an XML declaration or a
    // doctype before it is not mistaken for it.
    const qsizetype root = svg.indexOf("<svg");
    const qsizetype start = svg.indexOf(">\n", root);
    const QByteArray closing = "</svg>\n";
    EXPECT_GE(root, 0);
    EXPECT_GT(start, root);
    EXPECT_TRUE(svg.endsWith(closing));
    // The 2 is the length of ">\n". For "<svg a>\nX\n</svg>\n", 17 bytes with start at 6 and a
    // closing of 7, this takes 17 - 7 - 6 - 2 = 2 bytes from offset 8: "X\n".
    return svg.mid(start + 2, svg.size() - closing.size() - start - 2);
}

// The export writes a sheet's drawing first and then its values: the template's
// SVG is the export's up to the values, byte for byte, so that the page's sheet
// with its values appended is the exported one.
TEST_P(TemplateDrawing, IsTheDrawingTheExportWrites)
{
    // projectForEachTemplate() has to list its projects in the order of SheetTemplates(), as one
    // index is used for both. The results are worked out on a local copy before the scene is built
    // from it.
    ProjectData data = test::projectForEachTemplate()[std::size_t(GetParam())].data;
    ComputeResults(data);
    const SheetScene scene = SheetSceneOf(data, ',');
    // Compares addresses: the project must lead to this very entry of the template table. It is
    // fatal because comparing the drawings of two different templates would say nothing.
    ASSERT_EQ(scene.sheet, &sheet());
    const QByteArray exported = svgContent(SheetSvgBytes(DrawSheetTemplate(sheet()), scene, true));
    const QByteArray drawing = svgContent(TemplateDrawingSvg(sheet()));
    // Any byte string starts with an empty one, so an empty drawing would pass the next check.
    ASSERT_FALSE(drawing.isEmpty());
    EXPECT_TRUE(exported.startsWith(drawing));
    EXPECT_GT(exported.size(), drawing.size());
}

// The page puts the drawing inline: an <svg> element without an XML
// declaration, sized in template pixels, small enough to fetch at once.
TEST_P(TemplateDrawing, IsAnInlineElementInTemplatePixels)
{
    const QByteArray svg = TemplateDrawingSvg(sheet());
    EXPECT_TRUE(svg.startsWith("<svg ")) << svg.left(80).toStdString();
    EXPECT_LT(svg.size(), 40 * 1024);
    QXmlStreamReader reader(svg);
    ASSERT_TRUE(reader.readNextStartElement());
    const QSize size = SheetDrawingSize(sheet());
    const QXmlStreamAttributes root = reader.attributes();
    EXPECT_EQ(root.value(QLatin1String("width")).toString(), QString::number(size.width()));
    EXPECT_EQ(root.value(QLatin1String("height")).toString(), QString::number(size.height()));
    // The view box has the same numbers as the width and height, so one SVG unit is one template
    // pixel and the layout's coordinates can be used inside the element unscaled.
    EXPECT_EQ(root.value(QLatin1String("viewBox")).toString(),
              QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
    EXPECT_GT(allTexts(svg).size(), 10u);
}

// --- Layout -------------------------------------------------------------------

struct LayoutCase {
    // Serves as the test's name suffix, so it must be unique and made of letters, digits and
    // underscores.
    std::string name;
    ProjectData data;
    char separator;
};

// The inputs at the edges the window allows, every digit the general form shows.
ProjectData longest(ProjectData d)
{
    // Most of these values have 15 significant digits, as 0.299999999999999 and 224.999999999999
    // do; 1e-15 brings in the exponent form instead. Fields of both modes are set, so one function
    // serves riser and section projects.
    d.ExpansionCoef = 0.299999999999999;
    d.OuterDiameter = 224.999999999999;
    d.MountTemp = 1e-15;
    d.FluidTemp = 99.9999999999999;
    d.SectionLength = 99.99;
    d.FloorHeight = 9.99999999999999;
    d.HeaterHeight = 0.200000000000001;
    return d;
}

// Crosses each project with both decimal separators. GoogleTest calls this from InitGoogleTest(),
// before main() has made the application object, so it must stay plain data: the scenes, which
// need fonts, are built later in SetUp(). The third decimal mentioned below comes from 33.33 / 2 =
// 16.665.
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
            // Turns "longest riser 1 comma" into "longest_riser_1_comma", a name GoogleTest
            // accepts. The cast is needed because isalnum() is undefined for a negative char.
            for (char& c : caseName)
                if (!std::isalnum(static_cast<unsigned char>(c)))
                    c = '_';
            cases.push_back({caseName, data, separator});
        }
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in LayoutCase's namespace.
// Without it a failing case would be printed as a dump of the object's bytes.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class SheetLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        // GetParam() is const, so the results go into a copy. A fatal failure in SetUp() keeps the
        // test body from running, which lets the bodies use m_scene.sheet without checking it and
        // pair texts[i] with rows[i].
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
    // Values come last, so they are counted from the end: with 30 groups and 9 rows the first
    // value is group 21. The assertion above keeps this unsigned subtraction from wrapping round.
    const std::size_t firstValue = groups.size() - layout.rows.size();
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        const std::vector<SvgText>& runs = groups[firstValue + i];
        const WebSheetRow& row = layout.rows[i];
        // The layout has one x per row, where the value begins, so just the first run is held to
        // it; later runs start further right. The baseline and font must match for each run.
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
        // The runs are joined before comparing, as one value may be split: "1E-15 °" and "С"
        // together make the scene's text.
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
        // The box is clipped to the image so that pixel() is not asked for a point outside it.
        // QRect's bottom() and right() are the last pixels inside, hence <= in the loops, and an
        // empty intersection gives no iterations.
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
    // Fatal, since the loop below indexes the JSON array by the template's number.
    ASSERT_EQ(std::size_t(entries.size()), templates.size());
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const SheetTemplate& sheet = templates[i];
        const WebSheetLayout layout = WebSheetLayoutOf(sheet);
        const QJsonObject entry = entries[qsizetype(i)].toObject();
        const QString name = QString::fromUtf8(sheet.fileName.data(), qsizetype(sheet.fileName.size()));
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(entry[u"file"].toString(), name);
        // chopped(4) removes the last four characters, so this relies on file names that end in a
        // dot and three letters.
        EXPECT_EQ(entry[u"svg"].toString(), name.chopped(4) + QStringLiteral(".svg"));
        EXPECT_EQ(entry[u"kind"].toString(),
                  sheet.kind == SheetKind::Riser ? QStringLiteral("riser") : QStringLiteral("section"));
        EXPECT_EQ(entry[u"width"].toInt(), SheetDrawingSize(sheet).width());
        EXPECT_EQ(entry[u"height"].toInt(), SheetDrawingSize(sheet).height());
        const QJsonObject font = entry[u"font"].toObject();
        EXPECT_EQ(font[u"family"].toString(), layout.font.family);
        // The layout holds its numbers as strings while the JSON must hold real numbers, so both
        // sides are read as doubles. A number written as a JSON string would read as 0 here and
        // fail against a nonzero value.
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
            // y is the template row's own coordinate; baselineY is the one the layout derives for
            // the text, so the two are checked against different sources.
            EXPECT_EQ(row[u"y"].toInt(), sheet.rows[r].y);
            EXPECT_EQ(row[u"baselineY"].toDouble(), layout.rows[r].baselineY.toDouble());
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Must be set before the application object is made, because its constructor loads the
    // platform plugin. With "offscreen" the tests can draw and measure text on a machine without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
