#include "format_args.hpp"

#include <algorithm>

#include "motoquill/sketch.hpp"

namespace motoquill {

namespace {

// White space as JavaScript's String.prototype.trim knows it: the Unicode space separators,
// the line terminators, tab, vertical tab, form feed and the byte-order mark.
bool isJsWhiteSpace(char32_t c) {
    // clang-format off
    switch (c) {
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0:
        case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
    // clang-format on
}

// The code point of the UTF-8 sequence at s[i..i+len), for the lengths a valid text has.
char32_t decodeAt(std::string_view s, std::size_t i, std::size_t len) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    switch (len) {
        case 1: return b(0);
        case 2: return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
        case 3: return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        default: return 0x110000;  // four-byte characters are never white space
    }
}

std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    return 4;
}

}  // namespace

std::string_view trimJs(std::string_view s) {
    while (!s.empty()) {
        const std::size_t len = sequenceLength(static_cast<unsigned char>(s[0]));
        if (len > s.size() || !isJsWhiteSpace(decodeAt(s, 0, len))) break;
        s.remove_prefix(len);
    }
    while (!s.empty()) {
        std::size_t start = s.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && s.size() - start < 4) --start;
        const std::size_t len = s.size() - start;
        if (sequenceLength(static_cast<unsigned char>(s[start])) != len || !isJsWhiteSpace(decodeAt(s, start, len)))
            break;
        s.remove_suffix(len);
    }
    return s;
}

void appendArgs(std::string& out, std::span<const std::string_view> entries, std::size_t minimum) {
    std::size_t last = entries.size();
    for (std::size_t i = entries.size(); i-- > 0;)
        if (!trimJs(entries[i]).empty()) {
            last = i;
            break;
        }
    if (last == entries.size()) return;  // nothing set: empty parentheses, whatever the minimum
    const std::size_t count = std::max(minimum, last + 1);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out.append(", ");
        const std::string_view v = i < entries.size() ? trimJs(entries[i]) : std::string_view();
        out.append(v.empty() ? std::string_view("NOT_SET") : v);
    }
}

std::string formatArgs(std::span<const std::string_view> entries, std::size_t minimum) {
    std::string out;
    appendArgs(out, entries, minimum);
    return out;
}

}  // namespace motoquill
