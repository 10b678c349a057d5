// writeProject: the sketch and the files that build it, for Arduino CLI or PlatformIO.
#include "motoquill/project.hpp"

#include <algorithm>

#include "motoquill/board_checks.hpp"
#include "motoquill/sketch.hpp"

namespace motoquill {

namespace {

constexpr std::size_t kMaxNameLength = 63;

// The device names Windows reserves, which Arduino's rules for sketch names bar.
// clang-format off
constexpr std::string_view kReservedNames[] = {
    "CON", "PRN", "AUX", "NUL",
    "COM0", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
    "LPT0", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};
// clang-format on

// Windows compares them without regard to case.
bool isReservedName(std::string_view name) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (const std::string_view reserved : kReservedNames)
        if (std::equal(name.begin(), name.end(), reserved.begin(), reserved.end(),
                       [&](char a, char b) { return upper(a) == b; }))
            return true;
    return false;
}

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool isNameChar(char c) { return isAsciiAlnum(c) || c == '_' || c == '.' || c == '-'; }

// The baud rate of the sketch's `Serial.begin(...)`, or "" when it does not open the port:
// read from the sketch itself, so the monitor always matches what the board sends at.
std::string serialBaud(const std::string& sketch) {
    static constexpr std::string_view kOpen = "Serial.begin(";
    const std::size_t at = sketch.find(kOpen);
    if (at == std::string::npos) return "";
    std::string digits;
    for (std::size_t i = at + kOpen.size(); i < sketch.size() && sketch[i] >= '0' && sketch[i] <= '9'; ++i)
        digits.push_back(sketch[i]);
    return digits;
}

struct Context {
    const Board& board;
    std::string name;
    std::string sketch;
    std::string baud;
    std::vector<std::string_view> flags;
    SketchContents contents;
    std::vector<Finding> findings;
};

std::string joined(const std::vector<std::string_view>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

// The profile's name: the board id, which keeps to the characters a profile name may have.
std::string_view profileName(const Context& c) { return c.board.id; }

std::string sketchYaml(const Context& c) {
    const Board& b = c.board;
    std::string y =
        "# Arduino CLI sketch project file: arduino-cli compile --profile " + std::string(profileName(c)) + "\n";
    y += "profiles:\n";
    y += "  " + std::string(profileName(c)) + ":\n";
    y += "    notes: " + std::string(b.name) + ", written by Motoquill\n";
    y += "    fqbn: " + std::string(b.fqbn) + "\n";
    y += "    platforms:\n";
    y += "      - platform: " + std::string(b.arduinoPlatform) + " (" + std::string(b.arduinoPlatformVersion) + ")\n";
    if (!b.arduinoIndexUrl.empty()) y += "        platform_index_url: " + std::string(b.arduinoIndexUrl) + "\n";
    y += "    libraries:\n";
    y += "      - " + std::string(kLibraryName) + " (" + std::string(kLibraryVersion) + ")\n";
    if (!c.baud.empty()) y += "    port_config:\n      baudrate: " + c.baud + "\n";
    y += "default_profile: " + std::string(profileName(c)) + "\n";
    return y;
}

// GCC reads build_opt.h as an @file of options: no comments, only the flags.
std::string buildOpt(const Context& c) { return joined(c.flags, "\n") + "\n"; }

// A registry platform is pinned as name@version; one from a release archive by its address.
std::string pioPlatformLine(const Board& b) {
    if (!b.pioPlatformUrl.empty()) return std::string(b.pioPlatformUrl);
    return std::string(b.pioPlatform) + "@" + std::string(b.pioPlatformVersion);
}

// The library, and the framework's bus libraries the sketch's sensor needs: the dependency
// finder does not always reach them through the library (STM32G4 and RP2040 users had to
// name them).
std::vector<std::string_view> libDeps(const Context& c) {
    static const std::string pinned = std::string(kLibraryPioName) + "@" + std::string(kLibraryVersion);
    std::vector<std::string_view> deps{pinned};
    if (c.contents.spi) deps.emplace_back("SPI");
    if (c.contents.wire) deps.emplace_back("Wire");
    return deps;
}

std::string platformioIni(const Context& c) {
    const Board& b = c.board;
    std::string ini = "; PlatformIO project file, written by Motoquill: pio run\n";
    ini += "[env:" + std::string(b.id) + "]\n";
    ini += "platform = " + pioPlatformLine(b) + "\n";
    ini += "board = " + std::string(b.pioBoard) + "\n";
    ini += "framework = arduino\n";
    ini += "lib_deps =\n";
    for (const std::string_view dep : libDeps(c)) ini += "    " + std::string(dep) + "\n";
    // The library's documentation asks for it: its hardware-specific code replaces weak
    // defaults, which a library archive can lose at link time.
    ini += "lib_archive = false\n";
    if (!c.flags.empty()) ini += "build_flags = " + joined(c.flags, " ") + "\n";
    if (!c.baud.empty()) ini += "monitor_speed = " + c.baud + "\n";
    // The Commander ends a command at a line feed, and docs.simplefoc.com/commander_interface
    // warns that terminals end lines otherwise; the echo shows what was typed.
    if (c.contents.commander) ini += "monitor_eol = LF\nmonitor_echo = yes\n";
    return ini;
}

// Every function of the sketch is defined before its first use, so the prototypes that the
// .ino preprocessor would add are not needed: the Arduino header is all a .cpp lacks.
std::string mainCpp(const Context& c) { return "#include <Arduino.h>\n\n" + c.sketch + "\n"; }

std::string pins(std::string_view platformWords) {
    return "It pins the library **" + std::string(kLibraryName) + " " + std::string(kLibraryVersion) + "** and " +
           std::string(platformWords) + ".\n";
}

std::string flagsNote(const Context& c, std::string_view where) {
    if (c.flags.empty()) return "";
    return "\nThe board needs `" + joined(c.flags, "` `") + "` for this sketch; " + std::string(where) + ".\n";
}

std::string monitorNote(const Context& c) {
    return c.baud.empty() ? std::string() : " The sketch talks over the serial port at " + c.baud + " baud.";
}

std::string checksSection(const Context& c) {
    std::string r = "\n## " + std::string(kChecksHeading) + "\n\n";
    if (c.findings.empty()) return r + std::string(kNoFindings) + "\n";
    for (const Finding& f : c.findings) r += "- " + f.text + "\n";
    return r;
}

std::string arduinoReadme(const Context& c) {
    const Board& b = c.board;
    const std::string profile(profileName(c));
    std::string r =
        "# " + c.name + "\n\nA SimpleFOC sketch for the " + std::string(b.name) + ", written by Motoquill.\n\n";
    r += pins("the board package **" + std::string(b.arduinoPackageName) + " " + std::string(b.arduinoPlatformVersion) +
              "** (`" + std::string(b.arduinoPlatform) + "`, board `" + std::string(b.fqbn) + "`)");
    r += flagsNote(c, "`build_opt.h` passes it to the compiler, and the board package reads that file by itself");
    r += checksSection(c);
    r += "\n## Build with Arduino CLI (1.1 or later)\n\n";
    r += "`sketch.yaml` holds the profile `" + profile +
         "`; the first build downloads the pinned board package and library into Arduino CLI's own cache.\n\n";
    r += "```sh\ncd " + c.name + "\narduino-cli compile --profile " + profile + "\narduino-cli upload --profile " +
         profile + " --port PORT\n";
    if (!c.baud.empty()) r += "arduino-cli monitor --port PORT --config baudrate=" + c.baud + "\n";
    r += "```\n\nPORT is the board's serial port (`arduino-cli board list` names it).\n";
    r += "\n## Open in Arduino IDE 2\n\n";
    int step = 1;
    const auto add = [&](const std::string& text) { r += std::to_string(step++) + ". " + text + "\n"; };
    if (!b.arduinoIndexUrl.empty())
        add("File > Preferences > Additional boards manager URLs: add `" + std::string(b.arduinoIndexUrl) + "`.");
    add("Tools > Board > Boards Manager: install **" + std::string(b.arduinoPackageName) + "** version " +
        std::string(b.arduinoPlatformVersion) + ".");
    add("Tools > Manage Libraries: install **" + std::string(kLibraryName) + "** version " +
        std::string(kLibraryVersion) + ".");
    add("File > Open: `" + c.name + "/" + c.name + ".ino`.");
    add("Tools > Board > " + std::string(b.arduinoIdeBoard) + ".");
    add("Upload." + monitorNote(c) + (c.baud.empty() ? std::string() : " Open Tools > Serial Monitor at that rate."));
    return r;
}

std::string platformioReadme(const Context& c) {
    const Board& b = c.board;
    std::string r =
        "# " + c.name + "\n\nA SimpleFOC project for the " + std::string(b.name) + ", written by Motoquill.\n\n";
    r += pins("the PlatformIO platform **" + std::string(b.pioPlatform) + " " + std::string(b.pioPlatformVersion) +
              "** (board `" + std::string(b.pioBoard) + "`)");
    r += flagsNote(c, "`platformio.ini` passes it in `build_flags`");
    r += checksSection(c);
    r += "\n## Build with PlatformIO\n\n";
    r += "```sh\ncd " + c.name + "\npio run\npio run --target upload\n";
    if (!c.baud.empty()) r += "pio device monitor\n";
    r += "```\n\nThe first build downloads the pinned platform and library.";
    r += c.baud.empty() ? std::string("\n") : " `pio device monitor` opens the serial port at " + c.baud + " baud.\n";
    r += "\nOn Windows, keep the path of this folder short (such as `C:\\mq\\" + c.name +
         "`) or enable long paths in Windows: PlatformIO installs the library inside the folder, its deepest file "
         "adds 194 characters to the folder's path, and past Windows' limit of 260 characters the install "
         "fails.\n";
    r += "\n## Open in Visual Studio Code\n\nWith the PlatformIO extension installed: PlatformIO Home > Open Project, "
         "and choose the folder `" +
         c.name + "`. The sketch is `src/main.cpp`.\n";
    return r;
}

}  // namespace

std::optional<ProjectKind> projectKindById(std::string_view id) {
    for (const ProjectKindSpec& k : kProjectKinds)
        if (k.id == id) return k.kind;
    return std::nullopt;
}

std::string projectName(std::string_view requested) {
    std::string out;
    bool inRun = false;
    for (const char c : requested) {
        // A byte of a multi-byte character is not a name character either: the whole
        // character joins the run.
        if (isNameChar(c)) {
            out.push_back(c);
            inRun = false;
        } else if (!inRun) {
            out.push_back('_');
            inRun = true;
        }
    }
    std::size_t start = 0;
    while (start < out.size() && !isAsciiAlnum(out[start])) ++start;
    out.erase(0, start);
    if (out.size() > kMaxNameLength) out.resize(kMaxNameLength);
    // A folder name ending in a dot is not one on Windows.
    while (!out.empty() && out.back() == '.') out.pop_back();
    if (out.empty()) return std::string(kDefaultProjectName);
    // Windows takes "NUL.txt" for NUL: the part before the first dot decides.
    const std::size_t stem = std::min(out.find('.'), out.size());
    if (isReservedName(std::string_view(out).substr(0, stem))) {
        out.insert(stem, 1, '_');
        if (out.size() > kMaxNameLength) out.resize(kMaxNameLength);
        while (out.back() == '.') out.pop_back();
    }
    return out;
}

std::vector<ProjectFile> writeProject(const Settings& s, const Board& board, ProjectKind kind, std::string_view name) {
    Context c{
        board, projectName(name), generateSketch(s), "", buildFlags(board, s), sketchContents(s), checkBoard(s, board)};
    c.baud = serialBaud(c.sketch);
    const std::string folder = c.name + "/";
    std::vector<ProjectFile> files;
    if (kind == ProjectKind::Arduino) {
        files.push_back({folder + c.name + ".ino", c.sketch});
        files.push_back({folder + "sketch.yaml", sketchYaml(c)});
        if (!c.flags.empty()) files.push_back({folder + "build_opt.h", buildOpt(c)});
        files.push_back({folder + "README.md", arduinoReadme(c)});
    } else {
        files.push_back({folder + "platformio.ini", platformioIni(c)});
        files.push_back({folder + "src/main.cpp", mainCpp(c)});
        files.push_back({folder + "README.md", platformioReadme(c)});
    }
    return files;
}

}  // namespace motoquill
