// The context menu is the window's one list of entries, in its order, Select All always
// among them, and nothing of the browser's.
#include "context_menu.hpp"
#include "fake_webview2.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace motoquill::host::webview2 {

MQ_WEBVIEW2_IID(ICoreWebView2ContextMenuItem)
MQ_WEBVIEW2_IID(ICoreWebView2ContextMenuItemCollection)

namespace {

// clang-format off
class MenuItem final : public ComObject<ICoreWebView2ContextMenuItem> {
public:
    explicit MenuItem(std::wstring name) : name(std::move(name)) {}
    std::wstring name;
    HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* out) override { *out = shareString(name); return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Label(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CommandId(INT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ShortcutKeyDescription(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Icon(IStream**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Kind(COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_IsEnabled(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsEnabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_IsChecked(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsChecked(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Children(ICoreWebView2ContextMenuItemCollection**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_CustomItemSelected(ICoreWebView2CustomItemSelectedEventHandler*, EventRegistrationToken*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE remove_CustomItemSelected(EventRegistrationToken) override { return E_NOTIMPL; }
};

class MenuItems final : public ComObject<ICoreWebView2ContextMenuItemCollection> {
public:
    std::vector<ComPtr<MenuItem>> items;
    std::vector<std::wstring> names() const { std::vector<std::wstring> all; for (const auto& item : items) all.push_back(item->name); return all; }
    HRESULT STDMETHODCALLTYPE get_Count(UINT32* out) override { *out = static_cast<UINT32>(items.size()); return S_OK; }
    HRESULT STDMETHODCALLTYPE GetValueAtIndex(UINT32 i, ICoreWebView2ContextMenuItem** out) override { *out = items.at(i).Get(); (*out)->AddRef(); return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveValueAtIndex(UINT32 i) override { items.erase(items.begin() + i); return S_OK; }
    HRESULT STDMETHODCALLTYPE InsertValueAtIndex(UINT32 i, ICoreWebView2ContextMenuItem* item) override { items.insert(items.begin() + i, static_cast<MenuItem*>(item)); return S_OK; }
};
// clang-format on

TEST(ContextMenu, OffersTheWindowsEntriesOnlyInTheirOrderAndSelectAllAlways) {
    struct Case {
        const char* what;
        std::vector<std::wstring> offered;
        std::vector<std::wstring> kept;  // "host:selectAll": the host's own item
    };
    // clang-format off
    const Case cases[] = {
        {"the page itself", {L"back", L"forward", L"reload", L"separator", L"saveAs", L"print", L"createQrCode", L"inspectElement"},
         {L"host:selectAll"}},
        {"selected text", {L"copy", L"separator", L"print", L"inspectElement"}, {L"copy", L"host:selectAll"}},
        {"a text field", {L"emoji", L"separator", L"undo", L"redo", L"separator", L"cut", L"copy", L"paste", L"pasteAndMatchStyle", L"selectAll", L"inspectElement"},
         {L"copy", L"paste", L"selectAll"}},
        {"a link with selected text", {L"openLinkInNewWindow", L"saveLinkAs", L"copyLinkLocation", L"separator", L"copy", L"inspectElement"},
         {L"copy", L"host:selectAll", L"copyLinkLocation"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto items = fake::make<MenuItems>();
        for (const std::wstring& name : c.offered) items->items.push_back(fake::make<MenuItem>(name));
        const auto makeSelectAll = [] {
            return ComPtr<ICoreWebView2ContextMenuItem>(fake::make<MenuItem>(L"host:selectAll").Get());
        };
        EXPECT_EQ(trimMenu(items.Get(), makeSelectAll), c.kept.size()) << c.what;
        EXPECT_EQ(items->names(), c.kept) << c.what;
    }
}

TEST(ContextMenu, WithoutAnItemOfItsOwnThePageAloneHasNoMenu) {
    auto items = fake::make<MenuItems>();
    for (const wchar_t* name : {L"back", L"reload", L"inspectElement"})
        items->items.push_back(fake::make<MenuItem>(name));
    EXPECT_EQ(trimMenu(items.Get(), [] { return ComPtr<ICoreWebView2ContextMenuItem>(); }), 0u);
    EXPECT_TRUE(items->items.empty());
}

TEST(ContextMenu, EachEntryOfTheWindowsListHasItsWebView2Item) {
    std::vector<MenuEntry> named;
    for (const wchar_t* name : {L"copy", L"paste", L"selectAll", L"copyLinkLocation", L"cut", L"copyImage"}) {
        if (const auto entry = menuEntryOf(name)) named.push_back(*entry);
    }
    EXPECT_EQ(named, std::vector<MenuEntry>(kMenuEntries.begin(), kMenuEntries.end()));
}

}  // namespace
}  // namespace motoquill::host::webview2
