// motoquill: the desktop window around the embedded page.

#include "asset_table.hpp"
#include "command_line.hpp"
#include "platform/platform.hpp"
#include "start_sequence.hpp"

#include <iostream>

using namespace motoquill::host;

int main(int argc, char** argv) {
    const CommandLine command = parseCommandLine(argc, argv);
    if (command.action == CommandLine::Action::PrintVersion) {
        std::cout << versionLine() << "\n";
        return 0;
    }
    if (command.action == CommandLine::Action::PrintUsage) {
        std::cout << usageText();
        return 0;
    }
    if (command.action == CommandLine::Action::Reject) {
        std::cerr << command.error << "\n" << usageText();
        return 2;
    }

    platform::LaunchOptions options;
    options.automation = command.automation;
    StartSteps steps;
    steps.run = [&](const AppContext& context) { return platform::runApplication(context, options, argc, argv); };
    return runStartSequence(embeddedAssets(), steps);
}
