// The host's start: context on its own thread, then the window, then the loop.
#pragma once

#include "asset_table.hpp"
#include "platform/platform.hpp"

#include <cstddef>
#include <functional>
#include <string_view>

namespace motoquill::host {

inline constexpr std::size_t kContextStackBytes = 8 * 1024 * 1024;
inline constexpr const char* kContextThreadName = "motoquill-ctx";

// How each start failure ends the process.
struct StartFailure {
    std::string_view message;
    int exitCode;
};
inline constexpr StartFailure kThreadFailure{"unable to create thread with 8MiB stack", 101};
inline constexpr StartFailure kContextFailure{"the generated application context failed during creation", 101};
inline constexpr StartFailure kRunFailure{"error while running Motoquill", 1};

struct StartSteps {
    std::size_t contextStackBytes = kContextStackBytes;
    // The window shell; the platform's runApplication in the product.
    std::function<platform::RunResult(const AppContext&)> run;
    // Where standard error is not enough (a Windows program has none to show):
    // shows the failure's whole message to the user too.
    std::function<void(std::string_view)> tellFailure;
};

// Returns the process exit code; failures are reported on standard error (and
// through tellFailure, unless the window shell has told the user already).
int runStartSequence(AssetTable assets, const StartSteps& steps);

}  // namespace motoquill::host
