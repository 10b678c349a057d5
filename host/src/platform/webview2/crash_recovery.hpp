// What the window does when a process of the web view ends or hangs: a page
// that ended is reloaded with a notice (src/crash_notice.hpp); one that stops
// responding is not a crash, since the runtime repeats that report every few
// seconds while the page is busy, so the notice asks whether to wait; when the
// browser process ends, the web view is made anew, once.
#pragma once

#include "com.hpp"
#include "notice_bar.hpp"

#include <chrono>
#include <functional>
#include <optional>

namespace motoquill::host::webview2 {

class CrashRecovery {
public:
    struct Actions {
        std::function<void()> reload;   // the view reloads its page
        std::function<void()> restart;  // later, from the window's loop: a new environment and view
        std::function<void()> layout;   // the notice bar was shown or hidden
    };

    CrashRecovery(NoticeBar& notice, Actions actions) : notice_(notice), actions_(std::move(actions)) {}

    void onProcessFailed(COREWEBVIEW2_PROCESS_FAILED_KIND kind, COREWEBVIEW2_PROCESS_FAILED_REASON reason);
    // Before the restart: false when the browser process ended again right after the last one.
    bool mayRestart();
    // After it: the notice says so.
    void restarted();
    void onAnswer(NoticeBar::Answer answer);

private:
    void reload();

    NoticeBar& notice_;
    Actions actions_;
    std::optional<std::chrono::steady_clock::time_point> lastReload_;
    std::optional<std::chrono::steady_clock::time_point> lastRestart_;
    bool pageEnded_ = false;  // the notice waits for the user: no page behind it
};

}  // namespace motoquill::host::webview2
