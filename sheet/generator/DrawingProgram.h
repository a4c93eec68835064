#pragma once

#include <QGuiApplication>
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

} // namespace zorvik
