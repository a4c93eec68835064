#include "Cli.h"

#include <algorithm>
#include <iostream>

#ifdef ZORVIK_CLI_WITH_SHEET
#include "BundledFonts.h"
#include "SheetCommands.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#endif

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>

namespace {

// The arguments in UTF-8, the encoding of paths in the rest of the program;
// argv holds them in the ANSI code page, which cannot hold every name.
std::vector<std::string> utf8Arguments()
{
    std::vector<std::string> args;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
        arg.resize(arg.size() - 1);
        args.push_back(std::move(arg));
    }
    ::LocalFree(wide);
    return args;
}

} // namespace
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The messages are UTF-8 (the checks' texts are Russian): the console shows them as such.
    ::SetConsoleOutputCP(CP_UTF8);
    const std::vector<std::string> args = utf8Arguments();
    static_cast<void>(argc);
    static_cast<void>(argv);
#else
    const std::vector<std::string> args(argv + 1, argv + argc);
#endif
#ifdef ZORVIK_CLI_WITH_SHEET
    const std::vector<zorvik::CliCommand> sheetCommands = zorvik::SheetCommands();
    // Drawing text on the sheet needs the application object and its fonts; a
    // command-line program never shows a window, so it needs no display either.
    std::optional<QTemporaryDir> runtimeFolder;
    std::unique_ptr<QGuiApplication> application;
    const bool drawing = !args.empty() && std::any_of(sheetCommands.begin(), sheetCommands.end(),
                                                      [&](const zorvik::CliCommand& c) { return c.name == args[0]; });
    if (drawing) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#ifndef _WIN32
        // Qt wants a private runtime folder and complains on standard error when
        // the environment names none (no login session: cron, ssh, a build
        // server); this run gets one of its own, removed when it ends.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtimeFolder.emplace(QDir::tempPath() + QStringLiteral("/zorvik-cli-runtime-XXXXXX"));
            if (runtimeFolder->isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder->path()));
        }
#endif
#ifdef _WIN32
        // The offscreen platform reads faces from one folder: the system's, for
        // any character the program's own faces lack.
        if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
            qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
#endif
        // Standard error carries the program's own words only, each naming its
        // file: every failure of a sheet command is raised and reported by the
        // command itself. The toolkit's own remarks (under wine, at times, that
        // the event loop's hidden window could not be made, which no command
        // of a window-less program needs) would break that form.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        application = std::make_unique<QGuiApplication>(argc, argv);
        zorvik::RegisterBundledFonts();
    }
    return zorvik::RunCli(args, std::cout, std::cerr, sheetCommands);
#else
    return zorvik::RunCli(args, std::cout, std::cerr);
#endif
}
