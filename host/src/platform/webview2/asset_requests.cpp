#include "asset_requests.hpp"

#include "asset_resolver.hpp"
#include "content_type.hpp"
#include "identity.hpp"
#include "link_policy.hpp"

#include <shlwapi.h>

#include <string>

namespace motoquill::host::webview2 {
namespace {

// Only the application's own documents may frame its documents.
constexpr wchar_t kFrameAncestors[] = L"frame-ancestors 'self'";

HRESULT respond(ICoreWebView2Environment* environment, ICoreWebView2WebResourceRequestedEventArgs* event,
                const unsigned char* bytes, std::size_t size, int status, const wchar_t* reason,
                const std::wstring& headers) {
    const ComPtr<IStream> body = adopt(SHCreateMemStream(bytes, static_cast<UINT>(size)));
    if (body == nullptr) return E_OUTOFMEMORY;
    ComPtr<ICoreWebView2WebResourceResponse> response;
    const HRESULT created =
        environment->CreateWebResourceResponse(body.Get(), status, reason, headers.c_str(), &response);
    if (FAILED(created)) return created;
    return event->put_Response(response.Get());
}

}  // namespace

std::wstring assetRequestFilter() { return toWide(kAssetOrigin) + L"/*"; }

HRESULT answerAssetRequest(const AppContext& context, ICoreWebView2Environment* environment,
                           ICoreWebView2WebResourceRequestedEventArgs* event, std::string_view shownUrl) {
    if (environment == nullptr || event == nullptr) return E_POINTER;
    ComPtr<ICoreWebView2WebResourceRequest> request;
    if (FAILED(event->get_Request(&request)) || request == nullptr) return S_OK;
    LPWSTR rawUri = nullptr;
    if (FAILED(request->get_Uri(&rawUri))) return S_OK;
    const std::string uri = takeString(rawUri);
    // Taken apart here rather than by a URI parser, which refuses a stray "%"
    // that the resolver treats as a character like any other.
    const auto path = privateOriginPath(uri);
    if (!path) return S_OK;
    COREWEBVIEW2_WEB_RESOURCE_CONTEXT kind = COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL;
    event->get_ResourceContext(&kind);
    if (kind != COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT && !isPrivateOriginUrl(shownUrl)) {
        return respond(environment, event, nullptr, 0, 403, L"Forbidden", L"Content-Type: text/plain");
    }

    const AssetEntry* entry = resolveAsset(context.assets, *path);
    auto bytes = entry != nullptr ? decompressAsset(*entry) : std::nullopt;
    if (!bytes) {
        static constexpr char kDamaged[] = "damaged asset";
        return respond(environment, event, reinterpret_cast<const unsigned char*>(kDamaged), sizeof kDamaged - 1, 500,
                       L"Internal Server Error", L"Content-Type: text/plain; charset=utf-8");
    }
    const std::wstring headers = L"Content-Type: " + toWide(contentTypeFor(entry->key, *bytes)) +
                                 L"\r\nContent-Security-Policy: " + kFrameAncestors;
    return respond(environment, event, bytes->data(), bytes->size(), 200, L"OK", headers);
}

}  // namespace motoquill::host::webview2
