#include "asset_requests.hpp"

#include "asset_answer.hpp"
#include "identity.hpp"

#include <shlwapi.h>

#include <string>

namespace motoquill::host::webview2 {
namespace {

std::wstring headerLines(const std::vector<AssetHeader>& headers) {
    std::wstring lines;
    for (const AssetHeader& header : headers) {
        if (!lines.empty()) lines += L"\r\n";
        lines += toWide(header.name) + L": " + toWide(header.value);
    }
    return lines;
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
    COREWEBVIEW2_WEB_RESOURCE_CONTEXT kind = COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL;
    event->get_ResourceContext(&kind);
    // A navigation's requests arrive before the view's address changes to it.
    const AssetAnswer answer = answerAsset(
        context.assets,
        {.url = uri, .windowsOwnDocument = kind == COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT, .shownUrl = shownUrl});
    if (answer.outcome == AssetOutcome::NotOurs) return S_OK;

    const ComPtr<IStream> body = adopt(SHCreateMemStream(answer.body.data(), static_cast<UINT>(answer.body.size())));
    if (body == nullptr) return E_OUTOFMEMORY;
    ComPtr<ICoreWebView2WebResourceResponse> response;
    const HRESULT created = environment->CreateWebResourceResponse(
        body.Get(), answer.status, toWide(answer.reason).c_str(), headerLines(answer.headers).c_str(), &response);
    if (FAILED(created)) return created;
    return event->put_Response(response.Get());
}

}  // namespace motoquill::host::webview2
