// Saves a riser project with its sheet bitmap, as the window's "СОХРАНИТЬ" does,
// or the object's card, for the test that kills a save at random moments.
//
//   zorvik_save_loop prepare DIR     compose the old and the new sheet into DIR
//   zorvik_save_loop save KIND DIR old|new
//                                    save once with that content: the project
//                                    DIR/work/riser.zv with its bitmap (KIND
//                                    "project") or the card DIR/work/zorvik-object.txt
//                                    (KIND "card")
//   zorvik_save_loop serve KIND DIR  for each byte read from standard input, "n" or
//                                    "o", start a process that saves the new and the
//                                    old content in turn, that one first, until it is
//                                    killed; write its process id as a line, and
//                                    "killed" once it is; for a "t", start a process
//                                    that saves once into DIR/warm and write the time
//                                    from its start to its end in µs

#include "ComposeSheet.h"
#include "ObjectCardFile.h"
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
#include <functional>
#include <stdexcept>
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

// The card of the object, with some fields filled in and then more of them
// changed, its text longer.
zorvik::ObjectCard card(bool next)
{
    using zorvik::CardField;
    zorvik::ObjectCard card;
    card.setValue(CardField::Name, next ? "Жилой дом, корпус 2, со встроенными помещениями" : "Жилой дом, корпус 1");
    card.setValue(CardField::Code, next ? "2026-15-ОВ" : "2026-14-ОВ");
    card.setValue(CardField::MadeBy, "Иванов И. И.");
    if (next)
        card.setValue(CardField::CheckedBy, "Петров П. П.");
    card.setValue(CardField::Date, next ? "16.12.2026" : "15.12.2026");
    return card;
}

// One save of the content asked for (the new or the old) into a folder of DIR.
using SaveOnce = std::function<void(const QString& folder, bool next)>;

SaveOnce saverOf(const char* kind, const QString& dir)
{
    if (std::strcmp(kind, "card") == 0) {
        return [dir](const QString& folder, bool next) {
            zorvik::WriteObjectCard(zorvik::ObjectCardPath(QDir(dir).filePath(folder).toStdString()), card(next));
        };
    }
    if (std::strcmp(kind, "project") != 0)
        return nullptr;
    const QImage oldSheet(sheetPath(dir, false));
    const QImage newSheet(sheetPath(dir, true));
    if (oldSheet.isNull() || newSheet.isNull())
        throw std::runtime_error("no sheets in " + dir.toStdString());
    return [dir, oldSheet, newSheet](const QString& folder, bool next) {
        zorvik::SaveProjectWithSheet(QDir(dir).filePath(folder + QStringLiteral("/riser.zv")), project(next),
                                     next ? newSheet : oldSheet);
    };
}

// The folder whose saves are killed, and the folder of the saves that are
// timed beside it.
const QString kWorkFolder = QStringLiteral("work");
const QString kWarmFolder = QStringLiteral("warm");

// Starts a process that saves the old content once into DIR/warm and returns
// the time from its start to its end in µs.
long long timeOneSave(const SaveOnce& save)
{
    QElapsedTimer timer;
    timer.start();
    const pid_t saver = ::fork();
    if (saver == 0) {
        save(kWarmFolder, false);
        ::_exit(0);
    }
    ::waitpid(saver, nullptr, 0);
    return timer.nsecsElapsed() / 1000;
}

// Starts a process that saves the new and the old content in turn, the one
// asked for first, until it is killed; writes its process id as a line, then
// "killed" once it is.
void saveUntilKilled(const SaveOnce& save, bool newFirst)
{
    const pid_t saver = ::fork();
    if (saver == 0) {
        for (bool next = newFirst;; next = !next)
            save(kWorkFolder, next);
    }
    std::printf("%d\n", static_cast<int>(saver));
    std::fflush(stdout);
    int status = 0;
    ::waitpid(saver, &status, 0);
    std::printf(WIFSIGNALED(status) ? "killed\n" : "ended\n");
}

// Serves the kills: see the usage above.
int serve(const QString& dir, const SaveOnce& save)
{
    // One save before the first process is started, so that each starts with
    // the saving code loaded (and, under an emulator, already translated) like
    // a program that has saved before; the processes timed for the kills are
    // started the same way.
    QDir(dir).mkpath(kWarmFolder);
    save(kWarmFolder, true);
    for (char request = 0; ::read(STDIN_FILENO, &request, 1) == 1;) {
        if (request == 't')
            std::printf("%lld\n", timeOneSave(save));
        else
            saveUntilKilled(save, request == 'n');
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
    const char* mode = argc > 1 ? argv[1] : "";
    const bool prepareMode = std::strcmp(mode, "prepare") == 0;
    if (argc < (prepareMode ? 3 : 4)) {
        std::fprintf(stderr, "usage: %s prepare DIR | save project|card DIR old|new | serve project|card DIR\n",
                     argv[0]);
        return 2;
    }
    try {
        if (prepareMode)
            return prepare(argc, argv, QString::fromLocal8Bit(argv[2]));
        const QString dir = QString::fromLocal8Bit(argv[3]);
        const SaveOnce save = saverOf(argv[2], dir);
        if (!save) {
            std::fprintf(stderr, "unknown kind %s\n", argv[2]);
            return 2;
        }
        if (std::strcmp(mode, "save") == 0 && argc == 5) {
            save(kWorkFolder, std::strcmp(argv[4], "new") == 0);
            return 0;
        }
        if (std::strcmp(mode, "serve") == 0)
            return serve(dir, save);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "unknown mode %s\n", mode);
    return 2;
}
