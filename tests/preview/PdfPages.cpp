#include "PdfPages.h"

#include "HostTool.h"

#include <QRegularExpression>
#include <QtTest>

using zorvik::test::RunHostTool;

PdfPages readPdfPages(const QString& path)
{
    const QString out = QString::fromUtf8(RunHostTool(QStringLiteral("pdfinfo"), {path}));
    PdfPages pages;
    pages.count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out).captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
    pages.width = size.captured(1).toDouble();
    pages.height = size.captured(2).toDouble();
    return pages;
}

QImage renderFirstPage(const QString& path, int dpi)
{
    const QString prefix = path + QStringLiteral("-page");
    RunHostTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}
