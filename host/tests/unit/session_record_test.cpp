// The record as the page's script receives it: any bytes of the stored file become a string
// literal that parses as one JavaScript string of the same characters.
#include "session_record.hpp"

#include <gtest/gtest.h>

#include <string>

namespace motoquill::host {
namespace {

TEST(SessionRecord, AnyTextBecomesOneAsciiStringLiteral) {
    struct Case {
        const char* what;
        std::string text, literal;
    };
    // clang-format off
    const Case cases[] = {
        {"plain",                        "{\"a\": 1}",            R"("{\"a\": 1}")"},
        {"backslash, controls, DEL",     "\\\n\t\x1f\x7f",        R"("\\\u000a\u0009\u001f\u007f")"},
        {"NUL",                          std::string("a\0b", 3),  R"("a\u0000b")"},
        {"two- and three-byte UTF-8",    "\xC3\xA9\xE2\x82\xAC",  R"("\u00e9\u20ac")"},
        {"line and paragraph separators", "\xE2\x80\xA8\xE2\x80\xA9", R"("\u2028\u2029")"},
        {"beyond the basic plane",       "\xF0\x9F\x98\x80",      R"("\ud83d\ude00")"},
        {"a lone continuation byte",     "a\x80" "b",             R"("a\ufffdb")"},
        {"a cut sequence at the end",    "\xE2\x82",              R"("\ufffd\ufffd")"},
        {"an encoded surrogate",         "\xED\xA0\x80",          R"("\ufffd\ufffd\ufffd")"},
        {"an overlong slash",            "\xC0\xAF",              R"("\ufffd\ufffd")"},
        {"a script end tag",             "</script>",             R"("</script>")"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(javascriptString(c.text), c.literal) << c.what;
}

TEST(SessionRecord, TheScriptSaysWhetherTheRecordIsFromTheLastLaunch) {
    EXPECT_EQ(sessionRecordScript(std::nullopt, false),
              "Object.defineProperty(window, '__HOST_RECORD__', {value: Object.freeze({text: null, fromLastLaunch: "
              "false}), enumerable: false, writable: false, configurable: false});");
    const std::string offered = sessionRecordScript(std::string("{}"), true);
    EXPECT_NE(offered.find("{text: \"{}\", fromLastLaunch: true}"), std::string::npos) << offered;
}

}  // namespace
}  // namespace motoquill::host
