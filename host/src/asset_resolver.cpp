#include "asset_resolver.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>

namespace motoquill::host {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string asKey(std::string_view path) {
    if (!path.empty() && path.front() == '/') return std::string(path);
    return "/" + std::string(path);
}

}  // namespace

std::string decodePercentEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]);
            int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

const AssetEntry* findAsset(AssetTable table, std::string_view key) {
    auto it = std::lower_bound(table.begin(), table.end(), key,
                               [](const AssetEntry& e, std::string_view k) { return e.key < k; });
    if (it == table.end() || it->key != key) return nullptr;
    return &*it;
}

const AssetEntry* resolveAsset(AssetTable table, std::string_view requestPath) {
    if (!requestPath.empty() && requestPath.back() == '/') requestPath.remove_suffix(1);
    std::string path = decodePercentEscapes(requestPath);
    if (path.empty()) return findAsset(table, kIndexKey);

    const std::string key = asKey(path);
    const std::array<std::string, 3> candidates{key, key + ".html", key + "/index.html"};
    for (const auto& candidate : candidates) {
        if (const AssetEntry* hit = findAsset(table, candidate)) return hit;
    }
    return findAsset(table, kIndexKey);
}

std::optional<std::vector<unsigned char>> decompressAsset(const AssetEntry& entry) {
    // One spare byte: Brotli wants a real buffer even for an empty file, and a
    // stream that decodes to more than the recorded size must not fit.
    std::vector<unsigned char> out(entry.size + 1);
    std::size_t decodedSize = out.size();
    BrotliDecoderResult result =
        BrotliDecoderDecompress(entry.compressedSize, entry.compressed, &decodedSize, out.data());
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decodedSize != entry.size) return std::nullopt;
    out.resize(decodedSize);
    return out;
}

}  // namespace motoquill::host
