// A WebView2 failure's text names the cause the code stands for and always the code.
#include "failure_text.hpp"

#include <gtest/gtest.h>

namespace motoquill::host::webview2 {
namespace {

TEST(FailureText, NamesTheKnownCauseAndAlwaysTheCode) {
    // clang-format off
    const std::vector<std::pair<HRESULT, std::string>> cases{
        {E_ACCESSDENIED,                          "it failed: the user data folder cannot be used (access denied): another program may hold it (HRESULT 0x80070005)"},
        {HRESULT_FROM_WIN32(ERROR_INVALID_STATE), "it failed: another running copy uses the user data folder with other options; close it and start again (HRESULT 0x8007139F)"},
        {HRESULT_FROM_WIN32(ERROR_DISK_FULL),     "it failed: the disk is full (HRESULT 0x80070070)"},
        {E_FAIL,                                  "it failed (HRESULT 0x80004005)"},
        {static_cast<HRESULT>(0x8BADF00D),        "it failed (HRESULT 0x8BADF00D)"},
    };
    // clang-format on
    for (const auto& [code, text] : cases) EXPECT_EQ(failureText("it failed", code), text);
}

}  // namespace
}  // namespace motoquill::host::webview2
