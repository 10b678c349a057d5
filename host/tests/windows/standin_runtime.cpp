// A stand-in for the WebView2 Runtime's EmbeddedBrowserWebView.dll, for the tests of the real
// Motoquill.exe under Wine: registered in the test prefix where the host looks for a runtime,
// it plays the environment, the controller and the view, answers as the test's scenario
// (MOTOQUILL_STANDIN; the record a keep-record scenario's page hands over in MOTOQUILL_STANDIN_RECORD,
// what the user does in the others in MOTOQUILL_STANDIN_INPUT) says, and writes what the host did,
// one line each, to MOTOQUILL_STANDIN_LOG.
// It ends a run that goes well by closing the window, as a user would.
#include "fake_webview2.hpp"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>

namespace motoquill::host::webview2 {
MQ_WEBVIEW2_IID(ICoreWebView2Controller)
MQ_WEBVIEW2_IID(ICoreWebView2NavigationCompletedEventArgs)
MQ_WEBVIEW2_IID(ICoreWebView2AcceleratorKeyPressedEventArgs)
MQ_WEBVIEW2_IID(ICoreWebView2DownloadStartingEventArgs)
MQ_WEBVIEW2_IID(ICoreWebView2DownloadOperation)
MQ_WEBVIEW2_IID(ICoreWebView2Deferral)
}  // namespace motoquill::host::webview2

