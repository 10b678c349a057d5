// The answer to a request of the private origin, decided once for both window
// shells; each only translates it into its engine's response.
#pragma once

#include "asset_table.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace motoquill::host {

enum class AssetOutcome {
    NotOurs,    // not the private origin: the engine goes on as it would without us
    Forbidden,  // the window shows an outside page, which could only embed or read it
    Damaged,    // no asset, or its stream does not decode
    Ok,
};

struct AssetHeader {
    std::string name;
    std::string value;
};

struct AssetAnswer {
    AssetOutcome outcome = AssetOutcome::NotOurs;
    int status = 0;  // 0 when the request is not ours
    std::string reason;
    std::string message;  // what went wrong, for an engine that reports errors as text; empty when Ok
    std::vector<unsigned char> body;
    std::vector<AssetHeader> headers;  // in the order they are sent
};

struct AssetRequest {
    std::string_view url;
    // The window's own navigation to a document: it is served even while the shown address
    // is still the outside page being left (WebView2 updates it only later).
    bool windowsOwnDocument = false;
    std::string_view shownUrl;  // the address the window shows
};

AssetAnswer answerAsset(AssetTable table, const AssetRequest& request);

// The value of the first header of that name; empty when there is none.
std::string_view headerValue(const AssetAnswer& answer, std::string_view name);

}  // namespace motoquill::host
