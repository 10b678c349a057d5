#include "context_menu.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace motoquill::host::webview2 {
namespace {

// WebView2's names for the window's entries.
// clang-format off
constexpr std::array<std::pair<MenuEntry, std::wstring_view>, 4> kItemNames{{
    {MenuEntry::Copy,             L"copy"},
    {MenuEntry::Paste,            L"paste"},
    {MenuEntry::SelectAll,        L"selectAll"},
    {MenuEntry::CopyLinkLocation, L"copyLinkLocation"},
}};
// clang-format on
static_assert(kItemNames.size() == kMenuEntries.size(), "each entry of the window's menu has its WebView2 name");

constexpr wchar_t kSelectAllLabel[] = L"Select &all";

}  // namespace

std::optional<MenuEntry> menuEntryOf(std::wstring_view name) {
    const auto found = std::ranges::find(kItemNames, name, &std::pair<MenuEntry, std::wstring_view>::second);
    return found == kItemNames.end() ? std::nullopt : std::optional(found->first);
}

UINT32 trimMenu(ICoreWebView2ContextMenuItemCollection* items,
                const std::function<ComPtr<ICoreWebView2ContextMenuItem>()>& makeSelectAll) {
    std::array<ComPtr<ICoreWebView2ContextMenuItem>, kMenuEntries.size()> kept{};
    UINT32 count = 0;
    if (FAILED(items->get_Count(&count))) return 0;
    for (UINT32 index = count; index-- > 0;) {
        ComPtr<ICoreWebView2ContextMenuItem> item;
        LPWSTR name = nullptr;
        const bool named = SUCCEEDED(items->GetValueAtIndex(index, &item)) && item != nullptr &&
                           SUCCEEDED(item->get_Name(&name)) && name != nullptr;
        const std::optional<MenuEntry> entry = named ? menuEntryOf(name) : std::nullopt;
        CoTaskMemFree(name);
        if (entry) {
            const auto at = std::ranges::find(kMenuEntries, *entry) - kMenuEntries.begin();
            kept[static_cast<std::size_t>(at)] = item;
        }
        items->RemoveValueAtIndex(index);
    }
    UINT32 placed = 0;
    for (std::size_t i = 0; i < kMenuEntries.size(); ++i) {
        if (kept[i] == nullptr && kMenuEntries[i] == kAlwaysOffered && makeSelectAll) kept[i] = makeSelectAll();
        if (kept[i] != nullptr && SUCCEEDED(items->InsertValueAtIndex(placed, kept[i].Get()))) ++placed;
    }
    UINT32 left = 0;
    return SUCCEEDED(items->get_Count(&left)) ? left : 0;
}

HRESULT installContextMenu(ICoreWebView2* view, ICoreWebView2Environment* environment) {
    ComPtr<ICoreWebView2_11> menus;
    if (FAILED(view->QueryInterface(IID_ICoreWebView2_11, reinterpret_cast<void**>(menus.GetAddressOf())))) {
        // Without the event, no default menu at all rather than the browser's.
        ComPtr<ICoreWebView2Settings> settings;
        if (FAILED(view->get_Settings(&settings)) || settings == nullptr) return E_NOINTERFACE;
        return settings->put_AreDefaultContextMenusEnabled(FALSE);
    }
    // The runtime offers Select All in a text field only; elsewhere it is an item of the host's.
    ComPtr<ICoreWebView2Environment9> items;
    if (environment != nullptr) {
        environment->QueryInterface(IID_ICoreWebView2Environment9, reinterpret_cast<void**>(items.GetAddressOf()));
    }
    auto makeSelectAll = [items, view]() -> ComPtr<ICoreWebView2ContextMenuItem> {
        ComPtr<ICoreWebView2ContextMenuItem> item;
        if (items == nullptr || FAILED(items->CreateContextMenuItem(
                                    kSelectAllLabel, nullptr, COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_COMMAND, &item))) {
            return nullptr;
        }
        EventRegistrationToken registration{};
        item->add_CustomItemSelected(
            makeHandler<ICoreWebView2CustomItemSelectedEventHandler>([view](ICoreWebView2ContextMenuItem*, IUnknown*) {
                return view->ExecuteScript(L"document.execCommand('selectAll')", nullptr);
            }).Get(),
            &registration);
        return item;
    };
    EventRegistrationToken registration{};
    return menus->add_ContextMenuRequested(
        makeHandler<ICoreWebView2ContextMenuRequestedEventHandler>(
            [makeSelectAll](ICoreWebView2*, ICoreWebView2ContextMenuRequestedEventArgs* request) {
                ComPtr<ICoreWebView2ContextMenuItemCollection> items;
                if (FAILED(request->get_MenuItems(&items)) || items == nullptr ||
                    trimMenu(items.Get(), makeSelectAll) == 0) {
                    request->put_Handled(TRUE);  // nothing to offer: no menu
                }
                return S_OK;
            })
            .Get(),
        &registration);
}

}  // namespace motoquill::host::webview2
