// Undo and redo: what one step is, what it restores, and what the history keeps.
#include <gtest/gtest.h>
#include <array>

#include "motoquill/sketch.hpp"
#include "motoquill/store.hpp"
#include "record_fixture.hpp"

namespace motoquill {
namespace {

class HistoryTest : public ::testing::Test {
protected:
    const Settings& s() const { return store.settings(); }
    std::string file() const { return exportSettings(s()); }

    // Undoes until nothing is left; returns how many steps there were.
    int undoAll() {
        int steps = 0;
        while (store.canUndo()) {
            EXPECT_FALSE(store.undo().empty()) << "an undoable step changes something";
            ++steps;
        }
        return steps;
    }

    SettingsStore store;
};

TEST_F(HistoryTest, AMotorTypeResetUndoneRestoresEveryFieldAndTheSketch) {
    ASSERT_EQ(store.importText(exportSettings(testing::workedExample())).status, ImportStatus::Imported);
    store.writeText(Field::kvRating, "100");
    store.endRun();
    const std::string before = file();
    const std::string sketch = generateSketch(s());

    store.apply(Rule::selectMotorType, nullptr);
    ASSERT_EQ(file(), exportSettings(defaultSettings()));
    const ChangeSet undone = store.undo();
    EXPECT_EQ(file(), before);
    EXPECT_EQ(generateSketch(s()), sketch);
    EXPECT_TRUE(undone.has(Field::motorType) && undone.has(Field::polePairs) && undone.has(Field::commander));
    EXPECT_TRUE(store.canRedo());

    const ChangeSet redone = store.redo();
    EXPECT_EQ(file(), exportSettings(defaultSettings()));
    EXPECT_EQ(redone.fields, undone.fields);
    EXPECT_FALSE(store.canRedo());
}

TEST_F(HistoryTest, ARunOfTypingInOneFieldIsOneStep) {
    store.apply(Rule::selectMotorType, "bldc");
    for (const char* text : {"1", "12", "1", "14"}) store.writeText(Field::polePairs, text);
    store.writeText(Field::kvRating, "9");  // another field ends the run
    store.writeText(Field::kvRating, "90");

    store.undo();
    EXPECT_EQ(s().text(Field::kvRating), "");
    EXPECT_EQ(s().text(Field::polePairs), "14");
    store.undo();
    EXPECT_EQ(s().text(Field::polePairs), "");
    EXPECT_TRUE(s().is<Field::motorType>("bldc"));
    store.redo();
    EXPECT_EQ(s().text(Field::polePairs), "14");
}

// Each open run, of typing in one field or of moves through one choice, ends with any other
// write to the record, an undo or redo, or endRun.
TEST_F(HistoryTest, WhatEndsARun) {
    struct Run {
        const char* what;
        void (*start)(SettingsStore&);
        void (*goOn)(SettingsStore&);
        bool (*atStart)(const Settings&);
    };
    const std::vector<Run> runs = {
        {"typing", [](SettingsStore& st) { st.writeText(Field::polePairs, "1"); },
         [](SettingsStore& st) { st.writeText(Field::polePairs, "12"); },
         [](const Settings& after) { return after.text(Field::polePairs) == "1"; }},
        {"moves", [](SettingsStore& st) { st.move(Rule::selectSensorType, "encoder"); },
         [](SettingsStore& st) { st.move(Rule::selectSensorType, "spi"); },
         [](const Settings& after) { return after.is<Field::sensorType>("encoder"); }},
    };
    struct Between {
        const char* what;
        void (*between)(SettingsStore&);
    };
    const std::vector<Between> betweens = {
        {"endRun", [](SettingsStore& st) { st.endRun(); }},
        {"a rule, even one that changes nothing", [](SettingsStore& st) { st.apply(Rule::setCommander, false); }},
        {"a move with another rule", [](SettingsStore& st) { st.move(Rule::selectCurrentSenseType, "inline"); }},
        {"an import",
         [](SettingsStore& st) {
             st.importText(R"({"motorType":"bldc","driverBoard":"other","sensorType":"encoder"})");
         }},
        {"a refused import", [](SettingsStore& st) { st.importText("{"); }},
        {"a write to another field", [](SettingsStore& st) { st.writeText(Field::kvRating, ""); }},
    };
    for (const Run& run : runs) {
        for (const Between& b : betweens) {
            SettingsStore st;
            st.apply(Rule::selectMotorType, "bldc");
            run.start(st);
            b.between(st);
            run.goOn(st);
            st.undo();
            EXPECT_TRUE(run.atStart(st.settings())) << run.what << " then " << b.what;
        }
    }
}

// Arrow keys in an option group check every option they pass; the run is one step.
TEST_F(HistoryTest, ARunOfMovesThroughOneChoiceIsOneStepAndNamesWhatItChangedAsAWhole) {
    store.apply(Rule::selectMotorType, "bldc");
    store.apply(Rule::selectSensorType, "encoder");
    store.apply(Rule::selectMotionController, "velocitycontrol");
    const std::string before = file();

    // "None" drops the closed-loop mode on the way; back on the encoder only that stays changed.
    store.move(Rule::selectSensorType, "nones");
    EXPECT_TRUE(s().isNull(Field::motionController));
    for (const char* sensor : {"encoder", "halleffect", "spi", "encoder"}) store.move(Rule::selectSensorType, sensor);
    EXPECT_EQ(store.moveRunChanges().list(), std::vector<Field>{Field::motionController});

    store.undo();
    EXPECT_EQ(file(), before);
    store.redo();
    EXPECT_TRUE(s().is<Field::sensorType>("encoder"));
    EXPECT_TRUE(s().isNull(Field::motionController));
    EXPECT_EQ(undoAll(), 4);  // the run and the three rules before it
}

TEST_F(HistoryTest, ARunOfMovesThatEndsWhereItBeganIsNoStep) {
    store.apply(Rule::selectMotorType, "bldc");
    store.move(Rule::selectDriverType, "3pwm");
    store.move(Rule::selectDriverType, "6pwm");
    EXPECT_TRUE(store.canUndo());
    store.move(Rule::selectDriverType, nullptr);
    EXPECT_TRUE(store.moveRunChanges().empty());
    store.endRun();
    EXPECT_EQ(undoAll(), 1);
    EXPECT_TRUE(s().isNull(Field::motorType));
}

TEST_F(HistoryTest, StepsThatChangeNothingAreNotRecorded) {
    EXPECT_FALSE(store.canUndo());
    store.apply(Rule::setCommander, false);
    store.writeText(Field::polePairs, "");
    store.importText(R"({"motorType":null,"driverBoard":"other","sensorType":null})");
    EXPECT_FALSE(store.canUndo());

    // A run that ends where it began is no step either, already while it is open.
    store.writeText(Field::polePairs, "7");
    store.writeText(Field::polePairs, "");
    EXPECT_FALSE(store.canUndo());
    store.endRun();
    EXPECT_FALSE(store.canUndo());
    EXPECT_TRUE(store.undo().empty());
    EXPECT_TRUE(store.redo().empty());
}

TEST_F(HistoryTest, ANewStepAfterAnUndoDropsTheRedoSteps) {
    store.apply(Rule::selectMotorType, "bldc");
    store.apply(Rule::selectSensorType, "encoder");
    store.undo();
    store.apply(Rule::setCommander, false);  // changes nothing: the redo step stays
    ASSERT_TRUE(store.canRedo());
    store.writeText(Field::polePairs, "7");
    EXPECT_FALSE(store.canRedo());
    EXPECT_TRUE(store.redo().empty());
    EXPECT_TRUE(s().isNull(Field::sensorType));
}

TEST_F(HistoryTest, AnImportUndoneTakesItsExtraMembersOutAndPutsChangedOnesBack) {
    store.importText(R"({"motorType":"bldc","driverBoard":"other","sensorType":null,"kept":1,"changed":"a"})");
    const std::string before = file();
    const ImportOutcome second = store.importText(
        R"({"motorType":"stepper","driverBoard":"l298n","sensorType":"spi","changed":"b","added":[1],"more":{}})");
    ASSERT_EQ(second.status, ImportStatus::Imported);

    EXPECT_TRUE(store.undo().extras);
    EXPECT_EQ(file(), before);
    ASSERT_EQ(s().extras().size(), 2u);
    store.redo();
    ASSERT_EQ(s().extras().size(), 4u);
    EXPECT_EQ(s().extras()[1].second, "b");
    EXPECT_EQ(s().extras()[3].first, "more");
    EXPECT_EQ(undoAll(), 2);
    EXPECT_EQ(file(), exportSettings(defaultSettings()));
}

TEST_F(HistoryTest, RestoringARecordLeavesTheHistoryEmpty) {
    store.apply(Rule::selectMotorType, "hybrid");
    store.undo();
    const ImportOutcome out = store.restoreText(exportSettings(testing::workedExample()));
    EXPECT_EQ(out.status, ImportStatus::Imported);
    EXPECT_FALSE(out.changes.empty());
    EXPECT_FALSE(store.canUndo());
    EXPECT_FALSE(store.canRedo());
    EXPECT_EQ(file(), exportSettings(testing::workedExample()));
}

TEST_F(HistoryTest, IsBoundedInStepsAndInMemory) {
    for (int i = 0; i < 150; ++i) store.apply(Rule::setCommander, i % 2 == 0);
    EXPECT_EQ(undoAll(), static_cast<int>(History::kMaxSteps));

    // Forty of the longest values a field keeps (512 KiB), taking turns in two fields so the
    // record stays within the settings-file limit while every write is a step of its own.
    SettingsStore big;
    const std::array<Field, 2> fields{Field::polePairs, Field::voltageLimit};
    for (int written = 0; written < 40; ++written) {
        const std::string longest(kTextValueLimit, static_cast<char>('a' + written % 26));
        ASSERT_FALSE(big.writeText(fields[written % 2], longest).empty()) << written;
    }
    int steps = 0;
    while (big.canUndo()) {
        big.undo();
        ++steps;
    }
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, 40) << "forty steps of 1 MiB each exceed the budget";
    EXPECT_GE(steps, 10);
}

}  // namespace
}  // namespace motoquill
