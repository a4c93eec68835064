/*
 * Carries folder, name and filter from one export to the next: dialogStart() proposes them, and
 * accept() turns the answer into a path and format, storing folder and filter for the next
 * proposal.
 */
#include "ExportDestination.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace zorvik {

namespace {

const std::array<ExportFilter, 4> kAllFilters = {{
    {"Чертёж DXF (*.dxf)", ExportFormat::Dxf, "dxf"},
    {"Документ PDF (*.pdf)", ExportFormat::Pdf, "pdf"},
    {"Рисунок SVG (*.svg)", ExportFormat::Svg, "svg"},
    {"Рисунок PNG (*.png)", ExportFormat::Png, "png"},
}};

} // namespace

std::span<const ExportFilter> ExportFilters()
{
    return kAllFilters;
}

ExportDestination::ExportDestination() : m_folder(QDir::currentPath())
{
}

void ExportDestination::setProjectFile(const QString& projectFile)
{
    const QFileInfo file(projectFile);
    m_folder = file.absolutePath();
    // Only the last suffix is dropped: "house.v2.zv" gives "house.v2".
    m_name = file.completeBaseName();
}

ExportDialogStart ExportDestination::dialogStart() const
{
    const QString extension = QString::fromLatin1(ExportFilters()[std::size_t(m_filter)].extension);
    return {m_folder, m_name.isEmpty() ? QString() : m_name + u'.' + extension, m_filter};
}

ExportDestination::Target ExportDestination::accept(const ExportDialogChoice& choice)
{
    const std::span<const ExportFilter> filters = ExportFilters();
    // An index outside the table, such as -1 or 4, falls back to the last filter, so m_filter
    // stays a valid index for dialogStart().
    const int filter = choice.filter >= 0 && choice.filter < int(filters.size()) ? choice.filter : m_filter;
    const ExportFilter& chosen = filters[std::size_t(filter)];
    QString path = choice.path;
    const QString extension = u'.' + QString::fromLatin1(chosen.extension);
    // Under the DXF filter "plan.DXF" stays as typed, while "plan.pdf" becomes "plan.pdf.dxf".
    if (!path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    m_filter = filter;
    m_folder = QFileInfo(path).absolutePath();
    return {path, chosen.format};
}

} // namespace zorvik
