// The executable's whole run, shared by the platforms' entry points.
#pragma once

#include "platform/platform.hpp"

#include <functional>
#include <string_view>

namespace motoquill::host {

// Options, then the start sequence. `tellFailure`, when given, also shows a
// start failure to the user (standard error always gets it).
int hostMain(int argc, char** argv, const platform::LaunchOptions& launch = {},
             const std::function<void(std::string_view)>& tellFailure = {});

}  // namespace motoquill::host
