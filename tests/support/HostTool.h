#pragma once

// This machine's own tools (Poppler's pdfinfo, pdftotext, pdfimages, pdftoppm)
// started from a test. A test of the Windows build runs under wine, which can
// start a Linux program but gives it no Windows process to wait on or to read
// an exit status from: there the tools are out of reach, the test sets that
// read PDF files that way are left out, and the PDFs the Windows program writes
// are read on the Linux side instead (tools/cross-windows).

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zorvik::test {

// Whether a test can start this machine's tools.
inline constexpr bool HostToolsReachable()
{
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

// The standard output of one of this machine's tools, which must succeed.
inline QByteArray RunHostTool(const QString& tool, const QStringList& args)
{
    if (!HostToolsReachable())
        qFatal("%s cannot be started from this build's tests", qPrintable(tool));
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed: %s %s", qPrintable(tool), qPrintable(process.errorString()),
               process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

} // namespace zorvik::test
