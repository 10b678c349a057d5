// A ready-to-build project for a board: the sketch with the files that Arduino CLI (or
// Arduino IDE 2) or PlatformIO need to build it with the pinned library and board package.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motoquill/boards.hpp"
#include "motoquill/settings.hpp"

namespace motoquill {

// The motor library every project pins: its name in the Arduino library index, in the
// PlatformIO registry, and the version whose interface the sketch is written for.
inline constexpr std::string_view kLibraryName = "Simple FOC";
inline constexpr std::string_view kLibraryPioName = "askuric/Simple FOC";
inline constexpr std::string_view kLibraryVersion = "2.4.0";

inline constexpr std::string_view kDefaultProjectName = "motoquill_sketch";

enum class ProjectKind { Arduino, PlatformIO };

struct ProjectKindSpec {
    ProjectKind kind;
    std::string_view id;     // what the command line and the assistant server take
    std::string_view label;  // what the user reads
};

inline constexpr ProjectKindSpec kProjectKinds[] = {
    {ProjectKind::Arduino, "arduino", "Arduino sketch folder"},
    {ProjectKind::PlatformIO, "platformio", "PlatformIO project"},
};

std::optional<ProjectKind> projectKindById(std::string_view id);

// A valid sketch and folder name made of any text: a letter or digit first, then letters,
// digits, '_', '.' and '-', at most 63 characters, no dot last. Every run of other characters
// becomes one '_'; a name Windows reserves for a device (CON, COM1, ...), alone or before a
// dot (NUL.txt), gets a '_' after the device name;
// nothing left gives the default name.
std::string projectName(std::string_view requested);

struct ProjectFile {
    std::string path;  // relative and "/"-separated, starting with the project's folder "NAME/"
    std::string text;
};

// Every file of the project, each path starting with the folder `projectName(name)` + "/".
std::vector<ProjectFile> writeProject(const Settings& s, const Board& board, ProjectKind kind, std::string_view name);

}  // namespace motoquill
