#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QPageLayout;
class QPainter;
class QPdfWriter;

namespace zorvik {

// The bytes of a PDF document that `paint` draws with a begun painter on a PDF
// writer: its first page laid out as `firstPage` (the writer's own default
// without one), `resolution` dots per inch, and `creator` in the document's
// information where one is given. Raises ZorvikError ("Printing failed") when
// the painter cannot begin or end.
QByteArray PdfBytes(const std::optional<QPageLayout>& firstPage, int resolution,
                    const std::function<void(QPainter&, QPdfWriter&)>& paint, const QString& creator = {});

} // namespace zorvik
