// The record's fields, defaults, the text convention for odd values, and the predicates.
#include <gtest/gtest.h>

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
    EXPECT_TRUE(s.is(Field::driverBoard, "other"));
    EXPECT_TRUE(s.is(Field::currentBoard, "other"));
    EXPECT_TRUE(s.is(Field::spiSensorType, "other"));
    EXPECT_TRUE(s.is(Field::i2cSensorType, "other"));
    EXPECT_TRUE(s.is(Field::pwmSensorMode, "blocking"));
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
        std::string text;
        bool isTrue;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"7", "7", false},          {" 9 ", " 9 ", false},
        {7, "7", false},            {0.2, "0.2", false},
        {-3, "-3", false},          {1e300, "1e+300", false},
        {nullptr, "", false},       {true, "", true},
        {false, "", false},         {Value::array({1, 2}), "", false},
        {Value::object(), "", false}, {"true", "true", false},
    };
    // clang-format on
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
        bool motor, bldc, stepper, hybrid, sensor, sense;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"bldc", recordWith({{Field::motorType, "bldc"}}), true, true, false, false, false, false},
        {"stepper", recordWith({{Field::motorType, "stepper"}}), true, false, true, false, false, false},
        {"hybrid", recordWith({{Field::motorType, "hybrid"}}), true, false, false, true, false, false},
        {"unknown motor identifier", recordWith({{Field::motorType, "brushless"}}), true, false, false, false, false, false},
        {"a number as motor type", recordWith({{Field::motorType, 3}}), true, false, false, false, false, false},
        {"no sensor", recordWith({{Field::sensorType, "nones"}}), false, false, false, false, false, false},
        {"encoder", recordWith({{Field::sensorType, "encoder"}}), false, false, false, false, true, false},
        {"odd sensor value", recordWith({{Field::sensorType, false}}), false, false, false, false, true, false},
        {"no current sense", recordWith({{Field::currentSenseType, "nonec"}}), false, false, false, false, false, false},
        {"inline", recordWith({{Field::currentSenseType, "inline"}}), false, false, false, false, false, true},
        {"lowside", recordWith({{Field::currentSenseType, "lowside"}}), false, false, false, false, false, true},
        {"shield board, type null", recordWith({{Field::currentBoard, "simplefocshield"}}), false, false, false, false, false, true},
        {"esc board with nonec", recordWith({{Field::currentBoard, "bg431besc1"}, {Field::currentSenseType, "nonec"}}),
         false, false, false, false, false, true},
        {"odd board value", recordWith({{Field::currentBoard, 1}}), false, false, false, false, false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(hasMotor(c.s), c.motor) << c.what;
        EXPECT_EQ(isBldc(c.s), c.bldc) << c.what;
        EXPECT_EQ(isStepper(c.s), c.stepper) << c.what;
        EXPECT_EQ(isHybrid(c.s), c.hybrid) << c.what;
        EXPECT_EQ(hasSensor(c.s), c.sensor) << c.what;
        EXPECT_EQ(hasCurrentSense(c.s), c.sense) << c.what;
    }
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
