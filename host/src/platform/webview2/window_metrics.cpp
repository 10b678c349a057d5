#include "window_metrics.hpp"

namespace motoquill::host::webview2 {

SIZE outerSizeFor(int width, int height, UINT dpi) {
    RECT rect{0, 0, MulDiv(width, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI),
              MulDiv(height, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI)};
    AdjustWindowRectExForDpi(&rect, kWindowStyle, FALSE, kWindowExStyle, dpi);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

int noticeBarHeight(UINT dpi) { return MulDiv(36, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI); }

}  // namespace motoquill::host::webview2
