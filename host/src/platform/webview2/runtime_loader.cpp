#include "runtime_loader.hpp"

#include "environment_options.hpp"

namespace motoquill::host::webview2 {
namespace {

std::wstring take(LPWSTR text) {
    std::wstring taken = text != nullptr ? text : L"";
    CoTaskMemFree(text);
    return taken;
}

}  // namespace

Runtime findRuntime() {
    // With the options, the loader takes only a runtime at least as new as their target.
    const ComPtr<EnvironmentOptions> options = hostEnvironmentOptions(kMinimumRuntimeVersion);
    LPWSTR found = nullptr;
    if (SUCCEEDED(GetAvailableCoreWebView2BrowserVersionStringWithOptions(nullptr, options.Get(), &found)) &&
        found != nullptr) {
        const std::wstring version = take(found);
        int order = -1;
        if (SUCCEEDED(CompareBrowserVersions(version.c_str(), kMinimumRuntimeVersion, &order)) && order >= 0) {
            return {Runtime::Kind::Usable, version};
        }
        return {Runtime::Kind::TooOld, version};
    }
    CoTaskMemFree(found);
    // None new enough: is there an older one, or none at all?
    LPWSTR any = nullptr;
    if (SUCCEEDED(GetAvailableCoreWebView2BrowserVersionString(nullptr, &any)) && any != nullptr) {
        return {Runtime::Kind::TooOld, take(any)};
    }
    CoTaskMemFree(any);
    return {};
}

HRESULT createEnvironment(const std::wstring& userDataFolder, ICoreWebView2EnvironmentOptions* options,
                          ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done) {
    return CreateCoreWebView2EnvironmentWithOptions(nullptr, userDataFolder.c_str(), options, done);
}

}  // namespace motoquill::host::webview2
