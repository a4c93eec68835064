// The window program's start-up against what Qt itself needs for the same job.
//
//   zorvik-startbench program|floor|label
//       starts the application and its windows (or one bare window of the main
//       window's size, or that window with one line of text in it), waits until
//       the window has been painted once and prints
//       "startup_us=<microseconds since main> peak_rss_kb=<kilobytes>", then the
//       same as settled_us and settled_rss_kb once what the window puts off
//       until after its first paint has run; one start per process, so
//       bench/run-app (and, under wine, bench/run-windows) runs it many times.
//       It needs no benchmark library, so the Windows build has it too.

#include "ProgramWindows.h"
#include "WindowLayout.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#ifdef _WIN32
#include <windows.h>

#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Ends the start-up run once the watched window has had its first paint and the
// paint has reached the screen (the flush follows the paint in the same turn of
// the event loop, so the queued call runs after it).
class FirstPaint : public QObject {
public:
    FirstPaint(Clock::time_point start) : m_start(start) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(this, &FirstPaint::report, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static long peakKilobytes()
    {
#ifdef _WIN32
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        return long(counters.PeakWorkingSetSize / 1024);
#else
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
#endif
    }

    long long elapsedMicroseconds() const
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - m_start).count();
    }

    void report()
    {
        std::printf("startup_us=%lld peak_rss_kb=%ld", elapsedMicroseconds(), peakKilobytes());
        // Whatever the window put off until after its first paint runs before this.
        QMetaObject::invokeMethod(this, &FirstPaint::settled, Qt::QueuedConnection);
    }

    void settled()
    {
        std::printf(" settled_us=%lld settled_rss_kb=%ld\n", elapsedMicroseconds(), peakKilobytes());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    Clock::time_point m_start;
    bool m_seen = false;
};

enum class StartUp { Program, Floor, Label };

int startUp(int argc, char* argv[], Clock::time_point start, StartUp what)
{
    QApplication application(argc, argv);
    FirstPaint firstPaint(start);
    if (what == StartUp::Program) {
        // What the program's main routine does.
        zorvik::SetUpApplication();
        zorvik::ProgramWindows windows;
        windows.mainWindow().installEventFilter(&firstPaint);
        windows.mainWindow().show();
        return QApplication::exec();
    }
    // The floor: one plain window of the main window's client size.
    QWidget window;
    window.setWindowTitle(QStringLiteral("ZORVIK"));
    window.setFixedSize(zorvik::kClientWidth, zorvik::kClientHeight);
    // Any text at all starts the font system, which a bare window never does.
    if (what == StartUp::Label)
        (new QLabel(QStringLiteral("ZORVIK"), &window))->move(10, 10);
    window.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    const Clock::time_point start = Clock::now();
    StartUp what;
    if (argc == 2 && std::strcmp(argv[1], "program") == 0)
        what = StartUp::Program;
    else if (argc == 2 && std::strcmp(argv[1], "floor") == 0)
        what = StartUp::Floor;
    else if (argc == 2 && std::strcmp(argv[1], "label") == 0)
        what = StartUp::Label;
    else {
        std::fprintf(stderr, "usage: %s program|floor|label\n", argv[0]);
        return 2;
    }
    int qtArgc = 1;
    return startUp(qtArgc, argv, start, what);
}
