// An object's album of many projects with their notes against the same sheets
// and notes written one by one, each as its own PDF as `zorvik-cli pdf --note`
// writes it, in one process; and the album's peak memory. bench/run-album
// prints the ratio and the memory.
//
//   zorvik-albumbench [--projects=N] [benchmark options]
//       the two benchmarks on an object folder of N generated projects (200
//       unless given)
//   zorvik-albumbench --memory=N
//       writes the album of N generated projects with notes once and prints
//       "before_kb=<peak RSS before the album> peak_rss_kb=<peak RSS after>
//       pages=<pages> bytes=<PDF size>"; one album per process, so that the
//       peaks of two counts can be set side by side

#include "AlbumPages.h"
#include "CalculationNote.h"
#include "ComposeSheet.h"
#include "NotePages.h"
#include "ObjectFolder.h"
#include "ProjectData.h"
#include "ProjectFile.h"
#include "SheetExport.h"
#include "SheetPicture.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kSeparator = ',';
const QDate kNoteDate(2026, 12, 16);

int g_projectCount = 200;

// The `index`-th project of the object: risers and sections in turn, their
// counts going round 1 to 6 floors and 1 to 5 compensators, so that every
// template (the three single counts and the one for four and more) is drawn
// many times, and the other inputs vary so that no two notes are alike.
zorvik::ProjectData generatedProject(int index)
{
    static constexpr std::array<double, 9> kDiameters = {20, 25, 32, 40, 50, 63, 75, 90, 110};
    const int round = index / 2;
    zorvik::ProjectData data;
    data.RiserMode = index % 2 == 0;
    data.SectionMode = !data.RiserMode;
    data.ExpansionCoef = 0.15;
    data.OuterDiameter = kDiameters[std::size_t(round) % kDiameters.size()];
    data.MountTemp = 10 + round % 11;
    data.FluidTemp = 60 + round % 36;
    if (data.RiserMode) {
        data.FloorHeight = 2.7 + 0.1 * (round % 7);
        data.FloorCount = 1 + round % 6;
        data.HeaterHeight = 0.5 + 0.05 * (round % 3);
    } else {
        data.SectionLength = 5 + round % 91;
        data.CompensatorCount = 1 + round % 5;
    }
    return data;
}

// An object folder of `count` generated project files, written as the window
// saves them.
class GeneratedObject {
public:
    explicit GeneratedObject(int count)
    {
        m_ok = m_folder.isValid() && QDir(m_folder.path()).mkpath(QStringLiteral("object")) &&
               QDir(m_folder.path()).mkpath(QStringLiteral("sheets"));
        for (int i = 0; m_ok && i < count; ++i) {
            const zorvik::ProjectData data = generatedProject(i);
            char name[32];
            std::snprintf(name, sizeof name, "%s-%03d.zv", data.RiserMode ? "riser" : "section", i + 1);
            zorvik::SaveProjectFile(object() + "/" + name, data);
        }
    }

    bool ok() const { return m_ok; }
    std::string object() const { return QDir(m_folder.path()).filePath(QStringLiteral("object")).toStdString(); }
    QString output(const QString& name) const
    {
        return QDir(m_folder.path()).filePath(QStringLiteral("sheets/") + name);
    }

private:
    QTemporaryDir m_folder;
    bool m_ok = false;
};

// The folder's album with its notes, laid out; nothing when a project did not
// come through, with the benchmark marked so.
std::optional<zorvik::AlbumPages> albumOf(const GeneratedObject& folder, benchmark::State* state)
{
    std::vector<zorvik::AlbumProject> projects;
    for (const std::string& file : zorvik::ListObjectProjects(folder.object())) {
        projects.push_back(zorvik::LoadAlbumProject(file));
        if (!projects.back().computed) {
            const std::string error = file + ": " + projects.back().error;
            if (state != nullptr)
                state->SkipWithError(error.c_str());
            else
                std::fprintf(stderr, "%s\n", error.c_str());
            return std::nullopt;
        }
    }
    zorvik::AlbumHeading heading{QStringLiteral("Жилой дом"), QStringLiteral("2026-14-ОВ"), QStringLiteral("Иванов"),
                                 QStringLiteral("Петров"),    QStringLiteral("16.12.2026"), kNoteDate};
    return zorvik::AlbumPages(std::move(projects), std::move(heading), true, kSeparator);
}

