// The form's record on disk, in the user data folder: written at each keep the page asks for,
// found again by every document of the window (the view made anew after its browser process
// ended too) and by the next launch after one that did not end cleanly.
#pragma once

#include "com.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace motoquill::host::webview2 {

class SessionKeeping {
public:
    // `tell` says, in words for the user, that the record cannot be kept; it is called once.
    SessionKeeping(std::string path, std::function<void(const std::string&)> tell);

    // A new view: its documents find the record from now on. Added before the glue's scripts,
    // which the first navigation waits for; the runtime completes additions in order.
    HRESULT attach(ICoreWebView2* view);
    // The view is about to be released.
    void detach();
    // The page's record at a typing pause or when the page is left.
    void keep(std::string text);
    // A clean exit: the next launch starts afresh.
    void forget();

private:
    struct Attachment;
    void publish();

    std::string path_;
    std::function<void(const std::string&)> tell_;
    std::optional<std::string> text_;
    bool fromLastLaunch_ = false;
    bool failureTold_ = false;
    std::shared_ptr<Attachment> attachment_;
};

}  // namespace motoquill::host::webview2
