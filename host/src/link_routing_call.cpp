#include "link_routing_call.hpp"

#include "host_scripts.hpp"

namespace motoquill::host {

std::string linkRoutingCall(const Permissions& permissions, std::string_view channel) {
    std::string call = std::string(kLinkRoutingScript) + "([";
    for (const std::string_view scheme : permissions.openableSchemes) {
        if (call.back() != '[') call += ", ";
        call += '"';
        call += scheme;
        call += '"';
    }
    return call + "], " + std::string(channel) + ")";
}

}  // namespace motoquill::host
