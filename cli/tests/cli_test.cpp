// motoquill-sketch as other tools call it: output bytes, messages and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("motoquill-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    // Runs the tool with `args` (already quoted) and optional standard input, after the shell
    // commands of `before` (a resource limit); `redirect` replaces the capture of standard output.
    Outcome run(const std::string& args, const std::string& input = "", const std::string& before = "",
                const std::string& redirect = "") {
        const fs::path in = write("stdin", input), out = dir / "stdout", err = dir / "stderr";
        write("stdout", "");
        const std::string cmd = before + std::string("'") + MOTOQUILL_SKETCH_BIN + "' " + args + " <'" + in.string() +
                                "' " + (redirect.empty() ? ">'" + out.string() + "'" : redirect) + " 2>'" +
                                err.string() + "'";
        const int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    }

    fs::path dir;
};

const std::string kExample = std::string(MOTOQUILL_EXAMPLES) + "/worked-example.json";
const std::string kMinimal = R"({"motorType":"bldc","driverBoard":"other","sensorType":null})";

TEST_F(CliTest, WritesTheSketchWithOneLineFeed) {
    const std::string expected = slurp(std::string(MOTOQUILL_FIXTURES) + "/worked-example.ino") + "\n";
    for (const std::string& args : {"'" + kExample + "'", std::string("-")}) {
        const Outcome r = run(args, args == "-" ? slurp(kExample) : "");
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(r.out, expected) << args;
        EXPECT_EQ(r.err, "");
    }
    const Outcome fromStdin = run("", slurp(kExample));
    EXPECT_EQ(fromStdin.status, 0);
    EXPECT_EQ(fromStdin.out, expected);
}

TEST_F(CliTest, ExportWritesTheRecordAfterTheImport) {
    const Outcome r = run("--export", kMinimal + "\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(0, 26), "{\n  \"motorType\": \"bldc\",\n ");
    EXPECT_EQ(r.out.substr(r.out.size() - 26), "  \"disableDebug\": false\n}\n");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 121);
}

TEST_F(CliTest, BadFilesAndBadUse) {
    struct Case {
        std::string args, input;
        int status;
        std::string errContains;
    };
    const std::string missing = (dir / "missing.json").string();
    const std::vector<Case> cases = {
        {"", "", 1, "Could not parse file. Make sure it is valid JSON.\n"},
        {"", "{\"motorType\": ", 1, "Could not parse file. Make sure it is valid JSON.\n"},
        {"", "[1,2]", 1, "Invalid config file: unrecognized format.\n"},
        {"", R"({"motorType":null,"driverBoard":null,"sensorType":null})", 1,
         "Invalid config file: unrecognized format.\n"},
        {"'" + missing + "'", "", 2, missing},
        {"'" + dir.string() + "'", "", 2, dir.string()},
        {"--frobnicate", kMinimal, 2, "--frobnicate"},
        {"a.json b.json", kMinimal, 2, "more than one"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << c.args << " / " << c.input;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
}

// A settings file of exactly `size` bytes whose last member pads it.
std::string fileOfSize(std::size_t size, char padding = 'x') {
    const std::string head = kMinimal.substr(0, kMinimal.size() - 1) + R"(,"note":")", tail = "\"}";
    return head + std::string(size - head.size() - tail.size(), padding) + tail;
}

TEST_F(CliTest, RefusesInputAboveTheSizeLimitBeforeReadingFurther) {
    const std::size_t limit = std::size_t{4} << 20;
    const std::string limitLine = "is larger than the 4 MiB limit of a settings file\n";
    struct Case {
        const char* what;
        std::string args, input;
        int status;
    };
    const std::vector<Case> cases = {
        {"endless input", "/dev/zero", "", 2},
        {"one byte over, as a file", "'" + write("over.json", fileOfSize(limit + 1)).string() + "'", "", 2},
        {"one byte over, on standard input", "", fileOfSize(limit + 1), 2},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_TRUE(r.err.starts_with("motoquill-sketch: ") && r.err.ends_with(limitLine)) << c.what << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what;
    }
    // Blanks make up the size, so the record it holds stays small.
    EXPECT_EQ(run("", std::string(limit - kMinimal.size(), ' ') + kMinimal).status, 0) << "a file at the limit is read";
}

// A file within the size limit whose text or record is not: the core's message for that limit.
TEST_F(CliTest, ALimitPassedInsideTheFileIsNamed) {
    struct Case {
        const char* what;
        std::string file, message;
    };
    const std::string overLimit = "Not kept: settings are limited to 4 MiB, and a field to 524288 characters.";
    const std::vector<Case> cases = {
        {"a field one character too long",
         kMinimal.substr(0, kMinimal.size() - 1) + R"(,"pwmA":")" + std::string(524289, '9') + "\"}", overLimit},
        {"a 3.8 MiB file whose invalid bytes decode past 4 MiB", fileOfSize((std::size_t{38} << 20) / 10, '\xFF'),
         "Could not import file: its text, read as UTF-8, is larger than the 4 MiB limit."},
    };
    for (const Case& c : cases) {
        const fs::path path = write("file.json", c.file);
        const Outcome r = run("'" + path.string() + "'");
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, "motoquill-sketch: '" + path.string() + "': " + c.message + "\n") << c.what;
    }
}

