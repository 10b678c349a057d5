// Projects for a board: the files of each kind, the flags a board needs, the name made valid.
#include <gtest/gtest.h>

#include <algorithm>

#include "motoquill/board_checks.hpp"
#include "motoquill/boards.hpp"
#include "motoquill/project.hpp"
#include "motoquill/sketch.hpp"
#include "record_fixture.hpp"

namespace motoquill {
namespace {

using testing::recordWith;
using testing::workedExample;

const Board& board(std::string_view id) {
    const Board* b = boardById(id);
    if (!b) throw std::runtime_error("no board " + std::string(id));
    return *b;
}

std::vector<std::string> paths(const std::vector<ProjectFile>& files) {
    std::vector<std::string> out;
    out.reserve(files.size());
    for (const ProjectFile& f : files) out.push_back(f.path);
    return out;
}

const std::string& text(const std::vector<ProjectFile>& files, const std::string& path) {
    for (const ProjectFile& f : files)
        if (f.path == path) return f.text;
    throw std::runtime_error("no file " + path);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// B-G431B-ESC1 as driver and current-sensing board, with the Commander on the serial port.
Settings escLowSide() {
    return recordWith({{Field::motorType, "bldc"},
                       {Field::polePairs, "7"},
                       {Field::driverBoard, "bg431besc1"},
                       {Field::currentBoard, "bg431besc1"},
                       {Field::sensorType, "nones"},
                       {Field::commander, true}});
}

TEST(Project, NamesBecomeValidSketchNames) {
    struct Case {
        std::string requested, expected;
    };
    // clang-format off
    const Case cases[] = {
        {"motoquill_sketch", "motoquill_sketch"},
        {"Balance-bot.v2", "Balance-bot.v2"},
        {"my motor  sketch", "my_motor_sketch"},
        {"../../etc/passwd", "etc_passwd"},
        {"_leading", "leading"},
        {"Motör 1", "Mot_r_1"},
        {"trailing.", "trailing"},
        {"CON", "CON_"},
        {"nul", "nul_"},
        {"Com1", "Com1_"},
        {"CONSOLE", "CONSOLE"},
        {"CON.txt", "CON_.txt"},
        {"nul.ino", "nul_.ino"},
        {"aux.tar.gz", "aux_.tar.gz"},
        {"LPT9.", "LPT9_"},
        {"com0.x.", "com0_.x"},
        {"CONSOLE.txt", "CONSOLE.txt"},
        {"my.CON", "my.CON"},
        {"CON." + std::string(59, 'x'), "CON_." + std::string(58, 'x')},
        {"PRN." + std::string(58, 'x') + ".y", "PRN_." + std::string(58, 'x')},
        {"", "motoquill_sketch"},
        {"***", "motoquill_sketch"},
        {std::string("a\0b", 3), "a_b"},
        {std::string(70, 'x'), std::string(63, 'x')},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(projectName(c.requested), c.expected) << c.requested;
}

TEST(Project, FilesOfEachKind) {
    const Settings s = workedExample();
    EXPECT_EQ(paths(writeProject(s, board("uno"), ProjectKind::Arduino, "bot")),
              (std::vector<std::string>{"bot/bot.ino", "bot/sketch.yaml", "bot/README.md"}));
    EXPECT_EQ(paths(writeProject(s, board("uno"), ProjectKind::PlatformIO, "bot")),
              (std::vector<std::string>{"bot/platformio.ini", "bot/src/main.cpp", "bot/README.md"}));
    EXPECT_EQ(paths(writeProject(escLowSide(), board("bg431besc1"), ProjectKind::Arduino, "esc")),
              (std::vector<std::string>{"esc/esc.ino", "esc/sketch.yaml", "esc/build_opt.h", "esc/README.md"}));
    EXPECT_EQ(paths(writeProject(s, board("mega2560"), ProjectKind::Arduino, "a b"))[0], "a_b/a_b.ino");
}

TEST(Project, TheSketchIsTheCodePanelsText) {
    for (const Settings& s : {workedExample(), escLowSide(), defaultSettings()})
        for (const Board& b : boards()) {
            const std::string sketch = generateSketch(s);
            EXPECT_EQ(text(writeProject(s, b, ProjectKind::Arduino, "p"), "p/p.ino"), sketch) << b.id;
            EXPECT_EQ(text(writeProject(s, b, ProjectKind::PlatformIO, "p"), "p/src/main.cpp"),
                      "#include <Arduino.h>\n\n" + sketch + "\n")
                << b.id;
        }
}

// Generic low-side sensing: the current-sensing board "other" with its own shunt, gain and pins.
Settings genericLowSide(const char* driverBoard) {
    Settings s = escLowSide();
    s.set(Field::driverBoard, driverBoard);
    s.set(Field::currentBoard, "other");
    s.set(Field::currentSenseType, "lowside");
    return s;
}

TEST(Project, TheEscNeedsTheOpampModuleWheneverTheSketchHoldsALowsideCurrentSense) {
    Settings driverOnly = escLowSide();
    driverOnly.set(Field::currentBoard, nullptr);
    Settings inlineSense = genericLowSide("bg431besc1");
    inlineSense.set(Field::currentSenseType, "inline");
    struct Case {
        const char* what;
        const char* board;
        Settings record;
        bool flag;
    };
    // clang-format off
    const Case cases[] = {
        {"the ESC's own current sensing",      "bg431besc1",    escLowSide(),                  true},
        {"generic low-side sensing on the ESC", "bg431besc1",   genericLowSide("bg431besc1"),  true},
        {"the ESC driver without sensing",     "bg431besc1",    driverOnly,                    false},
        {"inline sensing on the ESC",          "bg431besc1",    inlineSense,                   false},
        {"low-side sensing on a G474",         "nucleo_g474re", genericLowSide("other"),       false},
        {"the ESC's sensing built for an UNO", "uno",           escLowSide(),                  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        ASSERT_EQ(contains(generateSketch(c.record), "LowsideCurrentSense currentsense"),
                  c.record.is<Field::currentBoard>("bg431besc1") || c.record.is<Field::currentSenseType>("lowside"))
            << c.what;
        const Board& b = board(c.board);
        const std::vector<std::string_view> expected =
            c.flag ? std::vector<std::string_view>{"-DHAL_OPAMP_MODULE_ENABLED"} : std::vector<std::string_view>{};
        EXPECT_EQ(buildFlags(b, c.record), expected) << c.what;

        const auto arduino = writeProject(c.record, b, ProjectKind::Arduino, "p");
        const std::vector<std::string> files = paths(arduino);
        EXPECT_EQ(std::count(files.begin(), files.end(), "p/build_opt.h"), c.flag ? 1 : 0) << c.what;
        if (c.flag) EXPECT_EQ(text(arduino, "p/build_opt.h"), "-DHAL_OPAMP_MODULE_ENABLED\n") << c.what;
        const std::string ini = text(writeProject(c.record, b, ProjectKind::PlatformIO, "p"), "p/platformio.ini");
        EXPECT_EQ(contains(ini, "\nbuild_flags = -DHAL_OPAMP_MODULE_ENABLED\n"), c.flag) << c.what << "\n" << ini;
        EXPECT_EQ(contains(ini, "build_flags"), c.flag) << c.what;
    }
}

// The project's additions follow what the sketch holds, as the generator's own rows decide it.
TEST(Project, TheSketchContentsAreTheSketchsOwn) {
    // clang-format off
    const Settings records[] = {
        defaultSettings(), workedExample(), escLowSide(), genericLowSide("other"),
        recordWith({{Field::motorType, "bldc"}, {Field::sensorType, "spi"}, {Field::spiSensorType, "as5147"}}),
        recordWith({{Field::motorType, "bldc"}, {Field::sensorType, "spi"}, {Field::spiSensorType, "other"}}),
        recordWith({{Field::motorType, "bldc"}, {Field::sensorType, "i2c"}, {Field::i2cSensorType, "other"}}),
        recordWith({{Field::motorType, "bldc"}, {Field::sensorType, "encoder"}, {Field::commander, true}}),
    };
    // clang-format on
    for (const Settings& s : records) {
        const std::string sketch = generateSketch(s);
        const SketchContents c = sketchContents(s);
        EXPECT_EQ(c.lowsideCurrentSense, contains(sketch, "LowsideCurrentSense currentsense")) << sketch;
        EXPECT_EQ(c.spi, contains(sketch, "MagneticSensorSPI sensor")) << sketch;
        EXPECT_EQ(c.wire, contains(sketch, "MagneticSensorI2C sensor")) << sketch;
        EXPECT_EQ(c.commander, contains(sketch, "Commander command")) << sketch;
    }
}

TEST(Project, PlatformioNamesTheBusLibrariesAndSetsTheMonitorForTheCommander) {
    struct Case {
        const char* what;
        Settings record;
        const char* libDeps;
        bool commander;
    };
    const char* const kLib = "lib_deps =\n    askuric/Simple FOC@2.4.0\n";
    // clang-format off
    const Case cases[] = {
        {"no bus, no Commander", recordWith({{Field::motorType, "bldc"}, {Field::polePairs, "7"}}), "", false},
        {"an SPI sensor",        recordWith({{Field::motorType, "bldc"}, {Field::sensorType, "spi"}, {Field::spiSensorType, "ma730"}}), "    SPI\n", false},
        {"an I2C sensor and the Commander (the worked example)", workedExample(), "    Wire\n", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string ini =
            text(writeProject(c.record, board("nucleo_g474re"), ProjectKind::PlatformIO, "p"), "p/platformio.ini");
        EXPECT_TRUE(contains(ini, std::string("\n") + kLib + c.libDeps + "lib_archive = false\n")) << c.what << "\n"
                                                                                                   << ini;
        EXPECT_EQ(contains(ini, "\nmonitor_eol = LF\nmonitor_echo = yes\n"), c.commander) << c.what << "\n" << ini;
        EXPECT_EQ(contains(ini, "monitor_e"), c.commander) << c.what;
    }
}

TEST(Project, EveryBoardWritesBothKindsWithItsPinnedPlatform) {
    struct Case {
        const char* id;
        const char* fqbn;
        const char* arduinoPlatform;
        const char* pioPlatformLine;
        const char* pioBoard;
    };
    // clang-format off
    const Case cases[] = {
        {"uno",             "arduino:avr:uno",                                       "arduino:avr (1.8.6)",                "platformio/atmelavr@5.0.0", "uno"},
        {"bg431besc1",      "STMicroelectronics:stm32:Disco:pnum=B_G431B_ESC1",      "STMicroelectronics:stm32 (2.12.0)",  "platformio/ststm32@19.6.0", "disco_b_g431b_esc1"},
        {"esp32dev",        "esp32:esp32:esp32",                                     "esp32:esp32 (3.3.6)",
         "https://github.com/pioarduino/platform-espressif32/releases/download/55.03.36/platform-espressif32.zip", "esp32dev"},
        {"nucleo_f401re",   "STMicroelectronics:stm32:Nucleo_64:pnum=NUCLEO_F401RE", "STMicroelectronics:stm32 (2.12.0)",  "platformio/ststm32@19.6.0", "nucleo_f401re"},
        {"nucleo_g474re",   "STMicroelectronics:stm32:Nucleo_64:pnum=NUCLEO_G474RE", "STMicroelectronics:stm32 (2.12.0)",  "platformio/ststm32@19.6.0", "nucleo_g474re"},
        {"bluepill_f103c8", "STMicroelectronics:stm32:GenF1:pnum=BLUEPILL_F103C8",   "STMicroelectronics:stm32 (2.12.0)",  "platformio/ststm32@19.6.0", "bluepill_f103c8"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Board& b = board(c.id);
        const auto arduino = writeProject(workedExample(), b, ProjectKind::Arduino, "p");
        EXPECT_EQ(paths(arduino), (std::vector<std::string>{"p/p.ino", "p/sketch.yaml", "p/README.md"})) << c.id;
        const std::string yaml = text(arduino, "p/sketch.yaml");
        EXPECT_TRUE(contains(yaml, std::string("    fqbn: ") + c.fqbn + "\n")) << yaml;
        EXPECT_TRUE(contains(yaml, std::string("      - platform: ") + c.arduinoPlatform + "\n")) << yaml;
        const std::string readme = text(arduino, "p/README.md");
        EXPECT_TRUE(contains(readme, "**" + std::string(b.arduinoPackageName) + "**")) << readme;
        EXPECT_TRUE(contains(readme, "Tools > Board > " + std::string(b.arduinoIdeBoard) + ".")) << readme;

        const auto pio = writeProject(workedExample(), b, ProjectKind::PlatformIO, "p");
        EXPECT_EQ(paths(pio), (std::vector<std::string>{"p/platformio.ini", "p/src/main.cpp", "p/README.md"})) << c.id;
        const std::string ini = text(pio, "p/platformio.ini");
        EXPECT_TRUE(contains(ini, std::string("\nplatform = ") + c.pioPlatformLine + "\nboard = " + c.pioBoard + "\n"))
            << ini;
    }
    // A platform from a release archive names the version the table pins.
    for (const Board& b : boards())
        if (!b.pioPlatformUrl.empty())
            EXPECT_TRUE(contains(std::string(b.pioPlatformUrl), std::string(b.pioPlatformVersion))) << b.id;
}

TEST(Project, TheReadmesSayTheChecksAndTheWindowsPathLimit) {
    // The worked example's pins are an UNO's: no finding there, some on the other boards.
    EXPECT_TRUE(checkBoard(workedExample(), *boardById("uno")).empty());
    EXPECT_FALSE(checkBoard(workedExample(), *boardById("bg431besc1")).empty());
    for (const Board& b : boards()) {
        const std::string arduino = text(writeProject(workedExample(), b, ProjectKind::Arduino, "p"), "p/README.md");
        const std::string pio = text(writeProject(workedExample(), b, ProjectKind::PlatformIO, "p"), "p/README.md");
        // The board's findings for the worked example, a bullet each, or the sentence for none.
        std::string checks = "\n## Checks for this board\n\n";
        const std::vector<Finding> findings = checkBoard(workedExample(), b);
        for (const Finding& f : findings) checks += "- " + f.text + "\n";
        if (findings.empty()) checks += "No pin problems found for this board.\n";
        for (const std::string* readme : {&arduino, &pio})
            EXPECT_TRUE(contains(*readme, checks)) << b.id << "\n" << *readme;
        EXPECT_TRUE(contains(pio, "keep the path of this folder short")) << pio;
        EXPECT_TRUE(contains(pio, "194 characters")) << pio;
        EXPECT_FALSE(contains(arduino, "194 characters")) << arduino;
    }
}

TEST(Project, TheMonitorRateOnlyWhenTheSketchOpensTheSerialPort) {
    const Settings quiet = recordWith({{Field::motorType, "bldc"}, {Field::polePairs, "7"}});
    for (const auto& [s, opens] : {std::pair{workedExample(), true}, std::pair{quiet, false}}) {
        ASSERT_EQ(contains(generateSketch(s), "Serial.begin(115200);"), opens);
        const auto yaml = text(writeProject(s, board("uno"), ProjectKind::Arduino, "p"), "p/sketch.yaml");
        const auto ini = text(writeProject(s, board("uno"), ProjectKind::PlatformIO, "p"), "p/platformio.ini");
        EXPECT_EQ(contains(yaml, "    port_config:\n      baudrate: 115200\n"), opens) << yaml;
        EXPECT_EQ(contains(ini, "\nmonitor_speed = 115200\n"), opens) << ini;
    }
}

TEST(Project, TheProjectFilesPinTheBoardAndTheLibrary) {
    const auto files = writeProject(escLowSide(), board("bg431besc1"), ProjectKind::Arduino, "esc");
    EXPECT_EQ(text(files, "esc/sketch.yaml"),
              "# Arduino CLI sketch project file: arduino-cli compile --profile bg431besc1\n"
              "profiles:\n"
              "  bg431besc1:\n"
              "    notes: B-G431B-ESC1, written by Motoquill\n"
              "    fqbn: STMicroelectronics:stm32:Disco:pnum=B_G431B_ESC1\n"
              "    platforms:\n"
              "      - platform: STMicroelectronics:stm32 (2.12.0)\n"
              "        platform_index_url: "
              "https://github.com/stm32duino/BoardManagerFiles/raw/main/package_stmicroelectronics_index.json\n"
              "    libraries:\n"
              "      - Simple FOC (2.4.0)\n"
              "    port_config:\n"
              "      baudrate: 115200\n"
              "default_profile: bg431besc1\n");
    EXPECT_EQ(text(writeProject(escLowSide(), board("nano"), ProjectKind::PlatformIO, "n"), "n/platformio.ini"),
              "; PlatformIO project file, written by Motoquill: pio run\n"
              "[env:nano]\n"
              "platform = platformio/atmelavr@5.0.0\n"
              "board = nanoatmega328new\n"
              "framework = arduino\n"
              "lib_deps =\n"
              "    askuric/Simple FOC@2.4.0\n"
              "lib_archive = false\n"
              "monitor_speed = 115200\n"
              "monitor_eol = LF\n"
              "monitor_echo = yes\n");
    const std::string readme = text(files, "esc/README.md");
    for (const char* part :
         {"arduino-cli compile --profile bg431besc1", "Simple FOC 2.4.0", "STM32 MCU based boards 2.12.0",
          "package_stmicroelectronics_index.json", "File > Open: `esc/esc.ino`", "-DHAL_OPAMP_MODULE_ENABLED"})
        EXPECT_TRUE(contains(readme, part)) << part;
    const std::string pioReadme =
        text(writeProject(workedExample(), board("uno"), ProjectKind::PlatformIO, "p"), "p/README.md");
    for (const char* part : {"pio run", "platformio/atmelavr 5.0.0", "Simple FOC 2.4.0", "pio device monitor"})
        EXPECT_TRUE(contains(pioReadme, part)) << part;
}

TEST(Project, TheEscIsSuggestedByEitherOfItsFormBoards) {
    EXPECT_EQ(suggestedBoard(defaultSettings()), nullptr);
    EXPECT_EQ(suggestedBoard(workedExample()), nullptr);
    EXPECT_EQ(suggestedBoard(recordWith({{Field::driverBoard, "bg431besc1"}})), &board("bg431besc1"));
    EXPECT_EQ(suggestedBoard(recordWith({{Field::currentBoard, "bg431besc1"}})), &board("bg431besc1"));
}

TEST(Project, KindsAndBoardsByTheirIds) {
    EXPECT_EQ(projectKindById("arduino"), ProjectKind::Arduino);
    EXPECT_EQ(projectKindById("platformio"), ProjectKind::PlatformIO);
    EXPECT_EQ(projectKindById("Arduino"), std::nullopt);
    EXPECT_EQ(boardById("esp32"), nullptr);
    for (const Board& b : boards()) EXPECT_EQ(boardById(b.id), &b);
}

}  // namespace
}  // namespace motoquill
