// Serving the embedded assets to the web view under the private origin.
#pragma once

#include "app_context.hpp"
#include "com.hpp"

namespace motoquill::host::webview2 {

// The request filter that routes the private origin's requests here.
std::wstring assetRequestFilter();

// Answers one WebResourceRequested event: a request of the private origin gets
// its asset (200), or an error status for a damaged asset; any other request
// is left unanswered, so the web view goes on as it would without us.
// `shownUrl` is the window's address: while it shows an outside page, only a
// document of ours is served (the window going back to the application), and
// nothing that page could embed or read.
HRESULT answerAssetRequest(const AppContext& context, ICoreWebView2Environment* environment,
                           ICoreWebView2WebResourceRequestedEventArgs* event, std::string_view shownUrl);

}  // namespace motoquill::host::webview2
