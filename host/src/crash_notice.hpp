// What the window does and says when the page's process ends: reload at once
// with a notice, unless the page ended again right after a reload, which
// would only end again: then the notice offers a Reload button instead.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace motoquill::host {

inline constexpr std::chrono::seconds kCrashLoopWindow{10};

inline constexpr std::string_view kEndedAgainNotice =
    "The page stopped again right after it was reloaded. Your settings are kept for this window.";
inline constexpr std::string_view kOutOfMemoryNotice =
    "The page ran out of memory and was reloaded. Your settings are as you left them.";
inline constexpr std::string_view kEndedNotice =
    "The page stopped unexpectedly and was reloaded. Your settings are as you left them.";

struct CrashResponse {
    bool reloadNow;           // false: wait for the notice's Reload button
    std::string_view notice;  // the text of the notice
};

// `sinceReload`: how long ago this window last reloaded after an end; nullopt
// when it never did.
inline CrashResponse respondToPageEnd(bool outOfMemory,
                                      std::optional<std::chrono::steady_clock::duration> sinceReload) {
    if (sinceReload && *sinceReload < kCrashLoopWindow) return {false, kEndedAgainNotice};
    return {true, outOfMemory ? kOutOfMemoryNotice : kEndedNotice};
}

}  // namespace motoquill::host
