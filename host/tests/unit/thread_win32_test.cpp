// The context thread on Windows: named, with the stack asked for.
#include "platform/platform.hpp"
#include "start_sequence.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

namespace motoquill::host {
namespace {

std::wstring threadName() {
    using GetDescription = HRESULT(WINAPI*)(HANDLE, PWSTR*);
    auto* get = reinterpret_cast<GetDescription>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
    if (get == nullptr) return L"<no GetThreadDescription>";
    PWSTR name = nullptr;
    if (FAILED(get(GetCurrentThread(), &name))) return L"<failed>";
    std::wstring copy(name);
    LocalFree(name);
    return copy;
}

TEST(RunOnThread, RunsOnANamedThreadWithTheRequestedStack) {
    const auto caller = std::this_thread::get_id();
    std::thread::id ranOn;
    std::wstring name;
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    const bool ran = platform::runOnThread(kContextStackBytes, kContextThreadName, [&] {
        ranOn = std::this_thread::get_id();
        name = threadName();
        GetCurrentThreadStackLimits(&low, &high);
    });
    ASSERT_TRUE(ran);
    EXPECT_NE(ranOn, caller);
    const std::string expected = kContextThreadName;
    EXPECT_EQ(name, std::wstring(expected.begin(), expected.end()));
    EXPECT_GE(high - low, kContextStackBytes);
}

}  // namespace
}  // namespace motoquill::host
