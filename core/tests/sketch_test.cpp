// The generated sketch: whole texts for the worked and default records, and the rows that
// are easy to get wrong (conditions, blank lines, board overrides, odd imported values).
#include <gtest/gtest.h>

#include <algorithm>

#include "motoquill/sketch.hpp"
#include "motoquill/store.hpp"
#include "record_fixture.hpp"

namespace motoquill {
namespace {

using testing::recordWith;
using testing::splitLines;
using testing::workedExample;

std::string fixture(const std::string& name) { return testing::readFile(std::string(MOTOQUILL_FIXTURES) + "/" + name); }

// The lines of `sketch` from the first one equal to `from`, `count` lines long.
std::vector<std::string> linesFrom(const std::string& sketch, const std::string& from, std::size_t count) {
    const std::vector<std::string> lines = splitLines(sketch);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == from) return {lines.begin() + i, lines.begin() + std::min(lines.size(), i + count)};
    return {};
}

bool hasLine(const std::string& sketch, const std::string& line) {
    for (const std::string& l : splitLines(sketch))
        if (l == line) return true;
    return false;
}

TEST(Sketch, WorkedExample) {
    const std::string sketch = generateSketch(workedExample());
    EXPECT_EQ(sketch, fixture("worked-example.ino"));
    EXPECT_EQ(splitLines(sketch).size(), 74u);
}

TEST(Sketch, WorkedExampleWithExplicitNoCurrentSense) {
    Settings s = workedExample();
    s.set(Field::currentSenseType, "nonec");
    std::vector<std::string> expected = splitLines(fixture("worked-example.ino"));
    expected.insert(expected.begin() + 33, "");
    EXPECT_EQ(splitLines(generateSketch(s)), expected);
}

TEST(Sketch, DefaultRecord) {
    EXPECT_EQ(generateSketch(defaultSettings()), "#include <SimpleFOC.h>\n\nvoid setup() {\n}\n\nvoid loop() {\n}");
}

TEST(Sketch, CommanderAlone) {
    EXPECT_EQ(generateSketch(recordWith({{Field::commander, true}})),
              "#include <SimpleFOC.h>\n\n"
              "// commander instance\n"
              "Commander command = Commander(Serial);\n"
              "void doTarget(char* cmd){command.motion(&motor, cmd);}\n\n"
              "void setup() {\n"
              "    // start serial\n"
              "    Serial.begin(115200);\n\n"
              "    // add command to commander\n"
              "    command.add('M', doTarget, \"target\");\n\n"
              "}\n\n"
              "void loop() {\n"
              "    // user communication\n"
              "    command.run();\n"
              "}");
}

TEST(Sketch, BldcOnlyWithNoCurrentSense) {
    const std::string sketch =
        generateSketch(recordWith({{Field::motorType, "bldc"}, {Field::currentSenseType, "nonec"}}));
    EXPECT_EQ(linesFrom(sketch, "void setup() {", 20),
              (std::vector<std::string>{"void setup() {", "", "    // initialize motor", "    motor.init();", "",
                                        "    _delay(1000);", "}", "", "void loop() {",
                                        "    // this function can be run at much lower frequency than loopFOC()",
                                        "    motor.move();", "", "}"}));
    EXPECT_TRUE(hasLine(sketch, "BLDCMotor motor = BLDCMotor();"));
}

// Single declaration lines for one choice and a few values.
TEST(Sketch, DeclarationLines) {
    struct Case {
        const char* what;
        Settings s;
        std::string line;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"bldc 7 / KV 100", recordWith({{Field::motorType, "bldc"}, {Field::polePairs, "7"}, {Field::kvRating, "100"}}),
         "BLDCMotor motor = BLDCMotor(7, NOT_SET, 100);"},
        {"stepper takes Lq before Ld",
         recordWith({{Field::motorType, "stepper"}, {Field::inductanceD, "2"}, {Field::inductanceQ, "1"}}),
         "StepperMotor motor = StepperMotor(NOT_SET, NOT_SET, NOT_SET, 1, 2);"},
        {"hybrid", recordWith({{Field::motorType, "hybrid"}, {Field::polePairs, "50"}}),
         "HybridStepperMotor motor = HybridStepperMotor(50);"},
        {"3pwm one pin", recordWith({{Field::pwmDriverType, "3pwm"}, {Field::pwmA, "9"}}),
         "BLDCDriver3PWM driver = BLDCDriver3PWM(9, NOT_SET, NOT_SET);"},
        {"3pwm enable only", recordWith({{Field::pwmDriverType, "3pwm"}, {Field::enable3pwm, "8"}}),
         "BLDCDriver3PWM driver = BLDCDriver3PWM(NOT_SET, NOT_SET, NOT_SET, 8);"},
        {"3pwm trimmed", recordWith({{Field::pwmDriverType, "3pwm"}, {Field::pwmA, " 9 "}}),
         "BLDCDriver3PWM driver = BLDCDriver3PWM(9, NOT_SET, NOT_SET);"},
        {"shield board uses the 3pwm list", recordWith({{Field::driverBoard, "simplefocshield"}, {Field::pwmC, "6"}}),
         "BLDCDriver3PWM driver = BLDCDriver3PWM(NOT_SET, NOT_SET, 6);"},
        {"esc board ignores 6pwm pins", recordWith({{Field::driverBoard, "bg431besc1"}, {Field::pwmAh, "1"}}),
         "BLDCDriver6PWM driver = BLDCDriver6PWM(A_PHASE_UH, A_PHASE_UL, A_PHASE_VH, A_PHASE_VL, A_PHASE_WH, A_PHASE_WL);"},
        {"6pwm", recordWith({{Field::pwmDriverType, "6pwm"}, {Field::enable6pwm, "12"}}),
         "BLDCDriver6PWM driver = BLDCDriver6PWM(NOT_SET, NOT_SET, NOT_SET, NOT_SET, NOT_SET, NOT_SET, 12);"},
        {"2pwm dir", recordWith({{Field::pwmDriverType, "2pwm2"}, {Field::dirPhase2, "4"}}),
         "StepperDriver2PWM driver = StepperDriver2PWM(NOT_SET, NOT_SET, NOT_SET, 4);"},
        {"l298n uses the 4pwm list", recordWith({{Field::driverBoard, "l298n"}, {Field::enable4pwm2, "3"}}),
         "StepperDriver4PWM driver = StepperDriver4PWM(NOT_SET, NOT_SET, NOT_SET, NOT_SET, NOT_SET, 3);"},
        {"encoder index", recordWith({{Field::sensorType, "encoder"}, {Field::encI, "4"}}),
         "Encoder sensor = Encoder(NOT_SET, NOT_SET, NOT_SET, 4);"},
        {"hall", recordWith({{Field::sensorType, "halleffect"}, {Field::hallA, "1"}}),
         "HallSensor sensor = HallSensor(1, NOT_SET, NOT_SET, NOT_SET);"},
        {"spi generic", recordWith({{Field::sensorType, "spi"}, {Field::cs, "10"}}),
         "MagneticSensorSPI sensor = MagneticSensorSPI(10, NOT_SET);"},
        {"as5147 empty chip select is not NOT_SET", recordWith({{Field::sensorType, "spi"}, {Field::spiSensorType, "as5147"}}),
         "MagneticSensorSPI sensor = MagneticSensorSPI(AS5147_SPI, );"},
        {"ma730 untrimmed", recordWith({{Field::sensorType, "spi"}, {Field::spiSensorType, "ma730"}, {Field::csMa730, " 5"}}),
         "MagneticSensorSPI sensor = MagneticSensorSPI(MA730_SPI,  5);"},
        {"i2c generic", recordWith({{Field::sensorType, "i2c"}, {Field::address, "0x36"}}),
         "MagneticSensorI2C sensor = MagneticSensorI2C(0x36, NOT_SET, NOT_SET, NOT_SET);"},
        {"as5048", recordWith({{Field::sensorType, "i2c"}, {Field::i2cSensorType, "as5048"}}),
         "MagneticSensorI2C sensor = MagneticSensorI2C(AS5048_I2C);"},
        {"analog", recordWith({{Field::sensorType, "analog"}, {Field::maxVal, "1020"}}),
         "MagneticSensorAnalog sensor = MagneticSensorAnalog(NOT_SET, NOT_SET, 1020);"},
        {"pwm sensor", recordWith({{Field::sensorType, "pwm"}, {Field::pwmPin, "3"}}),
         "MagneticSensorPWM sensor = MagneticSensorPWM(3, NOT_SET, NOT_SET);"},
        // Current sense: five arguments at least, so the call binds to (shunt, gain, pinA, pinB, pinC).
        {"shield current sense", recordWith({{Field::currentBoard, "simplefocshield"}}),
         "InlineCurrentSense currentsense = InlineCurrentSense(0.01, 50, NOT_SET, NOT_SET, NOT_SET);"},
        {"shield current sense pins",
         recordWith({{Field::currentBoard, "simplefocshield"}, {Field::currentAS, "A0"}, {Field::currentBS, "A2"}}),
         "InlineCurrentSense currentsense = InlineCurrentSense(0.01, 50, A0, A2, NOT_SET);"},
        {"inline generic without phase C",
         recordWith({{Field::currentSenseType, "inline"}, {Field::shuntI, "0.01"}, {Field::gainI, "50"},
                     {Field::currentAI, "A0"}, {Field::currentBI, "A2"}}),
         "InlineCurrentSense currentsense = InlineCurrentSense(0.01, 50, A0, A2, NOT_SET);"},
        {"inline generic phase C only", recordWith({{Field::currentSenseType, "inline"}, {Field::currentCI, "A2"}}),
         "InlineCurrentSense currentsense = InlineCurrentSense(NOT_SET, NOT_SET, NOT_SET, NOT_SET, A2);"},
        {"inline generic nothing set", recordWith({{Field::currentSenseType, "inline"}, {Field::currentAI, " "}}),
         "InlineCurrentSense currentsense = InlineCurrentSense();"},
        {"esc current sense",
         recordWith({{Field::currentBoard, "bg431besc1"}, {Field::currentSenseType, "inline"}, {Field::shuntL, "1"}}),
         "LowsideCurrentSense currentsense = LowsideCurrentSense(0.003, -64.0/7.0, A_OP1_OUT, A_OP2_OUT, A_OP3_OUT);"},
        {"lowside generic without phase C",
         recordWith({{Field::currentSenseType, "lowside"}, {Field::shuntL, "0.01"}, {Field::gainL, "40.0"},
                     {Field::currentAL, "A0"}, {Field::currentBL, "A2"}}),
         "LowsideCurrentSense currentsense = LowsideCurrentSense(0.01, 40.0, A0, A2, NOT_SET);"},
        {"lowside generic gain only", recordWith({{Field::currentSenseType, "lowside"}, {Field::gainL, "20"}}),
         "LowsideCurrentSense currentsense = LowsideCurrentSense(NOT_SET, 20, NOT_SET, NOT_SET, NOT_SET);"},
        {"lowside generic nothing set", recordWith({{Field::currentSenseType, "lowside"}}),
         "LowsideCurrentSense currentsense = LowsideCurrentSense();"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_TRUE(hasLine(generateSketch(c.s), c.line)) << c.what << "\n" << generateSketch(c.s);
}

TEST(Sketch, TwoInPinDriverWithNoPins) {
    const std::string sketch = generateSketch(recordWith({{Field::pwmDriverType, "2pwm4"}}));
    EXPECT_EQ(linesFrom(sketch, "int in1[] = {};", 3),
              (std::vector<std::string>{"int in1[] = {};", "int in2[] = {};",
                                        "StepperDriver2PWM driver = StepperDriver2PWM(NOT_SET, in1, NOT_SET, in2);"}));
    EXPECT_TRUE(hasLine(generateSketch(recordWith({{Field::pwmDriverType, "2pwm4"}, {Field::phase2b, "7"}})),
                        "int in2[] = {NOT_SET, 7};"));
}

// A blank index pin is no index pin: a callback for it would name a pin the sketch never set.
TEST(Sketch, EncoderIndexCallbackNeedsAnIndexPin) {
    for (const char* blank : {"", "  ", "\t", "\xC2\xA0"}) {
        const std::string sketch = generateSketch(recordWith({{Field::sensorType, "encoder"}, {Field::encI, blank}}));
        EXPECT_FALSE(hasLine(sketch, "void doIndex(){sensor.handleIndex();}")) << blank;
        EXPECT_EQ(linesFrom(sketch, "    // enable encoder interrupts", 3),
                  (std::vector<std::string>{"    // enable encoder interrupts",
                                            "    sensor.enableInterrupts(doA, doB);", "    // link sensor to motor"}))
            << blank;
    }
    const std::string index = generateSketch(recordWith({{Field::sensorType, "encoder"}, {Field::encI, " 4"}}));
    EXPECT_TRUE(hasLine(index, "void doIndex(){sensor.handleIndex();}"));
    EXPECT_TRUE(hasLine(index, "    sensor.enableInterrupts(doA, doB, doIndex);"));
}

TEST(Sketch, InterruptingPwmSensorWithNoCurrentSenseAndNoDriver) {
    const std::string sketch = generateSketch(recordWith(
        {{Field::sensorType, "pwm"}, {Field::pwmSensorMode, "interrupting"}, {Field::currentSenseType, "nonec"}}));
    EXPECT_EQ(linesFrom(sketch, "// create the buffering function", 3),
              (std::vector<std::string>{"// create the buffering function", "void doPWM(){sensor.handlePWM();}", ""}));
    EXPECT_EQ(linesFrom(sketch, "    sensor.enableInterrupt(doPWM);", 6),
              (std::vector<std::string>{"    sensor.enableInterrupt(doPWM);", "", "    // link sensor to motor",
                                        "    motor.linkSensor(&sensor);", "", ""}));
}

// The I2C sensor's init() begins the bus at its default clock, so the clock is set after it.
TEST(Sketch, I2cClockIsSetAfterTheSensorInit) {
    const std::vector<std::string> i2c = {"    // initialize sensor",
                                          "    sensor.init();",
                                          "    // set I2C clock speed",
                                          "    Wire.setClock(400000);",
                                          "",
                                          "    // link sensor to motor"};
    const std::vector<std::string> other = {"    // initialize sensor", "    sensor.init();",
                                            "    // link sensor to motor", "    motor.linkSensor(&sensor);", ""};
    struct Case {
        const char* what;
        Settings s;
        bool isI2c;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"generic i2c", recordWith({{Field::sensorType, "i2c"}, {Field::address, "0x36"}}), true},
        {"as5600", recordWith({{Field::sensorType, "i2c"}, {Field::i2cSensorType, "as5600"}}), true},
        {"as5048", recordWith({{Field::sensorType, "i2c"}, {Field::i2cSensorType, "as5048"}}), true},
        {"spi has no I2C clock", recordWith({{Field::sensorType, "spi"}, {Field::cs, "10"}}), false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::vector<std::string>& expected = c.isI2c ? i2c : other;
        const std::string sketch = generateSketch(c.s);
        EXPECT_EQ(linesFrom(sketch, "    // initialize sensor", expected.size()), expected) << c.what;
        const std::vector<std::string> lines = splitLines(sketch);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "    Wire.setClock(400000);"), c.isI2c ? 1 : 0) << c.what;
    }
}

