// The board checks: a table of records per board and rule, with the field each finding names
// and words its sentence must hold, and the library's own example set-ups, which give none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motoquill/board_checks.hpp"
#include "motoquill/store.hpp"
#include "record_fixture.hpp"

namespace motoquill {
namespace {

Settings imported(const std::string& json) {
    SettingsStore store;
    const ImportOutcome outcome = store.importText(json);
    EXPECT_EQ(outcome.status, ImportStatus::Imported) << json;
    return store.settings();
}

// A BLDC motor with a 3PWM driver and no sensor, with the members given.
std::string bldc(const std::string& members) {
    return R"({"motorType": "bldc", "polePairs": "7", "driverBoard": "other", "pwmDriverType": "3pwm",
               "sensorType": "nones")" +
           (members.empty() ? std::string() : ", " + members) + "}";
}

std::string all(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += "\n  [" + std::string(f.field ? spec(*f.field).name : "-") + "] " + f.text;
    return out.empty() ? " (none)" : out;
}

struct Expected {
    const char* field;  // "" for a finding of the whole set-up
    std::vector<const char*> words;
};

struct Case {
    const char* what;
    const char* board;
    std::string record;
    std::vector<Expected> findings;  // exactly these, in this order
};

// clang-format off
const Case kCases[] = {
    {"a pin the UNO does not have, and one of another board", "uno",
     bldc(R"("pwmA": "22", "pwmB": "PA8", "pwmC": "A_PHASE_UH")"),
     {{"pwmA", {"PWM pin phase A \"22\"", "the Arduino UNO has no pin of that name", "such as"}},
      {"pwmB", {"PWM pin phase B \"PA8\"", "cannot compile"}},
      {"pwmC", {"PWM pin phase C \"A_PHASE_UH\"", "a pin name of the B-G431B-ESC1", "cannot compile"}}}},
    {"the same pin twice and a pin without PWM (UNO)", "uno",
     bldc(R"("pwmA": "9", "pwmB": "9", "pwmC": "4")"),
     {{"pwmB", {"\"9\"", "the same pin", "as PWM pin phase A"}},
      {"pwmC", {"\"4\"", "no PWM on this pin", "such as 3 or 5"}}}},
    {"an enable pin may be any pin, two enables may share one", "uno",
     R"({"motorType": "stepper", "polePairs": "50", "driverBoard": "other", "pwmDriverType": "4pwm",
         "sensorType": "nones", "pwm1a": "5", "pwm1b": "6", "pwm2a": "9", "pwm2b": "10",
         "enable4pwm1": "8", "enable4pwm2": "8"})", {}},
    {"encoder pins without an external interrupt (UNO)", "uno",
     bldc(R"("pwmA": "9", "pwmB": "10", "pwmC": "11", "sensorType": "encoder", "encA": "7", "encB": "8", "ppr": "500")"),
     {{"encA", {"Channel A pin \"7\"", "no external interrupt", "such as 2 or 3"}},
      {"encB", {"Channel B pin \"8\"", "no external interrupt"}}}},
    {"an SPI sensor's chip select on the bus, and a PWM pin on SPI's MOSI (UNO)", "uno",
     bldc(R"("pwmA": "9", "pwmB": "11", "pwmC": "3", "sensorType": "spi", "spiSensorType": "as5147", "csAs5147": "13")"),
     {{"pwmB", {"\"11\"", "SPI bus's MOSI pin", "SPI sensor"}},
      {"csAs5147", {"Chip select pin \"13\"", "SPI bus's SCK pin"}}}},
    {"an I2C sensor on the Wire pins, Serial's pins with monitoring (UNO)", "uno",
     bldc(R"("pwmA": "9", "pwmB": "10", "pwmC": "3", "enable3pwm": "1", "sensorType": "i2c", "i2cSensorType": "as5600",
             "monitoring": true)"),
     {{"enable3pwm", {"Enable pin \"1\"", "Serial port's TX pin", "monitoring or the Commander"}}}},
    {"6PWM pairs on the UNO", "uno",
     bldc(R"("pwmDriverType": "6pwm", "pwmAh": "5", "pwmAl": "6", "pwmBh": "9", "pwmBl": "3", "pwmCh": "10", "pwmCl": "11")"),
     {{"pwmBl", {"PWM low pin phase B \"3\"", "with PWM high pin phase B \"9\"", "5 and 6, 9 and 10 or 3 and 11"}},
      {"pwmCl", {"PWM low pin phase C \"11\"", "not a pair"}}}},
    {"current-sense pins need an ADC; a plain number is An's index (UNO)", "uno",
     bldc(R"("pwmA": "9", "pwmB": "10", "pwmC": "11", "currentBoard": "other", "currentSenseType": "inline",
             "shuntI": "0.01", "gainI": "50", "currentAI": "0", "currentBI": "7")"),
     {{"currentSenseType", {"32 KB", "Arduino Mega 2560"}},
      {"currentBI", {"ADC pin phase B \"7\"", "no ADC channel", "such as A1 or A2"}}}},
    {"low-side sensing on an AVR, and current sensing in the UNO's flash", "uno",
     bldc(R"("pwmA": "9", "pwmB": "10", "pwmC": "11", "currentBoard": "other", "currentSenseType": "lowside",
             "shuntL": "0.01", "gainL": "50", "currentAL": "A0", "currentBL": "A1")"),
     {{"currentSenseType", {"no low-side current sensing on the Arduino UNO", "B-G431B-ESC1"}},
      {"currentSenseType", {"32 KB", "Arduino Mega 2560"}}}},
    {"the ESC1's driver preset on an UNO", "uno",
     R"({"motorType": "bldc", "polePairs": "7", "driverBoard": "bg431besc1", "sensorType": "nones"})",
     {{"driverBoard", {"Board selector \"B-G431B-ESC1\" (driver)", "cannot compile", "the Arduino UNO"}}}},
    {"the ESC1's current-sense preset on a Nucleo", "nucleo_g474re",
     bldc(R"("pwmA": "PA8", "pwmB": "PA9", "pwmC": "PA10", "currentBoard": "bg431besc1")"),
     {{"currentBoard", {"Board selector \"B-G431B-ESC1\" (current sensing)", "cannot compile"}}}},
    {"generic low-side sensing on the ESC1 reads only the op-amp outputs", "bg431besc1",
     R"({"motorType": "bldc", "polePairs": "7", "driverBoard": "bg431besc1", "sensorType": "nones",
         "currentBoard": "other", "currentSenseType": "lowside", "shuntL": "0.003", "gainL": "-64.0/7.0",
         "currentAL": "A_OP1_OUT", "currentBL": "A_OP2_OUT", "currentCL": "A_POTENTIOMETER"})",
     {{"currentCL", {"ADC pin phase C \"A_POTENTIOMETER\"", "A_OP1_OUT, A_OP2_OUT and A_OP3_OUT"}}}},
    {"inline sensing does not exist on the ESC1", "bg431besc1",
     R"({"motorType": "bldc", "polePairs": "7", "driverBoard": "bg431besc1", "sensorType": "nones",
         "currentBoard": "other", "currentSenseType": "inline", "shuntI": "0.003", "gainI": "50",
         "currentAI": "A_OP1_OUT", "currentBI": "A_OP2_OUT"})",
     {{"currentSenseType", {"no inline current sensing on the B-G431B-ESC1"}}}},
    {"STM32: a complementary output alone, and one timer channel twice", "nucleo_f401re",
     bldc(R"("pwmA": "PB13", "pwmB": "PA15", "pwmC": "PA5")"),
     {{"pwmA", {"\"PB13\"", "only a complementary output"}},
      {"pwmC", {"\"PA5\"", "timer channels are all taken"}}}},
    {"STM32: the library picks another channel of a pin where one is taken", "nucleo_f401re",
     bldc(R"("pwmA": "A0", "pwmB": "PA15", "pwmC": "PB5")"), {}},
    {"STM32 6PWM: a channel and its complementary output, or two channels of a timer", "nucleo_f401re",
     bldc(R"("pwmDriverType": "6pwm", "pwmAh": "PA8", "pwmAl": "PB13", "pwmBh": "PA9", "pwmBl": "PA10",
             "pwmCh": "PA0", "pwmCl": "PB14")"),
     {{"pwmCl", {"PWM low pin phase C \"PB14\"", "with PWM high pin phase C \"PA0\"", "complementary output"}}}},
    {"STM32: two interrupt pins on one EXTI line; PA_8 is no pin", "nucleo_f401re",
     bldc(R"("pwmA": "PA8", "pwmB": "PA9", "pwmC": "PA10", "sensorType": "halleffect", "hallA": "PA5",
             "hallB": "PB5", "hallC": "PA_8", "hallPolePairs": "7")"),
     {{"hallB", {"Hall B pin \"PB5\"", "EXTI5", "with Hall A pin"}},
      {"hallC", {"Hall C pin \"PA_8\"", "has no pin of that name"}}}},
    {"STM32 low-side sensing: one ADC for all pins", "nucleo_g474re",
     bldc(R"("pwmA": "PA8", "pwmB": "PA9", "pwmC": "PA10", "currentBoard": "other", "currentSenseType": "lowside",
             "shuntL": "0.01", "gainL": "20", "currentAL": "PA0", "currentBL": "PB13")"),
     {{"currentBL", {"ADC pin phase B \"PB13\"", "no one ADC reaches it"}}}},
    {"ESP32: a flash pin, an input-only pin driven, an ADC2 current-sense pin", "esp32dev",
     bldc(R"("pwmA": "25", "pwmB": "6", "pwmC": "34", "currentBoard": "other", "currentSenseType": "inline",
             "shuntI": "0.01", "gainI": "50", "currentAI": "4", "currentBI": "35")"),
     {{"pwmB", {"\"6\"", "module's flash memory"}},
      {"pwmC", {"\"34\"", "input only"}},
      {"currentAI", {"\"4\"", "ADC2", "ADC1 pin"}}}},
    {"RP2040: GPn and GPn+16 are one output; sensing only on GP26 to GP29, no low side", "pico",
     bldc(R"("pwmA": "2", "pwmB": "18", "pwmC": "4", "currentBoard": "other", "currentSenseType": "inline",
             "shuntI": "0.01", "gainI": "50", "currentAI": "26", "currentBI": "5")"),
     {{"pwmB", {"\"18\"", "same PWM output", "as PWM pin phase A"}},
      {"currentBI", {"\"5\"", "no ADC channel", "such as A1"}}}},
    {"a board without pin facts gets only the rules that need none", "mega2560",
     bldc(R"("pwmA": "9", "pwmB": "10", "pwmC": "11")"), {}},
    // The library's own examples (their pins as its examples give them) give no finding.
    {"the B-G431B-ESC1 example", "bg431besc1",
     R"({"motorType": "bldc", "polePairs": "11", "driverBoard": "bg431besc1", "currentBoard": "bg431besc1",
         "sensorType": "encoder", "encA": "A_HALL2", "encB": "A_HALL3", "ppr": "2048", "encI": "A_HALL1",
         "commander": true, "monitoring": true})", {}},
    {"the Blue Pill example (3PWM and encoder)", "bluepill_f103c8",
     bldc(R"("polePairs": "11", "pwmA": "PB6", "pwmB": "PB7", "pwmC": "PB8", "enable3pwm": "PB5",
             "sensorType": "encoder", "encA": "PA8", "encB": "PA9", "ppr": "8192", "encI": "PA10")"), {}},
    {"the ESP32 example (its driver and encoder pins)", "esp32dev",
     bldc(R"("polePairs": "11", "pwmA": "25", "pwmB": "26", "pwmC": "27", "sensorType": "encoder",
             "encA": "4", "encB": "2", "ppr": "1024", "monitoring": true)"), {}},
    {"the SimpleFOCShield example without current sensing", "uno",
     R"({"motorType": "bldc", "polePairs": "11", "driverBoard": "simplefocshield", "pwmA": "5", "pwmB": "10",
         "pwmC": "6", "enable3pwm": "8", "sensorType": "encoder", "encA": "2", "encB": "3", "ppr": "500",
         "commander": true, "monitoring": true})", {}},
    {"the SimpleFOCShield example with its current sensing, on the Mega 2560", "mega2560",
     R"({"motorType": "bldc", "polePairs": "11", "driverBoard": "simplefocshield", "pwmA": "5", "pwmB": "10",
         "pwmC": "6", "enable3pwm": "8", "sensorType": "encoder", "encA": "2", "encB": "3", "ppr": "500",
         "currentBoard": "simplefocshield", "currentAS": "A0", "currentBS": "A2", "commander": true,
         "monitoring": true})", {}},
};
// clang-format on

