// The per-user folder of the web view's data (local storage: the theme) and
// of the window's own settings (the zoom), under the user's local
// application data, named after the application identifier.
#pragma once

#include "app_context.hpp"

#include <optional>
#include <string>

namespace motoquill::host::webview2 {

// "<local application data>\<application identifier>"; nullopt when the
// system does not tell where local application data goes.
std::optional<std::wstring> userDataFolder(const AppContext& context);

// The remembered zoom in "<folder>\window.ini" ([window] zoom=...), as the
// window applies it (zoom.hpp); the default when there is none.
double loadZoom(const std::wstring& folder);
// Keeps the file's other lines; false when it could not be written.
bool saveZoom(const std::wstring& folder, double zoom);

}  // namespace motoquill::host::webview2
