#include "host_main.hpp"

#include "asset_table.hpp"
#include "command_line.hpp"
#include "start_sequence.hpp"

#include <iostream>

namespace motoquill::host {

int hostMain(int argc, char** argv, const platform::LaunchOptions& launch,
             const std::function<void(std::string_view)>& tellFailure) {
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

    platform::LaunchOptions options = launch;
    options.automation = command.automation;
    StartSteps steps;
    steps.run = [&](const AppContext& context) { return platform::runApplication(context, options, argc, argv); };
    steps.tellFailure = tellFailure;
    return runStartSequence(embeddedAssets(), steps);
}

}  // namespace motoquill::host
