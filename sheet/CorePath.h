#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace zorvik {

// A file name as Qt holds it, in the bytes the core's file layer takes: the
// file system's own encoding on POSIX; UTF-8 on Windows, where the core opens
// files through the wide-character calls (Qt's 8-bit encoding there is the
// ANSI code page, which cannot hold every name).
inline std::string CorePath(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

// The other way round.
inline QString QtPath(const std::string& path)
{
#ifdef Q_OS_WIN
    return QString::fromStdString(path);
#else
    return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

} // namespace zorvik
