// The page's context menu: the window's one list of entries (src/context_menu.hpp), as in the
// Linux window; not the browser's Back, Reload, Save as, Print or Inspect.
#pragma once

#include "../../context_menu.hpp"  // the window's one list; this file has the same name
#include "com.hpp"

#include <functional>
#include <optional>
#include <string_view>

namespace motoquill::host::webview2 {

// The entry an item of WebView2's menu is (by the item's name), or nullopt for any other.
std::optional<MenuEntry> menuEntryOf(std::wstring_view name);

// Leaves the entries alone, in the list's order; Select All is added from `makeSelectAll` where
// the runtime offers none. Answers how many are left.
UINT32 trimMenu(ICoreWebView2ContextMenuItemCollection* items,
                const std::function<ComPtr<ICoreWebView2ContextMenuItem>()>& makeSelectAll);

// Trims each menu the view is about to show; a menu with nothing left is not shown.
HRESULT installContextMenu(ICoreWebView2* view, ICoreWebView2Environment* environment);

}  // namespace motoquill::host::webview2
