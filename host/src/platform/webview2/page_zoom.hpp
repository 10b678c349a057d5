// The page's zoom: Ctrl+plus, Ctrl+minus and Ctrl+0 with the host's steps
// (src/zoom.hpp), Ctrl+wheel the view's own, and the level remembered in the
// user data folder either way.
#pragma once

#include "com.hpp"

#include <optional>
#include <string>

namespace motoquill::host::webview2 {

// The zoom a Ctrl+key asks for, from `current`; nullopt for any other key.
std::optional<double> zoomForKey(UINT virtualKey, double current);

// Puts the remembered zoom on the view and keeps it up to date.
void installPageZoom(ICoreWebView2Controller* controller, std::wstring userDataFolder);

}  // namespace motoquill::host::webview2
