// `Motoquill.exe --self-check`: what a person on Windows runs to see that the
// window works there (no machine of the build has the WebView2 Runtime).
// It opens the window, waits for the page to render the form and the sketch,
// makes the sketch follow a choice, checks local storage and the private
// origin, prints each result and ends with 0 when all hold, else 1.
#pragma once

#include "com.hpp"

#include <functional>
#include <string>

namespace motoquill::host::webview2 {

// The lines about the process itself: code page, DPI awareness and DPI, data folder.
std::string processReport(const std::wstring& userDataFolder);

// The page's part: a script that answers a JSON object of checks, and what
// becomes of its answer. `attempt` counts from 0; false in `finished` means
// "not rendered yet, ask again".
inline constexpr int kSelfCheckAttempts = 240;  // 60 s at 250 ms
std::wstring selfCheckScript();
struct SelfCheckVerdict {
    bool finished = false;
    bool passed = false;
    std::string report;  // one line per check
};
SelfCheckVerdict judgeSelfCheck(std::string_view answerJson, int attempt);

}  // namespace motoquill::host::webview2