TEST(Sketch, GroupCommentsHeadOnlyTheirFirstField) {
    const std::string sketch =
        generateSketch(recordWith({{Field::iVel, "20"}, {Field::sensorDirection, "Direction::CW"}}));
    EXPECT_FALSE(hasLine(sketch, "    // velocity PID controller"));
    EXPECT_TRUE(hasLine(sketch, "    motor.PID_velocity.I = 20;"));
    EXPECT_FALSE(hasLine(sketch, "    // motor alignment and sensor parameters"));
    EXPECT_EQ(linesFrom(sketch, "    motor.sensor_direction = Direction::CW;", 3),
              (std::vector<std::string>{"    motor.sensor_direction = Direction::CW;", "", "}"}));
}

// A value is written as typed; a blank one is no value, so its row is left out.
TEST(Sketch, SingleValuesAreInsertedUntrimmed) {
    const std::string sketch = generateSketch(
        recordWith({{Field::voltageLimit, " 6 "}, {Field::velocityLimit, " "}, {Field::currentLimit, "\t"}}));
    EXPECT_TRUE(hasLine(sketch, "    motor.voltage_limit =  6 ;"));
    EXPECT_EQ(sketch.find("motor.velocity_limit"), std::string::npos);
    EXPECT_EQ(sketch.find("motor.current_limit"), std::string::npos);
}

