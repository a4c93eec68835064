/*
 * Rewrites a generated SVG as a shorter one meant to paint the same picture. The parser walks the
 * nested groups with a stack of inherited state and flattens them into a list of leaves, each with
 * its resolved style cut down to what affects its painting. The writer then puts neighbouring
 * leaves with equal style and transforms under one shared group. Document order is kept
 * throughout, because later shapes paint over earlier ones. A drawing element or attribute that
 * the tables do not cover ends the run with a ZorvikError instead of being silently lost.
 */
#include "CompactSvg.h"

#include "Errors.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvik {

namespace {

using Attributes = std::vector<std::pair<QString, QString>>;

// The inherited properties the generator writes, in the order they are written
// back, each with its initial value, which a shape need not repeat.
struct StyleProperty {
    const char* name;
    // Null means that no value counts as the initial one, so the property is never left out on
    // that ground.
    const char* initial;
};

constexpr std::array<StyleProperty, 15> kStyleProperties = {{
    {"fill", "black"},
    {"fill-opacity", "1"},
    {"fill-rule", "nonzero"},
    {"stroke", "none"},
    {"stroke-opacity", "1"},
    {"stroke-width", "1"},
    {"stroke-linecap", "butt"},
    {"stroke-linejoin", "miter"},
    {"stroke-miterlimit", "4"},
    {"stroke-dasharray", "none"},
    {"stroke-dashoffset", "0"},
    {"font-family", nullptr},
    {"font-size", nullptr},
    {"font-weight", nullptr},
    {"font-style", nullptr},
}};

// Null tells the parser that an attribute is not an inherited property and has to be handled as a
// transform or as geometry.
const StyleProperty* styleProperty(QStringView name)
{
    for (const StyleProperty& property : kStyleProperties)
        if (name == QLatin1String(property.name))
            return &property;
    return nullptr;
}

// The attributes that place each kind of element, kept as they are.
const QStringList& geometryOf(QStringView element)
{
    // An element missing here gets the empty list, which the parser also takes as the sign of an
    // unsupported element. Groups are missing too, so they may carry only style, a transform and
    // the default vector effect.
    static const std::map<QString, QStringList> geometry = {
        {QStringLiteral("rect"), {"x", "y", "width", "height", "rx", "ry"}},
        {QStringLiteral("circle"), {"cx", "cy", "r"}},
        {QStringLiteral("ellipse"), {"cx", "cy", "rx", "ry"}},
        {QStringLiteral("line"), {"x1", "y1", "x2", "y2"}},
        {QStringLiteral("path"), {"d"}},
        {QStringLiteral("polyline"), {"points"}},
        {QStringLiteral("polygon"), {"points"}},
        {QStringLiteral("text"), {"xml:space", "x", "y"}},
    };
    static const QStringList none;
    const auto found = geometry.find(element.toString());
    return found == geometry.end() ? none : found->second;
}

// Compares the exact spelling only. An identity written in another way is kept as an ordinary
// transform, which costs bytes but changes nothing in the picture.
bool isIdentity(const QString& transform)
{
    return transform == QLatin1String("matrix(1,0,0,1,0,0)");
}

[[noreturn]] void refuse(const QXmlStreamReader& reader, const QString& what)
{
    throw ZorvikError(QStringLiteral("SVG line %1: %2").arg(reader.lineNumber()).arg(what).toStdString());
}

// What one shape or text paints, with everything it inherits resolved.
struct Leaf {
    QString name;
    // Holds the shape's own transform as well, after the placing attributes.
    Attributes geometry;
    // Already filtered by paintingStyle and in the order of kStyleProperties, so two styles can be
    // compared pair by pair.
    Attributes style;
    // The non-identity transforms of the groups around it, outermost first.
    QStringList groupTransforms;
    // Stays empty for everything but a text.
    QString characters;
};

// What the children of an open <svg> or <g> inherit. Each open one has its own full copy, so
// dropping the top frame restores the parent's state.
struct Frame {
    std::map<QString, QString> style;
    QStringList transforms;
};

QString effective(const std::map<QString, QString>& style, const char* name, const char* initial)
{
    const auto found = style.find(QLatin1String(name));
    return found == style.end() ? QLatin1String(initial) : found->second;
}

// Black is recognised both by name and as #000000. Other spellings are simply written out.
bool isInitial(const StyleProperty& property, const QString& value)
{
    if (property.initial == nullptr)
        return false;
    if (QLatin1String(property.name) == QLatin1String("fill") && value == QLatin1String("#000000"))
        return true;
    return value == QLatin1String(property.initial);
}

// The properties that change what `element` paints, in the resolved `style`.
// A text keeps its font attributes whatever their values.
Attributes paintingStyle(const QString& element, const std::map<QString, QString>& style)
{
    const bool text = element == QLatin1String("text");
    // A shape with no fill set is painted black, so it counts as filled, while one with no stroke
    // set has no outline.
    const bool filled = effective(style, "fill", "black") != QLatin1String("none");
    const bool stroked = effective(style, "stroke", "none") != QLatin1String("none");
    const bool dashed = effective(style, "stroke-dasharray", "none") != QLatin1String("none");
    // A rectangle, circle or ellipse is one simple outline: no fill rule changes it.
    const bool fillRuleMatters = filled && (element == QLatin1String("path") || element == QLatin1String("polyline") ||
                                            element == QLatin1String("polygon"));
    Attributes kept;
    for (const StyleProperty& property : kStyleProperties) {
        const QString name = QLatin1String(property.name);
        const auto found = style.find(name);
        if (found == style.end())
            continue;
        // The bare "fill" and "stroke" match no branch below and stay relevant, since they decide
        // whether the others are.
        bool matters = true;
        if (name.startsWith(QLatin1String("font-")))
            matters = text;
        else if (name == QLatin1String("fill-opacity"))
            matters = filled;
        else if (name == QLatin1String("fill-rule"))
            matters = fillRuleMatters;
        else if (name == QLatin1String("stroke-dashoffset"))
            matters = stroked && dashed;
        else if (name.startsWith(QLatin1String("stroke-")))
            matters = stroked;
        // Initial values can go because the written groups around a leaf set no style other than
        // its own. For example, a path with fill "none", fill-opacity "0.5", stroke "#000000" and
        // stroke-width "1" keeps only fill and stroke: the opacity has no fill to act on and the
        // width is the initial one.
        if (!matters || (isInitial(property, found->second) && !name.startsWith(QLatin1String("font-"))))
            continue;
        kept.emplace_back(name, found->second);
    }
    return kept;
}

struct Parsed {
    QString width;
    QString height;
    std::vector<Leaf> leaves;
};

// Reads the document in one pass. The frame stack is empty only outside the root, which is how the
// root element is recognised.
Parsed parse(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    Parsed parsed;
    std::vector<Frame> frames;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Only <svg> and <g> push a frame. The end tags of the other elements are consumed where
        // those elements are read, so pushes and pops stay in step.
        if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("g") || reader.name() == QLatin1String("svg"))
                frames.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (frames.empty()) {
            if (name != QLatin1String("svg"))
                refuse(reader, QStringLiteral("the document is no SVG"));
            // Only whole-number sizes match: "0 0 800 600" gives width 800 and height 600. The
            // size comes from here and not from the root's own width and height, so one user unit
            // becomes one pixel in the result.
            static const QRegularExpression viewBox(QStringLiteral("^0 0 ([0-9]+) ([0-9]+)$"));
            const QRegularExpressionMatch size = viewBox.match(attributes.value(QLatin1String("viewBox")));
            if (!size.hasMatch())
                refuse(reader, QStringLiteral("the view box does not start at the origin"));
            parsed.width = size.captured(1);
            parsed.height = size.captured(2);
            frames.push_back({});
            continue;
        }
        if (name == QLatin1String("title") || name == QLatin1String("desc")) {
            reader.skipCurrentElement();
            continue;
        }
        if (name == QLatin1String("defs")) {
            // readElementText raises an error on a child element, so only an empty <defs> gets
            // past this check and can be dropped without losing a reference target.
            if (!reader.readElementText().trimmed().isEmpty() || reader.hasError())
                refuse(reader, QStringLiteral("definitions are not rewritten"));
            continue;
        }
        // Starts from a copy of the parent's state, so the element's own attributes override
        // inherited ones without touching its siblings.
        Frame inner = frames.back();
        Attributes geometry;
        QString ownTransform;
        for (const QXmlStreamAttribute& attribute : attributes) {
            // The qualified name keeps the prefix, which lets "xml:space" match its entry in the
            // geometry table.
            const QString attributeName = attribute.qualifiedName().toString();
            const QString value = attribute.value().toString();
            if (styleProperty(attributeName) != nullptr)
                inner.style[attributeName] = value;
            else if (attributeName == QLatin1String("transform"))
                ownTransform = value;
            else if (attributeName == QLatin1String("vector-effect") && value == QLatin1String("none"))
                continue;
            else if (geometryOf(name).contains(attributeName))
                // The generator ends a path's data and a point list with a space.
                geometry.emplace_back(attributeName,
                                      attributeName == QLatin1String("d") || attributeName == QLatin1String("points")
                                          ? value.simplified()
                                          : value);
            else
                refuse(reader, QStringLiteral("attribute %1 of <%2>").arg(attributeName, name));
        }
        if (name == QLatin1String("g")) {
            // Appending after the parent's transforms keeps the list outermost first, the order in
            // which the groups are opened again on writing.
            if (!ownTransform.isEmpty() && !isIdentity(ownTransform))
                inner.transforms << ownTransform;
            frames.push_back(std::move(inner));
            continue;
        }
        // Catches an unknown element without attributes; one with an attribute outside the style
        // table and not a transform was mostly refused in the loop above.
        if (geometryOf(name).isEmpty())
            refuse(reader, QStringLiteral("element <%1>").arg(name));
        // Kept with the geometry and not with the group transforms, so shapes that differ only in
        // their own transform can still share a group.
        if (!ownTransform.isEmpty() && !isIdentity(ownTransform))
            geometry.emplace_back(QStringLiteral("transform"), ownTransform);
        Leaf leaf{name, std::move(geometry), paintingStyle(name, inner.style), inner.transforms, {}};
        // A text's characters are kept exactly, spaces too (xml:space="preserve").
        leaf.characters = reader.readElementText();
        // A child element, such as a <tspan> in a text, makes readElementText fail, so nested
        // content is refused and not flattened.
        if (reader.hasError())
            refuse(reader, QStringLiteral("<%1> holds elements").arg(name));
        if (name != QLatin1String("text")) {
            if (!leaf.characters.trimmed().isEmpty())
                refuse(reader, QStringLiteral("<%1> holds text").arg(name));
            // Only white space is left here. Without it the element is written as an empty tag.
            leaf.characters.clear();
        }
        parsed.leaves.push_back(std::move(leaf));
    }
    // Malformed or cut-off input also ends the loop, so leaves gathered up to that point must not
    // be taken for a whole drawing.
    if (reader.hasError())
        refuse(reader, reader.errorString());
    if (parsed.width.isEmpty())
        throw ZorvikError("SVG: no <svg> element");
    return parsed;
}

