// What keeps a project for a board from building or from working, found before it is saved:
// pins the board does not have, pins in two roles, pins without the hardware their role needs,
// set-ups that do not fit the board. The record is never changed and nothing is refused: the
// findings only tell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motoquill/boards.hpp"
#include "motoquill/settings.hpp"

namespace motoquill {

struct Finding {
    // The field to change, where one is to blame; none for the set-up as a whole.
    std::optional<Field> field;
    // One sentence: the field's label, the pin, the board, why, and what to do.
    std::string text;
};

// How the findings are headed where they are listed, and what stands there when there are none.
inline constexpr std::string_view kChecksHeading = "Checks for this board";
inline constexpr std::string_view kNoFindings = "No pin problems found for this board.";

// Whether a pin name is one of the board's spellings of its pins; none where the board has no
// pin facts, or its facts do not list every name its core has.
std::optional<bool> boardHasPinName(const Board& board, std::string_view name);

// Whether a pin's value stands for no pin at all (the library's NOT_SET and _NC).
bool isNoPin(std::string_view value);

// Every finding for a project of `s` on `board`, in the order of the form's fields.
std::vector<Finding> checkBoard(const Settings& s, const Board& board);

}  // namespace motoquill