// What the user typed comes back on one line and short.
TEST_F(CliTest, EchoedInputIsShortAndOnOneLine) {
    struct Case {
        const char* what;
        std::string args, err;
    };
    const std::vector<Case> cases = {
        {"a 100 KB board id", "--project arduino --board " + std::string(100000, 'b') + " --out x",
         "motoquill-sketch: unknown board '" + std::string(64, 'b') + "... (100000 bytes)' (see --list-boards)\n"},
        {"control characters", "--project arduino --board \"$(printf 'a\\nb\\tc\\033d')\" --out x",
         "motoquill-sketch: unknown board 'a\\nb\\tc\\x1Bd' (see --list-boards)\n"},
        {"a cut before a whole character", "--project \"" + std::string(63, 'k') + "\u00e9\" --board uno --out x",
         "motoquill-sketch: unknown project kind '" + std::string(63, 'k') +
             "... (65 bytes)' (arduino or platformio)\n"},
        {"an unknown option", "--" + std::string(200, 'o'),
         "motoquill-sketch: unknown option '--" + std::string(62, 'o') + "... (202 bytes)' (try --help)\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args, kMinimal);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
    }
}

TEST_F(CliTest, RunningOutOfMemoryEndsWithOneLine) {
    // Many small members: the file is within the limit, the record it makes is not within 60 MB.
    std::string file = kMinimal.substr(0, kMinimal.size() - 1);
    for (int i = 0; file.size() < (std::size_t{4} << 20) - 64; ++i) file += ",\"k" + std::to_string(i) + "\":[1]";
    file += "}";
    const fs::path path = write("many.json", file);
    const Outcome r = run("'" + path.string() + "'", "", "ulimit -v 60000; ");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "motoquill-sketch: out of memory\n");
    // Without the memory limit it is read whole, and refused only since its export would be
    // larger than a settings file may be.
    const Outcome unlimited = run("'" + path.string() + "'");
    EXPECT_EQ(unlimited.status, 2);
    EXPECT_EQ(unlimited.err, "motoquill-sketch: '" + path.string() +
                                 "': Not kept: settings are limited to 4 MiB, and a field to 524288 characters.\n");
}

