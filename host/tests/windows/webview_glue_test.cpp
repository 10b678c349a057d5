// The web view's set-up against fake WebView2 objects: settings, the asset
// filter, the scripts before the first navigation, the open-link channel,
// navigation and new-window routing, permissions and the process-ended report.
#include "webview_glue.hpp"

#include "app_context.hpp"
#include "asset_fixture.hpp"
#include "fake_webview2.hpp"
#include "host_scripts.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace motoquill::host::webview2 {
namespace {

constexpr wchar_t kToken[] = L"0123456789abcdef0123456789abcdef";

class GlueTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlueActions actions{
            .openExternally = [this](const std::string& url) { opened.push_back(url); },
            .processFailed = [this](COREWEBVIEW2_PROCESS_FAILED_KIND kind,
                                    COREWEBVIEW2_PROCESS_FAILED_REASON) { failures.push_back(kind); },
            .keepRecord = [this](const std::string& text) { kept.push_back(text); },
            .failed = [this](const std::string& why) { setupFailure = why; },
        };
        ASSERT_EQ(installWebView(view.Get(), environment.Get(), context, kToken, actions), S_OK);
    }

    void completeScripts(HRESULT first = S_OK, HRESULT second = S_OK) {
        ASSERT_EQ(view->scriptDone.size(), 3u);
        view->scriptDone[0]->Invoke(first, L"id-1");
        view->scriptDone[1]->Invoke(second, L"id-2");
        view->scriptDone[2]->Invoke(S_OK, L"id-3");
    }

    void post(std::string_view source, std::string_view text, bool asString = true) {
        auto message = fake::make<fake::MessageReceived>(source, text, asString);
        ASSERT_EQ(view->onMessage->Invoke(view.Get(), message.Get()), S_OK);
    }

    std::string openLink(std::string_view url) { return toUtf8(kToken) + "\nopen-link\n" + std::string(url); }

    testing::AssetFixture assets{testing::pageFiles()};
    AppContext context = assembleContext(assets.table()).context;
    ComPtr<fake::WebView> view = fake::make<fake::WebView>();
    ComPtr<fake::Environment> environment = fake::make<fake::Environment>();
    std::vector<std::string> opened;
    std::vector<std::string> kept;
    std::vector<COREWEBVIEW2_PROCESS_FAILED_KIND> failures;
    std::optional<std::string> setupFailure;
};

TEST_F(GlueTest, SettingsTurnOffWhatAnApplicationWindowHasNoUseFor) {
    EXPECT_EQ(view->settings->values["AreDevToolsEnabled"], FALSE);
    EXPECT_EQ(view->settings->values["IsStatusBarEnabled"], FALSE);
    EXPECT_EQ(view->settings->values["AreHostObjectsAllowed"], FALSE);
    EXPECT_EQ(view->settings->values["IsWebMessageEnabled"], TRUE);
    EXPECT_EQ(view->settings->values["AreBrowserAcceleratorKeysEnabled"], FALSE);
    // A view without the context menu event (this fake) has no default menu at all.
    EXPECT_EQ(view->settings->values["AreDefaultContextMenusEnabled"], FALSE);
}