// The album of the object's projects with their notes: the projects opened,
// checked and computed, the pages laid out and written to one PDF file.
void BM_AlbumWithNotes(benchmark::State& state)
{
    const GeneratedObject folder(g_projectCount);
    if (!folder.ok()) {
        state.SkipWithError("cannot write the object's folder");
        return;
    }
    const QString path = folder.output(QStringLiteral("album.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const std::optional<zorvik::AlbumPages> album = albumOf(folder, &state);
        if (!album)
            return;
        const auto& rows = album->rows();
        if (int(rows.size()) != g_projectCount || album->count() < album->summaryPageCount() + 2 * g_projectCount ||
            std::any_of(rows.begin(), rows.end(), [](const auto& row) { return !row.hasSheet; })) {
            state.SkipWithError("the album left out sheets or notes");
            return;
        }
        zorvik::ExportAlbum(path, *album);
        pages = album->count();
    }
    state.counters["projects"] = g_projectCount;
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_AlbumWithNotes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same projects, each opened, checked, composed and written with its note
// to a PDF file of its own, as `zorvik-cli pdf FILE.zv OUT.pdf --note` does.
void BM_SheetsWithNotesOneByOne(benchmark::State& state)
{
    const GeneratedObject folder(g_projectCount);
    if (!folder.ok()) {
        state.SkipWithError("cannot write the object's folder");
        return;
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& file : zorvik::ListObjectProjects(folder.object())) {
            zorvik::ProjectData data;
            zorvik::EditTexts edits{};
            const std::string error = zorvik::OpenAndCheckProject(file, data, edits);
            zorvik::ImageSheet sheet;
            if (error.empty())
                zorvik::ComposeSheetWithSeparator(data, sheet, kSeparator);
            if (sheet.picture().isNull()) {
                state.SkipWithError((file + ": no sheet " + error).c_str());
                return;
            }
            const QString name = QFileInfo(QString::fromStdString(file)).fileName();
            const zorvik::NotePages note(zorvik::MakeCalculationNote(data, kSeparator), {name, kNoteDate});
            const QString path = folder.output(name + QStringLiteral(".pdf"));
            zorvik::ExportSheet(path, zorvik::ExportFormat::Pdf, sheet.picture(), *sheet.scene(),
                                zorvik::kDefaultExportDpi, QString(), &note);
            bytes += QFileInfo(path).size();
        }
    }
    state.counters["projects"] = g_projectCount;
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SheetsWithNotesOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime();

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One album in this process, for its peak memory.
int writeAlbumOnce(int count)
{
    const GeneratedObject folder(count);
    if (!folder.ok()) {
        std::fprintf(stderr, "cannot write the object's folder\n");
        return 1;
    }
    const long before = peakKilobytes();
    const std::optional<zorvik::AlbumPages> album = albumOf(folder, nullptr);
    if (!album)
        return 1;
    const QString path = folder.output(QStringLiteral("album.pdf"));
    zorvik::ExportAlbum(path, *album);
    std::printf("before_kb=%ld peak_rss_kb=%ld pages=%d bytes=%lld\n", before, peakKilobytes(), album->count(),
                static_cast<long long>(QFileInfo(path).size()));
    return 0;
}

// The count an option "--NAME=N" gives, taken out of the arguments; -1 without it.
int takeCount(int& argc, char** argv, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, length) != 0)
            continue;
        const int count = std::atoi(argv[i] + length);
        for (int k = i; k < argc; ++k)
            argv[k] = argv[k + 1];
        --argc;
        return count > 0 ? count : 0;
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int memory = takeCount(argc, argv, "--memory=");
    const int projects = takeCount(argc, argv, "--projects=");
    if (memory == 0 || projects == 0) {
        std::fprintf(stderr, "usage: %s [--projects=N] [benchmark options] | --memory=N\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    try {
        if (memory > 0)
            return writeAlbumOnce(memory);
        if (projects > 0)
            g_projectCount = projects;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    return 0;
}
