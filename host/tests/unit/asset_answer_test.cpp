// The one answer both window shells give a request of the private origin.
#include "asset_answer.hpp"

#include "asset_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace motoquill::host {
namespace {

using testing::AssetFixture;

struct AnswerCase {
    const char* url;
    bool windowsOwnDocument;
    const char* shown;
    AssetOutcome outcome;
    int status;
    const char* body;
    const char* contentType;  // "" when the answer has no headers
};

class AssetAnswerTest : public ::testing::TestWithParam<AnswerCase> {
protected:
    AssetFixture assets{testing::pageFiles()};
};

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr AssetOutcome kOk = AssetOutcome::Ok;
constexpr AssetOutcome kForbidden = AssetOutcome::Forbidden;
constexpr AssetOutcome kNotOurs = AssetOutcome::NotOurs;

TEST_P(AssetAnswerTest, DecidesAsBothShellsDid) {
    const AnswerCase& c = GetParam();
    const AssetAnswer answer =
        answerAsset(assets.table(), {.url = c.url, .windowsOwnDocument = c.windowsOwnDocument, .shownUrl = c.shown});
    const std::string where = std::string(c.url) + " shown " + c.shown;
    EXPECT_EQ(answer.outcome, c.outcome) << where;
    EXPECT_EQ(answer.status, c.status) << where;
    EXPECT_EQ(std::string(answer.body.begin(), answer.body.end()), c.body) << where;
    EXPECT_EQ(headerValue(answer, "Content-Type"), c.contentType) << where;
    // Only the application's own documents may frame an asset; refusals carry nothing to frame.
    EXPECT_EQ(headerValue(answer, "Content-Security-Policy"), c.outcome == kOk ? "frame-ancestors 'self'" : "")
        << where;
    EXPECT_EQ(answer.message.empty(), c.outcome == kOk) << where;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Requests, AssetAnswerTest, ::testing::Values(
    // url,                                        own document, shown,              outcome,  status, body,   content type
    AnswerCase{"motoquill://app/",                         false, "motoquill://app/",      kOk, 200, "INDEX",   kHtml},
    AnswerCase{"motoquill://app/assets/app-3f2a.js?v=2#t", false, "motoquill://app/guide", kOk, 200, "APP",     "text/javascript; charset=utf-8"},
    AnswerCase{"motoquill://app/images/100%.svg",          false, "motoquill://app/",      kOk, 200, "PERCENT", "image/svg+xml"},
    AnswerCase{"motoquill://app/no/such/page",             false, "motoquill://app/",      kOk, 200, "INDEX",   kHtml},
    // An outside page shown: only the window's own navigation back is served.
    AnswerCase{"motoquill://app/",                         true,  "https://example.com/",  kOk, 200, "INDEX",   kHtml},
    AnswerCase{"motoquill://app/guide",                    true,  "",                      kOk, 200, "GUIDE",   kHtml},
    AnswerCase{"motoquill://app/assets/app-3f2a.js",       false, "https://example.com/",  kForbidden, 403, "", "text/plain"},
    AnswerCase{"motoquill://app/",                         false, "motoquill://other/",    kForbidden, 403, "", "text/plain"},
    AnswerCase{"motoquill://app/",                         false, "",                      kForbidden, 403, "", "text/plain"},
    // Not the private origin, whatever is shown.
    AnswerCase{"https://example.com/",                     true,  "motoquill://app/",      kNotOurs, 0, "", ""},
    AnswerCase{"motoquill://other/index.html",             false, "motoquill://app/",      kNotOurs, 0, "", ""},
    AnswerCase{"motoquill:app/index.html",                 true,  "motoquill://app/",      kNotOurs, 0, "", ""},
    AnswerCase{"https://app/index.html",                   false, "motoquill://app/",      kNotOurs, 0, "", ""}));
// clang-format on

TEST(AssetAnswer, AnOkAnswerSendsTheTypeThenTheFramingRule) {
    AssetFixture assets{testing::pageFiles()};
    const AssetAnswer answer = answerAsset(assets.table(), {.url = "motoquill://app/", .shownUrl = "motoquill://app/"});
    EXPECT_EQ(answer.reason, "OK");
    ASSERT_EQ(answer.headers.size(), 2U);
    EXPECT_EQ(answer.headers[0].name, "Content-Type");
    EXPECT_EQ(answer.headers[1].name, "Content-Security-Policy");
}

TEST(AssetAnswer, ADamagedOrMissingAssetIsAnErrorNotGarbage) {
    AssetFixture broken({{"/index.html", "INDEX"}, {"/broken.js", "APP"}});
    broken.entries()[0].compressedSize = 1;  // a cut stream
    AssetFixture noIndex({{"/app.js", "APP"}});
    for (auto [table, url] : {std::pair{broken.table(), "motoquill://app/broken.js"},
                              std::pair{noIndex.table(), "motoquill://app/other.js"}}) {
        const AssetAnswer answer = answerAsset(table, {.url = url, .shownUrl = "motoquill://app/"});
        EXPECT_EQ(answer.outcome, AssetOutcome::Damaged) << url;
        EXPECT_EQ(answer.status, 500) << url;
        EXPECT_EQ(answer.reason, "Internal Server Error") << url;
        EXPECT_EQ(std::string(answer.body.begin(), answer.body.end()), "damaged asset") << url;
        EXPECT_EQ(headerValue(answer, "Content-Type"), "text/plain; charset=utf-8") << url;
        EXPECT_EQ(headerValue(answer, "Content-Security-Policy"), "") << url;
    }
}

}  // namespace
}  // namespace motoquill::host
