// The main window in this process: its inner size and its minimum, in
// physical pixels at the window's DPI.
#include "identity.hpp"
#include "webview2_host.hpp"
#include "window_metrics.hpp"

#include <gtest/gtest.h>

namespace motoquill::host::webview2 {
namespace {

SIZE clientSize(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return SIZE{client.right, client.bottom};
}

int scaled(int logical, UINT dpi) { return MulDiv(logical, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI); }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);  // as the manifest asks
        hwnd = createMainWindow(kMainWindow, nullptr, DefWindowProcW);
        ASSERT_NE(hwnd, nullptr);
        dpi = GetDpiForWindow(hwnd);
    }
    void TearDown() override { DestroyWindow(hwnd); }
    HWND hwnd = nullptr;
    UINT dpi = 0;
};

TEST_F(WindowTest, OpensAt1280By900LogicalPixelsInside) {
    const SIZE inner = clientSize(hwnd);
    EXPECT_EQ(inner.cx, scaled(1280, dpi)) << "at " << dpi << " DPI";
    EXPECT_EQ(inner.cy, scaled(900, dpi)) << "at " << dpi << " DPI";
    wchar_t title[64] = {};
    GetWindowTextW(hwnd, title, 64);
    EXPECT_STREQ(title, L"Motoquill");
}

TEST_F(WindowTest, CannotBeMadeSmallerThan640By480Inside) {
    MINMAXINFO info{};
    ASSERT_EQ(handleSizeMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), kMainWindow), 0);
    SetWindowPos(hwnd, nullptr, 0, 0, info.ptMinTrackSize.x, info.ptMinTrackSize.y, SWP_NOMOVE | SWP_NOZORDER);
    const SIZE inner = clientSize(hwnd);
    EXPECT_EQ(inner.cx, scaled(640, dpi));
    EXPECT_EQ(inner.cy, scaled(480, dpi));
}

TEST_F(WindowTest, FollowsTheSuggestedRectWhenTheDpiChanges) {
    // What the system suggests for a move to a monitor of another DPI (a rect that fits any screen).
    RECT suggested{10, 20, 10 + 901, 20 + 677};
    ASSERT_EQ(
        handleSizeMessage(hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested), kMainWindow),
        0);
    RECT now{};
    GetWindowRect(hwnd, &now);
    EXPECT_EQ(now.right - now.left, suggested.right - suggested.left);
    EXPECT_EQ(now.bottom - now.top, suggested.bottom - suggested.top);
    EXPECT_EQ(handleSizeMessage(hwnd, WM_SIZE, 0, 0, kMainWindow), std::nullopt);  // not its business
}

}  // namespace
}  // namespace motoquill::host::webview2
