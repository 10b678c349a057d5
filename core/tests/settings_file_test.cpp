// The settings file: export layout, the import's acceptance test and merge, and decoding.
#include <gtest/gtest.h>

#include "motoquill/settings_file.hpp"
#include "motoquill/store.hpp"
#include "record_fixture.hpp"

namespace motoquill {
namespace {

using testing::recordWith;
using testing::splitLines;

TEST(Export, DefaultRecordLayout) {
    const std::string text = exportSettings(defaultSettings());
    const std::vector<std::string> lines = splitLines(text);
    ASSERT_EQ(lines.size(), 121u);
    EXPECT_EQ(lines.front(), "{");
    EXPECT_EQ(lines[1], R"(  "motorType": null,)");
    EXPECT_EQ(lines[2], R"(  "polePairs": "",)");
    EXPECT_EQ(lines[17], R"(  "driverBoard": "other",)");
    EXPECT_EQ(lines[119], R"(  "disableDebug": false)");
    EXPECT_EQ(lines.back(), "}");
    EXPECT_NE(text.back(), '\n');
    for (std::size_t i = 1; i < 119; ++i) EXPECT_EQ(lines[i].back(), ',') << lines[i];
}

TEST(Export, EscapesOnlyWhatJsonRequires) {
    struct Case {
        std::string value, written;
    };
    const std::vector<Case> cases = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\pins", R"("C:\\pins")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"Größe µ 電機 🙂", "\"Größe µ 電機 🙂\""},
        {"</script>", R"("</script>")"},
    };
    for (const Case& c : cases) {
        const std::string text = exportSettings(recordWith({{Field::polePairs, c.value}}));
        EXPECT_NE(text.find("  \"polePairs\": " + c.written + ",\n"), std::string::npos) << c.written;
    }
}

TEST(Export, OddValuesAndExtrasAreWrittenBackUnchanged) {
    SettingsStore store;
    const std::string file =
        R"({"motorType":"brushless","driverBoard":"other","sensorType":7,"polePairs":7,"pVel":0.2,)"
        R"("commander":"yes","extra":{"a":[1,2]},"another":null})";
    ASSERT_EQ(store.importText(file).status, ImportStatus::Imported);
    const std::string text = exportSettings(store.settings());
    EXPECT_NE(text.find(R"(  "motorType": "brushless",)"), std::string::npos);
    EXPECT_NE(text.find(R"(  "sensorType": 7,)"), std::string::npos);
    EXPECT_NE(text.find(R"(  "polePairs": 7,)"), std::string::npos);
    EXPECT_NE(text.find(R"(  "pVel": 0.2,)"), std::string::npos);
    EXPECT_NE(text.find(R"(  "commander": "yes",)"), std::string::npos);
    EXPECT_NE(text.find("  \"disableDebug\": false,\n  \"extra\": {\n    \"a\": [\n      1,\n      2\n    ]\n  },\n"
                        "  \"another\": null\n}"),
              std::string::npos)
        << text.substr(text.size() - 120);
}

TEST(Import, RoundTripGivesTheSameRecord) {
    SettingsStore first;
    first.importText(exportSettings(testing::workedExample()));
    first.writeText(Field::monitorSeparator, "'\\t' \"😀\"");
    const std::string exported = exportSettings(first.settings());
    SettingsStore second;
    second.apply(Rule::selectMotorType, "stepper");
    ASSERT_EQ(second.importText(exported).status, ImportStatus::Imported);
    EXPECT_EQ(exportSettings(second.settings()), exported);
}

TEST(Import, TheThreeRequiredMembersAloneChangeOnlyThemselves) {
    SettingsStore store;
    store.apply(Rule::selectMotorType, "stepper");
    store.writeText(Field::inductanceD, "0.002");
    store.apply(Rule::selectDriverType, "4pwm");
    const ImportOutcome out = store.importText(R"({"motorType":"bldc","driverBoard":"other","sensorType":null})");
    ASSERT_EQ(out.status, ImportStatus::Imported);
    EXPECT_EQ(out.changes.list(), std::vector<Field>{Field::motorType});
    EXPECT_TRUE(store.settings().is<Field::pwmDriverType>("4pwm"));
    EXPECT_EQ(store.settings().text(Field::inductanceD), "0.002");
}

