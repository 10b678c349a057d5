// The page-to-host channel on WebView2: the two scripts every document of the
// private origin gets, and the open-link request as the host receives it.
//
// WebView2 runs added scripts in the page's own world, where page scripts
// could reach window.chrome.webview too. So the routing script keeps the
// channel in a closure with a random token of this run, and the host takes
// only messages that carry it, from the main frame (the view's own
// WebMessageReceived), sent by a document of the private origin.
#pragma once

#include "com.hpp"
#include "link_policy.hpp"

#include <optional>
#include <string>

namespace motoquill::host::webview2 {

// 32 random hex digits.
std::wstring newChannelToken();

// The host internals script and the link-routing script, in the order they
// are added; each does nothing outside the main frame of the private origin.
std::array<std::wstring, 2> documentScripts(const Permissions& permissions, std::wstring_view token);

// The URL of an open-link request, or nullopt when the message is none: a
// wrong token, a sender outside the private origin, another command.
std::optional<std::string> openLinkRequest(ICoreWebView2WebMessageReceivedEventArgs* message, std::wstring_view token);

}  // namespace motoquill::host::webview2
