// The settings-file limit: what the record's export is counted as, and that every record the
// store lets in exports to a file that imports again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "motoquill/settings_file.hpp"
#include "motoquill/store.hpp"
#include "record_fixture.hpp"

namespace motoquill {
namespace {

using testing::recordWith;

// The three members every file needs, then `rest` (each member with its leading comma).
std::string fileWith(const std::string& rest) {
    return R"({"motorType":"bldc","driverBoard":"other","sensorType":null)" + rest + "}";
}

// The record with every choice at its longest option and every check box false: the most the
// selection rules can make of it.
Settings grownByRules(Settings s) {
    for (const ChoiceOptions& options : choiceOptions()) {
        const auto longest =
            std::max_element(options.identifiers.begin(), options.identifiers.end(),
                             [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
        s.set(options.field, std::string(*longest));
    }
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (kFields[i].kind == FieldKind::Boolean) s.set(static_cast<Field>(i), false);
    return s;
}

TEST(SettingsLimit, ExportSizeIsCountedAsWritten) {
    Value nested = Value::array();
    for (int depth = 0; depth < 40; ++depth) nested = Value::array({nested, depth, Value::object({{"k", "v"}})});
    const std::vector<Settings> records = {
        defaultSettings(),
        recordWith({{Field::polePairs, "q\"b\\s/\n\r\t\b\f\x01\x1f\x7f é € 😀"}, {Field::motorType, "brushless"}}),
        recordWith({{Field::polePairs, 7},
                    {Field::pwmA, 1.5},
                    {Field::pwmB, -0.0},
                    {Field::pwmC, 1e300},
                    {Field::commander, "yes"},
                    {Field::sensorType, true},
                    {Field::phaseResistance, nullptr}}),
        recordWith({{Field::polePairs, Value::array()}, {Field::pwmA, Value::object()}, {Field::pwmB, nested}}),
    };
    for (Settings s : records) {
        EXPECT_EQ(s.exportBytes(), exportSettings(s).size());
        s.setExtra("extra \"one\"\n", nested);
        s.setExtra("two", "x");
        s.setExtra("two", 2);
        EXPECT_EQ(s.exportBytes(), exportSettings(s).size());
        s.removeExtra("extra \"one\"\n");
        EXPECT_EQ(s.exportBytes(), exportSettings(s).size());
        EXPECT_GE(s.exportCeiling(), exportSettings(grownByRules(s)).size());
    }
}

// Text fields of the worked example that the sketch shows, filled in turn to the longest
// value a field keeps, the last with what is left, so the ceiling meets the limit exactly.
std::string largestFile(std::size_t extra = 0) {
    static constexpr std::array<std::string_view, 9> kFilled{
        "voltageLimit", "velocityLimit", "psuVoltage", "iVel", "velFilter", "pwmA", "pwmB", "pwmC", "enable3pwm"};
    std::string empty;
    for (const std::string_view name : kFilled) empty += ",\"" + std::string(name) + "\":\"\"";
    SettingsStore probe;
    EXPECT_EQ(probe.importText(fileWith(empty)).status, ImportStatus::Imported);
    std::size_t room = kSettingsFileLimit - probe.settings().exportCeiling() + extra;
    std::string members;
    for (const std::string_view name : kFilled) {
        const std::size_t length = std::min(room, kTextValueLimit);
        members += ",\"" + std::string(name) + "\":\"" + std::string(length, 'x') + "\"";
        room -= length;
    }
    EXPECT_EQ(room, 0U) << "more fields needed to reach the limit";
    return fileWith(members);
}

// The largest record an import takes fills the ceiling to the limit exactly; one more byte
// is refused with the record untouched. What was taken exports within the limit, also once
// the rules have grown every choice, and imports again as the same record.
TEST(SettingsLimit, TheLargestImportedRecordExportsAndImportsAgain) {
    SettingsStore store;
    const std::string before = exportSettings(store.settings());
    const ImportOutcome over = store.importText(largestFile(1));
    EXPECT_EQ(over.status, ImportStatus::OverLimit);
    EXPECT_TRUE(over.changes.empty());
    EXPECT_FALSE(store.canUndo());
    EXPECT_EQ(exportSettings(store.settings()), before);
    EXPECT_EQ(importMessage(ImportStatus::OverLimit),
              "Not kept: settings are limited to 4 MiB, and a field to 524288 characters.");

    ASSERT_EQ(store.importText(largestFile()).status, ImportStatus::Imported);
    EXPECT_EQ(store.settings().exportCeiling(), kSettingsFileLimit);
    const std::string exported = exportSettings(store.settings());
    EXPECT_LE(exported.size(), kSettingsFileLimit);
    EXPECT_LE(exportSettings(grownByRules(store.settings())).size(), kSettingsFileLimit);

    SettingsStore again, reloaded;
    ASSERT_EQ(again.importText(exported).status, ImportStatus::Imported);
    EXPECT_EQ(exportSettings(again.settings()), exported);
    ASSERT_EQ(reloaded.restoreText(exported).status, ImportStatus::Imported);  // a kept session record
    EXPECT_EQ(exportSettings(reloaded.settings()), exported);
}

// A field keeps up to kTextValueLimit UTF-16 code units, however many bytes they take; members
// that no field shows are held to the file limit alone.
TEST(SettingsLimit, ATextFieldKeepsTheLongestValueAWindowFieldHolds) {
    const auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
    std::string emoji;  // two code units each
    for (std::size_t i = 0; i < kTextValueLimit / 2; ++i) emoji += "\xF0\x9F\x98\x80";
    std::string accents;  // one code unit, two bytes each
    for (std::size_t i = 0; i < kTextValueLimit; ++i) accents += "\xC3\xA9";
    const std::string longest(kTextValueLimit, 'x');
    struct Case {
        std::string members;
        ImportStatus status;
    };
    const std::vector<Case> cases = {
        {",\"pwmA\":" + quoted(longest), ImportStatus::Imported},
        {",\"pwmA\":" + quoted(longest + "x"), ImportStatus::OverLimit},
        {",\"pwmA\":" + quoted(emoji), ImportStatus::Imported},
        {",\"pwmA\":" + quoted(emoji + "\xF0\x9F\x98\x80"), ImportStatus::OverLimit},
        {",\"pwmA\":" + quoted(accents), ImportStatus::Imported},
        {",\"pwmA\":" + quoted(accents + "\xC3\xA9"), ImportStatus::OverLimit},
        {",\"note\":" + quoted(longest + longest), ImportStatus::Imported},
        {",\"motorType\":" + quoted(longest + longest), ImportStatus::Imported},
    };
    for (const Case& c : cases) {
        SettingsStore store;
        EXPECT_EQ(store.importText(fileWith(c.members)).status, c.status) << c.members.substr(0, 12);
    }

    SettingsStore typed;
    EXPECT_TRUE(typed.writeText(Field::pwmA, longest).has(Field::pwmA));
    EXPECT_TRUE(typed.writeText(Field::pwmA, longest + "x").overLimit);
    EXPECT_EQ(typed.settings().text(Field::pwmA), longest);
}

// Files within the read limit whose records would export larger: many short members written
// compactly, choices held as 0 in a file that fills the limit, nesting that the export indents.
TEST(SettingsLimit, AFileWithinTheReadLimitIsRefusedWhenItsExportWouldPassIt) {
    std::string members;
    for (int i = 0; members.size() < kSettingsFileLimit - 200; ++i) members += ",\"m" + std::to_string(i) + "\":0";
    std::string zeros;
    for (const ChoiceOptions& options : choiceOptions())
        if (options.field != Field::driverBoard)  // the shape test wants a string there
            zeros += ",\"" + std::string(spec(options.field).name) + "\":0";
    std::string deep = "0";
    for (int depth = 0; depth < 500; ++depth) deep = "[" + deep + "]";
    std::string nests;
    for (int i = 0; i < 20; ++i) nests += ",\"n" + std::to_string(i) + "\":" + deep;
    SettingsStore probe;
    ASSERT_EQ(probe.importText(fileWith(zeros + R"(,"voltageLimit":"")")).status, ImportStatus::Imported);
    const std::size_t fill = kSettingsFileLimit - probe.settings().exportBytes();

    for (const std::string& file :
         {fileWith(members), fileWith(zeros + R"(,"voltageLimit":")" + std::string(fill, 'x') + "\""),
          fileWith(nests)}) {
        ASSERT_LE(file.size(), kSettingsFileLimit);
        SettingsStore store;
        EXPECT_EQ(store.importText(file).status, ImportStatus::OverLimit);
        EXPECT_EQ(exportSettings(store.settings()), exportSettings(defaultSettings()));
    }
}

TEST(SettingsLimit, ATypedValuePastTheLimitIsRefusedAndShrinkingIsAlwaysTaken) {
    SettingsStore store;
    ASSERT_EQ(store.importText(largestFile()).status, ImportStatus::Imported);
    const std::string full = store.settings().text(Field::voltageLimit);

    // One byte more, in an empty field or in a full one: refused, nothing changed, no step.
    for (const auto& [field, text] :
         {std::pair{Field::polePairs, std::string("7")}, std::pair{Field::pVel, std::string("\x01")},
          std::pair{Field::voltageLimit, full.substr(1) + "\n\n"}}) {
        const ChangeSet refused = store.writeText(field, text);
        EXPECT_TRUE(refused.overLimit);
        EXPECT_TRUE(refused.empty());
    }
    EXPECT_TRUE(store.settings().text(Field::polePairs).empty());
    EXPECT_EQ(store.settings().text(Field::voltageLimit), full);

    // Deleting is always taken, and the room it leaves can be typed into again.
    const ChangeSet shorter = store.writeText(Field::voltageLimit, full.substr(1));
    EXPECT_FALSE(shorter.overLimit);
    EXPECT_TRUE(shorter.has(Field::voltageLimit));
    EXPECT_TRUE(store.writeText(Field::polePairs, "7").has(Field::polePairs));
    EXPECT_EQ(store.settings().exportCeiling(), kSettingsFileLimit);
    const std::string exported = exportSettings(store.settings());
    SettingsStore again;
    ASSERT_EQ(again.importText(exported).status, ImportStatus::Imported);
    EXPECT_EQ(exportSettings(again.settings()), exported);

    // Undo brings back the record as it stood, within the limit.
    store.undo();
    EXPECT_TRUE(store.settings().text(Field::polePairs).empty());
}

}  // namespace
}  // namespace motoquill
