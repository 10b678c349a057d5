// The settings file: the export text, and reading a file's text for the import.
#pragma once

#include <string>
#include <string_view>

#include "motoquill/settings.hpp"

namespace motoquill {

// What an export is offered as.
inline constexpr std::string_view kSettingsFileName = "simplefoc-config.json";
inline constexpr std::string_view kSettingsMediaType = "application/json";

enum class ImportStatus { Imported, NotJson, UnrecognizedFormat };

// The message shown for an import's outcome.
std::string_view importMessage(ImportStatus status);

// The record as a settings file: "{", one member per line indented by two blanks, "}",
// no line feed after the last line; non-ASCII characters unescaped.
std::string exportSettings(const Settings& s);

// A parsed settings file that passed the shape test, or why not.
struct ParsedFile {
    ImportStatus status;
    Value object;  // the members in file order (a repeated name keeps its first place, last value)
};

// Steps 5 and 6 of the import: parse, then accept only an object with `motorType`,
// a string `driverBoard` and `sensorType`.
ParsedFile parseSettingsFile(std::string_view text);

// Bytes as a browser's UTF-8 decoder reads them: a leading byte-order mark dropped and
// every invalid sequence replaced by U+FFFD.
std::string decodeUtf8(std::string_view bytes);

}  // namespace motoquill
