// The context menu keeps what copying and editing need and nothing of the browser's.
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
    HRESULT STDMETHODCALLTYPE InsertValueAtIndex(UINT32, ICoreWebView2ContextMenuItem*) override { return E_NOTIMPL; }
};
// clang-format on

TEST(ContextMenu, KeepsCopyingAndEditingOnly) {
    struct Case {
        std::vector<std::wstring> offered;
        std::vector<std::wstring> kept;
    };
    // clang-format off
    const Case cases[] = {
        // the page itself
        {{L"back", L"forward", L"reload", L"separator", L"saveAs", L"print", L"createQrCode", L"inspectElement"}, {}},
        // selected text
        {{L"copy", L"separator", L"print", L"inspectElement"}, {L"copy"}},
        // a text field
        {{L"emoji", L"separator", L"undo", L"redo", L"separator", L"cut", L"copy", L"paste", L"pasteAndMatchStyle", L"selectAll", L"inspectElement"},
         {L"emoji", L"undo", L"redo", L"cut", L"copy", L"paste", L"pasteAndMatchStyle", L"selectAll"}},
        // a link
        {{L"openLinkInNewWindow", L"saveLinkAs", L"copyLinkLocation", L"separator", L"inspectElement"}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto items = fake::make<MenuItems>();
        for (const std::wstring& name : c.offered) items->items.push_back(fake::make<MenuItem>(name));
        EXPECT_EQ(trimMenu(items.Get()), c.kept.size());
        EXPECT_EQ(items->names(), c.kept);
    }
}

}  // namespace
}  // namespace motoquill::host::webview2
