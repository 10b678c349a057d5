// Which addresses the host hands to the desktop's default handler.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace motoquill::host {

// Schemes the link opener may open; any address of these is permitted.
inline constexpr std::array<std::string_view, 4> kOpenableSchemes{"http", "https", "mailto", "tel"};

// The scheme of an absolute URL, lower-cased; empty when the text has none.
std::string urlScheme(std::string_view url);

// True when the open-link request for this URL may be carried out.
bool isOpenableUrl(std::string_view url);

// True when the URL lies on the host's private origin.
bool isPrivateOriginUrl(std::string_view url);

}  // namespace motoquill::host

namespace motoquill::host {

// A navigation the web view asks about, in platform-neutral terms.
struct NavigationRequest {
    std::string_view url;
    bool newWindow = false;  // target "_blank", window.open, "open in new window"
    bool userGesture = false;
    unsigned mouseButton = 0;  // 1 primary, 2 middle, 3 secondary; 0 when no mouse
    bool altOrMeta = false;
};

enum class NavigationDecision {
    Allow,           // the window loads it
    Ignore,          // nothing happens
    OpenExternally,  // the desktop's default handler opens it
    LoadInWindow,    // a new-window request for our own origin: shown in the window
};

NavigationDecision decideNavigation(const NavigationRequest& request);

}  // namespace motoquill::host
