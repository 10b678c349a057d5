// The bar above the page that tells of a page or process that ended, with the
// buttons its notice offers (Wait, Reload) and a close button.
#pragma once

#include <windows.h>

#include <string_view>

namespace motoquill::host::webview2 {

class NoticeBar {
public:
    enum class Answer { None, Wait, Reload, Close };

    NoticeBar() = default;
    NoticeBar(const NoticeBar&) = delete;
    NoticeBar& operator=(const NoticeBar&) = delete;

    // Its controls, hidden, as children of `parent`.
    void create(HWND parent);
    void destroy();

    void show(std::string_view text, bool offerReload, bool offerWait = false);
    void hide();
    bool asksToWait() const;

    // Its height at `dpi` (0 while hidden), after placing its controls in `width`.
    int layout(int width, UINT dpi);
    // The system's message font at the window's DPI.
    void applyFont(UINT dpi);
    // Which button a WM_COMMAND's wParam comes from.
    Answer answer(WPARAM command) const;

private:
    HWND text_ = nullptr;
    HWND reload_ = nullptr;
    HWND wait_ = nullptr;
    HWND close_ = nullptr;
    HFONT font_ = nullptr;
    bool shown_ = false;
};

}  // namespace motoquill::host::webview2
