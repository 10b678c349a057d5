#include "failure_text.hpp"

#include <array>
#include <cstdio>

namespace motoquill::host::webview2 {
namespace {

struct Cause {
    HRESULT code;
    std::string_view text;
};
// The codes WebView2's reference names for a start that fails, and what each means here.
// clang-format off
const std::array<Cause, 7> kCauses{{
    {E_ACCESSDENIED,                             "the user data folder cannot be used (access denied): another program may hold it"},
    {HRESULT_FROM_WIN32(ERROR_INVALID_STATE),    "another running copy uses the user data folder with other options; close it and start again"},
    {HRESULT_FROM_WIN32(ERROR_DISK_FULL),        "the disk is full"},
    {HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT),     "the user data folder is damaged"},
    {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),   "a file of the WebView2 Runtime is missing; repair or reinstall the runtime"},
    {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND),   "a folder of the WebView2 Runtime is missing; repair or reinstall the runtime"},
    {E_OUTOFMEMORY,                              "there is not enough memory"},
}};
// clang-format on

}  // namespace

std::string failureText(std::string_view what, HRESULT code) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
    std::string text(what);
    for (const Cause& cause : kCauses) {
        if (cause.code == code) {
            text += ": ";
            text += cause.text;
            break;
        }
    }
    return text + " (HRESULT " + hex + ")";
}

}  // namespace motoquill::host::webview2
