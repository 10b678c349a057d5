// The window's pieces that tests reach without a web view.
#pragma once

#include "identity.hpp"

#include <windows.h>

#include <optional>

namespace motoquill::host::webview2 {

// Next start runs the self-check (Motoquill.exe --self-check).
void requestSelfCheck();

// The main window, 1280 x 900 logical pixels inside at the DPI of its monitor.
// `procedure` null: the application's own.
HWND createMainWindow(const WindowSpec& spec, void* state, WNDPROC procedure);

// WM_GETMINMAXINFO (the minimum inner size at the window's DPI) and
// WM_DPICHANGED (the system's suggested rect); nullopt for other messages.
std::optional<LRESULT> handleSizeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const WindowSpec& spec);

}  // namespace motoquill::host::webview2