TEST_F(GlueTest, ServesThePrivateOriginThroughItsFilter) {
    ASSERT_EQ(view->filters.size(), 1u);
    EXPECT_EQ(view->filters[0].first, L"motoquill://app/*");
    EXPECT_EQ(view->filters[0].second, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    view->source = L"motoquill://app/";
    auto request =
        fake::make<fake::ResourceRequested>("motoquill://app/guide", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT);
    view->onResource->Invoke(view.Get(), request.Get());
    ASSERT_NE(request->answer(), nullptr);
    EXPECT_EQ(request->answer()->bodyText(), "GUIDE");
}

TEST_F(GlueTest, TheFirstNavigationWaitsForEveryScript) {
    ASSERT_EQ(view->scripts.size(), 3u);
    EXPECT_TRUE(view->navigations.empty());
    view->scriptDone[0]->Invoke(S_OK, L"id-1");
    view->scriptDone[2]->Invoke(S_OK, L"id-3");
    EXPECT_TRUE(view->navigations.empty());
    view->scriptDone[1]->Invoke(S_OK, L"id-2");
    ASSERT_EQ(view->navigations.size(), 1u);
    EXPECT_EQ(view->navigations[0], L"motoquill://app/");
    EXPECT_FALSE(setupFailure);
}

TEST_F(GlueTest, AScriptThatCannotBeAddedStopsTheStart) {
    completeScripts(S_OK, E_FAIL);
    EXPECT_TRUE(view->navigations.empty());
    ASSERT_TRUE(setupFailure);
}

TEST_F(GlueTest, TheScriptsAreTheHostsOwnAndOnlyForThePrivateMainFrame) {
    const std::string internals = toUtf8(view->scripts[0]);
    const std::string routing = toUtf8(view->scripts[1]);
    const std::string drops = toUtf8(view->scripts[2]);
    EXPECT_NE(internals.find("__HOST_INTERNALS__"), std::string::npos);
    EXPECT_NE(drops.find(kDropGuardScript), std::string::npos);
    for (const std::string& script : {internals, routing, drops}) {
        EXPECT_TRUE(script.starts_with("if (window === window.top && location.href.startsWith('motoquill://app/'))"))
            << script.substr(0, 120);
    }
    EXPECT_NE(routing.find(R"(["http", "https", "mailto", "tel"])"), std::string::npos);
    EXPECT_NE(routing.find(toUtf8(kToken)), std::string::npos);
    EXPECT_EQ(internals.find(toUtf8(kToken)), std::string::npos);  // the page's world never sees it there
}

TEST_F(GlueTest, OpenLinkRequestsOnlyFromThePrivateOriginWithTheToken) {
    post("https://example.com/", openLink("https://example.com/"));                                 // wrong sender
    post("motoquill://other/", openLink("https://example.com/"));                                   // wrong sender
    post("motoquill://app/", "open-link\nhttps://example.com/");                                    // no token
    post("motoquill://app/", "ffffffffffffffffffffffffffffffff\nopen-link\nhttps://example.com/");  // wrong token
    post("motoquill://app/", toUtf8(kToken) + "x\nopen-link\nhttps://example.com/");                // token with more
    post("motoquill://app/", toUtf8(kToken) + "\nopen-file\nhttps://example.com/");                 // another command
    post("motoquill://app/", openLink("https://example.com/"), false);  // JSON, not a string
    EXPECT_TRUE(opened.empty());

    post("motoquill://app/guide", openLink("https://docs.simplefoc.com/"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://docs.simplefoc.com/"});
}

TEST_F(GlueTest, TheRecordIsKeptWholeFromThePrivateOriginWithTheTokenOnly) {
    const std::string record = "{\n  \"board\": \"\xc3\xa9\"\n}\n";  // lines of its own, and UTF-8
    post("https://example.com/", toUtf8(kToken) + "\nkeep-record\n" + record);
    post("motoquill://app/", "ffffffffffffffffffffffffffffffff\nkeep-record\n" + record);
    EXPECT_TRUE(kept.empty());
    post("motoquill://app/", toUtf8(kToken) + "\nkeep-record\n" + record);
    EXPECT_EQ(kept, std::vector<std::string>{record});
    EXPECT_TRUE(opened.empty());
}

TEST_F(GlueTest, OpenLinkOpensTheFourSchemesOnly) {
    // clang-format off
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"http://example.com/", "http://example.com/"},
        {"https://example.com/a?b#c", "https://example.com/a?b#c"},
        {"mailto:team@example.com?subject=Hi&attach=C:\\secret.txt&body=x", "mailto:team@example.com?subject=Hi&body=x"},
        {"tel:+441234567", "tel:+441234567"},
        {"file:///C:/Windows/System32/calc.exe", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"ms-settings:privacy", std::nullopt},
        {"https://example.com/ with blank", std::nullopt},
        {"https://example.com/\nsecond", std::nullopt},
        {"", std::nullopt},
    };
    // clang-format on
    for (const auto& [url, expected] : cases) {
        opened.clear();
        post("motoquill://app/", openLink(url));
        if (expected) {
            EXPECT_EQ(opened, std::vector<std::string>{*expected}) << url;
        } else {
            EXPECT_TRUE(opened.empty()) << url;
        }
    }
}

TEST_F(GlueTest, NavigationsOfTheWindowAreRoutedByTheLinkPolicy) {
    struct Case {
        const char* uri;
        bool user;
        bool cancelled;
        const char* opened;  // nullptr: nothing opened
    };
    // clang-format off
    const Case cases[] = {
        {"motoquill://app/THIRD-PARTY-NOTICES.txt", true,  false, nullptr},
        {"https://example.com/",                    true,  false, nullptr},   // a plain link: the window goes there
        {"mailto:team@example.com?attach=x",        true,  true,  "mailto:team@example.com"},
        {"tel:+441234567",                          false, true,  nullptr},   // no gesture: nothing opens
        {"file:///C:/Windows/win.ini",              true,  true,  nullptr},
        {"javascript:alert(1)",                     true,  true,  nullptr},
        {"ms-settings:privacy",                     true,  true,  nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        opened.clear();
        auto navigation = fake::make<fake::NavigationStarting>(c.uri, c.user);
        view->onNavigation->Invoke(view.Get(), navigation.Get());
        EXPECT_EQ(navigation->cancel != FALSE, c.cancelled) << c.uri;
        if (c.opened) {
            EXPECT_EQ(opened, std::vector<std::string>{c.opened}) << c.uri;
        } else {
            EXPECT_TRUE(opened.empty()) << c.uri;
        }
    }
}

TEST_F(GlueTest, ANewWindowRequestOpensNothingAndNeverASecondWindow) {
    struct Case {
        const char* uri;
        bool user;
    };
    // clang-format off
    const Case cases[] = {
        // The routing script takes every primary click on a link for a new window, the application's
        // own documents too: what is left is a middle, Alt- or Meta-click or script.
        {"https://docs.simplefoc.com/",                 true},
        {"mailto:team@example.com",                     true},
        {"https://example.com/popup",                   false},   // a pop-up without a gesture
        {"motoquill://app/THIRD-PARTY-NOTICES.txt",     true},    // a middle click on the notices link
        {"file:///C:/Windows/win.ini",                  true},
        {"about:blank",                                 true},
    };
    // clang-format on
    completeScripts();
    for (const Case& c : cases) {
        opened.clear();
        view->navigations.clear();
        auto request = fake::make<fake::NewWindowRequested>(c.uri, c.user);
        view->onNewWindow->Invoke(view.Get(), request.Get());
        EXPECT_TRUE(request->handled) << c.uri;
        EXPECT_FALSE(request->newWindowGiven) << c.uri;
        EXPECT_TRUE(opened.empty()) << c.uri;
        EXPECT_TRUE(view->navigations.empty()) << c.uri;
    }
}

TEST_F(GlueTest, EveryPermissionIsDenied) {
    auto request = fake::make<fake::PermissionRequested>();
    view->onPermission->Invoke(view.Get(), request.Get());
    EXPECT_EQ(request->state, COREWEBVIEW2_PERMISSION_STATE_DENY);
}

TEST_F(GlueTest, TheEndOfAProcessIsReported) {
    for (auto kind : {COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED,
                      COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED}) {
        auto failure = fake::make<fake::ProcessFailed>(kind);
        view->onProcessFailed->Invoke(view.Get(), failure.Get());
    }
    EXPECT_EQ(failures,
              (std::vector<COREWEBVIEW2_PROCESS_FAILED_KIND>{COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED,
                                                             COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED}));
}

}  // namespace
}  // namespace motoquill::host::webview2
