// Argument-list helpers shared by the generator.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace motoquill {

// The text without leading and trailing white space, as JavaScript's trim() removes it.
std::string_view trimJs(std::string_view s);

// formatArgs, appended to `out`.
void appendArgs(std::string& out, std::span<const std::string_view> entries, std::size_t minimum);

}  // namespace motoquill
