#include "content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace motoquill::host {
namespace {

struct ByName {
    std::string_view extension;  // lower case, with the dot
    std::string_view type;
};

// Text types carry the charset: the page's documents are UTF-8.
constexpr std::array kByName{
    ByName{".html", "text/html; charset=utf-8"},
    ByName{".htm", "text/html; charset=utf-8"},
    ByName{".css", "text/css; charset=utf-8"},
    ByName{".js", "text/javascript; charset=utf-8"},
    ByName{".mjs", "text/javascript; charset=utf-8"},
    ByName{".json", "application/json"},
    ByName{".map", "application/json"},
    ByName{".webmanifest", "application/manifest+json"},
    ByName{".txt", "text/plain; charset=utf-8"},
    ByName{".md", "text/markdown; charset=utf-8"},
    ByName{".xml", "application/xml"},
    ByName{".svg", "image/svg+xml"},
    ByName{".png", "image/png"},
    ByName{".jpg", "image/jpeg"},
    ByName{".jpeg", "image/jpeg"},
    ByName{".gif", "image/gif"},
    ByName{".webp", "image/webp"},
    ByName{".ico", "image/x-icon"},
    ByName{".woff2", "font/woff2"},
    ByName{".woff", "font/woff"},
    ByName{".ttf", "font/ttf"},
    ByName{".otf", "font/otf"},
    ByName{".wasm", "application/wasm"},
};

struct ByMagic {
    std::string_view prefix;  // exact leading bytes
    std::string_view type;
};

constexpr std::array kByMagic{
    ByMagic{std::string_view("\x89PNG\r\n\x1a\n", 8), "image/png"},
    ByMagic{std::string_view("\0\0\1\0", 4), "image/x-icon"},
    ByMagic{"wOF2", "font/woff2"},
    ByMagic{"wOFF", "font/woff"},
    ByMagic{std::string_view("\0asm", 4), "application/wasm"},
    ByMagic{"GIF87a", "image/gif"},
    ByMagic{"GIF89a", "image/gif"},
    ByMagic{"\xff\xd8\xff", "image/jpeg"},
};

// Leading text (after blanks, case-insensitive) that names a text format.
struct ByText {
    std::string_view prefix;  // lower case
    std::string_view type;
};

constexpr std::array kByText{
    ByText{"<!doctype html", "text/html; charset=utf-8"},
    ByText{"<html", "text/html; charset=utf-8"},
    ByText{"<svg", "image/svg+xml"},
    ByText{"{", "application/json"},
    ByText{"[", "application/json"},
    ByText{"@charset", "text/css; charset=utf-8"},
    ByText{"@import", "text/css; charset=utf-8"},
    ByText{"@font-face", "text/css; charset=utf-8"},
    ByText{":root", "text/css; charset=utf-8"},
    ByText{"import ", "text/javascript; charset=utf-8"},
    ByText{"export ", "text/javascript; charset=utf-8"},
    ByText{"\"use strict\"", "text/javascript; charset=utf-8"},
    ByText{"(function", "text/javascript; charset=utf-8"},
};

constexpr std::string_view kSniffedSvgInXml = "<svg";
constexpr std::size_t kSniffWindow = 512;

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool looksLikeText(std::string_view s) {
    return std::none_of(s.begin(), s.end(), [](unsigned char c) {
        return c == 0 || (c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f');
    });
}

}  // namespace

std::string_view contentTypeFromName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    const std::string extension = lower(name.substr(dot));
    for (const auto& entry : kByName) {
        if (entry.extension == extension) return entry.type;
    }
    return {};
}

std::string_view contentTypeFromBytes(std::span<const unsigned char> bytes) {
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (const auto& entry : kByMagic) {
        if (raw.starts_with(entry.prefix)) return entry.type;
    }

    std::string_view head = raw.substr(0, kSniffWindow);
    if (head.starts_with("\xef\xbb\xbf")) head.remove_prefix(3);
    const std::size_t start = head.find_first_not_of(" \t\r\n\f");
    if (start == std::string_view::npos) return {};
    const std::string text = lower(head.substr(start));
    if (!looksLikeText(text)) return {};

    if (text.starts_with("<?xml")) {
        return text.find(kSniffedSvgInXml) != std::string::npos ? "image/svg+xml" : "application/xml";
    }
    for (const auto& entry : kByText) {
        if (text.starts_with(entry.prefix)) return entry.type;
    }
    return "text/plain; charset=utf-8";
}

std::string_view contentTypeFor(std::string_view path, std::span<const unsigned char> bytes) {
    if (auto byName = contentTypeFromName(path); !byName.empty()) return byName;
    if (auto byBytes = contentTypeFromBytes(bytes); !byBytes.empty()) return byBytes;
    return "application/octet-stream";
}

}  // namespace motoquill::host
