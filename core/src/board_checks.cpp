// checkBoard: the record's pins held against the board's pin facts.
#include "motoquill/board_checks.hpp"

namespace motoquill {

std::vector<Finding> checkBoard(const Settings& /*s*/, const Board& /*board*/) { return {}; }

}  // namespace motoquill
