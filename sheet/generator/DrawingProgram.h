#pragma once

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace zorvik {

// The main routine of a program of ours that draws files at build time. Nothing
// it draws appears on a screen, so it runs on the offscreen platform; it checks
// the number of arguments, then `draw` writes the files from the arguments (the
// program's name left out) and returns the exit status.
inline int RunDrawingProgram(int argc, char** argv, int minArguments, int maxArguments, const char* usage,
                             const std::function<int(const QStringList& arguments)>& draw)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int count = argc - 1;
    if (count < minArguments || count > maxArguments) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
        return 2;
    }
    return draw(QCoreApplication::arguments().mid(1));
}

// The folder a drawing program writes into, made when missing; false, with a
// message, when it cannot be.
inline bool MakeDrawingFolder(const QDir& folder)
{
    if (folder.mkpath(QStringLiteral(".")))
        return true;
    std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder.path()));
    return false;
}

// One drawn file, replaced only once it is complete, so that a failed build
// leaves no half-written file for the next one to take as done; false, with a
// message, when it cannot be written.
inline bool WriteDrawnFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return false;
}

} // namespace zorvik
