// Looks at the real Motoquill.exe from outside, for the Windows tests:
//   window-probe run EXE SECONDS [--after-input] [--bare] [-- ARG...]
//       starts EXE (with this probe's standard error), prints its main window's inner size
//       ("client W H", or "no main window" when a dialog came first), then its message box's text, answers it with No
//       (with --after-input only after a line on standard input: time for a screenshot) and prints "exit N" once EXE
//       has ended. --bare starts EXE without standard handles, as Explorer does; the arguments
//       after -- are EXE's. One Wine process starts the other: two started at once from outside sometimes wait for each
//       other forever.
//   window-probe version FILE              the version resource's strings
//   window-probe record FILE ADDRESS       appends ADDRESS and a line feed to FILE: the tests register it as
//       the handler of the schemes the host opens, so that an opened link reaches no real browser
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

void printClientSize(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    std::printf("client %ld %ld\n", client.right, client.bottom);
    std::fflush(stdout);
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

void printDialogText(HWND box) {
    std::wstring text;
    EnumChildWindows(box, collectText, reinterpret_cast<LPARAM>(&text));
    char utf8[8192] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%s\n", utf8);
    std::fflush(stdout);
}

int run(const wchar_t* exe, int seconds, bool afterInput, bool bare, const std::wstring& arguments) {
    std::wstring commandLine = std::wstring(L"\"") + exe + L"\"" + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!bare) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = GetStdHandle(STD_ERROR_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION process{};
    // Bare: no standard handles and no console, as Explorer starts a GUI program.
    if (!CreateProcessW(exe, commandLine.data(), nullptr, nullptr, !bare, bare ? DETACHED_PROCESS : 0, nullptr, nullptr,
                        &startup, &process)) {
        std::printf("could not start %ls: error %lu\n", exe, GetLastError());
        return 1;
    }
    // A start that fails at once may close its window before it is seen: the dialog comes then.
    HWND main = nullptr;
    HWND box = nullptr;
    for (int waited = 0; waited < seconds * 10 && main == nullptr && box == nullptr; ++waited) {
        if (HWND found = FindWindowW(L"MotoquillWindow", nullptr); found != nullptr && IsWindowVisible(found))
            main = found;
        if (HWND found = FindWindowW(L"#32770", L"Motoquill"); found != nullptr && IsWindowVisible(found)) box = found;
        if (main == nullptr && box == nullptr) Sleep(100);
    }
    if (main == nullptr && box == nullptr) {
        std::printf("no main window within %d s\n", seconds);
        TerminateProcess(process.hProcess, 99);
        return 1;
    }
    if (main != nullptr) {
        printClientSize(main);
    } else {
        std::printf("no main window\n");
    }
    if (box == nullptr) box = waitFor(L"#32770", L"Motoquill", seconds);
    if (box == nullptr) {
        std::printf("no dialog within %d s\n", seconds);
        TerminateProcess(process.hProcess, 99);
        return 1;
    }
    printDialogText(box);
    if (afterInput) {
        char line[16];
        std::fgets(line, sizeof line, stdin);
    }
    PostMessageW(box, WM_COMMAND, IDNO, 0);
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(seconds) * 1000) != WAIT_OBJECT_0) {
        std::printf("still running %d s after the dialog\n", seconds);
        TerminateProcess(process.hProcess, 99);
        return 1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    std::printf("exit %lu\n", code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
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

int record(const wchar_t* file, const wchar_t* address) {
    HANDLE log = CreateFileW(file, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return 1;
    char utf8[8192] = {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, address, -1, utf8, sizeof utf8 - 1, nullptr, nullptr);
    if (length > 0) utf8[length - 1] = '\n';  // one write: two recorders at once never mix their lines
    DWORD written = 0;
    const bool ok = length > 0 && WriteFile(log, utf8, static_cast<DWORD>(length), &written, nullptr);
    CloseHandle(log);
    return ok ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"run" && argc >= 4) {
        bool afterInput = false;
        bool bare = false;
        std::wstring arguments;
        int i = 4;
        for (; i < argc && std::wcscmp(argv[i], L"--") != 0; ++i) {
            afterInput = afterInput || std::wcscmp(argv[i], L"--after-input") == 0;
            bare = bare || std::wcscmp(argv[i], L"--bare") == 0;
        }
        for (++i; i < argc; ++i) arguments += std::wstring(L" ") + argv[i];
        return run(argv[2], _wtoi(argv[3]), afterInput, bare, arguments);
    }
    if (command == L"version" && argc == 3) return version(argv[2]);
    if (command == L"record" && argc == 4) return record(argv[2], argv[3]);
    std::fputs(
        "usage: window-probe run EXE SECONDS [--after-input] [--bare] [-- ARG...] | version FILE | record FILE ADDRESS\n",
        stderr);
    return 2;
}
