// Whether the values that the sketch writes as code compile where it writes them: the one
// decision that the assistant server refuses by and the page's status line reports.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motoquill/boards.hpp"
#include "motoquill/settings.hpp"
#include "motoquill/sketch.hpp"

namespace motoquill {

struct ValueProblem {
    Field field;
    std::string value;   // as the record holds it
    std::string reason;  // short: "\"seven\" is not a number", "\"9 10\" is not one pin"
};

// Why `value` cannot stand where the library takes an argument of kind `k`, or nullopt when it
// compiles there. A number is what C++ takes for one: literals with their suffixes, the
// library's constants and NAN, with unary signs, + - * / and parentheses. A pin is one token, a
// number or a name, and no keyword. Padding of spaces and tabs is fine.
std::optional<std::string> valueProblem(ArgumentKind k, std::string_view value);

// What an argument of kind `k` takes, in words.
std::string_view expectedValue(ArgumentKind k);

// The library's numeric constants that a number may name.
std::span<const std::string_view> numberConstants();

// Every value that the sketch of `s` writes as code and that would not compile, in the order
// of the fields. With a board, a pin name must also be one of that board's (as its board checks
// know them); without one, only what no board could take is refused.
std::vector<ValueProblem> valueProblems(const Settings& s, const Board* board = nullptr);

}  // namespace motoquill
