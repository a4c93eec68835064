#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QString>

namespace zorvik::test {

// The committed SHA-256 sums of the bitmaps the program has always produced, in
// sha256sum's format ("<hex>  <name>"), keyed by name. The templates and the
// example sheets must stay byte for byte what users already have on disk.
inline QHash<QString, QByteArray> committedChecksums()
{
    QHash<QString, QByteArray> sums;
    QFile file(QStringLiteral(ZORVIK_SOURCE_DIR "/tests/data/sheet-bitmaps.sha256"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    while (!file.atEnd()) {
        const QList<QByteArray> parts = file.readLine().simplified().split(' ');
        if (parts.size() == 2)
            sums.insert(QString::fromUtf8(parts[1]), parts[0]);
    }
    return sums;
}

inline QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace zorvik::test
