// The private origin's requests against fake WebView2 objects: which asset
// answers, with which type and headers, and which requests stay unanswered.
#include "asset_requests.hpp"
#include "app_context.hpp"
#include "asset_fixture.hpp"
#include "fake_webview2.hpp"

#include <gtest/gtest.h>

namespace motoquill::host::webview2 {
namespace {

struct AssetCase {
    const char* uri;
    int status;
    const char* body;
    const char* contentType;
};

class AssetRequestTest : public ::testing::TestWithParam<AssetCase> {
protected:
    testing::AssetFixture assets{testing::pageFiles()};
    AppContext context = assembleContext(assets.table()).context;
    ComPtr<fake::Environment> environment = fake::make<fake::Environment>();

    ComPtr<fake::ResourceRequested> request(std::string_view uri, std::string_view shown,
                                            COREWEBVIEW2_WEB_RESOURCE_CONTEXT kind) {
        auto event = fake::make<fake::ResourceRequested>(uri, kind);
        EXPECT_EQ(answerAssetRequest(context, environment.Get(), event.Get(), shown), S_OK);
        return event;
    }
};

TEST_P(AssetRequestTest, AnswersWithTheResolvedAsset) {
    const AssetCase& c = GetParam();
    auto event = request(c.uri, "motoquill://app/", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SCRIPT);
    ASSERT_NE(event->answer(), nullptr) << c.uri;
    EXPECT_EQ(event->answer()->status, c.status);
    EXPECT_EQ(event->answer()->bodyText(), c.body);
    const std::wstring headers = event->answer()->headers;
    EXPECT_NE(headers.find(L"Content-Type: " + toWide(c.contentType)), std::wstring::npos) << toUtf8(headers);
    EXPECT_NE(headers.find(L"Content-Security-Policy: frame-ancestors 'self'"), std::wstring::npos);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, AssetRequestTest, ::testing::Values(
    AssetCase{"motoquill://app/", 200, "INDEX", "text/html; charset=utf-8"},
    AssetCase{"motoquill://app", 200, "INDEX", "text/html; charset=utf-8"},
    AssetCase{"motoquill://app/404.html", 200, "NOT-FOUND", "text/html; charset=utf-8"},           // only by name
    AssetCase{"motoquill://app/no/such/page", 200, "INDEX", "text/html; charset=utf-8"},
    AssetCase{"motoquill://app/guide", 200, "GUIDE", "text/html; charset=utf-8"},
    AssetCase{"motoquill://app/docs/", 200, "DOCS-INDEX", "text/html; charset=utf-8"},
    AssetCase{"motoquill://app/assets/app-3f2a.js?v=2#top", 200, "APP", "text/javascript; charset=utf-8"},
    AssetCase{"motoquill://app/images/two%20words.png", 200, "SPACED", "image/png"},
    AssetCase{"motoquill://app/images/100%.svg", 200, "PERCENT", "image/svg+xml"},               // a stray "%"
    AssetCase{"motoquill://app/images/100%25.svg", 200, "PERCENT", "image/svg+xml"},
    AssetCase{"motoquill://app/%zz", 200, "INDEX", "text/html; charset=utf-8"},                   // a bad escape
    AssetCase{"motoquill://app/THIRD-PARTY-NOTICES.txt", 200, "NOTICES", "text/plain; charset=utf-8"}));
// clang-format on

TEST_F(AssetRequestTest, LeavesForeignRequestsUnanswered) {
    for (const char* uri : {"https://example.com/", "motoquill://other/index.html", "motoquill:app/index.html",
                            "file:///C:/Windows/win.ini", "https://app/index.html"}) {
        EXPECT_EQ(request(uri, "motoquill://app/", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT)->answer(), nullptr)
            << uri;
    }
}

TEST_F(AssetRequestTest, AnOutsidePageGetsOnlyADocumentOfOurs) {
    // The window going back to the application is served...
    auto back = request("motoquill://app/", "https://example.com/", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT);
    ASSERT_NE(back->answer(), nullptr);
    EXPECT_EQ(back->answer()->status, 200);
    // ...but nothing that an outside page could embed or read.
    for (auto kind : {COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SCRIPT, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FETCH,
                      COREWEBVIEW2_WEB_RESOURCE_CONTEXT_IMAGE}) {
        auto embedded = request("motoquill://app/assets/app-3f2a.js", "https://example.com/", kind);
        ASSERT_NE(embedded->answer(), nullptr);
        EXPECT_EQ(embedded->answer()->status, 403);
        EXPECT_EQ(embedded->answer()->bodyText(), "");
    }
}

TEST_F(AssetRequestTest, ADamagedAssetIsAnErrorNotGarbage) {
    testing::AssetFixture broken({{"/index.html", "INDEX"}, {"/broken.js", "APP"}});
    broken.entries()[0].compressedSize = 1;  // a cut stream
    AppContext brokenContext = assembleContext(broken.table()).context;
    auto event =
        fake::make<fake::ResourceRequested>("motoquill://app/broken.js", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SCRIPT);
    answerAssetRequest(brokenContext, environment.Get(), event.Get(), "motoquill://app/");
    ASSERT_NE(event->answer(), nullptr);
    EXPECT_EQ(event->answer()->status, 500);
}

}  // namespace
}  // namespace motoquill::host::webview2
