// The context thread on POSIX: named, with the stack asked for.
#include "platform/platform.hpp"
#include "start_sequence.hpp"

#include <gtest/gtest.h>

#include <pthread.h>

#include <thread>

namespace motoquill::host {
namespace {

TEST(RunOnThread, RunsOnANamedThreadWithTheRequestedStack) {
    const auto caller = std::this_thread::get_id();
    std::thread::id ranOn;
    char name[16] = {};
    std::size_t stack = 0;
    const bool ran = platform::runOnThread(kContextStackBytes, kContextThreadName, [&] {
        ranOn = std::this_thread::get_id();
        pthread_getname_np(pthread_self(), name, sizeof name);
        pthread_attr_t attributes;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &stack);
        pthread_attr_destroy(&attributes);
    });
    ASSERT_TRUE(ran);
    EXPECT_NE(ranOn, caller);
    EXPECT_STREQ(name, kContextThreadName);
    EXPECT_GE(stack, kContextStackBytes);
}

}  // namespace
}  // namespace motoquill::host