// Rows that must stay silent for their condition.
TEST(Sketch, ConditionsThatEmitNothing) {
    const std::string base = generateSketch(defaultSettings());
    // clang-format off
    const std::vector<std::pair<const char*, Settings>> cases = {
        {"skipAlign without current sensing", recordWith({{Field::skipAlign, true}})},
        {"psuVoltage without a driver", recordWith({{Field::psuVoltage, "12"}, {Field::pwmDriverType, "3pwm"}})},
        {"monitor fields while monitoring is off", recordWith({{Field::monitorVariables, "_MON_TARGET"}, {Field::disableDebug, true}})},
        {"motion identifier outside the table", recordWith({{Field::motionController, "fast"}})},
        {"torque value of another type", recordWith({{Field::torqueController, 1}})},
        {"modulation null", recordWith({{Field::focModulation, nullptr}})},
    };
    // clang-format on
    for (const auto& [what, s] : cases) {
        const std::string sketch = generateSketch(s);
        EXPECT_FALSE(hasLine(sketch, "    driver.voltage_power_supply = 12;")) << what;
        EXPECT_FALSE(hasLine(sketch, "    currentsense.skip_align = true;")) << what;
        EXPECT_FALSE(hasLine(sketch, "    SimpleFOCDebug::enable(NULL);")) << what;
        EXPECT_EQ(linesFrom(sketch, "void setup() {", 2), linesFrom(base, "void setup() {", 2)) << what;
    }
}

