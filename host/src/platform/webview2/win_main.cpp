// Motoquill.exe: the entry point of the Windows program (a GUI program, so
// standard output and error reach a console only when one started it).

#include "com.hpp"
#include "command_line.hpp"
#include "host_main.hpp"
#include "identity.hpp"
#include "webview2_host.hpp"

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace motoquill::host;

bool hasStandardError() {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    return error != nullptr && error != INVALID_HANDLE_VALUE;
}

// For the options that print: started from a console, print there, in UTF-8.
// Started from Explorer: nothing to do.
void reachParentConsole() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output != nullptr && output != INVALID_HANDLE_VALUE) return;  // redirected, or Wine's terminal
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    SetConsoleOutputCP(CP_UTF8);
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

void showFailure(std::string_view message) {
    MessageBoxW(nullptr, webview2::toWide(message).c_str(), webview2::toWide(kMainWindow.title).c_str(),
                MB_OK | MB_ICONERROR);
}

// The self-check has nobody to answer a dialog: its report says why it failed, and it ends.
void reportFailure(std::string_view message) {
    std::printf("%.*s\nself-check failed\n", static_cast<int>(message.size()), message.data());
    std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** wideArgv) {
    // A DLL that a system component loads by name comes from System32, never
    // from the executable's folder (a downloaded program's folder is Downloads).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    std::vector<std::string> arguments;
    bool selfCheck = false;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::wcscmp(wideArgv[i], L"--self-check") == 0) {
            webview2::requestSelfCheck();
            selfCheck = true;
            continue;
        }
        arguments.push_back(webview2::toUtf8(wideArgv[i]));
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // A console only for what prints; the window alone does not hold one open.
    const CommandLine command = parseCommandLine(static_cast<int>(arguments.size()), argv.data());
    if (selfCheck || command.action == CommandLine::Action::PrintVersion ||
        command.action == CommandLine::Action::PrintUsage) {
        reachParentConsole();
    }
    // Started without anywhere to print (from Explorer, a shortcut): a bad argument says so in a box.
    if (command.action == CommandLine::Action::Reject && !hasStandardError()) {
        showFailure(command.error + "\n\n" + usageText());
        return 2;
    }
    return hostMain(static_cast<int>(arguments.size()), argv.data(), {}, selfCheck ? reportFailure : showFailure);
}
