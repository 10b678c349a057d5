// Where the window's data lives, and the remembered zoom in it.
#include "user_data.hpp"
#include "app_context.hpp"
#include "asset_fixture.hpp"
#include "zoom.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace motoquill::host::webview2 {
namespace {

namespace fs = std::filesystem;

TEST(UserDataFolder, IsTheApplicationsFolderUnderLocalAppData) {
    testing::AssetFixture assets(testing::pageFiles());
    const AppContext context = assembleContext(assets.table()).context;
    const auto folder = userDataFolder(context);
    ASSERT_TRUE(folder);
    wchar_t local[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH), 0u);
    EXPECT_EQ(*folder, std::wstring(local) + L"\\com.larkfieldlabs.motoquill");
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    EXPECT_NE(fs::path(exe).parent_path(), fs::path(*folder));  // never beside the executable
}

class ZoomFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("motoquill-zoom-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void write(const std::string& text) { std::ofstream(folder / "window.ini", std::ios::binary) << text; }
    std::string read() {
        std::ifstream in(folder / "window.ini", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder;
};

TEST_F(ZoomFileTest, ARememberedZoomComesBack) {
    EXPECT_EQ(loadZoom(folder.wstring()), kDefaultZoom);  // no file yet
    ASSERT_TRUE(saveZoom(folder.wstring(), 1.25));
    EXPECT_EQ(loadZoom(folder.wstring()), 1.25);
    ASSERT_TRUE(saveZoom(folder.wstring(), 0.8));
    EXPECT_EQ(loadZoom(folder.wstring()), 0.8);
    EXPECT_EQ(read(), "[window]\r\nzoom=0.8\r\n");
}

TEST_F(ZoomFileTest, OtherSettingsOfTheFileAreKept) {
    write("[window]\r\nmaximised=true\r\n[later]\r\nzoom=9\r\n");
    ASSERT_TRUE(saveZoom(folder.wstring(), 1.5));
    EXPECT_EQ(read(), "[window]\r\nzoom=1.5\r\nmaximised=true\r\n[later]\r\nzoom=9\r\n");
    EXPECT_EQ(loadZoom(folder.wstring()), 1.5);
}

TEST_F(ZoomFileTest, AValueThatIsNoZoomGivesTheDefault) {
    for (const char* text : {"[window]\nzoom=big\n", "[window]\nzoom=1.5x\n", "[window]\nzoom=\n",
                             "[window]\nzoom=1e308\n", "[other]\nzoom=2\n"}) {
        write(text);
        EXPECT_EQ(loadZoom(folder.wstring()), kDefaultZoom) << text;
    }
    write("[window]\nzoom=1.3\n");  // between two levels: the nearest
    EXPECT_EQ(loadZoom(folder.wstring()), rememberedZoom(1.3));
}

}  // namespace
}  // namespace motoquill::host::webview2
