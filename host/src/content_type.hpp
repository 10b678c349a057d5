// Content type of an asset: from its file name, else from its first bytes.
#pragma once

#include <span>
#include <string_view>

namespace motoquill::host {

// nullptr-free: always returns a content type ("application/octet-stream" at worst).
std::string_view contentTypeFor(std::string_view path, std::span<const unsigned char> bytes);

// Only the name-based part; empty when the name does not tell.
std::string_view contentTypeFromName(std::string_view path);

// Only the byte-based part; empty when the bytes do not tell.
std::string_view contentTypeFromBytes(std::span<const unsigned char> bytes);

}  // namespace motoquill::host
