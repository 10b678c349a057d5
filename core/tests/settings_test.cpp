// The record's fields, defaults, the text convention for odd values, and the predicates.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "motoquill/settings.hpp"
#include "motoquill/sketch.hpp"
#include "record_fixture.hpp"

namespace motoquill {
namespace {

using testing::recordWith;

TEST(SettingsRecord, FieldsInDeclaredOrderWithTheirDefaults) {
    ASSERT_EQ(kFieldCount, 119u);
    EXPECT_EQ(kFields.front().name, "motorType");
    EXPECT_EQ(kFields[index(Field::driverBoard)].name, "driverBoard");
    EXPECT_EQ(index(Field::driverBoard), 16u);
    EXPECT_EQ(index(Field::sensorType), 51u);
    EXPECT_EQ(index(Field::currentBoard), 78u);
    EXPECT_EQ(kFields.back().name, "disableDebug");

    const Settings s = defaultSettings();
    EXPECT_TRUE(s.isNull(Field::motorType));
    EXPECT_TRUE(s.is<Field::driverBoard>("other"));
    EXPECT_TRUE(s.is<Field::currentBoard>("other"));
    EXPECT_TRUE(s.is<Field::spiSensorType>("other"));
    EXPECT_TRUE(s.is<Field::i2cSensorType>("other"));
    EXPECT_TRUE(s.is<Field::pwmSensorMode>("blocking"));
    EXPECT_EQ(s.value(Field::polePairs), "");
    EXPECT_EQ(s.value(Field::sensorDirection), "");
    EXPECT_EQ(s.value(Field::commander), false);
    EXPECT_FALSE(hasMotor(s));
    EXPECT_FALSE(hasSensor(s));
    EXPECT_FALSE(hasCurrentSense(s));
    EXPECT_FALSE(hasDriver(s));
}

TEST(SettingsRecord, EveryChoiceFieldHasItsOptionList) {
    std::size_t choices = 0;
    for (const FieldSpec& f : kFields) choices += f.kind == FieldKind::Choice || f.kind == FieldKind::ChoiceOrNull;
    EXPECT_EQ(choiceOptions().size(), choices);
    for (const ChoiceOptions& c : choiceOptions()) {
        const Settings s;
        if (spec(c.field).kind == FieldKind::Choice)
            EXPECT_TRUE(s.is(c.field, c.identifiers.front())) << spec(c.field).name;
    }
}

// How an imported value of another JSON type reads in a text field, a boolean and a choice.
TEST(SettingsRecord, OddValuesFollowOneConvention) {
    struct Case {
        Value value;
        std::string text;     // what a text field holding it reads as
        bool isTrue = false;  // whether a boolean field holding it counts as ticked
    };
    const std::vector<Case> cases = {
        {.value = "7", .text = "7"},
        {.value = " 9 ", .text = " 9 "},
        {.value = 7, .text = "7"},
        {.value = 0.2, .text = "0.2"},
        {.value = -3, .text = "-3"},
        {.value = 1e300, .text = "1e+300"},
        {.value = nullptr, .text = ""},
        {.value = true, .text = "", .isTrue = true},
        {.value = false, .text = ""},
        {.value = Value::array({1, 2}), .text = ""},
        {.value = Value::object(), .text = ""},
        {.value = "true", .text = "true"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.set(Field::polePairs, c.value);
        s.set(Field::commander, c.value);
        EXPECT_EQ(s.text(Field::polePairs), c.text) << c.value.dump();
        EXPECT_EQ(s.isTrue(Field::commander), c.isTrue) << c.value.dump();
        EXPECT_EQ(s.value(Field::polePairs), c.value) << "the value itself is kept unchanged";
    }
}

TEST(Predicates, FollowTheirFields) {
    struct Case {
        const char* what;
        Settings s;
        std::set<std::string_view> holding;  // every other predicate of the table is false
    };
    const std::vector<Case> cases = {
        {"defaults", defaultSettings(), {}},
        {"bldc", recordWith({{Field::motorType, "bldc"}}), {"hasMotor", "isBldc"}},
        {"stepper", recordWith({{Field::motorType, "stepper"}}), {"hasMotor", "isStepper"}},
        {"hybrid", recordWith({{Field::motorType, "hybrid"}}), {"hasMotor", "isHybrid"}},
        {"unknown motor identifier", recordWith({{Field::motorType, "brushless"}}), {"hasMotor"}},
        {"a number as motor type", recordWith({{Field::motorType, 3}}), {"hasMotor"}},
        {"no sensor", recordWith({{Field::sensorType, "nones"}}), {}},
        {"encoder", recordWith({{Field::sensorType, "encoder"}}), {"hasSensor"}},
        {"odd sensor value", recordWith({{Field::sensorType, false}}), {"hasSensor"}},
        {"no current sense", recordWith({{Field::currentSenseType, "nonec"}}), {}},
        {"inline", recordWith({{Field::currentSenseType, "inline"}}), {"hasCurrentSense"}},
        {"lowside", recordWith({{Field::currentSenseType, "lowside"}}), {"hasCurrentSense"}},
        {"shield board, type null", recordWith({{Field::currentBoard, "simplefocshield"}}), {"hasCurrentSense"}},
        {"esc board with nonec",
         recordWith({{Field::currentBoard, "bg431besc1"}, {Field::currentSenseType, "nonec"}}),
         {"hasCurrentSense"}},
        {"odd board value", recordWith({{Field::currentBoard, 1}}), {"hasCurrentSense"}},
    };
    for (const Case& c : cases)
        for (const PredicateSpec& p : kPredicates)
            EXPECT_EQ(p.holds(c.s), c.holding.contains(p.name)) << c.what << ": " << p.name;
}

TEST(Predicates, HasDriverNeedsAMotorAndADriver) {
    EXPECT_FALSE(hasDriver(recordWith({{Field::pwmDriverType, "3pwm"}})));
    EXPECT_FALSE(hasDriver(recordWith({{Field::motorType, "bldc"}})));
    EXPECT_TRUE(hasDriver(recordWith({{Field::motorType, "bldc"}, {Field::pwmDriverType, "3pwm"}})));
    EXPECT_TRUE(hasDriver(recordWith({{Field::motorType, "bldc"}, {Field::driverBoard, "l298n"}})));
    EXPECT_TRUE(hasDriver(recordWith({{Field::motorType, "bldc"}, {Field::pwmDriverType, 5}})));
}

}  // namespace
}  // namespace motoquill