TEST(Import, ShapeAndSyntaxErrors) {
    struct Case {
        std::string text;
        ImportStatus status;
    };
    const std::vector<Case> cases = {
        {"", ImportStatus::NotJson},
        {"   ", ImportStatus::NotJson},
        {"{", ImportStatus::NotJson},
        {R"({"motorType":null,"driverBoard":"other","sensorType":null,})", ImportStatus::NotJson},
        {"{'motorType':null}", ImportStatus::NotJson},
        // Beyond a double's range: the reader refuses it rather than store infinity.
        {R"({"motorType":null,"driverBoard":"other","sensorType":1e400})", ImportStatus::NotJson},
        {"[]", ImportStatus::UnrecognizedFormat},
        {"42", ImportStatus::UnrecognizedFormat},
        {R"("text")", ImportStatus::UnrecognizedFormat},
        {"true", ImportStatus::UnrecognizedFormat},
        {"false", ImportStatus::UnrecognizedFormat},
        {"null", ImportStatus::UnrecognizedFormat},
        {R"({"motorType":null,"driverBoard":1,"sensorType":null})", ImportStatus::UnrecognizedFormat},
        {R"({"motorType":null,"driverBoard":null,"sensorType":null})", ImportStatus::UnrecognizedFormat},
        {R"({"motorType":null,"driverBoard":"other"})", ImportStatus::UnrecognizedFormat},
        {R"({"driverBoard":"other","sensorType":null})", ImportStatus::UnrecognizedFormat},
        {R"({"motorType":null,"driverBoard":"nonsense","sensorType":[]})", ImportStatus::Imported},
        {" \n{\"motorType\":null,\"driverBoard\":\"other\",\"sensorType\":null}\n ", ImportStatus::Imported},
        // A raw NUL byte is no JSON, wherever it stands.
        {std::string(R"({"motorType":null,"driverBoard":"other","sensorType":null})") + '\0' + "garbage",
         ImportStatus::NotJson},
        {std::string(R"({"motorType":null,"driverBoard":"other","sensorType":null})") + '\0', ImportStatus::NotJson},
        {std::string(R"({"motorType":null,"driverBoard":"other","sensorType":"a)") + '\0' + "\"}",
         ImportStatus::NotJson},
        {std::string(R"({"motorType":null,"driverBoard":"other","sensorType":"a\)") + '\0' + "\"}",
         ImportStatus::NotJson},
        {std::string(R"({"motorType":null,"driverBoard":"other","sensorType":"\u0000"})"), ImportStatus::Imported},
    };
    for (const Case& c : cases) EXPECT_EQ(parseSettingsFile(c.text).status, c.status) << c.text;
    EXPECT_EQ(importMessage(ImportStatus::Imported), "Configuration imported!");
    EXPECT_EQ(importMessage(ImportStatus::NotJson), "Could not parse file. Make sure it is valid JSON.");
    EXPECT_EQ(importMessage(ImportStatus::UnrecognizedFormat), "Invalid config file: unrecognized format.");
    EXPECT_EQ(importMessage(ImportStatus::TooLarge),
              "Could not import file: its text, read as UTF-8, is larger than the 4 MiB limit.");
    EXPECT_EQ(fileTooLargeMessage(), "Could not import file: it is larger than the 4 MiB limit.");
}

TEST(Import, TextAboveTheLimitIsRefusedUnread) {
    const std::string head = R"({"motorType":null,"driverBoard":"other","sensorType":null,"x":")";
    const std::string atLimit = head + std::string(kSettingsFileLimit - head.size() - 2, 'a') + "\"}";
    ASSERT_EQ(atLimit.size(), kSettingsFileLimit);
    EXPECT_EQ(parseSettingsFile(atLimit).status, ImportStatus::Imported);
    EXPECT_EQ(parseSettingsFile(atLimit + " ").status, ImportStatus::TooLarge);
    EXPECT_EQ(parseSettingsFile(std::string(kSettingsFileLimit + 1, '[')).status, ImportStatus::TooLarge);
}

// Members keep the file's order at every level; a repeated name keeps its first place and
// takes its last value, as in a browser's JSON reader.
TEST(Import, ManyMembersKeepTheirOrderAndARepeatTakesTheLastValue) {
    const int n = 30000;
    std::string file = R"({"motorType":"bldc","driverBoard":"other","sensorType":null,"nested":{"b":1,"a":2,"b":3})";
    for (int i = n; i > 0; --i) file += ",\"m" + std::to_string(i) + "\":" + std::to_string(i);
    file += R"(,"m7":"again","polePairs":"7"})";
    SettingsStore store;
    ASSERT_EQ(store.importText(file).status, ImportStatus::Imported);
    const auto& extras = store.settings().extras();
    ASSERT_EQ(extras.size(), static_cast<std::size_t>(n) + 1);
    EXPECT_EQ(extras[0].first, "nested");
    EXPECT_EQ(extras[0].second.dump(), R"({"b":3,"a":2})");
    for (int i = n; i > 0; --i) EXPECT_EQ(extras[static_cast<std::size_t>(n - i + 1)].first, "m" + std::to_string(i));
    EXPECT_EQ(*store.settings().extra("m7"), "again");
    EXPECT_EQ(store.settings().text(Field::polePairs), "7");

    const std::string exported = exportSettings(store.settings());
    EXPECT_NE(
        exported.find(
            "  \"disableDebug\": false,\n  \"nested\": {\n    \"b\": 3,\n    \"a\": 2\n  },\n  \"m30000\": 30000,\n"),
        std::string::npos);
    EXPECT_TRUE(exported.ends_with("  \"m2\": 2,\n  \"m1\": 1\n}"));
    SettingsStore again;
    again.importText(exported);
    EXPECT_EQ(exportSettings(again.settings()), exported);
}

