#include "gtk_host.hpp"

#include "asset_resolver.hpp"
#include "content_type.hpp"
#include "identity.hpp"
#include "link_policy.hpp"

#include <string>

namespace motoquill::host::gtk {
namespace {

// Only the application's own documents may frame its documents. WebKitGTK
// does not apply this to a custom scheme's responses (a window test shows it),
// so the check of the shown document in serveAsset is what holds here.
constexpr const char* kFrameAncestors = "frame-ancestors 'self'";

// While the window shows an outside page, nothing of the private origin is
// served: that page could only be framing it or reading from it. A navigation
// of the window itself to the private origin has already made it the shown
// address when its first request arrives.
bool shownByTheApplication(WebKitURISchemeRequest* request) {
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    const char* shown = view != nullptr ? webkit_web_view_get_uri(view) : nullptr;
    return shown != nullptr && isPrivateOriginUrl(shown);
}

void fail(WebKitURISchemeRequest* request, GIOErrorEnum code, const char* message) {
    g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, code, message);
    webkit_uri_scheme_request_finish_error(request, error);
}

void serveAsset(WebKitURISchemeRequest* request, gpointer data) {
    const auto* context = static_cast<const AppContext*>(data);

    // The path is taken apart here rather than by a URI parser, which refuses a
    // stray "%" that the resolver treats as a character like any other.
    const auto path = privateOriginPath(webkit_uri_scheme_request_get_uri(request));
    if (!path) return fail(request, G_IO_ERROR_NOT_FOUND, "unknown host");
    if (!shownByTheApplication(request)) return fail(request, G_IO_ERROR_PERMISSION_DENIED, "not for outside pages");

    const AssetEntry* entry = resolveAsset(context->assets, *path);
    auto bytes = entry != nullptr ? decompressAsset(*entry) : std::nullopt;
    if (!bytes) return fail(request, G_IO_ERROR_INVALID_DATA, "damaged asset");

    const std::string contentType(contentTypeFor(entry->key, *bytes));
    const gsize size = bytes->size();
    g_autoptr(GBytes) body = g_bytes_new(bytes->data(), size);
    g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(body);

    g_autoptr(WebKitURISchemeResponse) response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    webkit_uri_scheme_response_set_content_type(response, contentType.c_str());
    // The header too: fetch() reads it (WebAssembly.instantiateStreaming insists).
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", contentType.c_str());
    soup_message_headers_append(headers, "Content-Security-Policy", kFrameAncestors);
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response);
}

}  // namespace

void registerAssetScheme(WebKitWebContext* webContext, const AppContext& context) {
    webkit_web_context_register_uri_scheme(webContext, kAssetScheme, serveAsset, const_cast<AppContext*>(&context),
                                           nullptr);
}

}  // namespace motoquill::host::gtk
