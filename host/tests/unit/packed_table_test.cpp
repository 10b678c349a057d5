// The packer's output, compiled in: every file of the packed folder comes back
// byte for byte, and the version stamp is there.
#include "app_context.hpp"
#include "asset_resolver.hpp"
#include "asset_table.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace motoquill::host {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string decoded(const AssetEntry& entry) {
    auto bytes = decompressAsset(entry);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<corrupt>";
}

TEST(PackedTable, HoldsEveryFileOfThePackedFolderUnchanged) {
    const fs::path folder = MQ_PACKED_FOLDER;
    std::size_t files = 0;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file()) continue;
        ++files;
        const std::string key = "/" + fs::relative(item.path(), folder).generic_string();
        const AssetEntry* entry = findAsset(embeddedAssets(), key);
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_EQ(decoded(*entry), readFile(item.path())) << key;
    }
    const AssetEntry* extra = findAsset(embeddedAssets(), "/extra/notes.txt");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(decoded(*extra), readFile(MQ_PACKED_EXTRA));
    EXPECT_EQ(embeddedAssets().size(), files + 2);  // plus the extra and the version stamp
}

TEST(PackedTable, CarriesTheVersionStampAndPassesAssembly) {
    const AssetEntry* stamp = findAsset(embeddedAssets(), "/version.json");
    ASSERT_NE(stamp, nullptr);
    const std::string text = decoded(*stamp);
    ASSERT_TRUE(text.starts_with("{\"version\":\"")) << text;
    ASSERT_TRUE(text.ends_with("\"}")) << text;
    const std::string digits = text.substr(12, text.size() - 14);
    EXPECT_GE(digits.size(), 13u) << "milliseconds since 1970";
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;

    const ContextResult result = assembleContext(embeddedAssets());
    EXPECT_TRUE(result.ok) << result.error;
}

}  // namespace
}  // namespace motoquill::host
