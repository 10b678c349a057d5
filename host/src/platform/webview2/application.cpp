// The Windows window shell: one Win32 window holding one WebView2 view.

#include "platform/platform.hpp"

#include "crash_notice.hpp"
#include "download_saving.hpp"
#include "environment_options.hpp"
#include "failure_text.hpp"
#include "host_channel.hpp"
#include "identity.hpp"
#include "page_zoom.hpp"
#include "runtime_loader.hpp"
#include "self_check.hpp"
#include "user_data.hpp"
#include "webview2_host.hpp"
#include "webview_glue.hpp"
#include "window_metrics.hpp"

#include <oleacc.h>
#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <optional>

namespace motoquill::host::webview2 {
namespace {

constexpr wchar_t kWindowClass[] = L"MotoquillWindow";
constexpr UINT kRunSaveDialogs = WM_APP + 1;
constexpr UINT kRestartWebView = WM_APP + 2;
constexpr UINT_PTR kSelfCheckTimer = 1;
constexpr int kNoticeText = 101;
constexpr int kNoticeReload = 102;
constexpr int kNoticeClose = 103;
constexpr int kNoticeWait = 104;

// RENDER_PROCESS_UNRESPONSIVE repeats every few seconds while the page is busy: the user
// decides, as Microsoft's sample asks, whether to wait for it or to reload.
constexpr std::string_view kUnresponsiveNotice = "The page is not responding. Wait for it, or reload it?";
constexpr std::string_view kRestartedNotice =
    "The web view's browser process stopped and was started again. Your settings are as you left them.";

bool selfCheck = false;

struct Window {
    const AppContext* context = nullptr;
    HWND hwnd = nullptr;
    HWND noticeText = nullptr;
    HWND noticeReload = nullptr;
    HWND noticeClose = nullptr;
    HWND noticeWait = nullptr;
    bool noticeShown = false;
    HFONT noticeFont = nullptr;
    std::wstring userData;
    ComPtr<ICoreWebView2Environment> environment;
    ComPtr<ICoreWebView2Controller> controller;
    ComPtr<ICoreWebView2> view;
    Runtime runtime;
    std::optional<std::chrono::steady_clock::time_point> lastRestart;
    std::optional<std::chrono::steady_clock::time_point> lastReload;
    bool pageEnded = false;  // the notice waits for the user: no page behind it
    DownloadSaving saves;
    platform::RunResult result;
    int selfCheckAttempt = 0;
    bool selfCheckRunning = false;
};

Window* windowOf(HWND hwnd) { return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

void fail(Window& window, std::string why, bool told = false) {
    if (!window.result.ok) return;
    window.result = platform::RunResult{false, std::move(why), told};
    DestroyWindow(window.hwnd);
}

void layout(Window& window) {
    RECT client{};
    GetClientRect(window.hwnd, &client);
    const UINT dpi = GetDpiForWindow(window.hwnd);
    const int bar = window.noticeShown ? noticeBarHeight(dpi) : 0;
    if (window.noticeShown) {
        const int button = MulDiv(80, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
        const int gap = MulDiv(6, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
        const int width = client.right;
        const bool waits = IsWindowVisible(window.noticeWait) != FALSE;
        MoveWindow(window.noticeClose, width - bar, gap, bar - 2 * gap, bar - 2 * gap, TRUE);
        MoveWindow(window.noticeReload, width - bar - button - gap, gap, button, bar - 2 * gap, TRUE);
        MoveWindow(window.noticeWait, width - bar - 2 * (button + gap), gap, button, bar - 2 * gap, TRUE);
        const int buttons = waits ? 2 * button + gap : button;
        MoveWindow(window.noticeText, gap, gap, width - bar - buttons - 3 * gap, bar - 2 * gap, TRUE);
    }
    if (window.controller) {
        RECT bounds = client;
        bounds.top = bar;
        window.controller->put_Bounds(bounds);
    }
}

// The notice bar speaks in the system's message font at the window's DPI.
void applyNoticeFont(Window& window) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                    GetDpiForWindow(window.hwnd))) {
        return;
    }
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    if (font == nullptr) return;
    for (HWND part : {window.noticeText, window.noticeReload, window.noticeClose, window.noticeWait}) {
        SendMessageW(part, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    if (window.noticeFont != nullptr) DeleteObject(window.noticeFont);
    window.noticeFont = font;
}

void showNotice(Window& window, std::string_view text, bool offerReload, bool offerWait = false) {
    SetWindowTextW(window.noticeText, toWide(text).c_str());
    ShowWindow(window.noticeText, SW_SHOW);
    ShowWindow(window.noticeReload, offerReload ? SW_SHOW : SW_HIDE);
    ShowWindow(window.noticeWait, offerWait ? SW_SHOW : SW_HIDE);
    ShowWindow(window.noticeClose, SW_SHOW);
    window.noticeShown = true;
    layout(window);
}

void hideNotice(Window& window) {
    for (HWND part : {window.noticeText, window.noticeReload, window.noticeClose, window.noticeWait}) {
        ShowWindow(part, SW_HIDE);
    }
    window.noticeShown = false;
    layout(window);
}

void reload(Window& window) {
    window.pageEnded = false;
    window.lastReload = std::chrono::steady_clock::now();
    if (window.view) window.view->Reload();
}

void createWebView(Window& window);
void releaseWebView(Window& window);

// The browser process took the whole web view with it: a new environment and view on the same
// data folder, once; a second end right after that one ends the run.
void restartWebView(Window& window) {
    const auto now = std::chrono::steady_clock::now();
    if (window.lastRestart && now - *window.lastRestart < kCrashLoopWindow) {
        return fail(window, "the WebView2 browser process ended again right after it was started again");
    }
    window.lastRestart = now;
    releaseWebView(window);
    createWebView(window);
    showNotice(window, kRestartedNotice, false);
}

void onProcessFailed(Window& window, COREWEBVIEW2_PROCESS_FAILED_KIND kind, COREWEBVIEW2_PROCESS_FAILED_REASON reason) {
    if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) {
        // From the window's loop: the view whose event this is cannot be released inside it.
        PostMessageW(window.hwnd, kRestartWebView, 0, 0);
        return;
    }
    if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE) {
        // Already asked: the repeats change nothing until the user answers.
        if (!IsWindowVisible(window.noticeWait)) showNotice(window, kUnresponsiveNotice, true, true);
        return;
    }
    if (kind != COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED) {
        return;  // a helper process (GPU, utility) that the runtime restarts itself
    }
    std::optional<std::chrono::steady_clock::duration> since;
    if (window.lastReload) since = std::chrono::steady_clock::now() - *window.lastReload;
    const CrashResponse response =
        respondToPageEnd(reason == COREWEBVIEW2_PROCESS_FAILED_REASON_OUT_OF_MEMORY, since, false);
    window.pageEnded = !response.reloadNow;
    showNotice(window, response.notice, !response.reloadNow);
    if (response.reloadNow) reload(window);
}

void openExternally(const std::string& url) {
    ShellExecuteW(nullptr, L"open", toWide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void installWindowPieces(Window& window) {
    EventRegistrationToken registration{};
    installPageZoom(window.controller.Get(), window.userData);
    window.saves.install(window.view.Get(), window.hwnd, kRunSaveDialogs);

    if (selfCheck) {
        window.view->add_NavigationCompleted(
            makeHandler<ICoreWebView2NavigationCompletedEventHandler>([&window](
                                                                          ICoreWebView2*,
                                                                          ICoreWebView2NavigationCompletedEventArgs*) {
                if (!window.selfCheckRunning) {
                    window.selfCheckRunning = true;
                    SetTimer(window.hwnd, kSelfCheckTimer, 250, nullptr);
                }
                return S_OK;
            }).Get(),
            &registration);
    }
}

void runSelfCheckStep(Window& window) {
    KillTimer(window.hwnd, kSelfCheckTimer);
    window.view->ExecuteScript(
        selfCheckScript().c_str(),
        makeHandler<ICoreWebView2ExecuteScriptCompletedHandler>([&window](HRESULT ran, LPCWSTR answer) {
            const std::string json = SUCCEEDED(ran) && answer != nullptr ? toUtf8(answer) : std::string();
            const SelfCheckVerdict verdict = judgeSelfCheck(json, window.selfCheckAttempt++);
            if (!verdict.finished) {
                SetTimer(window.hwnd, kSelfCheckTimer, 250, nullptr);
                return S_OK;
            }
            std::fputs(verdict.report.c_str(), stdout);
            std::fputs(verdict.passed ? "self-check passed\n" : "self-check failed\n", stdout);
            std::fflush(stdout);
            if (!verdict.passed) return fail(window, "the self-check failed", true), S_OK;
            DestroyWindow(window.hwnd);
            return S_OK;
        }).Get());
}

void onController(Window& window, ICoreWebView2Controller* controller) {
    window.controller = controller;
    const HRESULT got = controller->get_CoreWebView2(&window.view);
    if (FAILED(got) || window.view == nullptr) {
        return fail(window, failureText("the web view could not be created", FAILED(got) ? got : E_POINTER));
    }
    GlueActions actions{
        .openExternally = openExternally,
        .processFailed = [&window](
                             COREWEBVIEW2_PROCESS_FAILED_KIND kind,
                             COREWEBVIEW2_PROCESS_FAILED_REASON reason) { onProcessFailed(window, kind, reason); },
        .failed = [&window](const std::string& why) { fail(window, why); },
    };
    const HRESULT installed = installWebView(window.view.Get(), window.environment.Get(), *window.context,
                                             newChannelToken(), std::move(actions));
    if (FAILED(installed)) return fail(window, failureText("the web view could not be set up", installed));
    installWindowPieces(window);
    layout(window);
    window.controller->put_IsVisible(TRUE);
    window.controller->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
}

void createWebView(Window& window) {
    ComPtr<EnvironmentOptions> options = hostEnvironmentOptions(kMinimumRuntimeVersion);
    const HRESULT started = createEnvironment(
        window.userData, options.Get(),
        makeHandler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
            [&window](HRESULT created, ICoreWebView2Environment* environment) {
                if (FAILED(created) || environment == nullptr) {
                    fail(window, failureText("the WebView2 environment could not be created",
                                             FAILED(created) ? created : E_POINTER));
                    return S_OK;
                }
                window.environment = environment;
                const HRESULT asked = environment->CreateCoreWebView2Controller(
                    window.hwnd, makeHandler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
                                     [&window](HRESULT made, ICoreWebView2Controller* controller) {
                                         if (FAILED(made) || controller == nullptr) {
                                             fail(window, failureText("the web view could not be created",
                                                                      FAILED(made) ? made : E_POINTER));
                                         } else {
                                             onController(window, controller);
                                         }
                                         return S_OK;
                                     })
                                     .Get());
                // Refused at once: no completion will come, and the window would stay blank.
                if (FAILED(asked)) fail(window, failureText("the web view could not be created", asked));
                return S_OK;
            })
            .Get());
    if (FAILED(started)) fail(window, failureText("the WebView2 environment could not be started", started));
}

// No runtime, or one too old for the private origin: say what is missing and
// where to get it, then end as a failed start.
void missingRuntime(Window& window, const Runtime& runtime) {
    const bool tooOld = runtime.kind == Runtime::Kind::TooOld;
    const std::string why =
        tooOld ? "the Microsoft Edge WebView2 Runtime is older than version " + std::to_string(kMinimumRuntimeMajor)
               : "the Microsoft Edge WebView2 Runtime is not installed";
    if (selfCheck) {
        std::printf("runtime: %s\nself-check failed\n", why.c_str());
        std::fflush(stdout);
        return fail(window, why, true);
    }
    const std::string needed = tooOld ? "version " + std::to_string(kMinimumRuntimeMajor) +
                                            " or later of the Microsoft Edge WebView2 Runtime; this computer has an "
                                            "older one."
                                      : "the Microsoft Edge WebView2 Runtime, which is not installed on this computer.";
    const std::string text = std::string(window.context->identity.productName) + " needs " + needed +
                             "\n\nMicrosoft offers it for free (the \"Evergreen Bootstrapper\") at:\n" +
                             kRuntimeDownloadUrl + "\n\nOpen that page now?";
    const int answer = MessageBoxW(window.hwnd, toWide(text).c_str(), toWide(window.context->window.title).c_str(),
                                   MB_YESNO | MB_ICONERROR);
    if (answer == IDYES) openExternally(kRuntimeDownloadUrl);
    fail(window, why, true);
}

// A control whose text is a symbol ("×") gets a name a screen reader can say.
void nameForAssistiveTechnology(HWND control, const wchar_t* name) {
    ComPtr<IAccPropServices> annotations;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(annotations.GetAddressOf())))) {
        return;
    }
    annotations->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, name);
}