TEST_F(CliTest, WritesAProjectFolderIntoOut) {
    const fs::path out = dir / "projects";
    const Outcome r =
        run("--project arduino --board uno --name 'my bot' --out '" + out.string() + "' '" + kExample + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, (out / "my_bot").string() + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(slurp(out / "my_bot" / "my_bot.ino"), slurp(std::string(MOTOQUILL_FIXTURES) + "/worked-example.ino"));
    EXPECT_TRUE(fs::is_regular_file(out / "my_bot" / "sketch.yaml"));

    // An empty project folder is filled; from standard input, with the default name.
    fs::create_directories(out / "motoquill_sketch");
    const Outcome fromStdin =
        run("--project platformio --board bg431besc1 --out '" + out.string() + "'", slurp(kExample));
    ASSERT_EQ(fromStdin.status, 0) << fromStdin.err;
    EXPECT_TRUE(fs::is_regular_file(out / "motoquill_sketch" / "src" / "main.cpp"));
}

// The board's checks follow the project's path, one finding a line on standard error; --strict
// makes a finding fail the run, after the project is written. Cases with a finding belong with
// the checks that find them.
TEST_F(CliTest, AProjectIsFollowedByItsChecks) {
    struct Case {
        std::string what, args;
        std::string err;
        int status;
    };
    const std::vector<Case> cases = {
        {"the worked example on an UNO", "--project arduino --board uno", "", 0},
        {"the same, strict", "--project platformio --board uno --strict", "", 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const fs::path out = dir / std::to_string(i);
        const Outcome r = run(c.args + " --out '" + out.string() + "' '" + kExample + "'");
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, (out / "motoquill_sketch").string() + "\n") << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_TRUE(fs::is_regular_file(out / "motoquill_sketch" / "README.md")) << c.what;
    }
}

TEST_F(CliTest, ProjectMistakesEndWithOneLine) {
    const fs::path out = dir / "projects";
    fs::create_directories(out / "taken");
    write("projects/taken/notes.txt", "mine");
    write("plain", "");
    struct Case {
        std::string args;
        std::string errContains;
    };
    const std::string to = " --out '" + out.string() + "' '" + kExample + "'";
    const std::vector<Case> cases = {
        {"--project arduino --board uno --name taken" + to, "is not empty"},
        {"--project arduino --board uno --name plain --out '" + dir.string() + "' '" + kExample + "'",
         "is not a folder"},
        {"--project arduino --board esp32" + to, "unknown board 'esp32' (see --list-boards)"},
        {"--project zip --board uno" + to, "unknown project kind 'zip'"},
        {"--project arduino" + to, "--project needs --board"},
        {"--project arduino --board uno '" + kExample + "'", "--project needs --out"},
        {"--board uno" + to, "go with --project"},
        {"--strict '" + kExample + "'", "go with --project"},
        {"--project arduino --board uno --export" + to, "do not go together"},
        {"--project", "needs a value"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.errContains), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
    EXPECT_EQ(slurp(out / "taken" / "notes.txt"), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(out / "taken"), fs::directory_iterator()), 1) << "nothing added";
    EXPECT_EQ(run("--project arduino --board uno --name x" + to, "{").status, 0) << "the file is read, not stdin";
}

// A settings file whose sketch is about 3.5 MiB: seven text fields near their limit.
std::string largeSketchSettings() {
    const std::string value(500000, '7');
    std::string file = R"({"motorType":"bldc","driverBoard":"other","sensorType":"nones","pwmDriverType":"3pwm")";
    for (const char* field :
         {"polePairs", "phaseResistance", "kvRating", "voltageLimit", "velocityLimit", "pwmA", "pwmB"})
        file += ",\"" + std::string(field) + "\":\"" + value + "\"";
    return file + "}";
}

// Every path under `root`, relative to it, sorted.
std::vector<std::string> listing(const fs::path& root) {
    std::vector<std::string> paths;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
        paths.push_back(fs::relative(e.path(), root).string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

class ProjectWriteTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        settings = write("large.json", largeSketchSettings());
        args = "--project arduino --board uno --name big '" + settings.string() + "' --out ";
        ASSERT_EQ(run(args + "'" + (dir / "reference").string() + "'").status, 0);
        ASSERT_GT(fs::file_size(dir / "reference" / "big" / "big.ino"), std::uintmax_t{3} << 20);
    }
    fs::path settings;
    std::string args;
};

// A project is put in place whole or not at all: whatever stops the writing, the folder is
// either missing or complete, and a failure says that nothing was left.
TEST_F(ProjectWriteTest, OnAFullOrReadOnlyFileSystemNothingIsLeft) {
    // On a small file system, in a read-only folder: in a mount namespace of the run's own.
    struct Case {
        std::string what, mount, reason;
    };
    const std::vector<Case> cases = {
        {"a full disk", "mount -t tmpfs -o size=2m none \"$1\" && mkdir \"$1/projects\"",
         "No space left on device while writing big.ino (nothing was left)"},
        {"a read-only folder", "mount -t tmpfs none \"$1\" && mkdir \"$1/projects\" && mount -o remount,ro \"$1\"",
         "Read-only file system (nothing was written)"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const fs::path mountPoint = dir / ("mount" + std::to_string(i));
        fs::create_directories(mountPoint);
        const fs::path script =
            write("case.sh", c.mount + " || exit 99\n'" + std::string(MOTOQUILL_SKETCH_BIN) + "' " + args +
                                 "\"$1/projects\" 2>\"$2/err\"\nstatus=$?\n"
                                 "ls -A \"$1/projects\" >\"$2/left\"\nexit $status\n");
        const int raw = std::system(("unshare -r -m sh '" + script.string() + "' '" + mountPoint.string() + "' '" +
                                     dir.string() + "' >/dev/null 2>&1")
                                        .c_str());
        const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        if (status == 99 || status == 127 || status == 1) {
            GTEST_SKIP() << "NOT RUN: " << c.what << ": this machine gives no mount namespace (unshare -r -m)";
        }
        EXPECT_EQ(status, 2) << c.what;
        const std::string err = slurp(dir / "err");
        EXPECT_TRUE(err.ends_with(c.reason + "\n")) << c.what << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
        EXPECT_EQ(slurp(dir / "left"), "") << c.what;
    }
}

TEST_F(ProjectWriteTest, AQuotaOrAKillLeavesNoPartOfAProject) {
    const fs::path reference = dir / "reference";
    const std::vector<std::string> whole = listing(reference / "big");
    // A quota on the file size: refused (EFBIG), or the run killed mid-write (SIGXFSZ).
    const fs::path quota = dir / "quota", killed = dir / "killed";
    const Outcome overQuota = run(args + "'" + quota.string() + "'", "", "trap '' XFSZ; ulimit -f 2048; ");
    EXPECT_EQ(overQuota.status, 2);
    EXPECT_TRUE(overQuota.err.ends_with("File too large while writing big.ino (nothing was left)\n")) << overQuota.err;
    EXPECT_TRUE(fs::is_empty(quota));
    EXPECT_NE(run(args + "'" + killed.string() + "'", "", "ulimit -c 0; ulimit -f 2048; ").status, 0);
    EXPECT_FALSE(fs::exists(killed / "big")) << "a run killed mid-write leaves no project";

    // kill -9 at moments through the run: never a part of a project under its name.
    int completed = 0;
    for (int delayMs = 0; delayMs <= 150; delayMs += 10) {
        const fs::path out = dir / ("kill" + std::to_string(delayMs));
        run(args + "'" + out.string() + "'", "", "timeout -s KILL " + std::to_string(delayMs / 1000.0) + " ");
        if (!fs::exists(out / "big")) continue;
        ++completed;
        EXPECT_EQ(listing(out / "big"), whole) << "killed after " << delayMs << " ms";
        EXPECT_EQ(slurp(out / "big" / "big.ino"), slurp(reference / "big" / "big.ino")) << delayMs << " ms";
    }
    std::printf("%d of 16 killed runs had put the whole project in place\n", completed);
}

// Two runs into one folder: one puts its project there, the other is refused.
TEST_F(CliTest, OfTwoRunsIntoOneFolderOneSucceeds) {
    for (int round = 0; round < 5; ++round) {
        const fs::path out = dir / std::to_string(round);
        const std::string one = "'" + std::string(MOTOQUILL_SKETCH_BIN) + "' --project arduino --board uno --out '" +
                                out.string() + "' '" + kExample + "' >/dev/null 2>>'" + (dir / "errs").string() + "'";
        const std::string both = "(" + one + "; echo $? >'" + (dir / "a").string() + "') & (" + one + "; echo $? >'" +
                                 (dir / "b").string() + "') & wait";
        ASSERT_EQ(std::system(both.c_str()), 0);
        std::vector<std::string> statuses{slurp(dir / "a"), slurp(dir / "b")};
        std::sort(statuses.begin(), statuses.end());
        EXPECT_EQ(statuses, (std::vector<std::string>{"0\n", "2\n"})) << "round " << round;
        EXPECT_EQ(listing(out),
                  (std::vector<std::string>{"motoquill_sketch", "motoquill_sketch/README.md",
                                            "motoquill_sketch/motoquill_sketch.ino", "motoquill_sketch/sketch.yaml"}));
    }
}

TEST_F(CliTest, ListsTheBoards) {
    const Outcome r = run("--list-boards");
    EXPECT_EQ(r.status, 0);
    // One board a line, the names in one column.
    std::istringstream lines(r.out);
    std::vector<std::pair<std::string, std::string>> listed;
    std::size_t column = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t gap = line.find(' '), name = line.find_first_not_of(' ', gap);
        ASSERT_NE(name, std::string::npos) << line;
        if (listed.empty()) column = name;
        EXPECT_EQ(name, column) << line;
        listed.emplace_back(line.substr(0, gap), line.substr(name));
    }
    for (const auto& board :
         std::vector<std::pair<std::string, std::string>>{{"uno", "Arduino UNO"},
                                                          {"nano", "Arduino Nano (ATmega328P)"},
                                                          {"mega2560", "Arduino Mega 2560"},
                                                          {"bg431besc1", "B-G431B-ESC1"},
                                                          {"esp32dev", "ESP32 Dev Module"},
                                                          {"nucleo_f401re", "NUCLEO-F401RE"},
                                                          {"nucleo_g474re", "NUCLEO-G474RE"},
                                                          {"bluepill_f103c8", "Blue Pill (STM32F103C8)"}})
        EXPECT_NE(std::find(listed.begin(), listed.end(), board), listed.end()) << board.first;
}

TEST_F(CliTest, HelpPrintsUsage) {
    const Outcome r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Usage: motoquill-sketch [--export] [FILE]"), std::string::npos);
}

TEST_F(CliTest, AnOutputThatCannotBeWrittenFails) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "NOT RUN: this machine has no /dev/full";
    struct Case {
        std::string what, args, redirect, reason;
    };
    const std::vector<Case> cases = {
        {"the sketch to a full device", "'" + kExample + "'", ">/dev/full", "No space left on device"},
        {"the export to a full device", "--export", ">/dev/full", "No space left on device"},
        {"the usage text to a full device", "--help", ">/dev/full", "No space left on device"},
        {"the sketch to a closed descriptor", "'" + kExample + "'", ">&-", "Bad file descriptor"},
        {"the usage text to a closed descriptor", "--help", ">&-", "Bad file descriptor"},
        {"the board list to a full device", "--list-boards", ">/dev/full", "No space left on device"},
        {"a project's path to a full device", "--project arduino --board uno --out '" + (dir / "p").string() + "'",
         ">/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args, kMinimal, "", c.redirect);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.err, "motoquill-sketch: cannot write the output: " + c.reason + "\n") << c.what;
    }
}

TEST_F(CliTest, DecodesBytesAsABrowserDoes) {
    const fs::path file = write("odd.json",
                                "\xEF\xBB\xBF{\"motorType\":\"bldc\",\"driverBoard\":\"other\",\"sensorType\":null,"
                                "\"polePairs\":\"7\xFF\"}");
    const Outcome r = run("'" + file.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("BLDCMotor motor = BLDCMotor(7\xEF\xBF\xBD);"), std::string::npos) << r.out;
}

}  // namespace
