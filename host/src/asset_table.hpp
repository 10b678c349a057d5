// The read-only table of embedded assets that the build step generates.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace motoquill::host {

struct AssetEntry {
    std::string_view key;             // absolute path, leading "/"
    const unsigned char* compressed;  // Brotli stream
    std::size_t compressedSize;
    std::size_t size;  // bytes after decompression
};

// Entries sorted by key, keys unique.
using AssetTable = std::span<const AssetEntry>;

// Defined by the generated table linked into the executable.
AssetTable embeddedAssets();

}  // namespace motoquill::host
