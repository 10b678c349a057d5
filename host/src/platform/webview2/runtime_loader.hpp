// Finding the WebView2 Runtime and creating an environment on it, without a
// loader DLL beside the executable: the program stays one file, and loads no
// DLL from its own folder.
#pragma once

#include "com.hpp"

#include <string>

namespace motoquill::host::webview2 {

// Custom scheme registration needs this runtime or a later one.
inline constexpr int kMinimumRuntimeMajor = 110;
// Where a user gets the runtime.
inline constexpr char kRuntimeDownloadUrl[] = "https://developer.microsoft.com/microsoft-edge/webview2/";

struct Runtime {
    enum class Kind { None, Installed };
    Kind kind = Kind::None;
    std::wstring version;  // "120.0.2210.91"; empty when unknown
    std::wstring module;   // the DLL whose export creates the environment
};

// The installed Evergreen Runtime, per machine or per user, through its
// EdgeUpdate client registration.
Runtime findRuntime();

// The major number of a version string; 0 when it has none.
int majorVersion(std::wstring_view version);

// Starts creating the environment; `done` is called with the result.
HRESULT createEnvironment(const Runtime& runtime, const std::wstring& userDataFolder,
                          ICoreWebView2EnvironmentOptions* options,
                          ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done);

}  // namespace motoquill::host::webview2
