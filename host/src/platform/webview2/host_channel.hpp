// The page-to-host channel on WebView2: the scripts every document of the
// private origin gets, and the page's requests as the host receives them.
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

// `script` as it is added to the view: it does nothing outside the private origin's main frame.
std::wstring privateMainFrameScript(std::string_view script);

// 32 random hex digits.
std::wstring newChannelToken();

// The host internals script, the link-routing script and the drop guard, in the order they
// are added; each does nothing outside the main frame of the private origin.
std::array<std::wstring, 3> documentScripts(const Permissions& permissions, std::wstring_view token);

enum class HostCommand { OpenLink, KeepRecord };

// What the page asks: open-link with its URL, keep-record with the record's text.
struct HostRequest {
    HostCommand command;
    std::string argument;
};

// The request a message carries, or nullopt when it is none: a wrong token, a sender outside
// the private origin, another command.
std::optional<HostRequest> hostRequest(ICoreWebView2WebMessageReceivedEventArgs* message, std::wstring_view token);

}  // namespace motoquill::host::webview2
