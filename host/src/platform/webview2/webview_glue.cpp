#include "webview_glue.hpp"

#include "asset_requests.hpp"
#include "context_menu.hpp"
#include "failure_text.hpp"
#include "host_channel.hpp"
#include "link_policy.hpp"

#include <memory>

namespace motoquill::host::webview2 {
namespace {

std::string currentSource(ICoreWebView2* view) {
    LPWSTR source = nullptr;
    return SUCCEEDED(view->get_Source(&source)) ? takeString(source) : std::string();
}

HRESULT applySettings(ICoreWebView2* view) {
    ComPtr<ICoreWebView2Settings> settings;
    HRESULT result = view->get_Settings(&settings);
    if (FAILED(result) || settings == nullptr) return FAILED(result) ? result : E_NOINTERFACE;
    settings->put_AreDevToolsEnabled(FALSE);
    settings->put_IsStatusBarEnabled(FALSE);
    settings->put_AreHostObjectsAllowed(FALSE);
    settings->put_IsWebMessageEnabled(TRUE);
    settings->put_IsScriptEnabled(TRUE);
    // The browser's own keys (Ctrl+P, Ctrl+F, F5, Alt+Left...) are not the window's; editing
    // keys stay, and the zoom keys are the host's own.
    ComPtr<ICoreWebView2Settings3> keys;
    if (SUCCEEDED(
            settings->QueryInterface(IID_ICoreWebView2Settings3, reinterpret_cast<void**>(keys.GetAddressOf())))) {
        keys->put_AreBrowserAcceleratorKeysEnabled(FALSE);
    }
    return S_OK;
}

// Shared by the handlers, which the view keeps as long as it lives.
struct Glue {
    const AppContext* context;
    ComPtr<ICoreWebView2Environment> environment;
    std::wstring token;
    GlueActions actions;
    std::size_t scriptsPending = 0;
    bool navigated = false;
};

// A navigation or a new window that the page asks for, routed by its URL and whether the user
// asked for it. Answers whether the view is to cancel it: always when the URL cannot be read.
template <class Request>
bool routeRequested(ICoreWebView2* view, Glue& glue, Request* request, bool newWindow) {
    LPWSTR uri = nullptr;
    if (FAILED(request->get_Uri(&uri))) return true;
    const std::string url = takeString(uri);
    BOOL user = FALSE;
    request->get_IsUserInitiated(&user);
    // WebView2 does not say which click asked for a new window.
    const NavigationRequest navigation{
        .url = url, .newWindow = newWindow, .userGesture = user != FALSE, .clickKnown = !newWindow};
    switch (decideNavigation(navigation, glue.context->permissions)) {
        case NavigationDecision::Allow: return false;
        case NavigationDecision::OpenExternally:
            openIfPermitted(url, glue.context->permissions, glue.actions.openExternally);
            break;
        case NavigationDecision::LoadInWindow: view->Navigate(toWide(url).c_str()); break;
        case NavigationDecision::Ignore: break;
    }
    return true;
}

HRESULT addHandlers(ICoreWebView2* view, const std::shared_ptr<Glue>& glue) {
    EventRegistrationToken registration{};
    HRESULT result =
        view->AddWebResourceRequestedFilter(assetRequestFilter().c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    if (FAILED(result)) return result;
    result = view->add_WebResourceRequested(
        makeHandler<ICoreWebView2WebResourceRequestedEventHandler>(
            [glue](ICoreWebView2* sender, ICoreWebView2WebResourceRequestedEventArgs* event) {
                return answerAssetRequest(*glue->context, glue->environment.Get(), event, currentSource(sender));
            })
            .Get(),
        &registration);
    if (FAILED(result)) return result;

    result = view->add_WebMessageReceived(
        makeHandler<ICoreWebView2WebMessageReceivedEventHandler>(
            [glue](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* message) {
                const auto request = hostRequest(message, glue->token);
                if (!request) return S_OK;
                if (request->command == HostCommand::OpenLink) {
                    openIfPermitted(request->argument, glue->context->permissions, glue->actions.openExternally);
                } else if (request->command == HostCommand::KeepRecord && glue->actions.keepRecord) {
                    glue->actions.keepRecord(request->argument);
                }
                return S_OK;
            })
            .Get(),
        &registration);
    if (FAILED(result)) return result;

    result = view->add_NavigationStarting(
        makeHandler<ICoreWebView2NavigationStartingEventHandler>(
            [glue](ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* navigation) {
                return routeRequested(sender, *glue, navigation, false) ? navigation->put_Cancel(TRUE) : S_OK;
            })
            .Get(),
        &registration);
    if (FAILED(result)) return result;

    result = view->add_NewWindowRequested(
        makeHandler<ICoreWebView2NewWindowRequestedEventHandler>(
            [glue](ICoreWebView2* sender, ICoreWebView2NewWindowRequestedEventArgs* request) {
                // Never a second window: the request is ours whatever it asks.
                request->put_Handled(TRUE);
                routeRequested(sender, *glue, request, true);
                return S_OK;
            })
            .Get(),
        &registration);
    if (FAILED(result)) return result;

    result = view->add_PermissionRequested(makeHandler<ICoreWebView2PermissionRequestedEventHandler>(
                                               [](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* request) {
                                                   // The window is granted nothing beyond opening links.
                                                   return request->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
                                               })
                                               .Get(),
                                           &registration);
    if (FAILED(result)) return result;

    return view->add_ProcessFailed(
        makeHandler<ICoreWebView2ProcessFailedEventHandler>([glue](ICoreWebView2*,
                                                                   ICoreWebView2ProcessFailedEventArgs* failure) {
            COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
            if (FAILED(failure->get_ProcessFailedKind(&kind)) || !glue->actions.processFailed) return S_OK;
            COREWEBVIEW2_PROCESS_FAILED_REASON reason = COREWEBVIEW2_PROCESS_FAILED_REASON_UNEXPECTED;
            ComPtr<ICoreWebView2ProcessFailedEventArgs2> detailed;
            if (SUCCEEDED(failure->QueryInterface(IID_ICoreWebView2ProcessFailedEventArgs2,
                                                  reinterpret_cast<void**>(detailed.GetAddressOf())))) {
                detailed->get_Reason(&reason);
            }
            glue->actions.processFailed(kind, reason);
            return S_OK;
        }).Get(),
        &registration);
}

}  // namespace

bool openIfPermitted(const std::string& url, const Permissions& permissions,
                     const std::function<void(const std::string&)>& open) {
    const auto target = handlerUrl(url, permissions);
    if (!target || !open) return false;
    open(*target);
    return true;
}

HRESULT installWebView(ICoreWebView2* view, ICoreWebView2Environment* environment, const AppContext& context,
                       std::wstring token, GlueActions actions) {
    if (view == nullptr || environment == nullptr) return E_POINTER;
    auto glue = std::make_shared<Glue>(Glue{&context, environment, std::move(token), std::move(actions)});
    HRESULT result = applySettings(view);
    if (SUCCEEDED(result)) result = addHandlers(view, glue);
    if (SUCCEEDED(result)) result = installContextMenu(view, environment);
    if (FAILED(result)) return result;

    // The first navigation waits for every script: a document loaded before
    // they are in place would lack the internals, the routing or the drop guard.
    const std::wstring start = toWide(context.window.startUrl);
    const auto scripts = documentScripts(context.permissions, glue->token);
    glue->scriptsPending = scripts.size();
    for (const std::wstring& script : scripts) {
        result = view->AddScriptToExecuteOnDocumentCreated(
            script.c_str(),
            makeHandler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>([glue, view, start](
                                                                                              HRESULT added, LPCWSTR) {
                if (FAILED(added)) {
                    if (glue->actions.failed) {
                        glue->actions.failed(failureText("a host script could not be added to the page", added));
                    }
                    return S_OK;
                }
                if (--glue->scriptsPending == 0 && !glue->navigated) {
                    glue->navigated = true;
                    const HRESULT opened = view->Navigate(start.c_str());
                    if (FAILED(opened) && glue->actions.failed) {
                        glue->actions.failed(failureText("the page could not be opened", opened));
                    }
                }
                return S_OK;
            }).Get());
        if (FAILED(result)) return result;
    }
    return S_OK;
}

}  // namespace motoquill::host::webview2