void forgetAssistiveName(HWND control) {
    ComPtr<IAccPropServices> annotations;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(annotations.GetAddressOf())))) {
        return;
    }
    MSAAPROPID name = PROPID_ACC_NAME;
    annotations->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
}

// The view, its controller and the environment, in that order; a pending
// save is cancelled, so that no download waits on a window that is gone.
void releaseWebView(Window& window) {
    window.saves.cancelAll();
    if (window.controller) window.controller->Close();
    window.view.Reset();
    window.controller.Reset();
    window.environment.Reset();
}

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = windowOf(hwnd);
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (const std::optional<LRESULT> handled =
            handleSizeMessage(hwnd, message, wParam, lParam, window->context->window)) {
        if (message == WM_DPICHANGED) {
            applyNoticeFont(*window);
            layout(*window);
        }
        return *handled;
    }
    switch (message) {
        case WM_SIZE: layout(*window); return 0;
        case WM_MOVE:
            if (window->controller) window->controller->NotifyParentWindowPositionChanged();
            return 0;
        case WM_SETFOCUS:
            if (window->controller) window->controller->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kNoticeWait) {
                hideNotice(*window);
            } else if (LOWORD(wParam) == kNoticeReload) {
                hideNotice(*window);
                reload(*window);
            } else if (LOWORD(wParam) == kNoticeClose) {
                hideNotice(*window);
                if (window->pageEnded) reload(*window);
            }
            return 0;
        case WM_TIMER:
            if (wParam == kSelfCheckTimer) runSelfCheckStep(*window);
            return 0;
        case kRunSaveDialogs: window->saves.runDialogs(); return 0;
        case kRestartWebView: restartWebView(*window); return 0;
        case WM_DESTROY:
            forgetAssistiveName(window->noticeClose);
            releaseWebView(*window);
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND child(HWND parent, const wchar_t* type, DWORD style, int id) {
    return CreateWindowExW(0, type, L"", WS_CHILD | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

platform::RunResult runWindow(const AppContext& context) {
    Window window;
    window.context = &context;
    const std::optional<std::wstring> folder = userDataFolder(context);
    if (!folder) return {false, "the local application data folder is unknown"};
    window.userData = *folder;
    if (selfCheck) {
        std::fputs(processReport(window.userData).c_str(), stdout);
        std::fflush(stdout);
    }

    window.hwnd = createMainWindow(context.window, &window, nullptr);
    if (window.hwnd == nullptr) return {false, "the window could not be created"};
    window.noticeText = child(window.hwnd, L"STATIC", SS_LEFT | SS_CENTERIMAGE, kNoticeText);
    window.noticeReload = child(window.hwnd, L"BUTTON", BS_PUSHBUTTON, kNoticeReload);
    SetWindowTextW(window.noticeReload, L"&Reload");
    window.noticeWait = child(window.hwnd, L"BUTTON", BS_PUSHBUTTON, kNoticeWait);
    SetWindowTextW(window.noticeWait, L"&Wait");
    window.noticeClose = child(window.hwnd, L"BUTTON", BS_PUSHBUTTON, kNoticeClose);
    SetWindowTextW(window.noticeClose, L"\u00d7");
    nameForAssistiveTechnology(window.noticeClose, L"Close the notice");
    applyNoticeFont(window);
    ShowWindow(window.hwnd, SW_SHOWNORMAL);
    UpdateWindow(window.hwnd);

    window.runtime = findRuntime();
    const Runtime& runtime = window.runtime;
    if (selfCheck && runtime.kind != Runtime::Kind::None) {
        std::printf("runtime: %s\n", toUtf8(runtime.version).c_str());
        std::fflush(stdout);
    }
    if (runtime.kind == Runtime::Kind::Usable) {
        createWebView(window);
    } else {
        missingRuntime(window, runtime);
    }

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    releaseWebView(window);
    if (window.noticeFont != nullptr) DeleteObject(window.noticeFont);
    return window.result;
}

}  // namespace

void requestSelfCheck() { selfCheck = true; }

std::optional<LRESULT> handleSizeMessage(HWND hwnd, UINT message, WPARAM, LPARAM lParam, const WindowSpec& spec) {
    if (message == WM_GETMINMAXINFO) {
        const SIZE minimum = outerSizeFor(spec.minWidth, spec.minHeight, GetDpiForWindow(hwnd));
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = POINT{minimum.cx, minimum.cy};
        return 0;
    }
    if (message == WM_DPICHANGED) {
        // The system's suggestion keeps the logical size on the new monitor.
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    return std::nullopt;
}

HWND createMainWindow(const WindowSpec& spec, void* state, WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure != nullptr ? procedure : windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kWindowClass;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;

    HWND hwnd = CreateWindowExW(kWindowExStyle, kWindowClass, toWide(spec.title).c_str(), kWindowStyle, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, state);
    if (hwnd == nullptr) return nullptr;
    // The size follows the DPI of the monitor the window landed on.
    const SIZE size = outerSizeFor(spec.width, spec.height, GetDpiForWindow(hwnd));
    SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return hwnd;
}

}  // namespace motoquill::host::webview2

namespace motoquill::host::platform {

RunResult runApplication(const AppContext& context, const LaunchOptions&, int&, char**&) {
    using namespace webview2;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(com)) return {false, failureText("COM could not be initialised", com)};
    // Every COM object of the window is released inside: COM ends after them.
    RunResult result = runWindow(context);
    CoUninitialize();
    return result;
}

}  // namespace motoquill::host::platform
