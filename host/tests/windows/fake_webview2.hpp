// Fake WebView2 objects: our own COM classes implementing the interfaces the
// host calls, recording what it does and letting a test play the web view's
// part (raise an event, finish an asynchronous call).
#pragma once

#include "com.hpp"

#include <shlwapi.h>

#include <map>
#include <string>
#include <vector>

namespace motoquill::host::webview2 {

// clang-format off
MQ_WEBVIEW2_IID(ICoreWebView2)
MQ_WEBVIEW2_IID(ICoreWebView2Settings)
MQ_WEBVIEW2_IID(ICoreWebView2Environment)
MQ_WEBVIEW2_IID(ICoreWebView2WebResourceRequest)
MQ_WEBVIEW2_IID(ICoreWebView2WebResourceResponse)
MQ_WEBVIEW2_IID(ICoreWebView2WebResourceRequestedEventArgs)
MQ_WEBVIEW2_IID(ICoreWebView2WebMessageReceivedEventArgs)
MQ_WEBVIEW2_IID(ICoreWebView2NavigationStartingEventArgs)
MQ_WEBVIEW2_IID(ICoreWebView2NewWindowRequestedEventArgs)
MQ_WEBVIEW2_IID(ICoreWebView2PermissionRequestedEventArgs)
MQ_WEBVIEW2_IID(ICoreWebView2ProcessFailedEventArgs)
// clang-format on

namespace fake {

// Every method of the two big interfaces, unimplemented; the fakes below
// override what the host calls. The view is an ICoreWebView2_4, as the host asks for its downloads.
// clang-format off
class StubWebView : public ComObject<ICoreWebView2_4> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr || !IsEqualIID(iid, IID_ICoreWebView2)) return ComObject::QueryInterface(iid, object);
        *object = static_cast<ICoreWebView2*>(this); AddRef(); return S_OK;
    }
    HRESULT STDMETHODCALLTYPE add_WebResourceResponseReceived(ICoreWebView2WebResourceResponseReceivedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_WebResourceResponseReceived(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE NavigateWithWebResourceRequest(ICoreWebView2WebResourceRequest*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_DOMContentLoaded(ICoreWebView2DOMContentLoadedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_DOMContentLoaded(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CookieManager(ICoreWebView2CookieManager**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Environment(ICoreWebView2Environment**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE TrySuspend(ICoreWebView2TrySuspendCompletedHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Resume() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsSuspended(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetVirtualHostNameToFolderMapping(LPCWSTR, LPCWSTR, COREWEBVIEW2_HOST_RESOURCE_ACCESS_KIND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ClearVirtualHostNameToFolderMapping(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_FrameCreated(ICoreWebView2FrameCreatedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_FrameCreated(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_DownloadStarting(ICoreWebView2DownloadStartingEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_DownloadStarting(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Source(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE NavigateToString(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_NavigationStarting(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_ContentLoading(ICoreWebView2ContentLoadingEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_ContentLoading(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_SourceChanged(ICoreWebView2SourceChangedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_SourceChanged(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_HistoryChanged(ICoreWebView2HistoryChangedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_HistoryChanged(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_NavigationCompleted(ICoreWebView2NavigationCompletedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_NavigationCompleted(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_FrameNavigationStarting(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_FrameNavigationCompleted(ICoreWebView2NavigationCompletedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_FrameNavigationCompleted(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_ScriptDialogOpening(ICoreWebView2ScriptDialogOpeningEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_ScriptDialogOpening(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_PermissionRequested(ICoreWebView2PermissionRequestedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_PermissionRequested(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_ProcessFailed(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(LPCWSTR, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR, ICoreWebView2ExecuteScriptCompletedHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CapturePreview(COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT, IStream*, ICoreWebView2CapturePreviewCompletedHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reload() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethod(LPCWSTR, LPCWSTR, ICoreWebView2CallDevToolsProtocolMethodCompletedHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_BrowserProcessId(UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GoBack() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GoForward() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDevToolsProtocolEventReceiver(LPCWSTR, ICoreWebView2DevToolsProtocolEventReceiver**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stop() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_NewWindowRequested(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_DocumentTitleChanged(ICoreWebView2DocumentTitleChangedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_DocumentTitleChanged(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddHostObjectToScript(LPCWSTR, VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OpenDevToolsWindow() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_ContainsFullScreenElementChanged(ICoreWebView2ContainsFullScreenElementChangedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_ContainsFullScreenElementChanged(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ContainsFullScreenElement(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_WebResourceRequested(EventRegistrationToken) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(const LPCWSTR, const COREWEBVIEW2_WEB_RESOURCE_CONTEXT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilter(const LPCWSTR, const COREWEBVIEW2_WEB_RESOURCE_CONTEXT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_WindowCloseRequested(ICoreWebView2WindowCloseRequestedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_WindowCloseRequested(EventRegistrationToken) override { return E_NOTIMPL; }
};

class StubSettings : public ComObject<ICoreWebView2Settings3> {
public:
    HRESULT STDMETHODCALLTYPE get_UserAgent(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_UserAgent(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AreBrowserAcceleratorKeysEnabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_AreBrowserAcceleratorKeysEnabled(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsScriptEnabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsWebMessageEnabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AreDefaultScriptDialogsEnabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsStatusBarEnabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AreDevToolsEnabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AreDefaultContextMenusEnabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AreHostObjectsAllowed(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsZoomControlEnabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsBuiltInErrorPageEnabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL) override { return E_NOTIMPL; }
};

// clang-format on

template <class T, class... Args>
ComPtr<T> make(Args&&... args) {
    return adopt(new T(std::forward<Args>(args)...));
}

inline std::wstring wide(std::string_view text) { return toWide(text); }

class Settings final : public StubSettings {
public:
    std::map<std::string, BOOL> values;
    // clang-format off
    HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL v) override { values["IsScriptEnabled"] = v; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL v) override { values["IsWebMessageEnabled"] = v; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL v) override { values["IsStatusBarEnabled"] = v; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL v) override { values["AreDevToolsEnabled"] = v; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL v) override { values["AreHostObjectsAllowed"] = v; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL v) override { values["AreDefaultContextMenusEnabled"] = v; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_AreBrowserAcceleratorKeysEnabled(BOOL v) override { values["AreBrowserAcceleratorKeysEnabled"] = v; return S_OK; }
    // clang-format on
};

class WebView : public StubWebView {
public:
    ComPtr<Settings> settings = make<Settings>();
    std::wstring source = L"about:blank";
    std::vector<std::wstring> navigations;
    std::vector<std::pair<std::wstring, COREWEBVIEW2_WEB_RESOURCE_CONTEXT>> filters;
    std::vector<std::wstring> scripts;
    std::vector<ComPtr<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>> scriptDone;
    ComPtr<ICoreWebView2WebResourceRequestedEventHandler> onResource;
    ComPtr<ICoreWebView2WebMessageReceivedEventHandler> onMessage;
    ComPtr<ICoreWebView2NavigationStartingEventHandler> onNavigation;
    ComPtr<ICoreWebView2NewWindowRequestedEventHandler> onNewWindow;
    ComPtr<ICoreWebView2PermissionRequestedEventHandler> onPermission;
    ComPtr<ICoreWebView2ProcessFailedEventHandler> onProcessFailed;

    HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** out) override {
        *out = settings.Get();
        settings->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* out) override {
        *out = shareString(source);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override {
        navigations.emplace_back(uri);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri,
                                                            COREWEBVIEW2_WEB_RESOURCE_CONTEXT kind) override {
        filters.emplace_back(uri, kind);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
        LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* done) override {
        scripts.emplace_back(script);
        scriptDone.emplace_back(done);
        return S_OK;
    }
    // clang-format off
    HRESULT STDMETHODCALLTYPE add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* h, EventRegistrationToken*) override { onResource = h; return S_OK; }
    HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* h, EventRegistrationToken*) override { onMessage = h; return S_OK; }
    HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* h, EventRegistrationToken*) override { onNavigation = h; return S_OK; }
    HRESULT STDMETHODCALLTYPE add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* h, EventRegistrationToken*) override { onNewWindow = h; return S_OK; }
    HRESULT STDMETHODCALLTYPE add_PermissionRequested(ICoreWebView2PermissionRequestedEventHandler* h, EventRegistrationToken*) override { onPermission = h; return S_OK; }
    HRESULT STDMETHODCALLTYPE add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* h, EventRegistrationToken*) override { onProcessFailed = h; return S_OK; }
    // clang-format on
};

class Response final : public ComObject<ICoreWebView2WebResourceResponse> {
public:
    Response(IStream* body, int status, std::wstring reason, std::wstring headers)
        : body(body), status(status), reason(std::move(reason)), headers(std::move(headers)) {}
    ComPtr<IStream> body;
    int status;
    std::wstring reason;
    std::wstring headers;

    std::string bodyText() const {
        std::string text;
        if (body == nullptr) return text;
        LARGE_INTEGER start{};
        body->Seek(start, STREAM_SEEK_SET, nullptr);
        char chunk[4096];
        ULONG read = 0;
        while (SUCCEEDED(body->Read(chunk, sizeof chunk, &read)) && read > 0) text.append(chunk, read);
        return text;
    }
    // clang-format off
    HRESULT STDMETHODCALLTYPE get_Content(IStream** out) override { *out = body.Get(); if (body) body->AddRef(); return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Content(IStream* in) override { body = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpResponseHeaders**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_StatusCode(int* out) override { *out = status; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_StatusCode(int in) override { status = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR* out) override { *out = shareString(reason); return S_OK; }
    HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR in) override { reason = in; return S_OK; }
    // clang-format on
};

// The stand-in runtime builds its environment on this one, with controllers and a version of its own.
class Environment : public ComObject<ICoreWebView2Environment> {
public:
    HRESULT STDMETHODCALLTYPE
    CreateCoreWebView2Controller(HWND, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason, LPCWSTR headers,
                                                        ICoreWebView2WebResourceResponse** out) override {
        *out = new Response(content, status, reason, headers);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* out) override {
        *out = shareString(L"120.0.0.0");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(ICoreWebView2NewBrowserVersionAvailableEventHandler*,
                                                             EventRegistrationToken*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE remove_NewBrowserVersionAvailable(EventRegistrationToken) override { return S_OK; }
};

class Request final : public ComObject<ICoreWebView2WebResourceRequest> {
public:
    explicit Request(std::wstring uri) : uri(std::move(uri)) {}
    std::wstring uri;
    // clang-format off
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { *out = shareString(uri); return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR in) override { uri = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* out) override { *out = shareString(L"GET"); return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Content(IStream** out) override { *out = nullptr; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpRequestHeaders**) override { return E_NOTIMPL; }
    // clang-format on
};

class ResourceRequested final : public ComObject<ICoreWebView2WebResourceRequestedEventArgs> {
public:
    ResourceRequested(std::string_view uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT kind)
        : request(make<Request>(wide(uri))), kind(kind) {}
    ComPtr<Request> request;
    COREWEBVIEW2_WEB_RESOURCE_CONTEXT kind;
    ComPtr<ICoreWebView2WebResourceResponse> response;

    Response* answer() const { return static_cast<Response*>(response.Get()); }
    // clang-format off
    HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** out) override { *out = request.Get(); request->AddRef(); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Response(ICoreWebView2WebResourceResponse** out) override { *out = response.Get(); if (response) response->AddRef(); return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* in) override { response = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* out) override { *out = kind; return S_OK; }
    // clang-format on
};

// A message as posted by the page: a string, or (asString false) a JSON value.
class MessageReceived final : public ComObject<ICoreWebView2WebMessageReceivedEventArgs> {
public:
    MessageReceived(std::string_view source, std::string_view text, bool asString = true)
        : source(wide(source)), text(wide(text)), asString(asString) {}
    std::wstring source;
    std::wstring text;
    bool asString;
    // clang-format off
    HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* out) override { *out = shareString(source); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* out) override { *out = shareString(text); return S_OK; }
    HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* out) override {
        if (!asString) { *out = nullptr; return E_INVALIDARG; }
        *out = shareString(text); return S_OK;
    }
    // clang-format on
};

class NavigationStarting final : public ComObject<ICoreWebView2NavigationStartingEventArgs> {
public:
    NavigationStarting(std::string_view uri, bool user) : uri(wide(uri)), user(user) {}
    std::wstring uri;
    bool user;
    BOOL cancel = FALSE;
    // clang-format off
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { *out = shareString(uri); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* out) override { *out = user; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* out) override { *out = FALSE; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_RequestHeaders(ICoreWebView2HttpRequestHeaders**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* out) override { *out = cancel; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Cancel(BOOL in) override { cancel = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* out) override { *out = 1; return S_OK; }
    // clang-format on
};

class NewWindowRequested final : public ComObject<ICoreWebView2NewWindowRequestedEventArgs> {
public:
    NewWindowRequested(std::string_view uri, bool user) : uri(wide(uri)), user(user) {}
    std::wstring uri;
    bool user;
    BOOL handled = FALSE;
    bool newWindowGiven = false;
    // clang-format off
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { *out = shareString(uri); return S_OK; }
    HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2*) override { newWindowGiven = true; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_NewWindow(ICoreWebView2** out) override { *out = nullptr; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Handled(BOOL in) override { handled = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Handled(BOOL* out) override { *out = handled; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* out) override { *out = user; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_WindowFeatures(ICoreWebView2WindowFeatures**) override { return E_NOTIMPL; }
    // clang-format on
};

class PermissionRequested final : public ComObject<ICoreWebView2PermissionRequestedEventArgs> {
public:
    COREWEBVIEW2_PERMISSION_STATE state = COREWEBVIEW2_PERMISSION_STATE_DEFAULT;
    // clang-format off
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { *out = shareString(L"motoquill://app/"); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_PermissionKind(COREWEBVIEW2_PERMISSION_KIND* out) override { *out = COREWEBVIEW2_PERMISSION_KIND_GEOLOCATION; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* out) override { *out = TRUE; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_State(COREWEBVIEW2_PERMISSION_STATE* out) override { *out = state; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_State(COREWEBVIEW2_PERMISSION_STATE in) override { state = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
    // clang-format on
};

class ProcessFailed final : public ComObject<ICoreWebView2ProcessFailedEventArgs> {
public:
    explicit ProcessFailed(COREWEBVIEW2_PROCESS_FAILED_KIND kind) : kind(kind) {}
    COREWEBVIEW2_PROCESS_FAILED_KIND kind;
    HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* out) override {
        *out = kind;
        return S_OK;
    }
};

}  // namespace fake
}  // namespace motoquill::host::webview2