void writeAttributes(QXmlStreamWriter& writer, const Attributes& attributes)
{
    for (const auto& [name, value] : attributes)
        writer.writeAttribute(name, value);
}

// Pass false for withStyle only when an enclosing group already carries the leaf's style.
void writeLeaf(QXmlStreamWriter& writer, const Leaf& leaf, bool withStyle)
{
    writer.writeStartElement(leaf.name);
    writeAttributes(writer, leaf.geometry);
    if (withStyle)
        writeAttributes(writer, leaf.style);
    if (!leaf.characters.isEmpty())
        writer.writeCharacters(leaf.characters);
    writer.writeEndElement();
}

// Works on filtered styles, so two shapes with fill "none" and different fill opacities can still
// match.
bool sameGroup(const Leaf& a, const Leaf& b)
{
    return a.style == b.style && a.groupTransforms == b.groupTransforms;
}

} // namespace

// Throws a ZorvikError from the parser before anything is written. Line breaks are put in by hand
// between elements, because automatic indentation could add white space where a text's spaces
// count.
QByteArray CompactSvg(const QByteArray& generatorSvg)
{
    const Parsed parsed = parse(generatorSvg);
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartElement(QStringLiteral("svg"));
    writer.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/2000/svg"));
    writer.writeAttribute(QStringLiteral("width"), parsed.width);
    writer.writeAttribute(QStringLiteral("height"), parsed.height);
    writer.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(parsed.width, parsed.height));
    writer.writeCharacters(QStringLiteral("\n"));
    const std::vector<Leaf>& leaves = parsed.leaves;
    // Each round writes one run, from first up to but not including end. Two like shapes, a
    // different one and a text give the runs 0-2, 2-3 and 3-4. Only neighbours are joined, as
    // gathering like shapes from further away would change what covers what.
    for (std::size_t first = 0; first < leaves.size();) {
        std::size_t end = first + 1;
        // Texts stand alone so that each keeps its font attributes.
        if (leaves[first].name != QLatin1String("text"))
            while (end < leaves.size() && leaves[end].name != QLatin1String("text") &&
                   sameGroup(leaves[first], leaves[end]))
                ++end;
        const Leaf& head = leaves[first];
        // A run of one carries its style itself, which saves the extra group.
        const bool shared = end - first > 1;
        // One nested group per transform applies them in the original order without multiplying
        // any matrices, so no rounding creeps in.
        for (const QString& transform : head.groupTransforms) {
            writer.writeStartElement(QStringLiteral("g"));
            writer.writeAttribute(QStringLiteral("transform"), transform);
        }
        if (shared) {
            writer.writeStartElement(QStringLiteral("g"));
            writeAttributes(writer, head.style);
            writer.writeCharacters(QStringLiteral("\n"));
        }
        for (std::size_t i = first; i < end; ++i) {
            writeLeaf(writer, leaves[i], !shared);
            writer.writeCharacters(QStringLiteral("\n"));
        }
        if (shared) {
            writer.writeEndElement();
            writer.writeCharacters(QStringLiteral("\n"));
        }
        // Closes the transform groups, after the style group inside them has been closed.
        for (qsizetype i = 0; i < head.groupTransforms.size(); ++i)
            writer.writeEndElement();
        first = end;
    }
    writer.writeEndElement();
    writer.writeCharacters(QStringLiteral("\n"));
    return bytes;
}

} // namespace zorvik
