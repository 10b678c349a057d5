// The few pieces of MSVC's runtime that the SDK's static loader
// (WebView2LoaderStatic.lib, compiled with MSVC) calls and MinGW has not: the
// stack cookie, Control Flow Guard's indirect-call hook, thread-safe static
// initialisation and the nothrow operator new under their MSVC names.
#include <windows.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>

extern "C" {

// /GS: the cookie each protected frame saves and checks on return; a mismatch is a smashed stack.
uintptr_t __security_cookie = 0x2B992DDFA232;
void __security_check_cookie(uintptr_t cookie) {
    if (cookie != __security_cookie) __builtin_trap();
}

// Control Flow Guard's dispatch without the guard: call the target, which MSVC puts in rax.
void mqGuardDispatch();
__asm__(
    ".globl mqGuardDispatch\n"
    "mqGuardDispatch:\n"
    "  jmp *%rax\n");
void (*__guard_dispatch_icall_fptr)() = mqGuardDispatch;

// Thread-safe statics: a guard is 0 (not yet), -1 (being made) or the epoch it was made in.
// The loader reads the epoch from thread-local storage, so it lives in the image's TLS section.
int _Init_thread_epoch __attribute__((section(".tls$MQ"))) = INT_MIN;
void _Init_thread_header(int* guard);
void _Init_thread_footer(int* guard);
}

namespace {
SRWLOCK initLock = SRWLOCK_INIT;
CONDITION_VARIABLE initDone = CONDITION_VARIABLE_INIT;
int lastEpoch = INT_MIN;
}  // namespace

extern "C" void _Init_thread_header(int* guard) {
    AcquireSRWLockExclusive(&initLock);
    while (*guard == -1) SleepConditionVariableSRW(&initDone, &initLock, INFINITE, 0);
    if (*guard == 0) *guard = -1;  // -1 on return: this thread makes it
    ReleaseSRWLockExclusive(&initLock);
}

extern "C" void _Init_thread_footer(int* guard) {
    AcquireSRWLockExclusive(&initLock);
    *guard = ++lastEpoch;
    _Init_thread_epoch = lastEpoch;
    ReleaseSRWLockExclusive(&initLock);
    WakeAllConditionVariable(&initDone);
}

// std::nothrow and operator new(size_t, const std::nothrow_t&), by their MSVC names.
extern "C" const std::nothrow_t mqNothrow __asm__("\"?nothrow@std@@3Unothrow_t@1@B\"") = std::nothrow_t{};
extern "C" void* mqNewNothrow(std::size_t size, const std::nothrow_t&) noexcept
    __asm__("\"??2@YAPEAX_KAEBUnothrow_t@std@@@Z\"");
extern "C" void* mqNewNothrow(std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}
