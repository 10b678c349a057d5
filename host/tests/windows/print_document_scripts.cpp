// Prints the scripts the Windows host adds to every document, as one
// JSON object {"internals": ..., "routing": ..., "drops": ...}, with the token given on the
// command line, for the test that runs them in Chromium.
#include "com.hpp"
#include "host_channel.hpp"
#include "link_policy.hpp"

#include <cstdio>
#include <string>

namespace {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    using namespace motoquill::host;
    if (argc != 2) return 2;
    const Permissions permissions{.openableSchemes = kOpenableSchemes};
    const auto scripts = webview2::documentScripts(permissions, argv[1]);
    std::printf("{\"internals\": %s, \"routing\": %s, \"drops\": %s}\n",
                jsonString(webview2::toUtf8(scripts[0])).c_str(), jsonString(webview2::toUtf8(scripts[1])).c_str(),
                jsonString(webview2::toUtf8(scripts[2])).c_str());
    return 0;
}
