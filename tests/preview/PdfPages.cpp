#include "PdfPages.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

} // namespace

PdfPages readPdfPages(const QString& path)
{
    const QString out = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}));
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
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}
