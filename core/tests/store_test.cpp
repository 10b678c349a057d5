// The selection rules' cascades and what each completed write reports as changed.
#include <gtest/gtest.h>

#include "motoquill/store.hpp"

namespace motoquill {
namespace {

class StoreTest : public ::testing::Test {
protected:
    const Settings& s() const { return store.settings(); }
    SettingsStore store;
};

TEST_F(StoreTest, MotorTypeResetsEverythingElse) {
    store.apply(Rule::selectMotorType, "bldc");
    store.writeText(Field::polePairs, "7");
    store.writeText(Field::pwmA, "9");
    store.apply(Rule::selectDriverType, "3pwm");
    store.apply(Rule::selectSensorType, "encoder");
    store.apply(Rule::selectMotionController, "velocitycontrol");
    store.apply(Rule::setCommander, true);
    store.apply(Rule::selectCurrentBoard, "simplefocshield");

    const ChangeSet changes = store.apply(Rule::selectMotorType, "stepper");
    EXPECT_TRUE(s().is<Field::motorType>("stepper"));
    EXPECT_EQ(s().text(Field::polePairs), "");
    EXPECT_EQ(s().text(Field::pwmA), "");
    EXPECT_TRUE(s().isNull(Field::pwmDriverType));
    EXPECT_TRUE(s().isNull(Field::sensorType));
    EXPECT_TRUE(s().isNull(Field::motionController));
    EXPECT_FALSE(s().isTrue(Field::commander));
    EXPECT_TRUE(s().is<Field::currentBoard>("other"));
    EXPECT_EQ(changes.list().size(), 8u);  // exactly what differed from the defaults

    store.apply(Rule::selectMotorType, nullptr);
    EXPECT_EQ(exportSettings(s()), exportSettings(defaultSettings()));
}

TEST_F(StoreTest, DriverBoardClearsTheGenericDriverKindUnlessOther) {
    store.apply(Rule::selectDriverType, "3pwm");
    store.apply(Rule::selectDriverBoard, "other");
    EXPECT_TRUE(s().is<Field::pwmDriverType>("3pwm"));
    store.apply(Rule::selectDriverBoard, "simplefocmini");
    EXPECT_TRUE(s().isNull(Field::pwmDriverType));
    store.apply(Rule::selectDriverBoard, "other");
    EXPECT_TRUE(s().isNull(Field::pwmDriverType));
}

TEST_F(StoreTest, SensorChoiceKeepsOnlyFittingMotionModes) {
    struct Case {
        const char* motion;
        Value sensor;
        bool kept;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"velocitycontrol", "nones", false},         {"velocitycontrol", nullptr, false},
        {"velocitycontrol", "spi", true},            {"velocityopenloopcontrol", "encoder", false},
        {"angleopenloopcontrol", "nones", true},     {"angleopenloopcontrol", nullptr, true},
        {"customcontrol", "nones", false},           {"torquecontrol", "halleffect", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SettingsStore fresh;
        fresh.apply(Rule::selectMotionController, c.motion);
        fresh.apply(Rule::selectSensorType, c.sensor);
        EXPECT_EQ(fresh.settings().is(Field::motionController, c.motion), c.kept) << c.motion << " / " << c.sensor;
        if (!c.kept) EXPECT_TRUE(fresh.settings().isNull(Field::motionController));
    }
}

TEST_F(StoreTest, SensorChangeKeepsPinsAndSubChoices) {
    store.apply(Rule::selectSensorType, "encoder");
    store.writeText(Field::encA, "2");
    store.apply(Rule::selectSpiSensorType, "as5147");
    store.apply(Rule::selectSensorType, "spi");
    EXPECT_EQ(s().text(Field::encA), "2");
    EXPECT_TRUE(s().is<Field::spiSensorType>("as5147"));
}

TEST_F(StoreTest, CurrentSensingCascades) {
    store.apply(Rule::selectCurrentSenseType, "inline");
    store.apply(Rule::setSkipAlign, true);
    store.apply(Rule::selectCurrentSenseType, nullptr);
    EXPECT_TRUE(s().isTrue(Field::skipAlign)) << "null leaves skipAlign alone";
    store.apply(Rule::selectCurrentSenseType, "nonec");
    EXPECT_FALSE(s().isTrue(Field::skipAlign));

    store.apply(Rule::selectCurrentSenseType, "lowside");
    store.apply(Rule::setSkipAlign, true);
    store.apply(Rule::selectCurrentBoard, "bg431besc1");
    EXPECT_TRUE(s().isNull(Field::currentSenseType));
    EXPECT_TRUE(s().isTrue(Field::skipAlign)) << "a board leaves skipAlign alone";
}

TEST_F(StoreTest, MonitoringOffEmptiesItsFields) {
    store.apply(Rule::setMonitoring, true);
    for (Field f : {Field::monitorVariables, Field::monitorDownsample, Field::monitorDecimals, Field::monitorSeparator,
                    Field::monitorStartChar, Field::monitorEndChar})
        store.writeText(f, "x");
    store.apply(Rule::setDisableDebug, true);

    const ChangeSet on = store.apply(Rule::setMonitoring, true);
    EXPECT_TRUE(on.empty()) << "switching it on again changes nothing";

    const ChangeSet off = store.apply(Rule::setMonitoring, false);
    EXPECT_EQ(off.list().size(), 8u);
    EXPECT_EQ(s().text(Field::monitorSeparator), "");
    EXPECT_FALSE(s().isTrue(Field::disableDebug));
}

TEST_F(StoreTest, TextWritesAreVerbatimAndOnlyForTextFields) {
    store.writeText(Field::polePairs, "  7 ");
    EXPECT_EQ(s().text(Field::polePairs), "  7 ");
    store.writeText(Field::sensorDirection, "Direction::CW");
    EXPECT_EQ(s().text(Field::sensorDirection), "Direction::CW");
    EXPECT_TRUE(store.writeText(Field::motorType, "bldc").empty());
    EXPECT_TRUE(s().isNull(Field::motorType));
}

TEST_F(StoreTest, RulesByNameAndUnknownNames) {
    ASSERT_EQ(ruleByName("selectFocModulation"), Rule::selectFocModulation);
    EXPECT_EQ(ruleByName("selectNothing"), std::nullopt);
    EXPECT_EQ(ruleByName("selectmotortype"), std::nullopt);
    for (std::size_t i = 0; i < kRules.size(); ++i) EXPECT_EQ(ruleByName(kRules[i].name), static_cast<Rule>(i));
    EXPECT_TRUE(store.apply(Rule::setCommander, true).has(Field::commander));
    EXPECT_TRUE(s().isTrue(Field::commander));
    store.apply(Rule::setCommander, "yes");  // only true counts as true
    EXPECT_FALSE(s().isTrue(Field::commander));
}

TEST_F(StoreTest, ACascadeReportsEverythingItChangedOnce) {
    store.apply(Rule::selectMotorType, "bldc");
    store.writeText(Field::polePairs, "7");
    store.writeText(Field::kvRating, "100");

    const ChangeSet changes = store.apply(Rule::selectMotorType, "hybrid");
    EXPECT_EQ(changes.list(), (std::vector<Field>{Field::motorType, Field::polePairs, Field::kvRating}));
    EXPECT_TRUE(store.apply(Rule::selectMotorType, "hybrid").empty()) << "a write that changes nothing reports nothing";
    EXPECT_TRUE(store.writeText(Field::polePairs, "").empty());
}

TEST_F(StoreTest, ImportMergesWithoutRulesAndExtrasSurviveAMotorChange) {
    store.apply(Rule::selectMotorType, "bldc");
    store.writeText(Field::inductance, "0.001");
    const ImportOutcome out = store.importText(
        R"({"zeta":1,"motorType":"stepper","driverBoard":"l298n","pwmDriverType":"3pwm","sensorType":null,"alpha":[2],"zeta":3})");
    ASSERT_EQ(out.status, ImportStatus::Imported);
    EXPECT_TRUE(out.changes.has(Field::motorType));
    EXPECT_TRUE(out.changes.extras);
    EXPECT_TRUE(s().is<Field::pwmDriverType>("3pwm")) << "no rule runs: the board does not clear it";
    EXPECT_EQ(s().text(Field::inductance), "0.001") << "fields the file does not name keep their values";

    store.apply(Rule::selectMotorType, "bldc");
    ASSERT_EQ(s().extras().size(), 2u);
    EXPECT_EQ(s().extras()[0].first, "zeta");
    EXPECT_EQ(s().extras()[0].second, 3) << "a repeated member counts with its last value";
    EXPECT_EQ(s().extras()[1].first, "alpha");
}

TEST_F(StoreTest, RefusedImportsLeaveTheRecordAlone) {
    store.apply(Rule::selectMotorType, "bldc");
    const std::string before = exportSettings(s());
    for (const char* file : {"{", R"({"motorType":null,"driverBoard":1,"sensorType":null})"}) {
        const ImportOutcome out = store.importText(file);
        EXPECT_NE(out.status, ImportStatus::Imported) << file;
        EXPECT_TRUE(out.changes.empty()) << file;
    }
    EXPECT_EQ(exportSettings(s()), before);
}

}  // namespace
}  // namespace motoquill
