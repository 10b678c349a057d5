// The window's sizes in physical pixels for a given DPI: the inner size is
// given in logical pixels (96 DPI), the frame comes on top.
#pragma once

#include "identity.hpp"

#include <windows.h>

namespace motoquill::host::webview2 {

inline constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
inline constexpr DWORD kWindowExStyle = 0;

// The outer size of a window whose client area is width x height logical pixels.
SIZE outerSizeFor(int width, int height, UINT dpi);

// The notice bar's height at this DPI.
int noticeBarHeight(UINT dpi);

}  // namespace motoquill::host::webview2
