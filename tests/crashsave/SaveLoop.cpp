// Saves a riser project with its sheet bitmap, as the window's "СОХРАНИТЬ" does,
// for the test that kills a save at random moments.
//
//   zorvik_save_loop prepare DIR     compose the old and the new sheet into DIR
//   zorvik_save_loop save DIR old|new
//                                    save DIR/work/riser.zv once with that content
//   zorvik_save_loop serve DIR       for each byte read from standard input, "n" or
//                                    "o", start a process that saves the new and the
//                                    old content in turn, that one first, until it is
//                                    killed; write its process id as a line, and
//                                    "killed" once it is; for a "t", start a process
//                                    that saves once into DIR/warm and write the time
//                                    from its start to its end in µs

#include "ComposeSheet.h"
#include "ProjectData.h"
#include "SheetBitmapExport.h"
#include "SheetPicture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstring>
#include <exception>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using zorvik::ProjectData;

// The riser example, and the same riser with other floors and temperatures.
ProjectData project(bool next)
{
    ProjectData data;
    data.ExpansionCoef = 0.15;
    data.OuterDiameter = next ? 25 : 20;
    data.MountTemp = next ? 15 : 10;
    data.FluidTemp = next ? 80 : 90;
    data.FloorHeight = next ? 2.8 : 3;
    data.FloorCount = next ? 7 : 5;
    data.HeaterHeight = 0.5;
    return data;
}

QString sheetPath(const QString& dir, bool next)
{
    return QDir(dir).filePath(next ? QStringLiteral("new-sheet.bmp") : QStringLiteral("old-sheet.bmp"));
}

void save(const QString& dir, bool next, const QImage& sheet, const QString& folder = QStringLiteral("work"))
{
    zorvik::SaveProjectWithSheet(QDir(dir).filePath(folder + QStringLiteral("/riser.zv")), project(next), sheet);
}

// The folder of the saves that are timed, beside the one whose saves are killed.
const QString kWarmFolder = QStringLiteral("warm");

// Starts a process that saves the old content once into DIR/warm and returns
// the time from its start to its end in µs.
long long timeOneSave(const QString& dir, const QImage& sheet)
{
    QElapsedTimer timer;
    timer.start();
    const pid_t saver = ::fork();
    if (saver == 0) {
        save(dir, false, sheet, kWarmFolder);
        ::_exit(0);
    }
    ::waitpid(saver, nullptr, 0);
    return timer.nsecsElapsed() / 1000;
}

// Starts a process that saves the new and the old content in turn, the one
// asked for first, until it is killed; writes its process id as a line, then
// "killed" once it is.
void saveUntilKilled(const QString& dir, const QImage (&sheets)[2], bool newFirst)
{
    const pid_t saver = ::fork();
    if (saver == 0) {
        for (bool next = newFirst;; next = !next)
            save(dir, next, sheets[next]);
    }
    std::printf("%d\n", static_cast<int>(saver));
    std::fflush(stdout);
    int status = 0;
    ::waitpid(saver, &status, 0);
    std::printf(WIFSIGNALED(status) ? "killed\n" : "ended\n");
}

// Serves the kills: see the usage above.
int serve(const QString& dir, const QImage (&sheets)[2])
{
    // One save before the first process is started, so that each starts with
    // the saving code loaded (and, under an emulator, already translated) like
    // a program that has saved before; the processes timed for the kills are
    // started the same way.
    QDir(dir).mkpath(kWarmFolder);
    save(dir, true, sheets[1], kWarmFolder);
    for (char request = 0; ::read(STDIN_FILENO, &request, 1) == 1;) {
        if (request == 't')
            std::printf("%lld\n", timeOneSave(dir, sheets[0]));
        else
            saveUntilKilled(dir, sheets, request == 'n');
        std::fflush(stdout);
    }
    return 0;
}

int prepare(int argc, char** argv, const QString& dir)
{
    QGuiApplication app(argc, argv);
    for (const bool next : {false, true}) {
        ProjectData data = project(next);
        zorvik::ImageSheet sheet;
        zorvik::ComposeSheet(data, sheet);
        if (sheet.picture().isNull() || !sheet.picture().save(sheetPath(dir, next), "BMP")) {
            std::fprintf(stderr, "cannot compose the %s sheet\n", next ? "new" : "old");
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s prepare|save|serve DIR [old|new]\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[2]);
    const char* mode = argv[1];
    try {
        if (std::strcmp(mode, "prepare") == 0)
            return prepare(argc, argv, dir);
        const QImage sheets[2] = {QImage(sheetPath(dir, false)), QImage(sheetPath(dir, true))};
        if (sheets[0].isNull() || sheets[1].isNull()) {
            std::fprintf(stderr, "no sheets in %s\n", argv[2]);
            return 1;
        }
        if (std::strcmp(mode, "save") == 0 && argc == 4) {
            const bool next = std::strcmp(argv[3], "new") == 0;
            save(dir, next, sheets[next]);
            return 0;
        }
        if (std::strcmp(mode, "serve") == 0)
            return serve(dir, sheets);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "unknown mode %s\n", mode);
    return 2;
}
