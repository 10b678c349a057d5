#include "gtk_host.hpp"

#include "asset_resolver.hpp"
#include "content_type.hpp"
#include "identity.hpp"

#include <string>

namespace motoquill::host::gtk {
namespace {

void serveAsset(WebKitURISchemeRequest* request, gpointer data) {
    const auto* context = static_cast<const AppContext*>(data);

    GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
    const bool ours = uri != nullptr && g_strcmp0(g_uri_get_host(uri), std::string(kAssetHost).c_str()) == 0;
    const std::string path = uri != nullptr ? g_uri_get_path(uri) : "";
    if (uri != nullptr) g_uri_unref(uri);
    if (!ours) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "unknown host");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }

    const AssetEntry* entry = resolveAsset(context->assets, path);
    auto bytes = entry != nullptr ? decompressAsset(*entry) : std::nullopt;
    if (!bytes) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_INVALID_DATA, "damaged asset");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }

    const std::string contentType(contentTypeFor(entry->key, *bytes));
    const gsize size = bytes->size();
    GBytes* body = g_bytes_new(bytes->data(), size);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
    g_bytes_unref(body);

    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    webkit_uri_scheme_response_set_content_type(response, contentType.c_str());
    // The header too: fetch() reads it (WebAssembly.instantiateStreaming insists).
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", contentType.c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

}  // namespace

void registerAssetScheme(WebKitWebContext* webContext, const AppContext& context) {
    webkit_web_context_register_uri_scheme(webContext, std::string(kAssetScheme).c_str(), serveAsset,
                                           const_cast<AppContext*>(&context), nullptr);
}

}  // namespace motoquill::host::gtk
