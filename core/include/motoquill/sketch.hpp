// The sketch generator: the record in, the complete Arduino sketch out.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motoquill/settings.hpp"

namespace motoquill {

// Base address of the motor library's online documentation, without a trailing slash.
inline constexpr std::string_view docsBase = "https://docs.simplefoc.com";

// A constructor's argument list, without parentheses: required entries (the first
// `minimum`) become NOT_SET when empty once anything is set; optional ones are written up
// to the last one set; entries are trimmed of white space; nothing set gives "".
std::string formatArgs(std::span<const std::string_view> entries, std::size_t minimum);

// A motor and a driver (a generic driver kind or a known board).
bool hasDriver(const Settings& s);

// The sketch: lines joined by a line feed, none after the last. Never fails.
std::string generateSketch(const Settings& s);

// A row that the sketch of a record writes: its id in the row tables and, in order, where each
// of its values comes from: the entries of its argument list, or the fields it inserts (a field,
// or none for a fixed text).
struct WrittenRow {
    std::string_view id;
    std::vector<std::optional<Field>> values;
};

// The rows the sketch of `s` writes, top to bottom: what the board checks read the sketch's pins
// and buses from, so they follow the generator's own conditions.
std::vector<WrittenRow> writtenRows(const Settings& s);

// What the sketch of a record holds that a project building it must provide for, read from
// the conditions its rows are written under.
struct SketchContents {
    bool lowsideCurrentSense = false;  // a LowsideCurrentSense instance
    bool spi = false;                  // a sensor on the SPI bus
    bool wire = false;                 // a sensor on the I2C bus, through Wire
    bool commander = false;            // the serial Commander
};
SketchContents sketchContents(const Settings& s);

// Every field whose text a row or an argument list of the sketch writes, in declared order.
std::vector<Field> writtenFields();

// What the motor library takes where the sketch writes a field's text as code.
enum class ArgumentKind {
    Number,        // a numeric literal
    Pin,           // one token: a pin number or a pin name
    Character,     // a character literal, quotes included
    MonitorFlags,  // monitorFlags() joined with '|'
    Enumerator,    // a qualified enumerator, such as Direction::CW
};

// The kind of every written field; nullopt for a field the sketch does not write as code.
std::optional<ArgumentKind> argumentKind(Field f);
std::string_view argumentKindName(ArgumentKind k);
std::span<const std::string_view> monitorFlags();

}  // namespace motoquill
