// A small asset table built at test time, compressed like the real one.
#pragma once

#include "asset_table.hpp"

#include <brotli/encode.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace motoquill::host::testing {

class AssetFixture {
public:
    using Files = std::map<std::string, std::string>;
    AssetFixture(std::initializer_list<Files::value_type> files) : AssetFixture(Files(files)) {}
    explicit AssetFixture(const Files& files) {
        for (auto& [key, text] : files) {
            std::string packed(BrotliEncoderMaxCompressedSize(text.size()) + 16, '\0');
            std::size_t size = packed.size();
            BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                  reinterpret_cast<const uint8_t*>(text.data()), &size,
                                  reinterpret_cast<uint8_t*>(packed.data()));
            packed.resize(size);
            keys_.push_back(key);
            streams_.push_back(std::move(packed));
            sizes_.push_back(text.size());
        }
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            entries_.push_back(
                {keys_[i], reinterpret_cast<const unsigned char*>(streams_[i].data()), streams_[i].size(), sizes_[i]});
        }
    }

    AssetTable table() const { return AssetTable(entries_); }
    std::vector<AssetEntry>& entries() { return entries_; }

private:
    std::vector<std::string> keys_;
    std::vector<std::string> streams_;
    std::vector<std::size_t> sizes_;
    std::vector<AssetEntry> entries_;
};

// The shape of the page's build folder, one marker text per file.
inline std::map<std::string, std::string> pageFiles() {
    // clang-format off
    return {
        {"/index.html", "INDEX"},
        {"/404.html", "NOT-FOUND"},
        {"/guide.html", "GUIDE"},
        {"/docs/index.html", "DOCS-INDEX"},
        {"/assets/app-3f2a.js", "APP"},
        {"/images/two words.png", "SPACED"},
        {"/images/100%.svg", "PERCENT"},
        {"/THIRD-PARTY-NOTICES.txt", "NOTICES"},
    };
    // clang-format on
}

}  // namespace motoquill::host::testing
