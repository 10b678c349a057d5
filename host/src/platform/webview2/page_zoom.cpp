#include "page_zoom.hpp"

#include "user_data.hpp"
#include "zoom.hpp"

namespace motoquill::host::webview2 {

std::optional<double> zoomForKey(UINT virtualKey, double current) {
    if (virtualKey == VK_OEM_PLUS || virtualKey == VK_ADD) return zoomIn(current);
    if (virtualKey == VK_OEM_MINUS || virtualKey == VK_SUBTRACT) return zoomOut(current);
    if (virtualKey == '0' || virtualKey == VK_NUMPAD0) return kDefaultZoom;
    return std::nullopt;
}

void installPageZoom(ICoreWebView2Controller* controller, std::wstring userDataFolder) {
    controller->put_ZoomFactor(loadZoom(userDataFolder));
    EventRegistrationToken registration{};
    controller->add_AcceleratorKeyPressed(
        makeHandler<ICoreWebView2AcceleratorKeyPressedEventHandler>(
            [](ICoreWebView2Controller* sender, ICoreWebView2AcceleratorKeyPressedEventArgs* key) {
                COREWEBVIEW2_KEY_EVENT_KIND kind{};
                UINT virtualKey = 0;
                key->get_KeyEventKind(&kind);
                key->get_VirtualKey(&virtualKey);
                if (kind != COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN) return S_OK;
                if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return S_OK;
                double zoom = kDefaultZoom;
                sender->get_ZoomFactor(&zoom);
                const std::optional<double> next = zoomForKey(virtualKey, zoom);
                if (!next) return S_OK;
                key->put_Handled(TRUE);
                return sender->put_ZoomFactor(*next);
            })
            .Get(),
        &registration);
    // Also after Ctrl+wheel, which the view zooms itself.
    controller->add_ZoomFactorChanged(
        makeHandler<ICoreWebView2ZoomFactorChangedEventHandler>([folder = std::move(userDataFolder)](
                                                                    ICoreWebView2Controller* sender, IUnknown*) {
            double zoom = kDefaultZoom;
            sender->get_ZoomFactor(&zoom);
            saveZoom(folder, zoom);
            return S_OK;
        }).Get(),
        &registration);
}

}  // namespace motoquill::host::webview2
