// A DLL planted beside Motoquill.exe under a name the host might look for: when
// it is ever loaded, it leaves a mark file that the test looks for.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reserved;
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t mark[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"MOTOQUILL_PLANTED_MARK", mark, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return TRUE;
    HANDLE file = CreateFileW(mark, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return TRUE;
}

__declspec(dllexport) HRESULT WINAPI CreateCoreWebView2EnvironmentWithOptions(void* a, void* b, void* c, void* d) {
    (void)a;
    (void)b;
    (void)c;
    (void)d;
    return E_FAIL;
}
