// Input repeated in a message: on one line and short, whatever was given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace motoquill {

inline constexpr std::size_t kEchoedLength = 64;

// `text` with each control character escaped (\n, \t, \xNN) and, past `maxBytes` bytes, cut at
// a character's start and followed by "... (N bytes)".
std::string echoed(std::string_view text, std::size_t maxBytes = kEchoedLength);

}  // namespace motoquill