// An escaped lone surrogate is legal JSON syntax; it imports, and reads as U+FFFD.
TEST(Import, LoneSurrogateEscapesBecomeReplacementCharacters) {
    struct Case {
        std::string escaped, text;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {R"(\ud800)", "\xEF\xBF\xBD"},
        {R"(\udc00x)", "\xEF\xBF\xBDx"},
        {R"(a\uD83D)", "a\xEF\xBF\xBD"},
        {R"(\ud83d\ude00)", "😀"},           // a proper pair stays
        {R"(\ud83d\u0041)", "\xEF\xBF\xBD" "A"},
        {R"(\\ud800)", "\\ud800"},            // an escaped backslash, not an escape
        {R"(\ud800\ud800\udc00)", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SettingsStore store;
        const std::string file = R"({"motorType":null,"driverBoard":"other","sensorType":null,"polePairs":")" +
                                 c.escaped + R"(","note\ud800":1})";
        ASSERT_EQ(store.importText(file).status, ImportStatus::Imported) << c.escaped;
        EXPECT_EQ(store.settings().text(Field::polePairs), c.text) << c.escaped;
        ASSERT_EQ(store.settings().extras().size(), 1u);
        EXPECT_EQ(store.settings().extras()[0].first, "note\xEF\xBF\xBD");
        EXPECT_NE(exportSettings(store.settings()).find(c.text), std::string::npos);
    }
}

TEST(Import, NestingBeyondAnyRealFileIsRefusedNotOverflowed) {
    const std::string deep = R"({"motorType":null,"driverBoard":"other","sensorType":null,"x":)" +
                             std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_EQ(parseSettingsFile(deep).status, ImportStatus::NotJson);
    const std::string fine = R"({"motorType":null,"driverBoard":"other","sensorType":null,"x":)" +
                             std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_EQ(parseSettingsFile(fine).status, ImportStatus::Imported);
    const std::string bracketsInStrings =
        R"({"motorType":"[[[[","driverBoard":"other","sensorType":null,"x":")" + std::string(1000, '{') + "\"}";
    EXPECT_EQ(parseSettingsFile(bracketsInStrings).status, ImportStatus::Imported);
}

TEST(DecodeUtf8, ReadsAsABrowserDoes) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes, text;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"\xEF\xBB\xBFjson", "json"},                       // a leading byte-order mark is dropped
        {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},                 // elsewhere it stays
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82", "é€🙂"},
        {"\xFF", fffd},
        {"\xC3", fffd},                                     // truncated at the end
        {"\xC3(", fffd + "("},                              // bad continuation is read again
        {"\xE2\x82(", fffd + "("},                          // one replacement for the maximal part
        {"\xC0\xAF", fffd + fffd},                          // overlong leads are invalid
        {"\xE0\x80\xAF", fffd + fffd + fffd},
        {"\xED\xA0\x80", fffd + fffd + fffd},               // encoded surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},    // beyond U+10FFFF
        {"\xF0\x9F\x99", fffd},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.text) << ::testing::PrintToString(c.bytes);
}

// Text from the page is not a file: a leading U+FEFF is part of what was typed.
TEST(ValidUtf8, KeepsALeadingByteOrderMarkAndReplacesOnlyInvalidBytes) {
    EXPECT_EQ(validUtf8("\xEF\xBB\xBF"
                        "6"),
              "\xEF\xBB\xBF"
              "6");
    EXPECT_EQ(validUtf8("\xEF\xBB\xBF\xFF"), "\xEF\xBB\xBF\xEF\xBF\xBD");
    EXPECT_EQ(validUtf8(std::string("\0\xC3\xA9", 3)), std::string("\0\xC3\xA9", 3));
}

}  // namespace
}  // namespace motoquill
