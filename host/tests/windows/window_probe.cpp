// Looks at the real Motoquill.exe from outside, for the Windows tests:
//   window-probe window SECONDS            the main window's inner size: "client W H"
//   window-probe dialog TITLE SECONDS [--after-input]
//                                          a message box: its text, then (after a line on
//                                          standard input) answers it with No
//   window-probe version FILE              the version resource's strings
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

HWND waitFor(const wchar_t* windowClass, const wchar_t* title, int seconds) {
    for (int waited = 0; waited < seconds * 10; ++waited) {
        if (HWND found = FindWindowW(windowClass, title); found != nullptr && IsWindowVisible(found)) return found;
        Sleep(100);
    }
    return nullptr;
}

int window(int seconds) {
    HWND hwnd = waitFor(L"MotoquillWindow", nullptr, seconds);
    if (hwnd == nullptr) {
        std::printf("no main window within %d s\n", seconds);
        return 1;
    }
    SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);  // physical pixels
    RECT client{};
    GetClientRect(hwnd, &client);
    std::printf("client %ld %ld\n", client.right, client.bottom);
    return 0;
}

BOOL CALLBACK collectText(HWND child, LPARAM collected) {
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (std::wcscmp(className, L"Static") != 0) return TRUE;
    wchar_t text[2048] = {};
    GetWindowTextW(child, text, 2048);
    reinterpret_cast<std::wstring*>(collected)->append(text);
    return TRUE;
}

int dialog(const wchar_t* title, int seconds, bool afterInput) {
    HWND box = waitFor(L"#32770", title, seconds);
    if (box == nullptr) {
        std::printf("no dialog within %d s\n", seconds);
        return 1;
    }
    std::wstring text;
    EnumChildWindows(box, collectText, reinterpret_cast<LPARAM>(&text));
    char utf8[8192] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%s\n", utf8);
    std::fflush(stdout);
    if (afterInput) {  // the test takes its screenshot first
        char line[16];
        std::fgets(line, sizeof line, stdin);
    }
    PostMessageW(box, WM_COMMAND, IDNO, 0);
    return 0;
}

int version(const wchar_t* file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    if (size == 0) {
        std::printf("no version resource\n");
        return 1;
    }
    std::string data(size, '\0');
    if (!GetFileVersionInfoW(file, 0, size, data.data())) return 1;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr) {
        std::printf("FileVersionNumber=%lu.%lu.%lu.%lu\n", HIWORD(fixed->dwFileVersionMS),
                    LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
        std::printf("ProductVersionNumber=%lu.%lu.%lu.%lu\n", HIWORD(fixed->dwProductVersionMS),
                    LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
                    LOWORD(fixed->dwProductVersionLS));
    }
    for (const wchar_t* name :
         {L"CompanyName", L"FileDescription", L"FileVersion", L"ProductName", L"ProductVersion", L"OriginalFilename"}) {
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
        wchar_t* value = nullptr;
        if (!VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) continue;
        std::printf("%ls=%ls\n", name, value);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"window" && argc == 3) return window(_wtoi(argv[2]));
    if (command == L"dialog" && (argc == 4 || argc == 5)) {
        return dialog(argv[2], _wtoi(argv[3]), argc == 5 && std::wcscmp(argv[4], L"--after-input") == 0);
    }
    if (command == L"version" && argc == 3) return version(argv[2]);
    std::fputs("usage: window-probe window SECONDS | dialog TITLE SECONDS [--after-input] | version FILE\n", stderr);
    return 2;
}
