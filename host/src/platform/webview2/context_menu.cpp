#include "context_menu.hpp"

#include <algorithm>
#include <array>

namespace motoquill::host::webview2 {
namespace {

// WebView2's names for the items copying and a text field's editing use.
// clang-format off
constexpr std::array<std::wstring_view, 8> kKeptItems{
    L"cut", L"copy", L"paste", L"pasteAndMatchStyle", L"selectAll", L"undo", L"redo", L"emoji",
};
// clang-format on

}  // namespace

bool keepsMenuItem(std::wstring_view name) { return std::ranges::find(kKeptItems, name) != kKeptItems.end(); }

UINT32 trimMenu(ICoreWebView2ContextMenuItemCollection* items) {
    UINT32 count = 0;
    if (FAILED(items->get_Count(&count))) return 0;
    for (UINT32 index = count; index-- > 0;) {
        ComPtr<ICoreWebView2ContextMenuItem> item;
        LPWSTR name = nullptr;
        const bool named = SUCCEEDED(items->GetValueAtIndex(index, &item)) && item != nullptr &&
                           SUCCEEDED(item->get_Name(&name)) && name != nullptr;
        const bool kept = named && keepsMenuItem(name);
        CoTaskMemFree(name);
        if (!kept) items->RemoveValueAtIndex(index);
    }
    UINT32 left = 0;
    return SUCCEEDED(items->get_Count(&left)) ? left : 0;
}

HRESULT installContextMenu(ICoreWebView2* view) {
    ComPtr<ICoreWebView2_11> menus;
    if (FAILED(view->QueryInterface(IID_ICoreWebView2_11, reinterpret_cast<void**>(menus.GetAddressOf())))) {
        // Without the event, no default menu at all rather than the browser's.
        ComPtr<ICoreWebView2Settings> settings;
        if (FAILED(view->get_Settings(&settings)) || settings == nullptr) return E_NOINTERFACE;
        return settings->put_AreDefaultContextMenusEnabled(FALSE);
    }
    EventRegistrationToken registration{};
    return menus->add_ContextMenuRequested(
        makeHandler<ICoreWebView2ContextMenuRequestedEventHandler>(
            [](ICoreWebView2*, ICoreWebView2ContextMenuRequestedEventArgs* request) {
                ComPtr<ICoreWebView2ContextMenuItemCollection> items;
                if (FAILED(request->get_MenuItems(&items)) || items == nullptr || trimMenu(items.Get()) == 0) {
                    request->put_Handled(TRUE);  // nothing to offer: no menu
                }
                return S_OK;
            })
            .Get(),
        &registration);
}

}  // namespace motoquill::host::webview2