// The board of the table, or one that has only the id (the checks read its pin facts by id).
Board boardFor(std::string_view id) {
    if (const Board* b = boardById(id)) return *b;
    return Board{id, id};
}

TEST(BoardChecks, EachRuleOnItsBoards) {
    for (const Case& c : kCases) {
        const std::vector<Finding> got = checkBoard(imported(c.record), boardFor(c.board));
        SCOPED_TRACE(std::string(c.what) + " on " + c.board + ":" + all(got));
        ASSERT_EQ(got.size(), c.findings.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            const Expected& e = c.findings[i];
            EXPECT_EQ(got[i].field ? spec(*got[i].field).name : "", std::string_view(e.field)) << i;
            for (const char* w : e.words) EXPECT_NE(got[i].text.find(w), std::string::npos) << i << ": " << w;
            EXPECT_EQ(got[i].text.back(), '.') << i;
        }
    }
}

// Values left empty, NOT_SET and expressions are not judged: the missing list and the compiler
// speak for them.
TEST(BoardChecks, EmptyAndNotPinValuesAreNotJudged) {
    const Settings s = imported(bldc(R"("pwmA": "", "pwmB": "NOT_SET", "pwmC": "PIN_A0 + 1")"));
    for (const Board& b : boards()) EXPECT_EQ(checkBoard(s, b).size(), 0u) << b.id << all(checkBoard(s, b));
}

TEST(BoardChecks, TheDefaultsAndTheWorkedExampleGiveNoFindingOnTheirBoards) {
    for (const Board& b : boards()) EXPECT_TRUE(checkBoard(defaultSettings(), b).empty()) << b.id;
    const Settings worked = testing::workedExample();
    EXPECT_TRUE(checkBoard(worked, *boardById("uno")).empty()) << all(checkBoard(worked, *boardById("uno")));
}

}  // namespace
}  // namespace motoquill
