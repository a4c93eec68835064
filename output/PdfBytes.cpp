/*
 * Collects a PDF in memory by running the caller's drawing function between the painter's begin
 * and end.
 */
#include "PdfBytes.h"

#include "Errors.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace zorvik {

QByteArray PdfBytes(const std::optional<QPageLayout>& firstPage, int resolution,
                    const std::function<void(QPainter&, QPdfWriter&)>& paint, const QString& creator)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    if (!creator.isEmpty())
        writer.setCreator(creator);
    if (firstPage)
        writer.setPageLayout(*firstPage);
    writer.setResolution(resolution);
    // Declared after the writer, so that if `paint` throws, the painter is destroyed while its
    // device still exists.
    QPainter painter;
    if (!painter.begin(&writer))
        throw ZorvikError("Printing failed");
    paint(painter, writer);
    // Ending the painter finishes the document, so the bytes are complete only after this.
    if (!painter.end())
        throw ZorvikError("Printing failed");
    return bytes;
}

} // namespace zorvik
