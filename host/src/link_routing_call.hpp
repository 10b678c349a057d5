// The link-routing script as the window adds it: a call of the script's
// function with the one list of openable schemes and the shell's channel.
#pragma once

#include "link_policy.hpp"

#include <string>
#include <string_view>

namespace motoquill::host {

// `channel` is a script expression for an object with postMessage(message).
std::string linkRoutingCall(const Permissions& permissions, std::string_view channel);

}  // namespace motoquill::host
