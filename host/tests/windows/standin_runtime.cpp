// A stand-in for the WebView2 Runtime's EmbeddedBrowserWebView.dll, for the tests of the real
// Motoquill.exe under Wine: registered in the test prefix where the host looks for a runtime,
// it plays the environment, the controller and the view, answers as the test's scenario
// (MOTOQUILL_STANDIN; the record a keep-record scenario's page hands over in MOTOQUILL_STANDIN_RECORD)
// says, and writes what the host did, one line each, to MOTOQUILL_STANDIN_LOG.
// It ends a run that goes well by closing the window, as a user would.
#include "fake_webview2.hpp"

#include <deque>
#include <functional>
#include <string>

namespace motoquill::host::webview2 {
MQ_WEBVIEW2_IID(ICoreWebView2Controller)
MQ_WEBVIEW2_IID(ICoreWebView2NavigationCompletedEventArgs)
}  // namespace motoquill::host::webview2

namespace {

using namespace motoquill::host::webview2;

std::wstring variable(const wchar_t* name) {
    wchar_t value[1024] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

bool scenario(std::wstring_view name) { return variable(L"MOTOQUILL_STANDIN") == name; }

// One handle for the run: the test reads the lines in their order.
void log(const std::string& line) {
    static HANDLE file = [] {
        const std::wstring path = variable(L"MOTOQUILL_STANDIN_LOG");
        if (path.empty()) return INVALID_HANDLE_VALUE;
        HANDLE opened = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (opened != INVALID_HANDLE_VALUE) SetFilePointer(opened, 0, nullptr, FILE_END);
        return opened;
    }();
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Work for later, from the host's own message loop, as the runtime's callbacks come.
std::deque<std::function<void()>> later;
void CALLBACK runLater(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (later.empty()) return;
    std::function<void()> task = std::move(later.front());
    later.pop_front();
    task();
}
void post(std::function<void()> task) {
    later.push_back(std::move(task));
    SetTimer(nullptr, 0, 10, runLater);
}

bool comInitialised() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    return CoGetApartmentType(&type, &qualifier) != CO_E_NOTINITIALIZED;
}

class NavigationCompleted final : public ComObject<ICoreWebView2NavigationCompletedEventArgs> {
public:
    // clang-format off
    HRESULT STDMETHODCALLTYPE get_IsSuccess(BOOL* out) override { *out = TRUE; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_WebErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* out) override { *out = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* out) override { *out = 1; return S_OK; }
    // clang-format on
};

// What the self-check's script finds on the page, as ExecuteScript answers it (a JSON string).
std::wstring selfCheckAnswer() {
    const bool secure = !scenario(L"self-check-insecure");
    return std::wstring(LR"("{\"internals\":true,\"form\":true,\"sketch\":true,\"follows\":true,\"storage\":true,)") +
           (secure ? LR"(\"secure\":true}")" : LR"(\"secure\":false}")");
}

// clang-format off
class ProcessFailed final : public ComObject<ICoreWebView2ProcessFailedEventArgs2> {
public:
    ProcessFailed(COREWEBVIEW2_PROCESS_FAILED_KIND kind, COREWEBVIEW2_PROCESS_FAILED_REASON reason) : kind(kind), reason(reason) {}
    COREWEBVIEW2_PROCESS_FAILED_KIND kind;
    COREWEBVIEW2_PROCESS_FAILED_REASON reason;
    HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* out) override { *out = kind; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Reason(COREWEBVIEW2_PROCESS_FAILED_REASON* out) override { *out = reason; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_ExitCode(int* out) override { *out = 1; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_ProcessDescription(LPWSTR* out) override { *out = shareString(L""); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_FrameInfosForFailedProcess(ICoreWebView2FrameInfoCollection** out) override { *out = nullptr; return E_NOTIMPL; }
};
// clang-format on

// The window's visible parts with text (the notice bar's text and buttons), as a screen reader finds them.
BOOL CALLBACK logShown(HWND part, LPARAM) {
    wchar_t text[512] = {};
    if (IsWindowVisible(part) && GetWindowTextW(part, text, 512) > 0) log("shown " + toUtf8(text));
    return TRUE;
}

// A process failure of the scenario's kind after the page has loaded; "-twice": raised again, as
// the runtime repeats an unresponsive page's.
struct Failure {
    std::wstring_view scenario;
    COREWEBVIEW2_PROCESS_FAILED_KIND kind;
    COREWEBVIEW2_PROCESS_FAILED_REASON reason;
};
// clang-format off
constexpr Failure kFailures[] = {
    {L"render-unresponsive",  COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE, COREWEBVIEW2_PROCESS_FAILED_REASON_UNRESPONSIVE},
    {L"render-exited",        COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED,       COREWEBVIEW2_PROCESS_FAILED_REASON_CRASHED},
    {L"render-out-of-memory", COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED,       COREWEBVIEW2_PROCESS_FAILED_REASON_OUT_OF_MEMORY},
    {L"gpu-exited",           COREWEBVIEW2_PROCESS_FAILED_KIND_GPU_PROCESS_EXITED,          COREWEBVIEW2_PROCESS_FAILED_REASON_CRASHED},
    {L"browser-exited",       COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED,      COREWEBVIEW2_PROCESS_FAILED_REASON_CRASHED},
    {L"browser-exits-again",  COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED,      COREWEBVIEW2_PROCESS_FAILED_REASON_CRASHED},
    {L"keep-record-browser-exited", COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED, COREWEBVIEW2_PROCESS_FAILED_REASON_CRASHED},
};
// clang-format on
const Failure* scenarioFailure() {
    for (const Failure& failure : kFailures) {
        if (scenario(failure.scenario)) return &failure;
    }
    return nullptr;
}
int pagesLoaded = 0;

class View final : public fake::WebView {
public:
    HWND parent = nullptr;
    int scriptsDone = 0;
    ComPtr<ICoreWebView2NavigationCompletedEventHandler> onCompleted;

    HRESULT STDMETHODCALLTYPE add_NavigationCompleted(ICoreWebView2NavigationCompletedEventHandler* handler,
                                                      EventRegistrationToken*) override {
        onCompleted = handler;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reload() override {
        log("reload");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR, ICoreWebView2ExecuteScriptCompletedHandler* done) override {
        ComPtr<ICoreWebView2ExecuteScriptCompletedHandler> handler = done;
        post([handler] { handler->Invoke(S_OK, selfCheckAnswer().c_str()); });
        return S_OK;
    }

    ~View() override { log(std::string("view released") + (comInitialised() ? "" : " after CoUninitialize")); }

    HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
        LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* done) override {
        fake::WebView::AddScriptToExecuteOnDocumentCreated(script, done);
        ComPtr<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler> handler = done;
        const std::wstring id = std::to_wstring(scripts.size() - 1);
        post([this, handler, id] {
            ++scriptsDone;
            handler->Invoke(S_OK, id.c_str());
        });
        return S_OK;
    }
    // A removed script's text is emptied: the ids are the scripts' places.
    HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) override {
        const std::size_t index = std::stoul(id);
        if (index >= scripts.size()) return E_INVALIDARG;
        scripts[index].clear();
        return S_OK;
    }

    // What a new document would find in window.__HOST_RECORD__: "record <n scripts> <value>".
    void logRecord() {
        int count = 0;
        std::string value;
        for (const std::wstring& script : scripts) {
            const std::string text = toUtf8(script);
            const std::size_t from = text.find("{text: ");
            if (text.find("__HOST_RECORD__") == std::string::npos || from == std::string::npos) continue;
            ++count;
            value = text.substr(from, text.find("}), enumerable") + 1 - from);
        }
        log("record " + std::to_string(count) + " " + value);
    }

    // The page hands the host its record, as the routing script sends it.
    void keepRecord(const std::wstring& record) {
        constexpr std::string_view kTokenAt = "postMessage.bind(window.chrome.webview), '";
        for (const std::wstring& script : scripts) {
            const std::string text = toUtf8(script);
            const std::size_t at = text.find(kTokenAt);
            if (at == std::string::npos) continue;
            const std::string token = text.substr(at + kTokenAt.size(), 32);
            auto message =
                fake::make<fake::MessageReceived>(toUtf8(source), token + "\nkeep-record\n" + toUtf8(record));
            onMessage->Invoke(this, message.Get());
            return log("kept");
        }
        log("no channel");
    }

    HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override {
        if (scenario(L"navigate-fails")) return E_ABORT;
        fake::WebView::Navigate(uri);
        log("navigate " + toUtf8(uri) + " after " + std::to_string(scriptsDone) + " scripts");
        source = uri;
        AddRef();
        post([this] {
            loadPage();
            Release();
        });
        return S_OK;
    }

    // The page's document through the host's asset handler; then the window closes.
    void loadPage() {
        if (onResource == nullptr) return log("no resource handler");
        auto request = fake::make<fake::ResourceRequested>(toUtf8(source), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT);
        onResource->Invoke(this, request.Get());
        const fake::Response* answer = request->answer();
        log(answer == nullptr ? "asset unanswered"
                              : "asset " + std::to_string(answer->status) + " " +
                                    std::to_string(answer->bodyText().size()) + " bytes");
        if (onCompleted != nullptr) onCompleted->Invoke(this, fake::make<NavigationCompleted>().Get());
        ++pagesLoaded;
        logRecord();
        // A self-check ends the run itself.
        if (variable(L"MOTOQUILL_STANDIN").starts_with(L"self-check")) return;
        if (variable(L"MOTOQUILL_STANDIN").starts_with(L"keep-record") && pagesLoaded == 1) {
            // Twice, as at two typing pauses: a folder that cannot take it is told once.
            keepRecord(variable(L"MOTOQUILL_STANDIN_RECORD") + L" (draft)");
            keepRecord(variable(L"MOTOQUILL_STANDIN_RECORD"));
            if (scenario(L"keep-record-killed")) {
                return post([] { TerminateProcess(GetCurrentProcess(), 9); });
            }
            if (scenario(L"keep-record")) {
                // After the host's scripts are in place: what the next document would find.
                HWND window = parent;
                return post([this, window] {
                    logRecord();
                    EnumChildWindows(window, logShown, 0);
                    PostMessageW(window, WM_CLOSE, 0, 0);
                });
            }
        }
        const Failure* failure = scenarioFailure();
        // The browser process ends once (its restart loads the page again), or each time.
        const bool fails = failure != nullptr && (pagesLoaded == 1 || scenario(L"browser-exits-again"));
        if (!fails) {
            HWND window = parent;
            if (pagesLoaded > 1) EnumChildWindows(window, logShown, 0);
            return post([window] { PostMessageW(window, WM_CLOSE, 0, 0); });
        }
        auto event = fake::make<ProcessFailed>(failure->kind, failure->reason);
        log("process failed");
        onProcessFailed->Invoke(this, event.Get());
        if (failure->kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE) {
            onProcessFailed->Invoke(this, event.Get());
        }
        if (failure->kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) return;  // the host starts anew
        HWND window = parent;
        post([window] {
            EnumChildWindows(window, logShown, 0);
            PostMessageW(window, WM_CLOSE, 0, 0);
        });
    }

    // What the runtime drops when the controller closes: the handlers, and with them the host's state.
    void close() {
        onResource.Reset();
        onMessage.Reset();
        onNavigation.Reset();
        onNewWindow.Reset();
        onPermission.Reset();
        onProcessFailed.Reset();
        onCompleted.Reset();
        scriptDone.clear();
    }
};

// clang-format off
class Controller final : public ComObject<ICoreWebView2Controller> {
public:
    ComPtr<View> view = fake::make<View>();
    double zoom = 1.0;
    BOOL visible = FALSE;
    RECT bounds{};

    ~Controller() override { log(std::string("controller released") + (comInitialised() ? "" : " after CoUninitialize")); }

    HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL* out) override { *out = visible; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL in) override { visible = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Bounds(RECT* out) override { *out = bounds; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Bounds(RECT in) override { bounds = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* out) override { *out = zoom; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_ZoomFactor(double in) override { zoom = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE add_ZoomFactorChanged(ICoreWebView2ZoomFactorChangedEventHandler*, EventRegistrationToken*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_ZoomFactorChanged(EventRegistrationToken) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT in, double factor) override { bounds = in; zoom = factor; return S_OK; }
    HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE add_MoveFocusRequested(ICoreWebView2MoveFocusRequestedEventHandler*, EventRegistrationToken*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_MoveFocusRequested(EventRegistrationToken) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE add_GotFocus(ICoreWebView2FocusChangedEventHandler*, EventRegistrationToken*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_GotFocus(EventRegistrationToken) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE add_LostFocus(ICoreWebView2FocusChangedEventHandler*, EventRegistrationToken*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_LostFocus(EventRegistrationToken) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(ICoreWebView2AcceleratorKeyPressedEventHandler*, EventRegistrationToken*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_AcceleratorKeyPressed(EventRegistrationToken) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND* out) override { *out = view->parent; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND in) override { view->parent = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close() override { log("controller closed"); view->close(); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** out) override { *out = view.Get(); view->AddRef(); return S_OK; }
};
// clang-format on

class Environment final : public ComObject<ICoreWebView2Environment> {
public:
    ~Environment() override {
        log(std::string("environment released") + (comInitialised() ? "" : " after CoUninitialize"));
    }

    HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
        HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* done) override {
        log("controller requested");
        if (scenario(L"controller-fails-now")) return E_UNEXPECTED;
        ComPtr<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> handler = done;
        if (scenario(L"controller-fails-later")) {
            post([handler] { handler->Invoke(HRESULT_FROM_WIN32(ERROR_DISK_FULL), nullptr); });
            return S_OK;
        }
        ComPtr<Controller> controller = fake::make<Controller>();
        controller->view->parent = parent;
        post([handler, controller] { handler->Invoke(S_OK, controller.Get()); });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason, LPCWSTR headers,
                                                        ICoreWebView2WebResourceResponse** out) override {
        *out = new fake::Response(content, status, reason, headers);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* out) override {
        *out = shareString(variable(L"MOTOQUILL_STANDIN_VERSION"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(ICoreWebView2NewBrowserVersionAvailableEventHandler*,
                                                             EventRegistrationToken*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE remove_NewBrowserVersionAvailable(EventRegistrationToken) override { return S_OK; }
};

void logOptions(IUnknown* options) {
    ComPtr<ICoreWebView2EnvironmentOptions4> schemes;
    if (options == nullptr || FAILED(options->QueryInterface(IID_ICoreWebView2EnvironmentOptions4,
                                                             reinterpret_cast<void**>(schemes.GetAddressOf())))) {
        return log("no custom schemes");
    }
    UINT32 count = 0;
    ICoreWebView2CustomSchemeRegistration** registrations = nullptr;
    if (FAILED(schemes->GetCustomSchemeRegistrations(&count, &registrations))) return log("no custom schemes");
    for (UINT32 i = 0; i < count; ++i) {
        LPWSTR name = nullptr;
        BOOL secure = FALSE;
        BOOL authority = FALSE;
        registrations[i]->get_SchemeName(&name);
        registrations[i]->get_TreatAsSecure(&secure);
        registrations[i]->get_HasAuthorityComponent(&authority);
        log("scheme " + takeString(name) + (secure ? " secure" : "") + (authority ? " with authority" : ""));
        registrations[i]->Release();
    }
    CoTaskMemFree(registrations);
}

}  // namespace

// The runtime's own entry: (check for a running instance, runtime kind, user data folder,
// options, completion handler).
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    CreateWebViewEnvironmentWithOptionsInternal(bool, int, PCWSTR userDataFolder, IUnknown* options,
                                                ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done) {
    static int requests = 0;
    log("environment requested for " + toUtf8(userDataFolder != nullptr ? userDataFolder : L""));
    // The loader asks again after a failure; the options it passes then are its own.
    if (++requests == 1) logOptions(options);
    if (scenario(L"environment-fails-now")) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    ComPtr<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> handler = done;
    if (scenario(L"environment-fails-later")) {
        post([handler] { handler->Invoke(E_ACCESSDENIED, nullptr); });
        return S_OK;
    }
    ComPtr<Environment> environment = fake::make<Environment>();
    post([handler, environment] { handler->Invoke(S_OK, environment.Get()); });
    return S_OK;
}
