#pragma once

// zorvik-cli run as a user runs it, and what its PDF files and calc output say,
// for the tests of its PDF-writing commands.

#include "HostTool.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace zorvik::test {

// The day every note of these tests is dated, so that two notes of one project
// made a second apart across midnight still read alike.
inline constexpr const char* kEpoch = "1781568000";
inline constexpr const char* kEpochDate = "16.06.2026";

struct CliResult {
    int status;
    QString out;
    QString err;
};

// Run as from cron or ssh: no login session, so no runtime folder is named;
// `loggingRules`, when given, as QT_LOGGING_RULES.
inline CliResult runCli(const QStringList& args, const QString& loggingRules = QString())
{
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QLatin1String(kEpoch));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!loggingRules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(ZORVIK_CLI_PATH), args);
    if (!cli.waitForFinished(60000))
        qFatal("zorvik-cli did not finish");
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}

// What is wrong with a refused run, or nothing: status 1 with `message` after
// "zorvik-cli: <about>: ", the file or folder it is about; status 2 with
// `message` and the usage.
inline QString refusalMismatch(const CliResult& r, int status, const QString& message, const QString& about)
{
    const bool named = status == 1 ? r.err.startsWith(QStringLiteral("zorvik-cli: ") + about + QStringLiteral(": "))
                                   : r.err.contains(QStringLiteral("Usage:"));
    if (r.status == status && r.err.contains(message) && named)
        return QString();
    return QStringLiteral("status %1, expected %2; stderr: %3").arg(r.status).arg(status).arg(r.err);
}

inline QString example(const char* name)
{
    return QStringLiteral(ZORVIK_SOURCE_DIR "/examples/") + QLatin1String(name);
}

// The text of pages `first` to `last` (all when 0) as laid out on the paper:
// the inputs' table keeps its columns, each result line its own line.
inline QString layoutText(const QString& pdf, int first = 0, int last = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    args << pdf << QStringLiteral("-");
    return QString::fromUtf8(RunHostTool(QStringLiteral("pdftotext"), args));
}

struct PageSize {
    double width;
    double height;
};

inline QList<PageSize> pageSizes(const QString& pdf)
{
    const QString info = QString::fromUtf8(
        RunHostTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                              QStringLiteral("-l"), QStringLiteral("9999"), pdf}));
    QList<PageSize> sizes;
    const QRegularExpression size(QStringLiteral("Page +\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        sizes.append({m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return sizes;
}

inline bool isPortraitA4(const PageSize& page)
{
    return qAbs(page.width - 595.3) < 1 && qAbs(page.height - 841.9) < 1;
}

struct CalcOutput {
    QString mode;
    QList<QPair<QString, QString>> values; // in the order printed
};

inline CalcOutput parseCalc(const QString& out)
{
    CalcOutput calc;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(u'=');
        if (line.startsWith(QLatin1String("mode=")))
            calc.mode = line.mid(eq + 1);
        else
            calc.values.append({line.left(eq), line.mid(eq + 1)});
    }
    return calc;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zorvik::test
