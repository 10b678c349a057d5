// The value check against the shared table of verdicts, and the texts a status line shows.
#include "motoquill/value_check.hpp"

#include <gtest/gtest.h>

#include <string>

#include "motoquill/store.hpp"
#include "record_fixture.hpp"

namespace motoquill {
namespace {

const Value& table() {
    static const Value t = Value::parse(testing::readFile(std::string(MOTOQUILL_FIXTURES) + "/value_check_cases.json"));
    return t;
}

TEST(ValueCheck, TheSharedTableOfVerdictsHolds) {
    for (const Value& c : table()["cases"]) {
        Value file = table()["setups"][c["setup"].get<std::string>()];
        const std::string field = c["field"], value = c["value"];
        file[field] = value;
        SettingsStore store;
        ASSERT_EQ(store.importText(file.dump()).status, ImportStatus::Imported) << file.dump();
        const Board* board = c.contains("board") ? boardById(c["board"].get<std::string>()) : nullptr;
        ASSERT_EQ(c.contains("board"), board != nullptr) << c.dump();
        const std::vector<ValueProblem> problems = valueProblems(store.settings(), board);
        std::string found;
        for (const ValueProblem& p : problems) found += " [" + std::string(spec(p.field).name) + ": " + p.reason + "]";
        const bool compiles = c["compiles"];
        ASSERT_EQ(problems.size(), compiles ? 0u : 1u) << c.dump() << found;
        if (compiles) continue;
        EXPECT_EQ(spec(problems[0].field).name, field) << c.dump();
        EXPECT_EQ(problems[0].value, value);
        if (c.contains("reason")) EXPECT_EQ(problems[0].reason, c["reason"].get<std::string>());
    }
}

TEST(ValueCheck, OnlyWrittenValuesAreChecked) {
    // inductanceQ is a stepper's: a BLDC sketch never writes it.
    Settings s = testing::workedExample();
    s.set(Field::inductanceQ, "seven");
    EXPECT_TRUE(valueProblems(s).empty());
    s.set(Field::polePairs, "seven");
    ASSERT_EQ(valueProblems(s).size(), 1u);
}

TEST(ValueCheck, LongValuesAreShownCutShortAndNeverExhaustTheStack) {
    const std::string deep(200000, '(');
    const std::optional<std::string> reason = valueProblem(ArgumentKind::Number, deep);
    ASSERT_TRUE(reason);
    EXPECT_LT(reason->size(), 80u);
    EXPECT_FALSE(valueProblem(ArgumentKind::Number, std::string(100000, '(') + "1" + std::string(100000, ')')));
}

// The compile check's declarations of the library stand for its header: every constant a number
// may name is there, so sketches that use them are compiled.
TEST(ValueCheck, EveryLibraryConstantIsDeclaredForTheCompileCheck) {
    const std::string header =
        testing::readFile(std::string(MOTOQUILL_FIXTURES) + "/../sketch_compile/declarations/SimpleFOC.h");
    for (const std::string_view name : numberConstants())
        if (name != "NAN") EXPECT_NE(header.find("#define " + std::string(name) + " "), std::string::npos) << name;
}

}  // namespace
}  // namespace motoquill
