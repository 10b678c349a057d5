// The value check: what C++ takes where the sketch writes a field's text as code. Values are
// read as the compiler's lexer reads them (a number is one preprocessing number, so "0x1e+1"
// and "2_PI" are one bad token), then checked by a small grammar without building anything.
#include "motoquill/value_check.hpp"

#include <algorithm>
#include <array>

#include "motoquill/board_checks.hpp"

namespace motoquill {

namespace {

// clang-format off
// The utility constants of the library's foc_utils.h, and math.h's NAN.
constexpr std::array<std::string_view, 14> kNumberConstants{
    "_2_SQRT3", "_SQRT3", "_1_SQRT3", "_SQRT3_2", "_SQRT2", "_120_D2R", "_PI", "_PI_2", "_PI_3", "_2PI", "_3PI_2",
    "_PI_6", "_RPM_TO_RADS", "NAN"};

// The keywords and alternative tokens of C++20: none of them names a pin.
constexpr std::string_view kKeywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
    "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
    "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
    "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
    "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};
// clang-format on

// Longer values are shown cut short in a reason.
constexpr std::size_t kShownLength = 40;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isIdentChar(char c) { return isIdentStart(c) || isDigit(c); }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view v) {
    while (!v.empty() && isBlank(v.front())) v.remove_prefix(1);
    while (!v.empty() && isBlank(v.back())) v.remove_suffix(1);
    return v;
}

bool isIdentifier(std::string_view t) {
    return !t.empty() && isIdentStart(t.front()) && std::all_of(t.begin(), t.end(), isIdentChar);
}

bool isKeyword(std::string_view t) {
    return std::find(std::begin(kKeywords), std::end(kKeywords), t) != std::end(kKeywords);
}

// The length of the preprocessing number at the start of `t`.
std::size_t ppNumberLength(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size()) {
        const char c = t[i];
        if ((c == '+' || c == '-') && i > 0 && std::string_view("eEpP").find(t[i - 1]) != std::string_view::npos) ++i;
        else if (isIdentChar(c) || c == '.') ++i;
        else break;
    }
    return i;
}

std::size_t digits(std::string_view t, std::size_t at, bool (*digit)(char)) {
    std::size_t i = at;
    while (i < t.size() && digit(t[i])) ++i;
    return i - at;
}

// u, l, ul, lu, ll, ull, llu in either case (an l pair in one case).
bool isIntegerSuffix(std::string_view s) {
    const auto unsignedMark = [](std::string_view x) { return x == "u" || x == "U"; };
    const auto longMark = [](std::string_view x) { return x == "l" || x == "L" || x == "ll" || x == "LL"; };
    if (s.empty() || unsignedMark(s) || longMark(s)) return true;
    return (unsignedMark(s.substr(0, 1)) && longMark(s.substr(1))) ||
           (unsignedMark(s.substr(s.size() - 1)) && longMark(s.substr(0, s.size() - 1)));
}

bool isIntegerLiteral(std::string_view t) {
    std::size_t n = 0;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        n = digits(t, 2, isHex);
        if (n == 0) return false;
        n += 2;
    } else if (t.size() > 2 && t[0] == '0' && (t[1] == 'b' || t[1] == 'B')) {
        n = digits(t, 2, [](char c) { return c == '0' || c == '1'; });
        if (n == 0) return false;
        n += 2;
    } else {
        n = digits(t, 0, isDigit);
        if (n == 0) return false;
        if (t[0] == '0' && digits(t, 0, [](char c) { return c >= '0' && c <= '7'; }) != n) return false;
    }
    return isIntegerSuffix(t.substr(n));
}

bool isFloatingLiteral(std::string_view t) {
    const std::size_t whole = digits(t, 0, isDigit);
    std::size_t i = whole;
    std::size_t fraction = 0;
    const bool point = i < t.size() && t[i] == '.';
    if (point) {
        fraction = digits(t, i + 1, isDigit);
        i += 1 + fraction;
    }
    if (whole + fraction == 0) return false;
    bool exponent = false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const std::size_t e = digits(t, i, isDigit);
        if (e == 0) return false;
        i += e;
        exponent = true;
    }
    if (!point && !exponent) return false;
    const std::string_view suffix = t.substr(i);
    return suffix.empty() || suffix == "f" || suffix == "F" || suffix == "l" || suffix == "L";
}

bool isConstant(std::string_view t) {
    return std::find(kNumberConstants.begin(), kNumberConstants.end(), t) != kNumberConstants.end();
}

