#include "notice_bar.hpp"

#include "com.hpp"
#include "window_metrics.hpp"

#include <oleacc.h>

namespace motoquill::host::webview2 {
namespace {

constexpr int kText = 101;
constexpr int kReload = 102;
constexpr int kClose = 103;
constexpr int kWait = 104;

HWND child(HWND parent, const wchar_t* type, DWORD style, int id, const wchar_t* text) {
    return CreateWindowExW(0, type, text, WS_CHILD | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

ComPtr<IAccPropServices> annotations() {
    ComPtr<IAccPropServices> services;
    CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                     reinterpret_cast<void**>(services.GetAddressOf()));
    return services;
}

}  // namespace

void NoticeBar::create(HWND parent) {
    text_ = child(parent, L"STATIC", SS_LEFT | SS_CENTERIMAGE, kText, L"");
    reload_ = child(parent, L"BUTTON", BS_PUSHBUTTON, kReload, L"&Reload");
    wait_ = child(parent, L"BUTTON", BS_PUSHBUTTON, kWait, L"&Wait");
    close_ = child(parent, L"BUTTON", BS_PUSHBUTTON, kClose, L"\u00d7");
    // A button whose text is a symbol gets a name a screen reader can say.
    if (const ComPtr<IAccPropServices> services = annotations()) {
        services->SetHwndPropStr(close_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                 L"Close the notice");
    }
}

void NoticeBar::destroy() {
    if (const ComPtr<IAccPropServices> services = annotations(); services && close_ != nullptr) {
        MSAAPROPID name = PROPID_ACC_NAME;
        services->ClearHwndProps(close_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
    }
    if (font_ != nullptr) DeleteObject(font_);
    font_ = nullptr;
}

void NoticeBar::show(std::string_view text, bool offerReload, bool offerWait) {
    SetWindowTextW(text_, toWide(text).c_str());
    ShowWindow(text_, SW_SHOW);
    ShowWindow(reload_, offerReload ? SW_SHOW : SW_HIDE);
    ShowWindow(wait_, offerWait ? SW_SHOW : SW_HIDE);
    ShowWindow(close_, SW_SHOW);
    shown_ = true;
}

void NoticeBar::hide() {
    for (HWND part : {text_, reload_, wait_, close_}) ShowWindow(part, SW_HIDE);
    shown_ = false;
}

bool NoticeBar::asksToWait() const { return shown_ && IsWindowVisible(wait_) != FALSE; }

int NoticeBar::layout(int width, UINT dpi) {
    if (!shown_) return 0;
    const int bar = noticeBarHeight(dpi);
    const int button = MulDiv(80, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    const int gap = MulDiv(6, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    const int buttons = asksToWait() ? 2 * button + gap : button;
    MoveWindow(close_, width - bar, gap, bar - 2 * gap, bar - 2 * gap, TRUE);
    MoveWindow(reload_, width - bar - button - gap, gap, button, bar - 2 * gap, TRUE);
    MoveWindow(wait_, width - bar - 2 * (button + gap), gap, button, bar - 2 * gap, TRUE);
    MoveWindow(text_, gap, gap, width - bar - buttons - 3 * gap, bar - 2 * gap, TRUE);
    return bar;
}

void NoticeBar::applyFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) return;
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    if (font == nullptr) return;
    for (HWND part : {text_, reload_, wait_, close_}) {
        SendMessageW(part, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    if (font_ != nullptr) DeleteObject(font_);
    font_ = font;
}

NoticeBar::Answer NoticeBar::answer(WPARAM command) const {
    switch (LOWORD(command)) {
        case kWait: return Answer::Wait;
        case kReload: return Answer::Reload;
        case kClose: return Answer::Close;
        default: return Answer::None;
    }
}

}  // namespace motoquill::host::webview2
