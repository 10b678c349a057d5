#include "link_policy.hpp"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace motoquill::host {
namespace {

const Permissions kProduct{kOpenableSchemes};

struct OpenCase {
    const char* url;
    bool openable;
};

class OpenableUrlTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenableUrlTest, OnlyTheFourSchemes) {
    EXPECT_EQ(isOpenableUrl(GetParam().url, kProduct), GetParam().openable) << GetParam().url;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Urls, OpenableUrlTest, ::testing::Values(
    OpenCase{"https://docs.simplefoc.com/motors_config", true},
    OpenCase{"http://example.org/", true},
    OpenCase{"HTTPS://EXAMPLE.ORG/", true},
    OpenCase{"mailto:someone@example.org", true},
    OpenCase{"tel:+441234567890", true},
    OpenCase{"file:///etc/passwd", false},
    OpenCase{"motoquill://app/THIRD-PARTY-NOTICES.txt", false},
    OpenCase{"javascript:alert(1)", false},
    OpenCase{"ftp://example.org/", false},
    OpenCase{"https:", false},                       // nothing after the scheme
    OpenCase{"//example.org/", false},               // no scheme
    OpenCase{"/relative/path", false},
    OpenCase{"", false},
    OpenCase{"https://example.org/a b", false},      // not a normalised URL
    OpenCase{"https://example.org/\n--help", false},
    OpenCase{"1https://example.org/", false},         // not a scheme
    OpenCase{"x-https://example.org/", false}));
// clang-format on

TEST(PrivateOrigin, MatchesSchemeAndHostExactly) {
    EXPECT_TRUE(isPrivateOriginUrl("motoquill://app/"));
    EXPECT_TRUE(isPrivateOriginUrl("motoquill://app/index.html?x#y"));
    EXPECT_TRUE(isPrivateOriginUrl("MOTOQUILL://app/"));
    EXPECT_TRUE(isPrivateOriginUrl("motoquill://app"));
    EXPECT_FALSE(isPrivateOriginUrl("motoquill://app.evil.example/"));
    EXPECT_FALSE(isPrivateOriginUrl("motoquill://other/"));
    EXPECT_FALSE(isPrivateOriginUrl("motoquill:app/"));
    EXPECT_FALSE(isPrivateOriginUrl("https://app/"));
    EXPECT_FALSE(isPrivateOriginUrl("about:blank"));
}

TEST(OpenableUrl, FollowsTheGrantedSchemes) {
    constexpr std::array<std::string_view, 1> webOnly{"https"};
    const Permissions narrow{webOnly};
    EXPECT_TRUE(isOpenableUrl("https://example.org/", narrow));
    EXPECT_FALSE(isOpenableUrl("mailto:a@example.org", narrow));
    EXPECT_FALSE(handlerUrl("mailto:a@example.org", narrow));
    EXPECT_EQ(decideNavigation({"mailto:a@example.org", false, true, 1, false}, narrow), NavigationDecision::Ignore);
}

TEST(HandlerUrl, MailKeepsTheRecipientAndTheMessageFieldsOnly) {
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"mailto:a@example.org", "mailto:a@example.org"},
        {"mailto:a@example.org?subject=Hi&body=Motor%20set-up", "mailto:a@example.org?subject=Hi&body=Motor%20set-up"},
        {"mailto:a@example.org?attach=/home/u/.ssh/id_rsa", "mailto:a@example.org"},
        {"mailto:a@example.org?subject=Hi&attachment=%2Fetc%2Fpasswd&cc=b@example.org",
         "mailto:a@example.org?subject=Hi&cc=b@example.org"},
        {"mailto:a@example.org?%61ttach=/etc/passwd&BCC=c@example.org", "mailto:a@example.org?BCC=c@example.org"},
        {"mailto:?to=a@example.org&attach=x&Subject=Hi", "mailto:?to=a@example.org&Subject=Hi"},
        {"mailto:a@example.org?&&body=x&", "mailto:a@example.org?body=x"},
        {"mailto:a@example.org?subject=Hi#attach=x", "mailto:a@example.org?subject=Hi"},
        {"MAILTO:a@example.org?X-Attach=x", "MAILTO:a@example.org"},
    };
    // clang-format on
    for (const auto& [url, handed] : cases) {
        const auto result = handlerUrl(url, kProduct);
        ASSERT_TRUE(result) << url;
        EXPECT_EQ(*result, handed) << url;
    }
    // Other schemes go as they are; refused ones not at all.
    EXPECT_EQ(handlerUrl("https://example.org/?attach=x", kProduct), "https://example.org/?attach=x");
    EXPECT_EQ(handlerUrl("tel:+441234567890", kProduct), "tel:+441234567890");
    EXPECT_FALSE(handlerUrl("file:///etc/passwd", kProduct));
}

