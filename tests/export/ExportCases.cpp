// Writes the DXF exports that check_dxf.py reads back with ezdxf, and what each
// should hold: one case per template, the two example projects, and sheets
// whose values are the widest numbers the inputs allow, which go through the
// other formats too. Usage: OUTDIR.

#include "Calculation.h"
#include "Checks.h"
#include "ComposeSheet.h"
#include "Errors.h"
#include "ProjectFile.h"
#include "SheetExport.h"
#include "SheetPicture.h"
#include "SheetTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <random>

using namespace zorvik;

namespace {

// A value of the input with fifteen significant digits: just below its upper
// bound, or a little above its lower one.
double wideValue(const FieldRule& rule, std::mt19937& random)
{
    const double span = rule.maximum - rule.minimum;
    switch (random() % 3) {
    case 0: return rule.maximum - rule.maximum * 1e-14;
    case 1: return rule.minimum + span * 0.123456789012345;
    default: return rule.minimum + span * 0.987654321098765;
    }
}

// Inputs of the widest texts for the template at `index` of SheetTemplates().
ProjectData wideProject(std::size_t index, std::mt19937& random)
{
    ProjectData data;
    data.RiserMode = index < 4;
    data.SectionMode = !data.RiserMode;
    for (const FieldRule& rule : kFieldRules)
        data.input(rule.field) = wideValue(rule, random);
    const double counts[] = {1, 2, 3};
    const InputField count = data.RiserMode ? InputField::FloorCount : InputField::CompensatorCount;
    if (index % 4 < 3)
        data.input(count) = counts[index % 4];
    else
        data.input(count) = random() % 2 ? ruleFor(count).maximum : 4.00000000000001;
    return data;
}

class Cases {
public:
    explicit Cases(const QString& folder) : m_folder(folder) {}

    // Composes the project's sheet and exports it, with `everyFormat` in the
    // other formats as well; false when it has no sheet or fails to compute.
    bool add(const QString& name, ProjectData data, bool everyFormat = false)
    {
        ImageSheet sheet;
        try {
            ComposeSheetWithSeparator(data, sheet, ',', test::builtTemplateFolder());
        } catch (const ZorvikError&) {
            return false;
        }
        if (sheet.picture().isNull())
            return false;
        const SheetScene& scene = *sheet.scene();
        const QString file = name + QStringLiteral(".dxf");
        ExportSheet(m_folder + u'/' + file, ExportFormat::Dxf, sheet.picture(), scene);
        if (everyFormat)
            for (const ExportFormat format : {ExportFormat::Pdf, ExportFormat::Svg, ExportFormat::Png})
                ExportSheetBytes(format, sheet.picture(), scene, kMinExportDpi);

        const int ascent = QFontMetrics(scene.font).ascent();
        QJsonArray rows;
        for (const SheetText& text : scene.texts)
            rows.append(QJsonObject{{"text", text.text}, {"x", text.x}, {"baseline", text.y + ascent}});
        m_cases.append(QJsonObject{{"name", name},
                                   {"file", file},
                                   {"width", sheet.picture().width()},
                                   {"height", sheet.picture().height()},
                                   {"rows", rows}});
        return true;
    }

    bool write() const
    {
        QFile file(m_folder + QStringLiteral("/cases.json"));
        return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(m_cases).toJson()) > 0;
    }

private:
    QString m_folder;
    QJsonArray m_cases;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    Cases cases(QString::fromLocal8Bit(argv[1]));
    std::size_t index = 0;
    for (const test::NamedProject& project : test::projectForEachTemplate())
        if (!cases.add(QStringLiteral("template-%1").arg(++index), project.data))
            return 1;
    for (const char* example : {"riser", "section"}) {
        ProjectData data;
        EditTexts edits{};
        ProjectDataTarget target(data, edits);
        OpenProjectFile(std::string(ZORVIK_SOURCE_DIR "/examples/") + example + ".zv", data, target);
        if (!cases.add(QStringLiteral("example-%1").arg(example), data))
            return 1;
    }
    std::mt19937 random(13);
    for (int round = 0; round < 4; ++round)
        for (std::size_t sheet = 0; sheet < 8; ++sheet)
            cases.add(QStringLiteral("widest-%1-%2").arg(sheet + 1).arg(round), wideProject(sheet, random), true);
    return cases.write() ? 0 : 1;
}
