#include "context_menu.hpp"

#include "gtk_host.hpp"

#include <optional>
#include <vector>

namespace motoquill::host::gtk {
namespace {

struct StockEntry {
    MenuEntry entry;
    WebKitContextMenuAction action;
};

// clang-format off
constexpr StockEntry kStockEntries[] = {
    {MenuEntry::Copy,             WEBKIT_CONTEXT_MENU_ACTION_COPY},
    {MenuEntry::Paste,            WEBKIT_CONTEXT_MENU_ACTION_PASTE},
    {MenuEntry::SelectAll,        WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL},
    {MenuEntry::CopyLinkLocation, WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD},
};
// clang-format on

WebKitContextMenuAction stockAction(MenuEntry entry) {
    for (const StockEntry& s : kStockEntries)
        if (s.entry == entry) return s.action;
    return WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION;
}

// WebKit's items, kept only where it offers them (it knows the selection, the field and the link).
gboolean onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
    std::vector<WebKitContextMenuItem*> offered(kMenuEntries.size(), nullptr);
    for (GList* item = webkit_context_menu_get_items(menu); item != nullptr; item = item->next) {
        auto* entry = static_cast<WebKitContextMenuItem*>(item->data);
        const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(entry);
        for (std::size_t i = 0; i < kMenuEntries.size(); ++i)
            if (offered[i] == nullptr && action == stockAction(kMenuEntries[i]))
                offered[i] = WEBKIT_CONTEXT_MENU_ITEM(g_object_ref(entry));
    }
    webkit_context_menu_remove_all(menu);
    for (std::size_t i = 0; i < kMenuEntries.size(); ++i) {
        if (offered[i] == nullptr && kMenuEntries[i] == kAlwaysOffered)
            offered[i] = WEBKIT_CONTEXT_MENU_ITEM(
                g_object_ref_sink(webkit_context_menu_item_new_from_stock_action(stockAction(kAlwaysOffered))));
        if (offered[i] == nullptr) continue;
        webkit_context_menu_append(menu, offered[i]);
        g_object_unref(offered[i]);
    }
    return FALSE;
}

}  // namespace

void installContextMenu(WebKitWebView* view) {
    g_signal_connect(view, "context-menu", G_CALLBACK(onContextMenu), nullptr);
}

}  // namespace motoquill::host::gtk
