#include "platform/platform.hpp"

#include <windows.h>

#include <string>

namespace motoquill::host::platform {
namespace {

struct ThreadJob {
    const char* name;
    const std::function<void()>* job;
};

// A name that debuggers and crash reports show; the call exists from Windows 10 1607 on.
void nameThisThread(const char* name) {
    using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    auto* set =
        kernel != nullptr
            ? reinterpret_cast<SetDescription>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetThreadDescription")))
            : nullptr;
    if (set == nullptr) return;
    const std::wstring wide(name, name + std::char_traits<char>::length(name));  // the names are ASCII
    set(GetCurrentThread(), wide.c_str());
}

DWORD WINAPI threadMain(void* raw) {
    auto* job = static_cast<ThreadJob*>(raw);
    nameThisThread(job->name);
    (*job->job)();
    return 0;
}

}  // namespace

bool runOnThread(std::size_t stackBytes, const char* name, const std::function<void()>& job) {
    ThreadJob threadJob{name, &job};
    // The size is the stack's reservation, as a thread's stack size means elsewhere.
    HANDLE thread =
        CreateThread(nullptr, stackBytes, threadMain, &threadJob, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread == nullptr) return false;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return true;
}

}  // namespace motoquill::host::platform
