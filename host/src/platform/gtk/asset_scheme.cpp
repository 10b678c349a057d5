#include "gtk_host.hpp"

#include "asset_answer.hpp"
#include "identity.hpp"

#include <string>

namespace motoquill::host::gtk {
namespace {

// WebKitGTK reports a refused request as a GIO error, not as a response.
GIOErrorEnum errorCode(AssetOutcome outcome) {
    switch (outcome) {
        case AssetOutcome::NotOurs: return G_IO_ERROR_NOT_FOUND;
        case AssetOutcome::Forbidden: return G_IO_ERROR_PERMISSION_DENIED;
        default: return G_IO_ERROR_INVALID_DATA;
    }
}

void serveAsset(WebKitURISchemeRequest* request, gpointer data) {
    const auto* context = static_cast<const AppContext*>(data);

    // While the window shows an outside page, nothing of the private origin is
    // served: that page could only be framing it or reading from it. A navigation
    // of the window itself to the private origin has already made it the shown
    // address when its first request arrives, so no request counts as the window's
    // own document. WebKitGTK does not apply frame-ancestors to a custom scheme's
    // responses (a window test shows it), so this check is what holds here.
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    const char* shown = view != nullptr ? webkit_web_view_get_uri(view) : nullptr;
    const AssetAnswer answer = answerAsset(context->assets, {.url = webkit_uri_scheme_request_get_uri(request),
                                                             .shownUrl = shown != nullptr ? shown : ""});
    if (answer.outcome != AssetOutcome::Ok) {
        g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, errorCode(answer.outcome), answer.message.c_str());
        webkit_uri_scheme_request_finish_error(request, error);
        return;
    }

    const gsize size = answer.body.size();
    g_autoptr(GBytes) body = g_bytes_new(answer.body.data(), size);
    g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(body);
    g_autoptr(WebKitURISchemeResponse) response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
    webkit_uri_scheme_response_set_status(response, answer.status, answer.reason.c_str());
    webkit_uri_scheme_response_set_content_type(response, std::string(headerValue(answer, "Content-Type")).c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const AssetHeader& header : answer.headers) {
        soup_message_headers_append(headers, header.name.c_str(), header.value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response);
}

}  // namespace

void registerAssetScheme(WebKitWebContext* webContext, const AppContext& context) {
    webkit_web_context_register_uri_scheme(webContext, kAssetScheme, serveAsset, const_cast<AppContext*>(&context),
                                           nullptr);
}

}  // namespace motoquill::host::gtk
