#pragma once

// This machine's own tools (Poppler's pdfinfo, pdftotext, pdfimages, pdftoppm)
// started from a test. The Windows build's tests run under wine, which starts
// a Linux program by its path on drive Z: (the machine's root); the files the
// tests hand it lie in a temporary folder on that drive (tools/wine-run points
// TEMP there), and the tool is given their Linux names.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zorvik::test {

// A file's name as a tool of this machine reads it.
inline QString HostPath(const QString& path)
{
#ifdef Q_OS_WIN
    const QString absolute = QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (absolute.startsWith(QStringLiteral("Z:/"), Qt::CaseInsensitive))
        return absolute.mid(2);
    qFatal("%s is not on drive Z:, where this machine's tools could read it", qPrintable(absolute));
#else
    return path;
#endif
}

// The standard output of one of this machine's tools, which must succeed.
inline QByteArray RunHostTool(const QString& tool, const QStringList& args)
{
#ifdef Q_OS_WIN
    const QString program = QStringLiteral("Z:/usr/bin/") + tool;
#else
    const QString& program = tool;
#endif
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

} // namespace zorvik::test
