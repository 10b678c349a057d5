// What the host sets up on a new web view, apart from the window around it:
// settings, the private origin's assets, the document scripts and their
// channel, navigation and new-window routing, permissions, the process-ended
// report; then the first navigation, once every script is in place.
#pragma once

#include "app_context.hpp"
#include "com.hpp"

#include <functional>
#include <string>

namespace motoquill::host::webview2 {

struct GlueActions {
    // Opens an address with the system's default handler; it has passed the link policy.
    std::function<void(const std::string& url)> openExternally;
    // A process of the view ended or hangs; the reason where the runtime gives one, else UNEXPECTED.
    std::function<void(COREWEBVIEW2_PROCESS_FAILED_KIND kind, COREWEBVIEW2_PROCESS_FAILED_REASON reason)> processFailed;
    // The page hands the host its record to keep (keep-record).
    std::function<void(const std::string& text)> keepRecord;
    // Setting up failed; the window cannot show the page.
    std::function<void(const std::string& why)> failed;
};

// `token` is the channel's token of this run (newChannelToken()).
HRESULT installWebView(ICoreWebView2* view, ICoreWebView2Environment* environment, const AppContext& context,
                       std::wstring token, GlueActions actions);

// Carries out the open-link request or routed navigation for `url` when the
// link policy allows it (mailto: with its fields filtered); false when refused.
bool openIfPermitted(const std::string& url, const Permissions& permissions,
                     const std::function<void(const std::string&)>& open);

}  // namespace motoquill::host::webview2
