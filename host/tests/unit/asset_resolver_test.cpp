#include "asset_resolver.hpp"

#include "asset_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace motoquill::host {
namespace {

using testing::AssetFixture;

std::string served(AssetTable table, std::string_view path) {
    const AssetEntry* entry = resolveAsset(table, path);
    if (entry == nullptr) return "<none>";
    auto bytes = decompressAsset(*entry);
    if (!bytes) return "<corrupt>";
    return std::string(bytes->begin(), bytes->end());
}

struct ResolveCase {
    const char* path;
    const char* expected;
};

class ResolveTest : public ::testing::TestWithParam<ResolveCase> {
protected:
    AssetFixture assets{testing::pageFiles()};
};

TEST_P(ResolveTest, ServesTheExpectedDocument) {
    EXPECT_EQ(served(assets.table(), GetParam().path), GetParam().expected) << "path " << GetParam().path;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, ResolveTest, ::testing::Values(
    ResolveCase{"/", "INDEX"},
    ResolveCase{"", "INDEX"},
    ResolveCase{"/index.html", "INDEX"},
    ResolveCase{"/no/such/page", "INDEX"},           // no asset: the index document
    ResolveCase{"/404.html", "NOT-FOUND"},           // only by name
    ResolveCase{"/404", "NOT-FOUND"},                // the ".html" fallback
    ResolveCase{"/guide", "GUIDE"},
    ResolveCase{"/guide/", "GUIDE"},                 // trailing slash, then ".html"
    ResolveCase{"/docs", "DOCS-INDEX"},              // the "/index.html" fallback
    ResolveCase{"/docs/", "DOCS-INDEX"},
    ResolveCase{"/assets/app-3f2a.js/", "APP"},      // trailing slash on a file
    ResolveCase{"/images/two%20words.png", "SPACED"},
    ResolveCase{"/images/two%20Words.png", "INDEX"}, // keys are case-sensitive
    ResolveCase{"/images/100%25.svg", "PERCENT"},
    ResolveCase{"/images/100%.svg", "PERCENT"},      // a lone "%" stays literal
    ResolveCase{"/%69ndex.html", "INDEX"},
    ResolveCase{"/%zz", "INDEX"},                    // bad escapes name no asset
    ResolveCase{"/a%2", "INDEX"},
    ResolveCase{"/100%", "INDEX"},
    ResolveCase{"/THIRD-PARTY-NOTICES.txt", "NOTICES"},
    ResolveCase{"/docs/../404.html", "INDEX"}));     // no path arithmetic, just keys
// clang-format on

TEST(DecodePercentEscapes, DecodesValidEscapesOnly) {
    EXPECT_EQ(decodePercentEscapes("a%20b%2fc"), "a b/c");
    EXPECT_EQ(decodePercentEscapes("%zz%4"), "%zz%4");
    EXPECT_EQ(decodePercentEscapes("%C3%A9"), "\xc3\xa9");
    EXPECT_EQ(decodePercentEscapes("100%"), "100%");
}

TEST(ResolveAsset, WithoutIndexDocumentFindsNothingForUnknownPaths) {
    AssetFixture assets({{"/404.html", "NOT-FOUND"}});
    EXPECT_EQ(resolveAsset(assets.table(), "/elsewhere"), nullptr);
    EXPECT_EQ(served(assets.table(), "/404.html"), "NOT-FOUND");
}

TEST(DecompressAsset, RejectsDamagedOrMisdescribedStreams) {
    AssetFixture assets({{"/index.html", std::string(5000, 'x')}});
    AssetEntry entry = assets.entries()[0];
    ASSERT_TRUE(decompressAsset(entry).has_value());

    AssetEntry wrongSize = entry;
    wrongSize.size -= 1;  // stream decodes to more than recorded
    EXPECT_FALSE(decompressAsset(wrongSize).has_value());
    wrongSize.size += 2;  // stream decodes to less than recorded
    EXPECT_FALSE(decompressAsset(wrongSize).has_value());

    AssetEntry truncated = entry;
    truncated.compressedSize /= 2;
    EXPECT_FALSE(decompressAsset(truncated).has_value());
}

TEST(DecompressAsset, HandlesAnEmptyFile) {
    AssetFixture assets({{"/empty.txt", ""}});
    auto bytes = decompressAsset(assets.entries()[0]);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->empty());
}

}  // namespace
}  // namespace motoquill::host
