#include "command_line.hpp"

#include "identity.hpp"

#include <string_view>

namespace motoquill::host {

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine command;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version" || arg == "-V") {
            command.action = CommandLine::Action::PrintVersion;
            return command;
        }
        if (arg == "--help" || arg == "-h") {
            command.action = CommandLine::Action::PrintUsage;
            return command;
        }
        // Only the GTK window can be driven by a WebDriver session; Windows neither offers nor
        // takes the option.
        if (kHasAutomation && arg == "--automation") {
            command.automation = true;
            continue;
        }
        command.action = CommandLine::Action::Reject;
        command.error = "motoquill: unknown argument '" + std::string(arg) + "'";
        return command;
    }
    return command;
}

std::string versionLine() { return std::string(kIdentity.productName) + " " + kIdentity.version; }

std::string usageText() {
    std::string text = std::string("Usage: motoquill [--version] [--help]") +
                       (kHasAutomation ? " [--automation]" : "") + "\n  " + std::string(kIdentity.description) + "\n";
    if (kHasAutomation) text += "  --automation  allow a WebDriver session to control the window (for tests)\n";
#ifdef _WIN32
    // Taken by the Windows entry point (platform/webview2/win_main.cpp) before these options.
    text +=
        "  --self-check  open the window, check that the page works on this computer, print the\n"
        "                results and end with 0 when all of them hold\n";
#endif
    return text;
}

}  // namespace motoquill::host