TEST(Sketch, CustomControlLinksItsFunctionBeforeTheModeLines) {
    const std::string sketch = generateSketch(recordWith({{Field::motionController, "customcontrol"}}));
    EXPECT_EQ(linesFrom(sketch, "// custom motion control function (advanced)", 6),
              (std::vector<std::string>{
                  "// custom motion control function (advanced)", "float customMotionControl(FOCMotor* motor) {",
                  "    // return target torque (A or V depending on torque control)", "    return 0;", "}", ""}));
    EXPECT_EQ(
        linesFrom(sketch, "    // link custom motion control function", 5),
        (std::vector<std::string>{
            "    // link custom motion control function", "    motor.linkCustomMotionControl(customMotionControl);", "",
            "    // set motion control type to custom", "    motor.controller = MotionControlType::custom;"}));
}

TEST(Sketch, MappingTablesGiveWordsAndEnumerators) {
    struct Case {
        Field field;
        const char* id;
        std::string comment, line;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {Field::motionController, "torquecontrol", "torque (default)", "motor.controller = MotionControlType::torque;"},
        {Field::motionController, "anglenocascadecontrol", "angle nocascade", "motor.controller = MotionControlType::angle_nocascade;"},
        {Field::motionController, "angleopenloopcontrol", "angle openloop", "motor.controller = MotionControlType::angle_openloop;"},
        {Field::torqueController, "estimatedcurrent", "estimated current", "motor.torque_controller = TorqueControlType::estimated_current;"},
        {Field::torqueController, "foccurrent", "foc current", "motor.torque_controller = TorqueControlType::foc_current;"},
        {Field::focModulation, "sinepwm", "sinusoidal", "motor.foc_modulation = FOCModulationType::SinePWM;"},
        {Field::focModulation, "trapezoid150", "trapezoidal 150", "motor.foc_modulation = FOCModulationType::Trapezoid_150;"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string sketch = generateSketch(recordWith({{c.field, c.id}}));
        const std::string kind = c.field == Field::motionController   ? "motion control"
                                 : c.field == Field::torqueController ? "torque control"
                                                                      : "FOC modulation";
        EXPECT_EQ(linesFrom(sketch, "    // set " + kind + " type to " + c.comment, 3),
                  (std::vector<std::string>{"    // set " + kind + " type to " + c.comment, "    " + c.line, ""}))
            << c.id;
    }
}

TEST(Sketch, MonitoringAndCurrentSenseBlocks) {
    const std::string sketch = generateSketch(recordWith({{Field::monitoring, true},
                                                          {Field::monitorDecimals, "4"},
                                                          {Field::monitorSeparator, "'\\t'"},
                                                          {Field::disableDebug, true},
                                                          {Field::currentSenseType, "inline"},
                                                          {Field::skipAlign, true}}));
    EXPECT_EQ(
        linesFrom(sketch, "    // use monitoring", 13),
        (std::vector<std::string>{
            "    // use monitoring", "    motor.useMonitoring(Serial);", "    motor.monitor_decimals = 4;",
            "    motor.monitor_separator = '\\t';", "    SimpleFOCDebug::enable(NULL);", "",
            "    // initialize current sensing and link it to the motor",
            "    // https://docs.simplefoc.com/inline_current_sense#where-to-place-the-current_sense-configuration-in-your-foc-code",
            "    currentsense.skip_align = true;", "    currentsense.init();",
            "    motor.linkCurrentSense(&currentsense);", "", "}"}));
    EXPECT_EQ(linesFrom(sketch, "void loop() {", 4),
              (std::vector<std::string>{"void loop() {", "    // significantly slowing the execution down",
                                        "    motor.monitor();", ""}));
}

TEST(Sketch, TwoDriverBlocksFromAnOddImportStandInTableOrder) {
    const std::string sketch =
        generateSketch(recordWith({{Field::pwmDriverType, "6pwm"}, {Field::driverBoard, "simplefocshield"}}));
    const std::size_t three = sketch.find("BLDCDriver3PWM driver");
    const std::size_t six = sketch.find("BLDCDriver6PWM driver");
    ASSERT_NE(three, std::string::npos);
    ASSERT_NE(six, std::string::npos);
    EXPECT_LT(three, six);
}

TEST(Sketch, UnknownMotorDeclaresNoMotorButStillUsesIt) {
    SettingsStore store;
    store.importText(R"({"motorType":"brushless","driverBoard":"other","sensorType":null})");
    const std::string sketch = generateSketch(store.settings());
    EXPECT_EQ(sketch.find("Motor motor"), std::string::npos);
    EXPECT_TRUE(hasLine(sketch, "    motor.init();"));
    EXPECT_TRUE(hasLine(sketch, "    motor.move();"));
}

TEST(Sketch, OddValuesInTextFieldsFollowTheConvention) {
    const std::string sketch = generateSketch(recordWith({{Field::motorType, "bldc"},
                                                          {Field::polePairs, 7},
                                                          {Field::kvRating, 0.5},
                                                          {Field::phaseResistance, Value::array({1})},
                                                          {Field::voltageLimit, nullptr},
                                                          {Field::velocityLimit, true},
                                                          {Field::pVel, 1.5}}));
    EXPECT_TRUE(hasLine(sketch, "BLDCMotor motor = BLDCMotor(7, NOT_SET, 0.5);"));
    EXPECT_TRUE(hasLine(sketch, "    motor.PID_velocity.P = 1.5;"));
    EXPECT_EQ(sketch.find("voltage_limit"), std::string::npos);
    EXPECT_EQ(sketch.find("velocity_limit"), std::string::npos);
}

TEST(Sketch, NoLineEndsWithABlankOrHoldsACarriageReturn) {
    Settings s = workedExample();
    s.set(Field::monitoring, true);
    s.set(Field::currentBoard, "simplefocshield");
    s.set(Field::sensorType, "halleffect");
    s.set(Field::motionController, "customcontrol");
    for (const std::string& line : splitLines(generateSketch(s))) {
        if (line.empty()) continue;
        EXPECT_NE(line.back(), ' ') << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace motoquill
