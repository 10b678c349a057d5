// The Windows window shell: one Win32 window holding one WebView2 view.

#include "platform/platform.hpp"

#include "crash_recovery.hpp"
#include "download_saving.hpp"
#include "environment_options.hpp"
#include "failure_text.hpp"
#include "host_channel.hpp"
#include "identity.hpp"
#include "page_zoom.hpp"
#include "runtime_loader.hpp"
#include "self_check.hpp"
#include "session_keeping.hpp"
#include "session_record.hpp"
#include "user_data.hpp"
#include "webview2_host.hpp"
#include "webview_glue.hpp"
#include "window_metrics.hpp"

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

bool selfCheck = false;

struct Window {
    const AppContext* context = nullptr;
    HWND hwnd = nullptr;
    NoticeBar notice;
    std::wstring userData;
    ComPtr<ICoreWebView2Environment> environment;
    ComPtr<ICoreWebView2Controller> controller;
    ComPtr<ICoreWebView2> view;
    Runtime runtime;
    std::optional<CrashRecovery> crash;
    DownloadSaving saves;
    std::optional<SessionKeeping> keeping;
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
    const int bar = window.notice.layout(client.right, dpi);
    if (window.controller) {
        RECT bounds = client;
        bounds.top = bar;
        window.controller->put_Bounds(bounds);
    }
}

void createWebView(Window& window);
void releaseWebView(Window& window);

// The browser process took the whole web view with it: a new environment and view on the same
// data folder, once; a second end right after that one ends the run.
void restartWebView(Window& window) {
    if (!window.crash->mayRestart()) {
        return fail(window, "the WebView2 browser process ended again right after it was started again");
    }
    releaseWebView(window);
    createWebView(window);
    window.crash->restarted();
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
    const HRESULT kept = window.keeping->attach(window.view.Get());
    if (FAILED(kept)) return fail(window, failureText("the web view could not be set up", kept));
    GlueActions actions{
        .openExternally = openExternally,
        .processFailed =
            [&window](COREWEBVIEW2_PROCESS_FAILED_KIND kind, COREWEBVIEW2_PROCESS_FAILED_REASON reason) {
                window.crash->onProcessFailed(kind, reason);
            },
        .keepRecord = [&window](const std::string& text) { window.keeping->keep(text); },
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

// The view, its controller and the environment, in that order; a pending
// save is cancelled, so that no download waits on a window that is gone.
void releaseWebView(Window& window) {
    window.saves.cancelAll();
    if (window.keeping) window.keeping->detach();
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
            window->notice.applyFont(GetDpiForWindow(hwnd));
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
        case WM_COMMAND: window->crash->onAnswer(window->notice.answer(wParam)); return 0;
        case WM_TIMER:
            if (wParam == kSelfCheckTimer) runSelfCheckStep(*window);
            return 0;
        case kRunSaveDialogs: window->saves.runDialogs(); return 0;
        case kRestartWebView: restartWebView(*window); return 0;
        case WM_DESTROY:
            window->notice.destroy();
            releaseWebView(*window);
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

platform::RunResult runWindow(const AppContext& context) {
    Window window;
    window.context = &context;
    const std::optional<std::wstring> folder = userDataFolder(context);
    if (!folder) return {false, "the local application data folder is unknown"};
    window.userData = *folder;
    window.keeping.emplace(toUtf8(window.userData + L"\\" + toWide(kSessionRecordFile)),
                           [&window](const std::string& text) {
                               std::fprintf(stderr, "Motoquill: warning: %s\n", text.c_str());
                               std::fflush(stderr);
                               window.notice.show(text, false);
                               layout(window);
                           });
    if (selfCheck) {
        std::fputs(processReport(window.userData).c_str(), stdout);
        std::fflush(stdout);
    }

    window.hwnd = createMainWindow(context.window, &window, nullptr);
    if (window.hwnd == nullptr) return {false, "the window could not be created"};
    window.notice.create(window.hwnd);
    window.notice.applyFont(GetDpiForWindow(window.hwnd));
    window.crash.emplace(window.notice, CrashRecovery::Actions{
                                            .reload =
                                                [&window] {
                                                    if (window.view) window.view->Reload();
                                                },
                                            .restart = [&window] { PostMessageW(window.hwnd, kRestartWebView, 0, 0); },
                                            .layout = [&window] { layout(window); },
                                        });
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
    if (window.result.ok) window.keeping->forget();  // a clean exit: the next launch starts afresh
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
