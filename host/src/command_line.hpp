// The few options of the executable.
#pragma once

#include <string>

namespace motoquill::host {

#ifdef _WIN32
inline constexpr bool kHasAutomation = false;
#else
inline constexpr bool kHasAutomation = true;
#endif

struct CommandLine {
    enum class Action { Run, PrintVersion, PrintUsage, Reject };
    Action action = Action::Run;
    bool automation = false;
    std::string error;
};

CommandLine parseCommandLine(int argc, const char* const* argv);
std::string versionLine();  // product name and version, e.g. "Motoquill 1.2.3"
std::string usageText();

}  // namespace motoquill::host
