#include "runtime_loader.hpp"

#include <array>
#include <cwchar>

namespace motoquill::host::webview2 {
namespace {

// The Evergreen WebView2 Runtime's client of EdgeUpdate.
constexpr wchar_t kClientKey[] = L"SOFTWARE\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";

std::wstring readString(HKEY root, REGSAM view, const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, kClientKey, 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS) return {};
    std::array<wchar_t, MAX_PATH * 2> buffer{};
    DWORD bytes = sizeof(wchar_t) * (buffer.size() - 1);
    DWORD type = 0;
    const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ) return {};
    return std::wstring(buffer.data());
}

bool fileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The runtime's folder holds one folder per version, each with the DLL.
Runtime installedRuntime() {
    struct Place {
        HKEY root;
        REGSAM view;
    };
    for (const Place place : {Place{HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY}, Place{HKEY_CURRENT_USER, KEY_WOW64_32KEY},
                              Place{HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY}}) {
        const std::wstring version = readString(place.root, place.view, L"pv");
        const std::wstring location = readString(place.root, place.view, L"location");
        // "0.0.0.0" marks a runtime that was uninstalled.
        if (version.empty() || location.empty() || version == L"0.0.0.0") continue;
        const std::wstring module = location + L"\\" + version + L"\\EBWebView\\x64\\EmbeddedBrowserWebView.dll";
        if (fileExists(module)) return Runtime{Runtime::Kind::Installed, version, module};
    }
    return {};
}

}  // namespace

int majorVersion(std::wstring_view version) {
    int major = 0;
    for (wchar_t c : version) {
        if (c < L'0' || c > L'9') break;
        major = major * 10 + (c - L'0');
        if (major > 100000) return 0;
    }
    return major;
}

// Never a DLL from the executable's folder: one planted beside a downloaded
// program would run inside it.
Runtime findRuntime() { return installedRuntime(); }

HRESULT createEnvironment(const Runtime& runtime, const std::wstring& userDataFolder,
                          ICoreWebView2EnvironmentOptions* options,
                          ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done) {
    if (runtime.kind == Runtime::Kind::None) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    // A full path, and the DLL's own folder for what it loads in turn.
    HMODULE module = LoadLibraryExW(runtime.module.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) return HRESULT_FROM_WIN32(GetLastError());
    // The installed runtime's own entry, the one the SDK's loader calls:
    // (check for a running instance, runtime kind 0 = installed, user data
    // folder, options, completion handler).
    using CreateInternal = HRESULT(STDAPICALLTYPE*)(bool, int, PCWSTR, IUnknown*,
                                                    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);
    auto* create = reinterpret_cast<CreateInternal>(
        reinterpret_cast<void*>(GetProcAddress(module, "CreateWebViewEnvironmentWithOptionsInternal")));
    if (create == nullptr) return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    return create(true, 0, userDataFolder.c_str(), options, done);
}

}  // namespace motoquill::host::webview2
