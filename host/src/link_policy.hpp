// Which addresses the host hands to the desktop's default handler.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace motoquill::host {

// Schemes the link opener may open; any address of these is permitted. The
// one list: the link-routing script is given it when it is added to a document.
inline constexpr std::array<std::string_view, 4> kOpenableSchemes{"http", "https", "mailto", "tel"};

// What the window may hand to the desktop.
struct Permissions {
    std::span<const std::string_view> openableSchemes;
};

// The scheme of an absolute URL, lower-cased; empty when the text has none.
std::string urlScheme(std::string_view url);

// True when the open-link request for this URL may be carried out.
bool isOpenableUrl(std::string_view url, const Permissions& permissions);

// The address as the default handler receives it, or nullopt when it is refused.
// A mailto: address keeps its recipient and only the to, cc, bcc, subject and
// body fields: some mail programs attach local files named by other fields.
std::optional<std::string> handlerUrl(std::string_view url, const Permissions& permissions);

// True when the URL lies on the host's private origin.
bool isPrivateOriginUrl(std::string_view url);

// The path of a private-origin URL, still percent-encoded, without query and
// fragment ("/" when the URL has none); nullopt for any other URL.
std::optional<std::string_view> privateOriginPath(std::string_view url);

}  // namespace motoquill::host

namespace motoquill::host {

// A navigation the web view asks about, in platform-neutral terms.
struct NavigationRequest {
    std::string_view url;
    bool newWindow = false;  // target "_blank", window.open, "open in new window"
    bool userGesture = false;
    unsigned mouseButton = 0;  // 1 primary, 2 middle, 3 secondary; 0 when no mouse
    bool altOrMeta = false;
    // False where the engine does not say which click asked (WebView2's new-window request).
    bool clickKnown = true;
};

enum class NavigationDecision {
    Allow,           // the window loads it
    Ignore,          // nothing happens
    OpenExternally,  // the desktop's default handler opens it
    LoadInWindow,    // a new-window request for our own origin: shown in the window
};

NavigationDecision decideNavigation(const NavigationRequest& request, const Permissions& permissions);

}  // namespace motoquill::host
