#include "Cli.h"

#include <iostream>

#ifdef ZORVIK_CLI_WITH_SHEET
#include "SheetCommands.h"

#include <QGuiApplication>

#include <memory>
#endif

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef ZORVIK_CLI_WITH_SHEET
    const std::vector<zorvik::CliCommand> sheetCommands = zorvik::SheetCommands();
    // Drawing text on the sheet needs the application object and its fonts; a
    // command-line program never shows a window, so it needs no display either.
    std::unique_ptr<QGuiApplication> application;
    if (!args.empty() && (args[0] == "sheet" || args[0] == "pdf" || args[0] == "export")) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    return zorvik::RunCli(args, std::cout, std::cerr, sheetCommands);
#else
    return zorvik::RunCli(args, std::cout, std::cerr);
#endif
}
