/*
 * Works out where a sheet's values go by painting a placeholder for each row, then reading the
 * position and font back from the SVG this produces. The JSON writer does this for each template
 * in turn and puts the results into one array, while the drawing under the values is painted
 * separately. Numbers from the SVG stay text from reading to output, so they are checked on the
 * way in and never rounded. Anything unexpected in the SVG raises ZorvikError instead of giving a
 * partial layout.
 */
#include "WebSheetData.h"

#include "SheetDrawing.h"
#include "SheetScene.h"
#include "SheetSvg.h"
#include "SheetTextStyle.h"

#include "Errors.h"

#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace zorvik {

namespace {

// Any text serves: where a value goes does not depend on what it says.
const QString kPlaceholder = QStringLiteral("0");

// Returns the text unchanged if it matches: "-3.5" and "0" pass, while "", "+1", ".5", "007" and
// "1e3" raise.
QString checkedNumber(const QString& text)
{
    // Written into the JSON as they are, so they must be JSON numbers.
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
    if (!number.match(text).hasMatch())
        throw ZorvikError(("SVG: not a number: " + text).toStdString());
    return text;
}

QString jsonString(QStringView text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            quoted += QChar(u'\\');
        if (c.unicode() < 0x20)
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            quoted += c;
    }
    return quoted + QChar(u'"');
}

QString utf8(std::string_view text)
{
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

QByteArray TemplateDrawingSvg(const SheetTemplate& sheet)
{
    return PaintedInlineSvg(SheetDrawingSize(sheet), [&](QPainter& painter) { PaintSheetDrawing(painter, sheet); });
}

WebSheetLayout WebSheetLayoutOf(const SheetTemplate& sheet)
{
    WebSheetLayout layout;
    // Only the address is kept, so the template must outlive the layout.
    layout.sheet = &sheet;
    layout.size = SheetDrawingSize(sheet);
    SheetScene scene;
    scene.sheet = &sheet;
    scene.font = SheetFont();
    for (const SheetRow& row : sheet.rows)
        scene.texts.push_back({row.x, row.y, kPlaceholder});
    // The drawing is not painted here, so that its own lettering cannot be taken for a value.
    const QByteArray svg = PaintedSvg(layout.size, [&](QPainter& painter) { PaintSheetTexts(painter, scene); });

    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("text"))
            continue;
        const QXmlStreamAttributes text = reader.attributes();
        const WebSheetFont font{
            text.value(QLatin1String("font-family")).toString(),
            checkedNumber(text.value(QLatin1String("font-size")).toString()),
            checkedNumber(text.value(QLatin1String("font-weight")).toString()),
            text.value(QLatin1String("font-style")).toString(),
            text.value(QLatin1String("fill")).toString(),
        };
        // The count is tested first, which keeps the index into sheet.rows below in range. The nth
        // <text> is matched to the nth row by order alone, as every placeholder is the same.
        if (layout.rows.size() >= sheet.rows.size() || reader.readElementText() != kPlaceholder)
            throw ZorvikError("SVG: the values of a sheet are not one <text> each");
        // The layout holds one font for the whole sheet: the first value sets it and the others
        // must match it as text, so "12" and "12.0" would count as different.
        if (layout.rows.empty())
            layout.font = font;
        else if (font.family != layout.font.family || font.size != layout.font.size ||
                 font.weight != layout.font.weight || font.style != layout.font.style || font.fill != layout.font.fill)
            throw ZorvikError("SVG: the values of a sheet are written in different fonts");
        layout.rows.push_back({sheet.rows[layout.rows.size()], checkedNumber(text.value(QLatin1String("x")).toString()),
                               checkedNumber(text.value(QLatin1String("y")).toString())});
    }
    // The loop also ends on malformed XML, and too few <text> elements would leave rows without a
    // position.
    if (reader.hasError() || layout.rows.size() != sheet.rows.size())
        throw ZorvikError("SVG: the values of a sheet could not be read back");
    return layout;
}

QString WebSheetSvgName(const SheetTemplate& sheet)
{
    QString name = utf8(sheet.fileName);
    // Only the last extension is replaced: "a.b.bmp" gives "a.b.svg". A name without a dot is kept
    // whole, because left() returns the full string for -1.
    return name.left(name.lastIndexOf(QChar(u'.'))) + QStringLiteral(".svg");
}

QByteArray WebSheetLayoutJson()
{
    QString json = QStringLiteral("[\n");
    const auto templates = SheetTemplates();
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const WebSheetLayout layout = WebSheetLayoutOf(templates[i]);
        const SheetTemplate& sheet = *layout.sheet;
        json += QStringLiteral("{\"file\":%1,\"svg\":%2,\"kind\":%3,\"width\":%4,\"height\":%5,\n")
                    .arg(jsonString(utf8(sheet.fileName)), jsonString(WebSheetSvgName(sheet)),
                         jsonString(sheet.kind == SheetKind::Riser ? u"riser" : u"section"))
                    .arg(layout.size.width())
                    .arg(layout.size.height());
        // One arg() call fills all five markers in a single pass, so a "%2" inside a family name
        // would not be taken for a marker. Size and weight go in unquoted, having passed
        // checkedNumber.
        json += QStringLiteral(" \"font\":{\"family\":%1,\"size\":%2,\"weight\":%3,\"style\":%4,\"fill\":%5},\n")
                    .arg(jsonString(layout.font.family), layout.font.size, layout.font.weight,
                         jsonString(layout.font.style), jsonString(layout.font.fill));
        json += QStringLiteral(" \"rows\":[\n");
        for (std::size_t r = 0; r < layout.rows.size(); ++r) {
            const WebSheetRow& row = layout.rows[r];
            // "y" comes from the template's row, whereas "x" and "baselineY" are what the SVG
            // gave. The last row gets no comma, which JSON forbids there: with three rows, r = 2
            // gives 3 < 3, false.
            json += QStringLiteral("  {\"value\":%1,\"unit\":%2,\"x\":%3,\"y\":%4,\"baselineY\":%5}%6\n")
                        .arg(jsonString(utf8(SheetValueName(row.row.value))),
                             jsonString(utf8(SheetUnitText(row.row.unit))), row.x, QString::number(row.row.y),
                             row.baselineY, r + 1 < layout.rows.size() ? QStringLiteral(",") : QString());
        }
        json += QStringLiteral(" ]}%1\n").arg(i + 1 < templates.size() ? QStringLiteral(",") : QString());
    }
    json += QStringLiteral("]\n");
    return json.toUtf8();
}

} // namespace zorvik
