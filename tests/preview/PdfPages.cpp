/*
 * Runs Poppler's command-line tools on a PDF and turns what they print, or the image they write,
 * into Qt values; each function starts its own tool run and shares no state with the others.
 */
#include "PdfPages.h"

#include "HostTool.h"

#include <QRegularExpression>
#include <QtTest>

using zorvik::test::RunHostTool;

PdfPages readPdfPages(const QString& path)
{
    const QString out = QString::fromUtf8(RunHostTool(QStringLiteral("pdfinfo"), {path}));
    PdfPages pages;
    // Without a match the captured text is empty and converts to 0, so missing output gives zero
    // pages.
    pages.count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out).captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
    pages.width = size.captured(1).toDouble();
    pages.height = size.captured(2).toDouble();
    return pages;
}

QList<QSizeF> readPageSizes(const QString& path)
{
    // With a page range pdfinfo prints one size line per page; the high upper bound takes in every
    // page.
    const QString out = QString::fromUtf8(
        RunHostTool(QStringLiteral("pdfinfo"),
                    {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"), path}));
    QList<QSizeF> sizes;
    const QRegularExpression page(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    for (auto it = page.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        sizes << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return sizes;
}

QString readPdfText(const QString& path)
{
    return QString::fromUtf8(RunHostTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
}

QImage renderFirstPage(const QString& path, int dpi)
{
    const QString prefix = path + QStringLiteral("-page");
    // With -singlefile the image is named exactly prefix.png, without a page number.
    RunHostTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}
