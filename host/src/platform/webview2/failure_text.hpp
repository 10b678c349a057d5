// The text of a WebView2 failure: what failed, the cause where its code names
// one the user can act on, and always the code itself.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace motoquill::host::webview2 {

// "the web view could not be created: the disk is full (HRESULT 0x80070070)".
std::string failureText(std::string_view what, HRESULT code);

}  // namespace motoquill::host::webview2