TEST(PrivateOrigin, PathOfAnAddress) {
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"motoquill://app/", "/"},
        {"motoquill://app", "/"},
        {"motoquill://app?x", "/"},
        {"motoquill://app/images/a%20b.png?v=1#top", "/images/a%20b.png"},
        {"motoquill://app/%zz", "/%zz"},  // a bad escape is still a path
        {"motoquill://app/100%", "/100%"},
        {"motoquill://app/a%2", "/a%2"},
    };
    // clang-format on
    for (const auto& [url, path] : cases) EXPECT_EQ(privateOriginPath(url), path) << url;
    EXPECT_FALSE(privateOriginPath("motoquill://other/"));
    EXPECT_FALSE(privateOriginPath("https://app/"));
}

struct DecisionCase {
    const char* name;
    NavigationRequest request;
    NavigationDecision expected;
};

class NavigationDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(NavigationDecisionTest, Decides) {
    EXPECT_EQ(decideNavigation(GetParam().request, kProduct), GetParam().expected) << GetParam().name;
}

constexpr auto Allow = NavigationDecision::Allow;
constexpr auto Ignore = NavigationDecision::Ignore;
constexpr auto External = NavigationDecision::OpenExternally;
constexpr auto InWindow = NavigationDecision::LoadInWindow;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Requests, NavigationDecisionTest, ::testing::Values(
    // New-window requests: the outside page's target="_blank" links and the like.
    DecisionCase{"blank https click", {"https://example.org/", true, true, 1, false}, External},
    DecisionCase{"blank mailto click", {"mailto:a@example.org", true, true, 1, false}, External},
    DecisionCase{"blank file link", {"file:///tmp/x.txt", true, true, 1, false}, Ignore},
    DecisionCase{"blank private document", {"motoquill://app/THIRD-PARTY-NOTICES.txt", true, true, 1, false}, InWindow},
    DecisionCase{"pop-up without gesture", {"https://example.org/", true, false, 0, false}, Ignore},
    DecisionCase{"context menu open", {"https://example.org/", true, true, 0, false}, External},
    DecisionCase{"middle click", {"https://example.org/", true, true, 2, false}, Ignore},
    DecisionCase{"alt click", {"https://example.org/", true, true, 1, true}, Ignore},
    // WebView2's new-window request, which does not say which click asked: never routed.
    DecisionCase{"unknown click on a private document", {"motoquill://app/THIRD-PARTY-NOTICES.txt", true, true, 0, false, false}, Ignore},
    DecisionCase{"unknown click on https", {"https://example.org/", true, true, 0, false, false}, Ignore},
    // Navigations of the window itself.
    DecisionCase{"start document", {"motoquill://app/", false, false, 0, false}, Allow},
    DecisionCase{"previous version", {"https://example.org/v1/", false, true, 1, false}, Allow},
    DecisionCase{"export download", {"blob:motoquill://app/1f0c", false, true, 0, false}, Allow},
    DecisionCase{"plain mailto click", {"mailto:a@example.org", false, true, 1, false}, External},
    DecisionCase{"tel by script alone", {"tel:123", false, false, 0, false}, Ignore},
    DecisionCase{"file link", {"file:///etc/hosts", false, true, 1, false}, Ignore},
    DecisionCase{"unknown scheme", {"steam://run/1", false, true, 1, false}, Ignore},
    DecisionCase{"middle click in place", {"https://example.org/", false, true, 2, false}, Ignore},
    DecisionCase{"alt click in place", {"https://example.org/", false, true, 1, true}, Ignore}),
    [](const auto& testInfo) {
        std::string name = testInfo.param.name;
        for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });
// clang-format on

}  // namespace
}  // namespace motoquill::host
