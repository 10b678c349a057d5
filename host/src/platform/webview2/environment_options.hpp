// The options the WebView2 environment is created with: the private scheme
// registered as secure, with an authority ("motoquill://app/...").
#pragma once

#include "com.hpp"

#include <string>
#include <vector>

namespace motoquill::host::webview2 {

class CustomSchemeRegistration final : public ComObject<ICoreWebView2CustomSchemeRegistration> {
public:
    explicit CustomSchemeRegistration(std::wstring scheme) : scheme_(std::move(scheme)) {}

    HRESULT STDMETHODCALLTYPE get_SchemeName(LPWSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_TreatAsSecure(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE put_TreatAsSecure(BOOL value) override;
    HRESULT STDMETHODCALLTYPE GetAllowedOrigins(UINT32* count, LPWSTR** origins) override;
    HRESULT STDMETHODCALLTYPE SetAllowedOrigins(UINT32 count, LPCWSTR* origins) override;
    HRESULT STDMETHODCALLTYPE get_HasAuthorityComponent(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE put_HasAuthorityComponent(BOOL value) override;

private:
    std::wstring scheme_;
    BOOL treatAsSecure_ = FALSE;
    BOOL hasAuthority_ = FALSE;
    std::vector<std::wstring> allowedOrigins_;
};

class EnvironmentOptions final : public ComObject<ICoreWebView2EnvironmentOptions, ICoreWebView2EnvironmentOptions4> {
public:
    // targetVersion: the oldest runtime the host works with; the loader takes
    // no older one, and the runtime refuses an options object without one.
    explicit EnvironmentOptions(std::wstring targetVersion);
    ~EnvironmentOptions() override;

    HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) override;
    HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) override;
    HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) override;
    HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL value) override;
    HRESULT STDMETHODCALLTYPE
    GetCustomSchemeRegistrations(UINT32* count, ICoreWebView2CustomSchemeRegistration*** registrations) override;
    HRESULT STDMETHODCALLTYPE
    SetCustomSchemeRegistrations(UINT32 count, ICoreWebView2CustomSchemeRegistration** registrations) override;

private:
    std::wstring arguments_;
    std::wstring language_;
    std::wstring targetVersion_;
    BOOL singleSignOn_ = FALSE;
    std::vector<ICoreWebView2CustomSchemeRegistration*> schemes_;  // each holds a reference
};

// The host's options: its private scheme, secure, with an authority, for no
// other origin.
ComPtr<EnvironmentOptions> hostEnvironmentOptions(std::wstring targetVersion);

}  // namespace motoquill::host::webview2
