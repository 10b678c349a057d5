// Reading and replacing a stored file on Windows: only a regular disk file is read, whatever
// lies at the path, and a write either replaces the file whole or says why not.
#include "platform/stored_file.hpp"

#include "com.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace motoquill::host {
namespace {

namespace fs = std::filesystem;

class StoredFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / (L"motoquill-stored-\u00e9-" + std::to_wstring(GetCurrentProcessId()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const wchar_t* name) const { return webview2::toUtf8((dir / name).wstring()); }
    fs::path dir;
};

TEST_F(StoredFileTest, AWriteIsReadBackWholeAndLeavesNothingBeside) {
    const std::string record = std::string("{\"board\": \"\xc3\xa9t\xc3\xa9\"}\r\n") + '\0' + "tail";
    const std::string target = path(L"state\\session.json");  // the folder is made
    ASSERT_EQ(platform::writeStoredFile(target, "an older record, longer than the next one"), "");
    ASSERT_EQ(platform::writeStoredFile(target, record), "");
    EXPECT_EQ(platform::readStoredFile(target, 64), record);
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(dir / L"state")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::wstring>{L"session.json"});
}

TEST_F(StoredFileTest, AWriteThatCannotBeDoneSaysWhyAndKeepsTheOldFile) {
    std::ofstream(dir / L"blocker") << "a file where the folder would be";
    EXPECT_NE(platform::writeStoredFile(path(L"blocker\\session.json"), "{}"), "");
    fs::create_directories(dir / L"session.json");  // a folder at the file's own path
    EXPECT_NE(platform::writeStoredFile(path(L"session.json"), "{}"), "");
    EXPECT_TRUE(fs::is_directory(dir / L"session.json"));
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"blocker", L"session.json"})) << "no temporary file left";
}

TEST_F(StoredFileTest, AnythingButARegularFileReadsAsNothingAtOnce) {
    // A pipe with a server but no writer: an open for reading would wait on it forever.
    const std::wstring pipeName = L"\\\\.\\pipe\\motoquill-stored-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE pipe =
        CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 64, 64, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    fs::create_directories(dir / L"folder");
    std::ofstream(dir / L"large", std::ios::binary) << std::string(65, 'x');
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"a named pipe", webview2::toUtf8(pipeName)},
        {"a device", "NUL"},
        {"a console", "CONIN$"},
        {"a folder", path(L"folder")},
        {"a file larger than the limit", path(L"large")},
        {"a missing file", path(L"missing")},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::readStoredFile(c.path, 64), std::nullopt) << c.what;
    CloseHandle(pipe);
}

}  // namespace
}  // namespace motoquill::host
