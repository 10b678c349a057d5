// Maps a request path of the private address to an embedded asset.
#pragma once

#include "asset_table.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motoquill::host {

inline constexpr std::string_view kIndexKey = "/index.html";

// Decodes %XX escapes; a "%" not followed by two hex digits stays as it is.
std::string decodePercentEscapes(std::string_view text);

// Exact lookup of a key ("/path").
const AssetEntry* findAsset(AssetTable table, std::string_view key);

// Request path -> asset: trailing "/" dropped, escapes decoded, then the path,
// path + ".html", path + "/index.html", and finally the index document.
// Returns nullptr only when the table has no index document.
const AssetEntry* resolveAsset(AssetTable table, std::string_view requestPath);

// The original bytes of an entry; nullopt when the stream is corrupt.
std::optional<std::vector<unsigned char>> decompressAsset(const AssetEntry& entry);

}  // namespace motoquill::host
