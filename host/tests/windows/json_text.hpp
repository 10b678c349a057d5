// A text as a JSON string, for the tools that hand the host's output to a test in Node.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace motoquill::host::testing {

inline std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace motoquill::host::testing
