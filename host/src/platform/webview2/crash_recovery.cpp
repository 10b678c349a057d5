#include "crash_recovery.hpp"

#include "crash_notice.hpp"

#include <string_view>

namespace motoquill::host::webview2 {
namespace {

// As Microsoft's sample does, the user decides whether to wait for a busy page.
constexpr std::string_view kUnresponsiveNotice = "The page is not responding. Wait for it, or reload it?";
constexpr std::string_view kRestartedNotice =
    "The web view's browser process stopped and was started again. Your settings are as you left them.";

}  // namespace

void CrashRecovery::reload() {
    pageEnded_ = false;
    lastReload_ = std::chrono::steady_clock::now();
    if (actions_.reload) actions_.reload();
}

void CrashRecovery::onProcessFailed(COREWEBVIEW2_PROCESS_FAILED_KIND kind, COREWEBVIEW2_PROCESS_FAILED_REASON reason) {
    if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) {
        // Later: the view whose event this is cannot be released inside it.
        if (actions_.restart) actions_.restart();
        return;
    }
    if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE) {
        // Already asked: the repeats change nothing until the user answers.
        if (!notice_.asksToWait()) {
            notice_.show(kUnresponsiveNotice, true, true);
            if (actions_.layout) actions_.layout();
        }
        return;
    }
    if (kind != COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED) {
        return;  // a helper process (GPU, utility) that the runtime restarts itself
    }
    std::optional<std::chrono::steady_clock::duration> since;
    if (lastReload_) since = std::chrono::steady_clock::now() - *lastReload_;
    const CrashResponse response =
        respondToPageEnd(reason == COREWEBVIEW2_PROCESS_FAILED_REASON_OUT_OF_MEMORY, since, false);
    pageEnded_ = !response.reloadNow;
    notice_.show(response.notice, !response.reloadNow);
    if (actions_.layout) actions_.layout();
    if (response.reloadNow) reload();
}

bool CrashRecovery::mayRestart() {
    const auto now = std::chrono::steady_clock::now();
    if (lastRestart_ && now - *lastRestart_ < kCrashLoopWindow) return false;
    lastRestart_ = now;
    return true;
}

void CrashRecovery::restarted() {
    notice_.show(kRestartedNotice, false);
    if (actions_.layout) actions_.layout();
}

void CrashRecovery::onAnswer(NoticeBar::Answer answer) {
    if (answer == NoticeBar::Answer::None) return;
    notice_.hide();
    if (actions_.layout) actions_.layout();
    if (answer == NoticeBar::Answer::Reload || (answer == NoticeBar::Answer::Close && pageEnded_)) reload();
}

}  // namespace motoquill::host::webview2
