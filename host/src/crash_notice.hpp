// What the window does and says when the page's process ends: reload at once
// with a notice, unless the page ended again right after a reload, which
// would only end again, or while a reload's page was still loading: then the
// notice offers a Reload button instead, and closing it reloads as well, since
// behind it there is no page left to go back to.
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
// when it never did. `reloadStillLoading`: that reload's page has not finished
// loading (a reload is never started inside the launch of the last one).
inline CrashResponse respondToPageEnd(bool outOfMemory, std::optional<std::chrono::steady_clock::duration> sinceReload,
                                      bool reloadStillLoading) {
    if (reloadStillLoading || (sinceReload && *sinceReload < kCrashLoopWindow)) return {false, kEndedAgainNotice};
    return {true, outOfMemory ? kOutOfMemoryNotice : kEndedNotice};
}

}  // namespace motoquill::host
