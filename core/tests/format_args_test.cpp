// Constructor argument lists: NOT_SET for missing required values, optional tail, trimming.
#include <gtest/gtest.h>

#include <vector>

#include "motoquill/sketch.hpp"

namespace motoquill {
namespace {

TEST(FormatArgs, Table) {
    struct Case {
        std::vector<std::string_view> entries;
        std::size_t minimum;
        std::string expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{"7", "", "", "", ""}, 1, "7"},
        {{"7", "", "100", "", ""}, 1, "7, NOT_SET, 100"},
        {{"9", "10", "", ""}, 3, "9, 10, NOT_SET"},
        {{"", "", "", "8"}, 3, "NOT_SET, NOT_SET, NOT_SET, 8"},
        {{" 9 ", "10 ", "  11", ""}, 3, "9, 10, 11"},
        {{"", "", "", ""}, 3, ""},
        {{"   ", "\t", "\n", ""}, 3, ""},                            // blanks count as empty here
        {{"", "in1", "", "in2", "", ""}, 4, "NOT_SET, in1, NOT_SET, in2"},
        {{"A0,A1", ""}, 1, "A0,A1"},                                 // a comma passes as typed
        {{"\xC2\xA0" "5\xE2\x80\x83", "\xE3\x80\x80"}, 1, "5"},       // no-break, em and ideographic spaces
        {{"\xEF\xBB\xBF" "6\xE2\x80\xA8", ""}, 1, "6"},              // byte-order mark, line separator
        {{"\xE2\x80\x8B" "7"}, 1, "\xE2\x80\x8B" "7"},               // zero-width space is no white space
        {{"\xE1\xA0\x8E" "8"}, 1, "\xE1\xA0\x8E" "8"},               // nor is the Mongolian vowel separator
        {{"é "}, 1, "é"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(formatArgs(c.entries, c.minimum), c.expected) << c.expected;
}

}  // namespace
}  // namespace motoquill
