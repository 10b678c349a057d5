// Finding the WebView2 Runtime and creating an environment on it through
// Microsoft's own loader, linked in (WebView2LoaderStatic.lib): it reads the
// enterprise policies, the WEBVIEW2_* variables, the channel preferences and
// the EdgeUpdate registrations as documented, and the program stays one file
// that loads no DLL from its own folder.
#pragma once

#include "com.hpp"

#include <string>

namespace motoquill::host::webview2 {

// Custom scheme registration needs this runtime or a later one.
inline constexpr int kMinimumRuntimeMajor = 110;
inline constexpr wchar_t kMinimumRuntimeVersion[] = L"110.0.1587.40";
// Where a user gets the runtime.
inline constexpr char kRuntimeDownloadUrl[] = "https://developer.microsoft.com/microsoft-edge/webview2/";

struct Runtime {
    enum class Kind { None, TooOld, Usable };
    Kind kind = Kind::None;
    std::wstring version;  // "120.0.2210.91"; empty without a runtime
};

// The runtime the loader would start for the host's options: the newest new
// enough one where there is one, else whatever older one it finds.
Runtime findRuntime();

// Starts creating the environment; `done` is called with the result.
HRESULT createEnvironment(const std::wstring& userDataFolder, ICoreWebView2EnvironmentOptions* options,
                          ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done);

}  // namespace motoquill::host::webview2
