#include "environment_options.hpp"

#include "identity.hpp"

namespace motoquill::host::webview2 {
namespace {

HRESULT give(std::wstring_view text, LPWSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = shareString(text);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT give(BOOL value, BOOL* out) {
    if (out == nullptr) return E_POINTER;
    *out = value;
    return S_OK;
}

std::wstring taken(LPCWSTR value) { return value != nullptr ? std::wstring(value) : std::wstring(); }

}  // namespace

HRESULT CustomSchemeRegistration::get_SchemeName(LPWSTR* name) { return give(scheme_, name); }
HRESULT CustomSchemeRegistration::get_TreatAsSecure(BOOL* value) { return give(treatAsSecure_, value); }
HRESULT CustomSchemeRegistration::put_TreatAsSecure(BOOL value) {
    treatAsSecure_ = value;
    return S_OK;
}
HRESULT CustomSchemeRegistration::get_HasAuthorityComponent(BOOL* value) { return give(hasAuthority_, value); }
HRESULT CustomSchemeRegistration::put_HasAuthorityComponent(BOOL value) {
    hasAuthority_ = value;
    return S_OK;
}

HRESULT CustomSchemeRegistration::GetAllowedOrigins(UINT32* count, LPWSTR** origins) {
    if (count == nullptr || origins == nullptr) return E_POINTER;
    *count = 0;
    *origins = nullptr;
    if (allowedOrigins_.empty()) return S_OK;
    auto* list = static_cast<LPWSTR*>(CoTaskMemAlloc(allowedOrigins_.size() * sizeof(LPWSTR)));
    if (list == nullptr) return E_OUTOFMEMORY;
    for (std::size_t i = 0; i < allowedOrigins_.size(); ++i) list[i] = shareString(allowedOrigins_[i]);
    *count = static_cast<UINT32>(allowedOrigins_.size());
    *origins = list;
    return S_OK;
}

HRESULT CustomSchemeRegistration::SetAllowedOrigins(UINT32 count, LPCWSTR* origins) {
    if (count > 0 && origins == nullptr) return E_POINTER;
    allowedOrigins_.assign(origins, origins + count);
    return S_OK;
}

EnvironmentOptions::EnvironmentOptions(std::wstring targetVersion) : targetVersion_(std::move(targetVersion)) {}

EnvironmentOptions::~EnvironmentOptions() {
    for (auto* scheme : schemes_) scheme->Release();
}

HRESULT EnvironmentOptions::get_AdditionalBrowserArguments(LPWSTR* value) { return give(arguments_, value); }
HRESULT EnvironmentOptions::put_AdditionalBrowserArguments(LPCWSTR value) {
    arguments_ = taken(value);
    return S_OK;
}
HRESULT EnvironmentOptions::get_Language(LPWSTR* value) { return give(language_, value); }
HRESULT EnvironmentOptions::put_Language(LPCWSTR value) {
    language_ = taken(value);
    return S_OK;
}
HRESULT EnvironmentOptions::get_TargetCompatibleBrowserVersion(LPWSTR* value) { return give(targetVersion_, value); }
HRESULT EnvironmentOptions::put_TargetCompatibleBrowserVersion(LPCWSTR value) {
    targetVersion_ = taken(value);
    return S_OK;
}
HRESULT EnvironmentOptions::get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* value) {
    return give(singleSignOn_, value);
}
HRESULT EnvironmentOptions::put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL value) {
    singleSignOn_ = value;
    return S_OK;
}

HRESULT EnvironmentOptions::GetCustomSchemeRegistrations(UINT32* count,
                                                         ICoreWebView2CustomSchemeRegistration*** registrations) {
    if (count == nullptr || registrations == nullptr) return E_POINTER;
    *count = 0;
    *registrations = nullptr;
    if (schemes_.empty()) return S_OK;
    auto* list = static_cast<ICoreWebView2CustomSchemeRegistration**>(
        CoTaskMemAlloc(schemes_.size() * sizeof(ICoreWebView2CustomSchemeRegistration*)));
    if (list == nullptr) return E_OUTOFMEMORY;
    for (std::size_t i = 0; i < schemes_.size(); ++i) {
        list[i] = schemes_[i];
        list[i]->AddRef();
    }
    *count = static_cast<UINT32>(schemes_.size());
    *registrations = list;
    return S_OK;
}

HRESULT EnvironmentOptions::SetCustomSchemeRegistrations(UINT32 count,
                                                         ICoreWebView2CustomSchemeRegistration** registrations) {
    if (count > 0 && registrations == nullptr) return E_POINTER;
    for (auto* scheme : schemes_) scheme->Release();
    schemes_.assign(registrations, registrations + count);
    for (auto* scheme : schemes_) scheme->AddRef();
    return S_OK;
}

ComPtr<EnvironmentOptions> hostEnvironmentOptions(std::wstring targetVersion) {
    ComPtr<EnvironmentOptions> options = adopt(new EnvironmentOptions(std::move(targetVersion)));
    ComPtr<CustomSchemeRegistration> scheme = adopt(new CustomSchemeRegistration(toWide(kAssetScheme)));
    // Secure: local storage, the asynchronous clipboard and module scripts need
    // a secure context. The authority makes "motoquill://app" an origin of its
    // own; no other origin may fetch from it.
    scheme->put_TreatAsSecure(TRUE);
    scheme->put_HasAuthorityComponent(TRUE);
    const std::wstring origin = toWide(kAssetOrigin);
    LPCWSTR origins[] = {origin.c_str()};
    scheme->SetAllowedOrigins(1, origins);
    ICoreWebView2CustomSchemeRegistration* list[] = {scheme.Get()};
    options->SetCustomSchemeRegistrations(1, list);
    return options;
}

}  // namespace motoquill::host::webview2
