#include "motoquill/settings_file.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace motoquill {

namespace {

// Deeper nesting than this is refused as unreadable: a settings file is flat, and the
// JSON writer recurses once per level.
constexpr int kMaxDepth = 512;

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The code unit of a "\uXXXX" escape starting at text[i] (the backslash), or -1.
int escapedUnit(std::string_view text, std::size_t i) {
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
    int unit = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        if (!isHex(text[k])) return -1;
        const char c = text[k];
        unit = unit * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return unit;
}

struct Prepared {
    std::string text;  // empty unless something was rewritten
    bool rewritten = false;
    bool refused = false;  // too deep, or a raw NUL byte (never valid JSON, and the reader would stop at it)
};

// A browser's JSON reader takes an escaped lone surrogate ("\ud800") and the page then
// sees U+FFFD wherever it turns the text into UTF-8; the C++ reader refuses it. Rewriting
// such escapes to "\ufffd" gives both the same value. The same pass measures the nesting.
Prepared prepare(std::string_view text) {
    Prepared out;
    bool inString = false;
    int depth = 0;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            out.refused = true;
            return out;
        }
        if (!inString) {
            if (c == '"') inString = true;
            else if (c == '[' || c == '{') {
                if (++depth > kMaxDepth) {
                    out.refused = true;
                    return out;
                }
            } else if (c == ']' || c == '}') --depth;
            continue;
        }
        if (c == '"') {
            inString = false;
            continue;
        }
        if (c != '\\') continue;
        if (i + 1 < text.size() && text[i + 1] == '\0') continue;  // refused on the next step
        const int unit = escapedUnit(text, i);
        if (unit < 0xD800 || unit > 0xDFFF) {
            ++i;  // any other escape: skip the escaped character
            continue;
        }
        if (unit <= 0xDBFF) {
            const int next = escapedUnit(text, i + 6);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                i += 11;  // a proper pair
                continue;
            }
        }
        out.text.append(text.substr(copied, i - copied));
        out.text.append("\\ufffd");
        copied = i + 6;
        out.rewritten = true;
        i += 5;
    }
    if (out.rewritten) out.text.append(text.substr(copied));
    return out;
}

// Builds the parsed value keeping each object's members in file order, a repeated name in its
// first place with its last value, as a browser's JSON reader does. Every object keeps an
// index of its names while it is read, so a file of many members reads in linear time.
// An allocation failure while building is the import's out-of-memory end, not an escape to guard.
class OrderedBuilder {  // NOLINT(bugprone-exception-escape)
public:
    using string_t = Value::string_t;

    Value result;

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(Value::number_integer_t v) { return put(v); }
    bool number_unsigned(Value::number_unsigned_t v) { return put(v); }
    bool number_float(Value::number_float_t v, const string_t&) { return put(v); }
    bool string(string_t& v) { return put(std::move(v)); }
    bool binary(Value::binary_t&) { return false; }  // JSON text has none
    bool start_object(std::size_t) {
        open_.push_back({put(Value::object()), {}, {}});
        return true;
    }
    bool key(string_t& name) {
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back({put(Value::array()), {}, {}});
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

private:
    struct Open {
        Value* container;
        std::unordered_map<string_t, std::size_t> where;  // objects only: member name to position
        string_t key;                                     // objects only: the name just read
    };

    // Places a value in the innermost open container and returns where it now lives; an
    // open container never moves, since its parent grows only after it is closed.
    template <class V>
    Value* put(V&& v) {
        if (open_.empty()) {
            result = Value(std::forward<V>(v));
            return &result;
        }
        Open& top = open_.back();
        if (top.container->is_array()) {
            auto& items = top.container->template get_ref<Value::array_t&>();
            items.emplace_back(std::forward<V>(v));
            return &items.back();
        }
        auto& members = top.container->template get_ref<Value::object_t&>();
        const auto [at, added] = top.where.try_emplace(top.key, members.size());
        if (!added) {
            // ordered_map's operator[] looks up by name, so reach the slot by position.
            Value& slot = (members.begin() + static_cast<std::ptrdiff_t>(at->second))->second;
            slot = Value(std::forward<V>(v));
            return &slot;
        }
        members.emplace_back(std::move(top.key), Value(std::forward<V>(v)));
        return &members.back().second;
    }

    std::vector<Open> open_;
};

}  // namespace

