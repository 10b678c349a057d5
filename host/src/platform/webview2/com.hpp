// The few COM pieces the host needs of its own: the WebView2 SDK's helpers
// for them need WRL's class templates, which MinGW lacks.
#pragma once

#include <windows.h>

#include "platform/win32/wide_text.hpp"

#include <WebView2.h>
#include <wrl/client.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace motoquill::host::webview2 {

using Microsoft::WRL::ComPtr;

// The interface identifier of a WebView2 type (__uuidof does not link with
// MinGW; the SDK's IID_ constants do), declared for each by MQ_WEBVIEW2_IID.
template <class Interface>
const IID& iidOf();

#define MQ_WEBVIEW2_IID(Interface)         \
    template <>                            \
    inline const IID& iidOf<Interface>() { \
        return IID_##Interface;            \
    }
// clang-format off
MQ_WEBVIEW2_IID(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler)
MQ_WEBVIEW2_IID(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler)
MQ_WEBVIEW2_IID(ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler)
MQ_WEBVIEW2_IID(ICoreWebView2ExecuteScriptCompletedHandler)
MQ_WEBVIEW2_IID(ICoreWebView2WebResourceRequestedEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2WebMessageReceivedEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2NavigationStartingEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2NavigationCompletedEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2NewWindowRequestedEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2ProcessFailedEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2PermissionRequestedEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2AcceleratorKeyPressedEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2ZoomFactorChangedEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2DownloadStartingEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2StateChangedEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2EnvironmentOptions)
MQ_WEBVIEW2_IID(ICoreWebView2EnvironmentOptions4)
MQ_WEBVIEW2_IID(ICoreWebView2CustomSchemeRegistration)
MQ_WEBVIEW2_IID(ICoreWebView2_4)
MQ_WEBVIEW2_IID(ICoreWebView2_11)
MQ_WEBVIEW2_IID(ICoreWebView2ProcessFailedEventArgs2)
MQ_WEBVIEW2_IID(ICoreWebView2ContextMenuRequestedEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2CustomItemSelectedEventHandler)
MQ_WEBVIEW2_IID(ICoreWebView2Settings3)
// clang-format on
// MQ_WEBVIEW2_IID stays defined: the test fakes name the interfaces they implement with it.

// Reference counting and QueryInterface for one object implementing the
// interfaces `Interfaces...` (each derived from IUnknown directly).
template <class... Interfaces>
class ComObject : public Interfaces... {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (IsEqualIID(iid, IID_IUnknown)) {
            *object = static_cast<IUnknown*>(static_cast<First*>(this));
        } else {
            ((IsEqualIID(iid, iidOf<Interfaces>()) && (*object = static_cast<Interfaces*>(this)) != nullptr) || ...);
        }
        if (*object == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    template <class Head, class...>
    struct FirstOf {
        using Type = Head;
    };
    using First = typename FirstOf<Interfaces...>::Type;
    std::atomic<ULONG> references_{1};
};

// Takes over the one reference a new COM object comes with. MinGW's
// ComPtr::Attach adds a reference of its own, unlike WRL's, so it would leak
// the object and everything the object holds.
template <class T>
ComPtr<T> adopt(T* created) {
    ComPtr<T> owner;
    *owner.GetAddressOf() = created;
    return owner;
}

namespace detail {
template <class Method>
struct InvokeSignature;
template <class Handler, class... Args>
struct InvokeSignature<HRESULT (STDMETHODCALLTYPE Handler::*)(Args...)> {
    using Function = std::function<HRESULT(Args...)>;
    class Object final : public ComObject<Handler> {
    public:
        explicit Object(Function function) : function_(std::move(function)) {}
        HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return function_(args...); }

    private:
        Function function_;
    };
};
}  // namespace detail

// A completion or event handler of the SDK around a function object:
// makeHandler<ICoreWebView2NavigationStartingEventHandler>([](ICoreWebView2*, ...Args*) {...}).
template <class Handler, class Function>
ComPtr<Handler> makeHandler(Function&& function) {
    using Signature = detail::InvokeSignature<decltype(&Handler::Invoke)>;
    return adopt<Handler>(new
                          typename Signature::Object(typename Signature::Function(std::forward<Function>(function))));
}

using platform::toUtf8;
using platform::toWide;

// A string the SDK hands out (CoTaskMemAlloc'd), taken over and freed.
std::string takeString(LPWSTR text);

// A copy for the SDK to own (CoTaskMemAlloc'd), as its getters must return.
LPWSTR shareString(std::wstring_view text);

}  // namespace motoquill::host::webview2
