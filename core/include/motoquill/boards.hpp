// The boards a project can be written for: what Arduino CLI and PlatformIO need to build the
// sketch for each, read by the page, the command-line tool and the assistant server.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "motoquill/settings.hpp"

namespace motoquill {

// A compiler flag that a board needs for some sketches.
struct BoardFlag {
    std::string_view flag;
    bool (*needed)(const Settings&);
};

struct Board {
    std::string_view id;    // the name the command line and the assistant server take
    std::string_view name;  // what the user reads
    // Arduino: the fully qualified board name, its platform (package:architecture) with a
    // pinned version, the index that platform comes from ("" for Arduino's own index), and the
    // board package and menu choices as Arduino IDE 2 names them.
    std::string_view fqbn;
    std::string_view arduinoPlatform;
    std::string_view arduinoPlatformVersion;
    std::string_view arduinoIndexUrl;
    std::string_view arduinoPackageName;
    std::string_view arduinoIdeBoard;
    // PlatformIO: the platform's name with its pinned version, the address of that release's
    // archive when the registry does not hold it ("" for a registry platform, which the
    // project names as `name@version`), and the board id.
    std::string_view pioPlatform;
    std::string_view pioPlatformVersion;
    std::string_view pioPlatformUrl;
    std::string_view pioBoard;
    // The option identifier of a driver or current-sensing board of the form that is this
    // board ("" for none): a record using it suggests this board.
    std::string_view formBoard;
    std::span<const BoardFlag> flags;
};

// In the order the page offers them.
std::span<const Board> boards();
const Board* boardById(std::string_view id);

// The board a record points to (the form's driver or current-sensing board is one of the
// table), or nullptr.
const Board* suggestedBoard(const Settings& s);

// The flags of `board` that the sketch of `s` needs, in table order.
std::vector<std::string_view> buildFlags(const Board& board, const Settings& s);

}  // namespace motoquill