std::string_view importMessage(ImportStatus status) {
    switch (status) {
        case ImportStatus::Imported: return "Configuration imported!";
        case ImportStatus::NotJson: return "Could not parse file. Make sure it is valid JSON.";
        case ImportStatus::UnrecognizedFormat: return "Invalid config file: unrecognized format.";
        case ImportStatus::TooLarge:
            static_assert(kSettingsFileLimit == std::size_t{4} << 20, "the message names the limit");
            return "Could not import file: its text, read as UTF-8, is larger than the 4 MiB limit.";
        case ImportStatus::OverLimit:
            static_assert(kTextValueLimit == 524288, "the message names the limit");
            return "Not kept: settings are limited to 4 MiB, and a field to 524288 characters.";
    }
    return {};
}

std::string_view fileTooLargeMessage() {
    static_assert(kSettingsFileLimit == std::size_t{4} << 20, "the message names the limit");
    return "Could not import file: it is larger than the 4 MiB limit.";
}

std::string exportSettings(const Settings& s) {
    Value file = Value::object();
    for (std::size_t i = 0; i < kFieldCount; ++i)
        appendMember(file, std::string(kFields[i].name), s.value(static_cast<Field>(i)));
    for (const auto& [name, value] : s.extras()) appendMember(file, name, value);
    // Values reach the record only as valid UTF-8, so `replace` never has to act; it keeps
    // the writer from throwing should that ever change.
    return file.dump(2, ' ', false, Value::error_handler_t::replace);
}

ParsedFile parseSettingsFile(std::string_view text) {
    if (text.size() > kSettingsFileLimit) return {ImportStatus::TooLarge, {}};
    Prepared prepared = prepare(text);
    if (prepared.refused) return {ImportStatus::NotJson, {}};
    const std::string_view input = prepared.rewritten ? std::string_view(prepared.text) : text;
    OrderedBuilder builder;
    if (!Value::sax_parse(input.begin(), input.end(), &builder)) return {ImportStatus::NotJson, {}};
    Value& parsed = builder.result;
    const bool shaped = parsed.is_object() &&
                        std::all_of(kImportRequiredFields.begin(), kImportRequiredFields.end(),
                                    [&](Field f) { return parsed.contains(spec(f).name); }) &&
                        parsed[spec(Field::driverBoard).name].is_string();
    if (!shaped) return {ImportStatus::UnrecognizedFormat, {}};
    return {ImportStatus::Imported, std::move(parsed)};
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c & 0xC0) != 0x80) ++units;  // a character starts here
        if (c >= 0xF0) ++units;           // beyond the basic plane: a surrogate pair
    }
    return units;
}

std::string decodeUtf8(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return validUtf8(bytes);
}

std::string validUtf8(std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    std::size_t valid = 0;  // where the run of valid bytes not yet copied starts
    const auto replace = [&](std::size_t from, std::size_t to) {
        out.append(bytes.substr(valid, from - valid));
        out.append(kReplacement);
        valid = to;
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int needed = 0;
        unsigned char lower = 0x80, upper = 0xBF;
        if (b <= 0x7F) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) needed = 1;
        else if (b >= 0xE0 && b <= 0xEF) {
            needed = 2;
            if (b == 0xE0) lower = 0xA0;
            if (b == 0xED) upper = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            needed = 3;
            if (b == 0xF0) lower = 0x90;
            if (b == 0xF4) upper = 0x8F;
        } else {
            replace(i, i + 1);
            ++i;
            continue;
        }
        // Take continuation bytes while they fit; a misfit ends the sequence as one U+FFFD
        // and is read again as the start of the next.
        std::size_t j = i + 1;
        int seen = 0;
        while (seen < needed && j < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[j]);
            if (c < lower || c > upper) break;
            lower = 0x80;
            upper = 0xBF;
            ++seen;
            ++j;
        }
        if (seen != needed) replace(i, j);
        i = j;
    }
    out.append(bytes.substr(valid));
    return out;
}

}  // namespace motoquill