namespace {

using namespace motoquill::host::webview2;

std::wstring variable(const wchar_t* name) {
    wchar_t value[1024] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

bool scenario(std::wstring_view name) { return variable(L"MOTOQUILL_STANDIN") == name; }

// What the user does in the scenario: the link, the keys, the names of a save.
std::wstring input() { return variable(L"MOTOQUILL_STANDIN_INPUT"); }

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
// The user's part in the scenarios that play one after the page has loaded; each ends the run.
// A web message, as the runtime delivers what the page posts: its sender's address, and the text,
// or (not text) a JSON value, which TryGetWebMessageAsString refuses.
struct PageMessage {
    std::wstring_view scenario;
    std::wstring_view sender;
    bool token;  // through the routing script, which holds it, or the page's own postMessage
    bool text;
};
// clang-format off
constexpr PageMessage kMessages[] = {
    {L"message",           L"motoquill://app/",       true,  true},
    {L"message-no-token",  L"motoquill://app/",       false, true},
    {L"message-foreign",   L"https://example.org/",   true,  true},
    {L"message-not-text",  L"motoquill://app/",       true,  false},
};
// A new-window request for the scenario's link, from a user's click or from script alone.
struct NewWindow {
    std::wstring_view scenario;
    bool user;
};
constexpr NewWindow kNewWindows[] = {
    {L"new-window",           true},
    {L"new-window-scripted",  false},
};
// The keys of the zoom scenario's input ("ctrl+plus ctrl+alt+minus 0"), by name.
constexpr std::pair<std::wstring_view, UINT> kKeys[] = {
    {L"plus", VK_OEM_PLUS}, {L"add", VK_ADD}, {L"minus", VK_OEM_MINUS}, {L"subtract", VK_SUBTRACT},
    {L"0", '0'}, {L"numpad0", VK_NUMPAD0},
};
// clang-format on

// Once every refused request is in, a request the host takes: it opens after them, so that
// what the test's recorder has at the end is all that opened.
constexpr char kSentinel[] = "https://example.org/sentinel";

template <class Row, std::size_t size>
const Row* scenarioRow(const Row (&rows)[size]) {
    for (const Row& row : rows) {
        if (scenario(row.scenario)) return &row;
    }
    return nullptr;
}

// clang-format off
class KeyPressed final : public ComObject<ICoreWebView2AcceleratorKeyPressedEventArgs> {
public:
    explicit KeyPressed(UINT key) : key(key) {}
    UINT key;
    BOOL handled = FALSE;
    HRESULT STDMETHODCALLTYPE get_KeyEventKind(COREWEBVIEW2_KEY_EVENT_KIND* out) override { *out = COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_VirtualKey(UINT* out) override { *out = key; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_KeyEventLParam(INT* out) override { *out = 1; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_PhysicalKeyStatus(COREWEBVIEW2_PHYSICAL_KEY_STATUS* out) override { *out = {1, 0, FALSE, FALSE, FALSE, FALSE}; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Handled(BOOL* out) override { *out = handled; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Handled(BOOL in) override { handled = in; return S_OK; }
};

class Deferral final : public ComObject<ICoreWebView2Deferral> {
public:
    explicit Deferral(std::function<void()> done) : done(std::move(done)) {}
    std::function<void()> done;
    HRESULT STDMETHODCALLTYPE Complete() override { if (done) std::exchange(done, nullptr)(); return S_OK; }
};

// The download's progress: the host listens for its end.
class DownloadOperation final : public ComObject<ICoreWebView2DownloadOperation> {
public:
    COREWEBVIEW2_DOWNLOAD_STATE state = COREWEBVIEW2_DOWNLOAD_STATE_IN_PROGRESS;
    ComPtr<ICoreWebView2StateChangedEventHandler> onState;
    HRESULT STDMETHODCALLTYPE add_BytesReceivedChanged(ICoreWebView2BytesReceivedChangedEventHandler*, EventRegistrationToken*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_BytesReceivedChanged(EventRegistrationToken) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE add_EstimatedEndTimeChanged(ICoreWebView2EstimatedEndTimeChangedEventHandler*, EventRegistrationToken*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_EstimatedEndTimeChanged(EventRegistrationToken) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE add_StateChanged(ICoreWebView2StateChangedEventHandler* h, EventRegistrationToken*) override { onState = h; return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_StateChanged(EventRegistrationToken) override { onState.Reset(); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { *out = shareString(L"blob:motoquill://app/1"); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_ContentDisposition(LPWSTR* out) override { *out = shareString(L""); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_MimeType(LPWSTR* out) override { *out = shareString(L"application/zip"); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_TotalBytesToReceive(INT64* out) override { *out = -1; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_BytesReceived(INT64* out) override { *out = 0; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_EstimatedEndTime(LPWSTR* out) override { *out = shareString(L""); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_ResultFilePath(LPWSTR* out) override { *out = shareString(L""); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_State(COREWEBVIEW2_DOWNLOAD_STATE* out) override { *out = state; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_InterruptReason(COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON* out) override { *out = COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_NONE; return S_OK; }
    HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Pause() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Resume() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE get_CanResume(BOOL* out) override { *out = FALSE; return S_OK; }
};

// A download the page starts, as the runtime offers it: the default folder and the page's name.
class DownloadStarting final : public ComObject<ICoreWebView2DownloadStartingEventArgs> {
public:
    explicit DownloadStarting(std::wstring path) : path(std::move(path)) {}
    ComPtr<DownloadOperation> operation = fake::make<DownloadOperation>();
    std::wstring path;
    BOOL cancel = FALSE;
    BOOL handled = FALSE;
    ComPtr<ICoreWebView2Deferral> deferral;
    HRESULT STDMETHODCALLTYPE get_DownloadOperation(ICoreWebView2DownloadOperation** out) override { *out = operation.Get(); operation->AddRef(); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* out) override { *out = cancel; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Cancel(BOOL in) override { cancel = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_ResultFilePath(LPWSTR* out) override { *out = shareString(path); return S_OK; }
    HRESULT STDMETHODCALLTYPE put_ResultFilePath(LPCWSTR in) override { path = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Handled(BOOL* out) override { *out = handled; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Handled(BOOL in) override { handled = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** out) override { *out = deferral.Get(); deferral->AddRef(); return S_OK; }
};
// clang-format on

// The host's save dialog, a window of this thread.
BOOL CALLBACK findDialog(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (!IsWindowVisible(window) || std::wstring_view(name) != L"#32770") return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}
std::string controlText(HWND dialog, int id) {
    wchar_t text[1024] = {};
    GetDlgItemTextW(dialog, id, text, 1024);
    return toUtf8(text);
}

// What the save dialog offers (the name, the file type, the folder), then the user's answer: the
// typed name and Save, or Cancel when there is none. The dialog is modal: this runs from its loop.
void answerSaveDialog(std::wstring typed, int attempt) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&dialog));
    if (dialog == nullptr) {
        if (attempt < 1000) return post([typed, attempt] { answerSaveDialog(typed, attempt + 1); });
        return log("no save dialog");
    }
    // The name box is an edit (edt1) or a combo box (cmb13), as the dialog's version has it.
    const int nameBox = GetDlgItem(dialog, cmb13) != nullptr ? cmb13 : edt1;
    wchar_t folder[MAX_PATH] = {};
    SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    log("dialog name " + controlText(dialog, nameBox));
    log("dialog type " + controlText(dialog, cmb1));
    log("dialog folder " + toUtf8(folder));
    if (typed.empty()) return (void)PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    SetDlgItemTextW(dialog, nameBox, typed.c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// The downloaded file where the host put it, as the runtime writes it.
bool writeFile(const std::wstring& path, std::string_view bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

int pagesLoaded = 0;

class Controller;

class View final : public fake::WebView {
public:
    HWND parent = nullptr;
    Controller* controller = nullptr;  // its owner, which outlives the page's scenario
    int scriptsDone = 0;
    ComPtr<ICoreWebView2NavigationCompletedEventHandler> onCompleted;
    ComPtr<ICoreWebView2DownloadStartingEventHandler> onDownload;

    HRESULT STDMETHODCALLTYPE add_DownloadStarting(ICoreWebView2DownloadStartingEventHandler* handler,
                                                   EventRegistrationToken*) override {
        onDownload = handler;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE add_NavigationCompleted(ICoreWebView2NavigationCompletedEventHandler* handler,
                                                      EventRegistrationToken*) override {
        onCompleted = handler;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reload() override {
        log("reload");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR script, ICoreWebView2ExecuteScriptCompletedHandler* done) override {
        if (!variable(L"MOTOQUILL_STANDIN").starts_with(L"self-check")) {
            log("script " + toUtf8(script));
            return S_OK;
        }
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

    // The token of the channel, from the routing script the host added; empty when there is none.
    std::string channelToken() const {
        constexpr std::string_view kTokenAt = "postMessage.bind(window.chrome.webview), '";
        for (const std::wstring& script : scripts) {
            const std::string text = toUtf8(script);
            const std::size_t at = text.find(kTokenAt);
            if (at != std::string::npos) return text.substr(at + kTokenAt.size(), 32);
        }
        return {};
    }

    // A message the page posts, as the runtime delivers it to the view's WebMessageReceived.
    void deliver(std::wstring_view sender, bool withToken, bool text, const std::string& body) {
        const std::string prefix = withToken ? channelToken() + "\n" : std::string();
        onMessage->Invoke(this, fake::make<fake::MessageReceived>(toUtf8(sender), prefix + body, text).Get());
    }

    // The page hands the host its record, as the routing script sends it.
    void keepRecord(const std::wstring& record) {
        if (channelToken().empty()) return log("no channel");
        deliver(source, true, true, "keep-record\n" + toUtf8(record));
        log("kept");
    }

    void closeSoon() {
        HWND window = parent;
        post([window] { PostMessageW(window, WM_CLOSE, 0, 0); });
    }

    void requestNewWindow(const std::wstring& uri, bool user) {
        auto request = fake::make<fake::NewWindowRequested>(toUtf8(uri), user);
        onNewWindow->Invoke(this, request.Get());
        log("new window " + toUtf8(uri) + (request->handled ? " handled" : " not handled") +
            (request->newWindowGiven ? " in a window of its own" : ""));
    }

    // Export or Save project: the page's download, the host's dialog answered, the file written.
    void save() {
        if (onDownload == nullptr) return log("no download handler"), closeSoon();
        // "suggested name|typed name"; none typed: the dialog is cancelled.
        const std::wstring given = input();
        const std::size_t bar = given.find(L'|');
        const std::wstring typed = bar == std::wstring::npos ? std::wstring() : given.substr(bar + 1);
        auto download =
            fake::make<DownloadStarting>(variable(L"USERPROFILE") + L"\\Downloads\\" + given.substr(0, bar));
        // Completing the deferral drops this function, and the reference it holds.
        download->deferral = fake::make<Deferral>([this, download] { finishDownload(download); });
        onDownload->Invoke(this, download.Get());
        post([typed] { answerSaveDialog(typed, 0); });
    }

    void finishDownload(const ComPtr<DownloadStarting>& download) {
        if (download->cancel) return log("download cancelled"), closeSoon();
        log("download to " + toUtf8(download->path) + (download->handled ? " handled" : ""));
        AddRef();
        post([this, download] {
            log(writeFile(download->path, "saved by the stand-in") ? "file written" : "file not written");
            download->operation->state = COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED;
            if (download->operation->onState) download->operation->onState->Invoke(download->operation.Get(), nullptr);
            closeSoon();
            Release();
        });
    }

    void pressKeys();

    // The scenario's user part once the page has loaded; false when it has none.
    bool play() {
        if (const PageMessage* sent = scenarioRow(kMessages)) {
            deliver(sent->sender, sent->token, sent->text, "open-link\n" + toUtf8(input()));
        } else if (const NewWindow* asked = scenarioRow(kNewWindows)) {
            requestNewWindow(input(), asked->user);
        } else if (scenario(L"zoom-keys")) {
            return pressKeys(), closeSoon(), true;
        } else if (scenario(L"save")) {
            return save(), true;
        } else {
            return false;
        }
        deliver(L"motoquill://app/", true, true, std::string("open-link\n") + kSentinel);
        log("sentinel sent");
        closeSoon();
        return true;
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
        if (pagesLoaded == 1 && play()) return;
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
    ComPtr<ICoreWebView2AcceleratorKeyPressedEventHandler> onKey;
    ComPtr<ICoreWebView2ZoomFactorChangedEventHandler> onZoom;

    Controller() { view->controller = this; }

    ~Controller() override { log(std::string("controller released") + (comInitialised() ? "" : " after CoUninitialize")); }

    HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL* out) override { *out = visible; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL in) override { visible = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Bounds(RECT* out) override { *out = bounds; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_Bounds(RECT in) override { bounds = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* out) override { *out = zoom; return S_OK; }
    // As the runtime does, the change is told to the ZoomFactorChanged handlers.
    HRESULT STDMETHODCALLTYPE put_ZoomFactor(double in) override {
        char text[32];
        std::snprintf(text, sizeof text, "zoom %g", in);
        log(text);
        if (in == zoom) return S_OK;
        zoom = in;
        if (onZoom) onZoom->Invoke(this, nullptr);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE add_ZoomFactorChanged(ICoreWebView2ZoomFactorChangedEventHandler* h, EventRegistrationToken*) override { onZoom = h; return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_ZoomFactorChanged(EventRegistrationToken) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT in, double factor) override { bounds = in; zoom = factor; return S_OK; }
    HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE add_MoveFocusRequested(ICoreWebView2MoveFocusRequestedEventHandler*, EventRegistrationToken*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_MoveFocusRequested(EventRegistrationToken) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE add_GotFocus(ICoreWebView2FocusChangedEventHandler*, EventRegistrationToken*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_GotFocus(EventRegistrationToken) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE add_LostFocus(ICoreWebView2FocusChangedEventHandler*, EventRegistrationToken*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_LostFocus(EventRegistrationToken) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(ICoreWebView2AcceleratorKeyPressedEventHandler* h, EventRegistrationToken*) override { onKey = h; return S_OK; }
    HRESULT STDMETHODCALLTYPE remove_AcceleratorKeyPressed(EventRegistrationToken) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND* out) override { *out = view->parent; return S_OK; }
    HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND in) override { view->parent = in; return S_OK; }
    HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close() override { log("controller closed"); view->close(); onKey.Reset(); onZoom.Reset(); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** out) override { *out = view.Get(); view->AddRef(); return S_OK; }
};
// clang-format on

// The zoom scenario's keys, each held with its modifiers ("ctrl+alt+plus") as the keyboard's state
// says, which the host reads.
void View::pressKeys() {
    const std::wstring keys = input();
    for (std::size_t from = 0; from < keys.size();) {
        const std::size_t end = std::min(keys.find(L' ', from), keys.size());
        std::wstring_view name = std::wstring_view(keys).substr(from, end - from);
        const std::string pressed = toUtf8(std::wstring(name));
        from = end + 1;
        BYTE state[256] = {};
        for (auto [prefix, key] : {std::pair{std::wstring_view(L"ctrl+"), VK_CONTROL}, {L"alt+", VK_MENU}}) {
            if (name.starts_with(prefix)) name.remove_prefix(prefix.size()), state[key] = 0x80;
        }
        const auto* key =
            std::find_if(std::begin(kKeys), std::end(kKeys), [&](const auto& k) { return k.first == name; });
        if (key == std::end(kKeys)) {
            log("key " + pressed + " unknown");
            continue;
        }
        SetKeyboardState(state);
        auto press = fake::make<KeyPressed>(key->second);
        controller->onKey->Invoke(controller, press.Get());
        BYTE released[256] = {};
        SetKeyboardState(released);
        log("key " + pressed + (press->handled ? " handled" : " passed"));
    }
}

class Environment final : public fake::Environment {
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
    HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* out) override {
        *out = shareString(variable(L"MOTOQUILL_STANDIN_VERSION"));
        return S_OK;
    }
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
