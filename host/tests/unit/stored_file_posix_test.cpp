// Reading a stored file on POSIX: whatever lies at the path, the start never waits on it.
#include "platform/stored_file.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace motoquill::host {
namespace {

namespace fs = std::filesystem;

class StoredFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("motoquill-stored-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    std::string write(const char* name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
        return path(name);
    }
    fs::path dir;
};

TEST_F(StoredFileTest, ReadsARegularFileOfTheUsersWhole) {
    const std::string text = std::string("[window]\nzoom=1.25\n") + '\0' + "tail";
    EXPECT_EQ(platform::readStoredFile(write("window.ini", text), 64), text);
    EXPECT_EQ(platform::readStoredFile(write("empty", ""), 64), "");
    fs::create_symlink(dir / "window.ini", dir / "link");
    EXPECT_EQ(platform::readStoredFile(path("link"), 64), text) << "a link to a regular file is followed";
}

TEST_F(StoredFileTest, AnythingElseReadsAsNothingAtOnce) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    fs::create_symlink("/dev/zero", dir / "zeros");
    const std::string large = write("large", std::string(65, 'x'));
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"a FIFO, which would block an open for reading", path("fifo")},
        {"a folder", path("folder")},
        {"a device without end", path("zeros")},
        {"a file larger than the limit", large},
        {"a missing file", path("missing")},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::readStoredFile(c.path, 64), std::nullopt) << c.what;
}

TEST_F(StoredFileTest, AFileOfAnotherUserIsNotRead) {
    const std::string theirs = write("theirs", "[window]\nzoom=3\n");
    if (::geteuid() != 0) GTEST_SKIP() << "NOT RUN: only root can give a file to another user here";
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    EXPECT_EQ(platform::readStoredFile(theirs, 64), std::nullopt);
}

}  // namespace
}  // namespace motoquill::host
