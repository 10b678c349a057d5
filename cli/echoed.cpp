#include "echoed.hpp"

namespace motoquill {

std::string echoed(std::string_view text, std::size_t maxBytes) {
    std::size_t kept = text.size();
    if (kept > maxBytes) {
        kept = maxBytes;
        while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
    }
    std::string out;
    for (const char ch : text.substr(0, kept)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        } else out.push_back(ch);
    }
    if (kept < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace motoquill
