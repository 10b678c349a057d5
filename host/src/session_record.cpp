#include "session_record.hpp"

namespace motoquill::host {
namespace {

void appendEscape(std::string& out, unsigned unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
}

void appendCodePoint(std::string& out, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        appendEscape(out, 0xD800 + (c >> 10));
        appendEscape(out, 0xDC00 + (c & 0x3FF));
    } else {
        appendEscape(out, c);
    }
}

// The code point of the UTF-8 sequence at `i` and its length, or U+FFFD and 1 for an invalid one.
std::pair<char32_t, std::size_t> decodeAt(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    char32_t c = 0, least = 0;
    if (b >= 0xC2 && b <= 0xDF) length = 2, c = b & 0x1F, least = 0x80;
    else if (b >= 0xE0 && b <= 0xEF) length = 3, c = b & 0x0F, least = 0x800;
    else if (b >= 0xF0 && b <= 0xF4) length = 4, c = b & 0x07, least = 0x10000;
    else return {0xFFFD, 1};
    if (i + length > s.size()) return {0xFFFD, 1};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return {0xFFFD, 1};
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0xFFFD, 1};
    return {c, length};
}

}  // namespace

std::string javascriptString(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (b == '"' || b == '\\') out.push_back('\\'), out.push_back(static_cast<char>(b));
            else if (b < 0x20 || b == 0x7F) appendEscape(out, b);
            else out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        const auto [c, length] = decodeAt(text, i);
        appendCodePoint(out, c);
        i += length;
    }
    return out + "\"";
}

std::string sessionRecordScript(const std::optional<std::string>& text, bool fromLastLaunch) {
    return "Object.defineProperty(window, '__HOST_RECORD__', {value: Object.freeze({text: " +
           (text ? javascriptString(*text) : std::string("null")) +
           ", fromLastLaunch: " + (fromLastLaunch ? "true" : "false") +
           "}), enumerable: false, writable: false, configurable: false});";
}

std::string sessionKeepFailureNotice(std::string_view path, std::string_view failure) {
    return "The settings cannot be kept on disk (" + std::string(path) + ": " + std::string(failure) +
           "); they are lost if the application ends.";
}

}  // namespace motoquill::host
