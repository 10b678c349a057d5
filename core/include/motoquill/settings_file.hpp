// The settings file: the export text, and reading a file's text for the import.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "motoquill/settings.hpp"

namespace motoquill {

// What an export is offered as.
inline constexpr std::string_view kSettingsFileName = "simplefoc-config.json";
inline constexpr std::string_view kSettingsMediaType = "application/json";

// The largest settings file read, and the largest record kept: a record whose export (with
// every choice at its longest option, see Settings::exportCeiling) would pass it is refused,
// by an import as by a typed value, so whatever the record holds exports to a file that
// imports again. A full record is about 5 KB; this leaves room for any hand-edited file with
// notes while keeping an import of it to a fraction of a second and a few tens of MiB of
// memory, in the page as in the command line.
inline constexpr std::size_t kSettingsFileLimit = std::size_t{4} << 20;

// The members without which an import refuses a file (driverBoard must also be a string).
inline constexpr std::array kImportRequiredFields{Field::motorType, Field::driverBoard, Field::sensorType};

// The longest text a text field keeps, in UTF-16 code units: the most a text input of WebKit,
// the desktop window's engine, holds. A longer value would be cut short in its field there and
// lost with the next edit, so an import or a typed value that would put one in the record is
// refused like one that passes the settings-file limit.
inline constexpr std::size_t kTextValueLimit = 524288;

// The length of UTF-8 text in UTF-16 code units.
std::size_t utf16Length(std::string_view utf8);

// TooLarge: the file's text passes the settings-file limit. OverLimit: the record would, or a
// text field's value would pass kTextValueLimit.
enum class ImportStatus { Imported, NotJson, UnrecognizedFormat, TooLarge, OverLimit };

// The message shown for an import's outcome. OverLimit's is also that of a refused typed value.
// TooLarge's speaks of the text, which invalid bytes (each read as a three-byte U+FFFD) can
// take past the limit though the file is within it.
std::string_view importMessage(ImportStatus status);

// A file whose bytes pass the settings-file limit, refused before it is read.
std::string_view fileTooLargeMessage();

// The record as a settings file: "{", one member per line indented by two blanks, "}",
// no line feed after the last line; non-ASCII characters unescaped.
std::string exportSettings(const Settings& s);

// A parsed settings file that passed the shape test, or why not.
struct ParsedFile {
    ImportStatus status;
    Value object;  // the members in file order (a repeated name keeps its first place, last value)
};

// Parse, then accept only an object with the members kImportRequiredFields names, driverBoard
// a string. A text longer than the limit is refused unread.
ParsedFile parseSettingsFile(std::string_view text);

// A file's bytes as a browser reads a file as text: a leading byte-order mark dropped and
// every invalid sequence replaced by U+FFFD.
std::string decodeUtf8(std::string_view bytes);

// Text that should already be UTF-8, with every invalid sequence replaced by U+FFFD and
// nothing else touched (a byte-order mark anywhere stays).
std::string validUtf8(std::string_view bytes);

}  // namespace motoquill
