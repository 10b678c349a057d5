// The text of core/src/board_pins.json, which the build compiles in.
#pragma once

#include <string_view>

namespace motoquill {

std::string_view boardPinsJson();

}  // namespace motoquill
