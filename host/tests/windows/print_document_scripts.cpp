// Prints the scripts the Windows host adds to every document, as one
// JSON object {"internals": ..., "routing": ..., "drops": ...}, with the token given on the
// command line, for the test that runs them in Chromium.
#include "com.hpp"
#include "host_channel.hpp"
#include "json_text.hpp"
#include "link_policy.hpp"

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    using namespace motoquill::host;
    using testing::jsonString;
    if (argc != 2) return 2;
    const Permissions permissions{.openableSchemes = kOpenableSchemes};
    const auto scripts = webview2::documentScripts(permissions, argv[1]);
    std::printf("{\"internals\": %s, \"routing\": %s, \"drops\": %s}\n",
                jsonString(webview2::toUtf8(scripts[0])).c_str(), jsonString(webview2::toUtf8(scripts[1])).c_str(),
                jsonString(webview2::toUtf8(scripts[2])).c_str());
    return 0;
}
