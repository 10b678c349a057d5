// The selection rules' cascades and the one notification per completed write.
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
    store.selectMotorType("bldc");
    store.writeText(Field::polePairs, "7");
    store.writeText(Field::pwmA, "9");
    store.selectDriverType("3pwm");
    store.selectSensorType("encoder");
    store.selectMotionController("velocitycontrol");
    store.setCommander(true);
    store.selectCurrentBoard("simplefocshield");

    const ChangeSet changes = store.selectMotorType("stepper");
    EXPECT_TRUE(s().is(Field::motorType, "stepper"));
    EXPECT_EQ(s().text(Field::polePairs), "");
    EXPECT_EQ(s().text(Field::pwmA), "");
    EXPECT_TRUE(s().isNull(Field::pwmDriverType));
    EXPECT_TRUE(s().isNull(Field::sensorType));
    EXPECT_TRUE(s().isNull(Field::motionController));
    EXPECT_FALSE(s().isTrue(Field::commander));
    EXPECT_TRUE(s().is(Field::currentBoard, "other"));
    EXPECT_EQ(changes.list().size(), 8u);  // exactly what differed from the defaults

    store.selectMotorType(nullptr);
    EXPECT_EQ(exportSettings(s()), exportSettings(defaultSettings()));
}

TEST_F(StoreTest, DriverBoardClearsTheGenericDriverKindUnlessOther) {
    store.selectDriverType("3pwm");
    store.selectDriverBoard("other");
    EXPECT_TRUE(s().is(Field::pwmDriverType, "3pwm"));
    store.selectDriverBoard("simplefocmini");
    EXPECT_TRUE(s().isNull(Field::pwmDriverType));
    store.selectDriverBoard("other");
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
        fresh.selectMotionController(c.motion);
        fresh.selectSensorType(c.sensor);
        EXPECT_EQ(fresh.settings().is(Field::motionController, c.motion), c.kept) << c.motion << " / " << c.sensor;
        if (!c.kept) EXPECT_TRUE(fresh.settings().isNull(Field::motionController));
    }
}

TEST_F(StoreTest, SensorChangeKeepsPinsAndSubChoices) {
    store.selectSensorType("encoder");
    store.writeText(Field::encA, "2");
    store.selectSpiSensorType("as5147");
    store.selectSensorType("spi");
    EXPECT_EQ(s().text(Field::encA), "2");
    EXPECT_TRUE(s().is(Field::spiSensorType, "as5147"));
}

TEST_F(StoreTest, CurrentSensingCascades) {
    store.selectCurrentSenseType("inline");
    store.setSkipAlign(true);
    store.selectCurrentSenseType(nullptr);
    EXPECT_TRUE(s().isTrue(Field::skipAlign)) << "null leaves skipAlign alone";
    store.selectCurrentSenseType("nonec");
    EXPECT_FALSE(s().isTrue(Field::skipAlign));

    store.selectCurrentSenseType("lowside");
    store.setSkipAlign(true);
    store.selectCurrentBoard("bg431besc1");
    EXPECT_TRUE(s().isNull(Field::currentSenseType));
    EXPECT_TRUE(s().isTrue(Field::skipAlign)) << "a board leaves skipAlign alone";
}

TEST_F(StoreTest, MonitoringOffEmptiesItsFields) {
    store.setMonitoring(true);
    for (Field f : {Field::monitorVariables, Field::monitorDownsample, Field::monitorDecimals, Field::monitorSeparator,
                    Field::monitorStartChar, Field::monitorEndChar})
        store.writeText(f, "x");
    store.setDisableDebug(true);

    const ChangeSet on = store.setMonitoring(true);
    EXPECT_TRUE(on.empty()) << "switching it on again changes nothing";

    const ChangeSet off = store.setMonitoring(false);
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
    EXPECT_TRUE(SettingsStore::isRule("selectFocModulation"));
    EXPECT_FALSE(SettingsStore::isRule("selectNothing"));
    EXPECT_TRUE(store.applyRule("selectNothing", "bldc").empty());
    EXPECT_TRUE(store.applyRule("setCommander", true).has(Field::commander));
    EXPECT_TRUE(s().isTrue(Field::commander));
    store.applyRule("setCommander", "yes");  // only true counts as true
    EXPECT_FALSE(s().isTrue(Field::commander));
}

TEST_F(StoreTest, ListenersHearOnceAfterTheWholeCascade) {
    store.selectMotorType("bldc");
    store.writeText(Field::polePairs, "7");
    store.writeText(Field::kvRating, "100");
    std::vector<ChangeSet> heard;
    std::string polePairsSeen = "unset";
    const int id = store.subscribe([&](const ChangeSet& c) {
        heard.push_back(c);
        polePairsSeen = store.settings().text(Field::polePairs);
    });

    store.selectMotorType("hybrid");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].has(Field::motorType));
    EXPECT_TRUE(heard[0].has(Field::polePairs));
    EXPECT_TRUE(heard[0].has(Field::kvRating));
    EXPECT_EQ(polePairsSeen, "") << "the listener runs after the reset is complete";

    store.selectMotorType("hybrid");
    EXPECT_EQ(heard.size(), 1u) << "a write that changes nothing is not announced";

    store.unsubscribe(id);
    store.writeText(Field::polePairs, "50");
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(StoreTest, ImportMergesWithoutRulesAndExtrasSurviveAMotorChange) {
    store.selectMotorType("bldc");
    store.writeText(Field::inductance, "0.001");
    const ImportOutcome out = store.importText(
        R"({"zeta":1,"motorType":"stepper","driverBoard":"l298n","pwmDriverType":"3pwm","sensorType":null,"alpha":[2],"zeta":3})");
    ASSERT_EQ(out.status, ImportStatus::Imported);
    EXPECT_TRUE(out.changes.has(Field::motorType));
    EXPECT_TRUE(out.changes.extras);
    EXPECT_TRUE(s().is(Field::pwmDriverType, "3pwm")) << "no rule runs: the board does not clear it";
    EXPECT_EQ(s().text(Field::inductance), "0.001") << "fields the file does not name keep their values";

    store.selectMotorType("bldc");
    ASSERT_EQ(s().extras().size(), 2u);
    EXPECT_EQ(s().extras()[0].first, "zeta");
    EXPECT_EQ(s().extras()[0].second, 3) << "a repeated member counts with its last value";
    EXPECT_EQ(s().extras()[1].first, "alpha");
}

TEST_F(StoreTest, RefusedImportsLeaveTheRecordAlone) {
    store.selectMotorType("bldc");
    int heard = 0;
    store.subscribe([&](const ChangeSet&) { ++heard; });
    EXPECT_EQ(store.importText("{").status, ImportStatus::NotJson);
    EXPECT_EQ(store.importText(R"({"motorType":null,"driverBoard":1,"sensorType":null})").status,
              ImportStatus::UnrecognizedFormat);
    EXPECT_TRUE(s().is(Field::motorType, "bldc"));
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace motoquill