// Operands (literals, constants, parenthesized numbers) joined by + - * /, each with any
// unary signs: a state machine with a depth count, so a long value cannot exhaust the stack.
bool isNumber(std::string_view v) {
    bool operand = true;  // an operand comes next
    std::size_t depth = 0;
    std::size_t i = 0;
    while (i < v.size()) {
        const char c = v[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        const char next = i + 1 < v.size() ? v[i + 1] : '\0';
        if (isDigit(c) || (c == '.' && isDigit(next))) {
            const std::string_view token = v.substr(i, ppNumberLength(v.substr(i)));
            if (!operand || !(isIntegerLiteral(token) || isFloatingLiteral(token))) return false;
            operand = false;
            i += token.size();
        } else if (isIdentStart(c)) {
            std::size_t n = 1;
            while (i + n < v.size() && isIdentChar(v[i + n])) ++n;
            if (!operand || !isConstant(v.substr(i, n))) return false;
            operand = false;
            i += n;
        } else if (c == '+' || c == '-') {
            if (next == c || next == '=') return false;  // ++, --, +=, -= are other tokens
            operand = true;                              // a binary or a unary sign
            ++i;
        } else if (c == '*' || c == '/') {
            if (operand || next == '/' || next == '*' || next == '=') return false;
            operand = true;
            ++i;
        } else if (c == '(') {
            if (!operand) return false;
            ++depth;
            ++i;
        } else if (c == ')') {
            if (operand || depth == 0) return false;
            --depth;
            ++i;
        } else {
            return false;
        }
    }
    return !operand && depth == 0;
}

bool isCharacterLiteral(std::string_view v) {
    if (v.size() < 3 || v.front() != '\'' || v.back() != '\'') return false;
    const std::string_view body = v.substr(1, v.size() - 2);
    if (body.size() == 1) return body[0] >= ' ' && body[0] <= '~' && body[0] != '\'' && body[0] != '\\';
    if (body[0] != '\\') return false;
    const std::string_view escape = body.substr(1);
    if (escape.size() == 1 && std::string_view("nrtvbfa'\"\\?").find(escape[0]) != std::string_view::npos) return true;
    if (escape.size() >= 2 && escape.size() <= 3 && escape[0] == 'x')
        return digits(escape, 1, isHex) == escape.size() - 1;
    return !escape.empty() && escape.size() <= 3 &&
           digits(escape, 0, [](char c) { return c >= '0' && c <= '7'; }) == escape.size();
}

bool isMonitorFlags(std::string_view v) {
    if (isIntegerLiteral(v)) return true;
    const auto flags = monitorFlags();
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = v.find('|', start);
        const std::string_view part = trimmed(v.substr(start, bar == std::string_view::npos ? v.npos : bar - start));
        if (std::find(flags.begin(), flags.end(), part) == flags.end()) return false;
        if (bar == std::string_view::npos) return true;
        start = bar + 1;
    }
}

bool isEnumerator(std::string_view v) {
    const std::size_t colons = v.find("::");
    return colons != std::string_view::npos && isIdentifier(v.substr(0, colons)) && isIdentifier(v.substr(colons + 2));
}

// The value as a reason quotes it: on one line, escaped as in C, cut short at a character.
std::string shown(std::string_view v) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t end = std::min(v.size(), kShownLength);
    while (end < v.size() && end > 0 && (static_cast<unsigned char>(v[end]) & 0xC0) == 0x80) --end;
    std::string out = "\"";
    for (const char c : v.substr(0, end)) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') out += std::string("\\") + c;
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (u < 0x20 || u == 0x7f) out += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
        else out.push_back(c);
    }
    return out + (end < v.size() ? "...\"" : "\"");
}

std::optional<std::string> pinProblem(std::string_view v) {
    if (isIdentifier(v)) {
        if (isKeyword(v)) return shown(v) + " is a C++ keyword, not a pin";
        return std::nullopt;
    }
    if (!v.empty() && isDigit(v.front()) && ppNumberLength(v) == v.size())
        return isIntegerLiteral(v) ? std::nullopt : std::optional<std::string>(shown(v) + " is not a pin");
    return shown(v) + " is not one pin";
}

// A pin name the board's pin facts say it lacks, which keeps the project from compiling there.
bool notOnBoard(const Board& board, std::string_view pin) {
    return isIdentifier(pin) && !isNoPin(pin) && boardHasPinName(board, pin) == false;
}

}  // namespace

std::optional<std::string> valueProblem(ArgumentKind k, std::string_view value) {
    const std::string_view v = trimmed(value);
    switch (k) {
        case ArgumentKind::Number:
            if (isNumber(v)) return std::nullopt;
            return shown(value) + " is not a number";
        case ArgumentKind::Pin: return pinProblem(v);
        case ArgumentKind::Character:
            if (isCharacterLiteral(v)) return std::nullopt;
            return shown(value) + " is not one character literal";
        case ArgumentKind::MonitorFlags:
            if (isMonitorFlags(v)) return std::nullopt;
            return shown(value) + " is not a set of monitoring flags";
        case ArgumentKind::Enumerator:
            if (isEnumerator(v)) return std::nullopt;
            return shown(value) + " is not an enumerator";
    }
    return std::nullopt;
}

std::string_view expectedValue(ArgumentKind k) {
    switch (k) {
        case ArgumentKind::Number: return "a number, such as 7, -0.5, 1e-3, 0x3FFF, -64.0f/7.0f, _PI_2 or NAN";
        case ArgumentKind::Pin: return "one pin: a pin number such as 9, or a pin name such as A0";
        case ArgumentKind::Character: return "one character literal in single quotes, such as '\\t', ' ' or ';'";
        case ArgumentKind::MonitorFlags:
            return "one or more of the _MON_ flags joined with \"|\", such as _MON_TARGET | _MON_VEL";
        case ArgumentKind::Enumerator: return "an enumerator such as Direction::CW";
    }
    return "";
}

std::span<const std::string_view> numberConstants() { return kNumberConstants; }

std::vector<ValueProblem> valueProblems(const Settings& s, const Board* board) {
    std::vector<bool> written(kFieldCount, false);
    for (const WrittenRow& row : writtenRows(s))
        for (const std::optional<Field>& f : row.values)
            if (f) written[index(*f)] = true;
    std::vector<ValueProblem> out;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const Field f = static_cast<Field>(i);
        const std::optional<ArgumentKind> k = argumentKind(f);
        const std::string& value = s.text(f);
        // A value that is empty or blank is left out of the sketch (Settings::isSet): a missing
        // value for the status line, not one that will not compile.
        if (!written[i] || !k || !s.isSet(f)) continue;
        if (std::optional<std::string> reason = valueProblem(*k, value)) out.push_back({f, value, std::move(*reason)});
        else if (board && *k == ArgumentKind::Pin && notOnBoard(*board, trimmed(value)))
            out.push_back({f, value, shown(trimmed(value)) + " is not a pin of the " + std::string(board->name)});
    }
    return out;
}

}  // namespace motoquill
