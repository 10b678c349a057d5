// The record kept on disk and offered to each document: one record script per view, the newest;
// the file read at the start, replaced at each keep, removed at a clean exit; a failure told once.
#include "session_keeping.hpp"

#include "fake_webview2.hpp"
#include "platform/stored_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace motoquill::host::webview2 {
namespace {

namespace fs = std::filesystem;

class View final : public fake::WebView {
public:
    std::vector<std::wstring> removed;
    HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) override {
        removed.emplace_back(id);
        return S_OK;
    }
};

class SessionKeepingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / (L"motoquill-keeping-" + std::to_wstring(GetCurrentProcessId()));
        fs::create_directories(dir);
        file = dir / L"session.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    SessionKeeping make(const fs::path& file) {
        return SessionKeeping(toUtf8(file.wstring()), [this](const std::string& text) { told.push_back(text); });
    }
    std::string script(std::size_t index) const { return toUtf8(view->scripts.at(index)); }

    fs::path dir;
    fs::path file;
    ComPtr<View> view = fake::make<View>();
    std::vector<std::string> told;
};

TEST_F(SessionKeepingTest, OnlyTheNewestRecordScriptStays) {
    SessionKeeping keeping = make(file);
    ASSERT_EQ(keeping.attach(view.Get()), S_OK);
    ASSERT_EQ(view->scripts.size(), 1u);
    EXPECT_NE(script(0).find("{text: null, fromLastLaunch: false}"), std::string::npos) << script(0);
    EXPECT_TRUE(script(0).starts_with("if (window === window.top && location.href.startsWith('motoquill://app/'))"));

    keeping.keep("{\"a\": 1}");  // before the first script's id has come
    ASSERT_EQ(view->scripts.size(), 2u);
    EXPECT_NE(script(1).find(R"({text: "{\"a\": 1}", fromLastLaunch: false})"), std::string::npos) << script(1);
    EXPECT_TRUE(view->removed.empty());
    view->scriptDone[0]->Invoke(S_OK, L"first");  // outdated on arrival
    EXPECT_EQ(view->removed, std::vector<std::wstring>{L"first"});
    view->scriptDone[1]->Invoke(S_OK, L"second");
    keeping.keep("{\"a\": 2}");
    EXPECT_EQ(view->removed, (std::vector<std::wstring>{L"first", L"second"}));
    EXPECT_EQ(platform::readStoredFile(toUtf8(file.wstring()), 64), "{\"a\": 2}");

    // A view released: what its additions report later changes nothing.
    keeping.detach();
    view->scriptDone[2]->Invoke(S_OK, L"third");
    EXPECT_EQ(view->removed.size(), 2u);
    EXPECT_TRUE(told.empty());
}

TEST_F(SessionKeepingTest, ARecordFoundAtTheStartIsOfferedUntilReplacedAndGoesAtACleanExit) {
    std::ofstream(file, std::ios::binary) << "{\"b\": \"\xc3\xa9\"}";
    SessionKeeping keeping = make(file);
    keeping.attach(view.Get());
    EXPECT_NE(script(0).find(R"({text: "{\"b\": \"\u00e9\"}", fromLastLaunch: true})"), std::string::npos) << script(0);
    keeping.keep("{}");
    EXPECT_NE(script(1).find(R"({text: "{}", fromLastLaunch: false})"), std::string::npos) << script(1);

    // The view made anew (its browser process ended) finds the record kept, to restore.
    ComPtr<View> next = fake::make<View>();
    keeping.detach();
    keeping.attach(next.Get());
    EXPECT_NE(toUtf8(next->scripts.at(0)).find(R"({text: "{}", fromLastLaunch: false})"), std::string::npos);

    keeping.forget();
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SessionKeepingTest, ARecordThatCannotBeWrittenIsToldOnceAndStillOffered) {
    std::ofstream(dir / L"blocker") << "a file where the folder would be";
    const fs::path unwritable = dir / L"blocker" / L"session.json";
    SessionKeeping keeping = make(unwritable);
    keeping.attach(view.Get());
    keeping.keep("{\"c\": 1}");
    keeping.keep("{\"c\": 2}");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].starts_with("The settings cannot be kept on disk (" + toUtf8(unwritable.wstring()) + ": "))
        << told[0];
    EXPECT_NE(script(2).find(R"({text: "{\"c\": 2}")"), std::string::npos) << "the window still has it";
}

}  // namespace
}  // namespace motoquill::host::webview2
