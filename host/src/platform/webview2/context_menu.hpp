// The page's context menu: what copying and editing need, as in the Linux
// window; not the browser's Back, Reload, Save as, Print or Inspect.
#pragma once

#include "com.hpp"

#include <string_view>

namespace motoquill::host::webview2 {

// True for an item of WebView2's menu that the window keeps (by the item's name).
bool keepsMenuItem(std::wstring_view name);

// Removes every other item, separators too. Answers how many are left.
UINT32 trimMenu(ICoreWebView2ContextMenuItemCollection* items);

// Trims each menu the view is about to show; a menu with nothing left is not shown.
HRESULT installContextMenu(ICoreWebView2* view);

}  // namespace motoquill::host::webview2
