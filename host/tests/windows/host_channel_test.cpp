// The channel's token: never guessable, so never the same twice.
#include "host_channel.hpp"

#include <gtest/gtest.h>

#include <cwctype>

namespace motoquill::host::webview2 {
namespace {

TEST(ChannelToken, Is32RandomHexDigits) {
    const std::wstring first = newChannelToken();
    const std::wstring second = newChannelToken();
    ASSERT_EQ(first.size(), 32u);
    for (wchar_t c : first) EXPECT_TRUE(std::iswxdigit(c)) << static_cast<int>(c);
    EXPECT_NE(first, second);
}

TEST(ChannelToken, NoMessageCountsWithoutOne) {
    // A failed random source gives no token; then nothing may pass for one.
    EXPECT_FALSE(hostRequest(nullptr, L"").has_value());
}

}  // namespace
}  // namespace motoquill::host::webview2
