// What the window does when the page's process ends, on either platform.
#include "crash_notice.hpp"

#include <gtest/gtest.h>

namespace motoquill::host {
namespace {

using namespace std::chrono_literals;

TEST(CrashNotice, ReloadsAtOnceWithANoticeThatSaysWhy) {
    const CrashResponse first = respondToPageEnd(false, std::nullopt, false);
    EXPECT_TRUE(first.reloadNow);
    EXPECT_EQ(first.notice, kEndedNotice);
    const CrashResponse memory = respondToPageEnd(true, std::nullopt, false);
    EXPECT_TRUE(memory.reloadNow);
    EXPECT_EQ(memory.notice, kOutOfMemoryNotice);
}

TEST(CrashNotice, AnEndRightAfterAReloadWaitsForTheUser) {
    for (const auto since : {0s, 3s, 9s}) {
        const CrashResponse again = respondToPageEnd(false, since, false);
        EXPECT_FALSE(again.reloadNow) << since.count();
        EXPECT_EQ(again.notice, kEndedAgainNotice);
    }
    // Long after the last reload it is a new end, reloaded at once again.
    for (const auto since : {10s, 60s}) EXPECT_TRUE(respondToPageEnd(true, since, false).reloadNow) << since.count();
}

TEST(CrashNotice, AnEndWhileTheReloadIsStillLoadingWaitsForTheUserHoweverLongItTook) {
    for (const auto since : {1s, 10s, 600s}) {
        const CrashResponse again = respondToPageEnd(false, since, true);
        EXPECT_FALSE(again.reloadNow) << since.count();
        EXPECT_EQ(again.notice, kEndedAgainNotice);
    }
}

}  // namespace
}  // namespace motoquill::host
