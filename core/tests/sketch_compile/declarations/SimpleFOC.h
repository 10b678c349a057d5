// The SimpleFOC 2.4.0 interface that generated sketches use, as declarations only: each class a
// sketch names with every one of its constructors (so that overload resolution binds as the
// library's would), and the members, enumerations, functions and constants the sketch rows
// write. Nothing here has a body, so a sketch compiles against it to an object and is never
// linked. The comment above each declaration names the library header it stands for. A board's
// pin names are not here: the compile check declares them per board from its pin facts.
#ifndef MOTOQUILL_SIMPLEFOC_DECLARATIONS_H
#define MOTOQUILL_SIMPLEFOC_DECLARATIONS_H

#include <Arduino.h>
#include <SPI.h>
#include <Wire.h>

// src/common/foc_utils.h: the utility constants a value may name
#define _2_SQRT3 1.15470053838f
#define _SQRT3 1.73205080757f
#define _1_SQRT3 0.57735026919f
#define _SQRT3_2 0.86602540378f
#define _SQRT2 1.41421356237f
#define _120_D2R 2.09439510239f
#define _PI 3.14159265359f
#define _PI_2 1.57079632679f
#define _PI_3 1.0471975512f
#define _2PI 6.28318530718f
#define _3PI_2 4.71238898038f
#define _PI_6 0.52359877559f
#define _RPM_TO_RADS 0.10471975512f
// src/common/foc_utils.h
#define NOT_SET -12345.0f
// src/common/foc_utils.h
#define _NC ((int)NOT_SET)
// src/common/foc_utils.h
struct DQCurrent_s {
    float d;
    float q;
};
// src/common/foc_utils.h
struct DQVoltage_s {
    float d;
    float q;
};
// src/common/foc_utils.h
struct PhaseCurrent_s {
    float a;
    float b;
    float c;
};

// src/common/time_utils.h
void _delay(unsigned long ms);
// src/common/time_utils.h
unsigned long _micros();

// src/common/pid.h
class PIDController {
public:
    PIDController(float P, float I, float D, float ramp = NOT_SET, float limit = NOT_SET,
                  float sampling_time = NOT_SET);
    float operator()(float error);
    void reset();
    float P;
    float I;
    float D;
    float output_ramp;
    float limit;
    float Ts;
};

// src/common/lowpass_filter.h
class LowPassFilter {
public:
    LowPassFilter(float Tf);
    float operator()(float x);
    float Tf;
};

// src/common/base_classes/Sensor.h
enum Direction : int8_t { CW = 1, CCW = -1, UNKNOWN = 0 };
// src/common/base_classes/Sensor.h
enum Pullup : uint8_t { USE_INTERN = 0x00, USE_EXTERN = 0x01 };
// src/common/base_classes/Sensor.h
class Sensor {
public:
    virtual float getMechanicalAngle();
    virtual float getAngle();
    virtual float getVelocity();
    virtual void update();
    virtual int needsSearch();

protected:
    virtual float getSensorAngle() = 0;
    virtual void init();
};

// src/common/base_classes/FOCDriver.h
enum PhaseState : uint8_t { PHASE_OFF = 0, PHASE_ON = 1, PHASE_HI = 2, PHASE_LO = 3 };
// src/common/base_classes/FOCDriver.h
enum DriverType { UnknownDriver = 0, BLDC = 1, Stepper = 2, Hybrid = 3 };
// src/common/base_classes/FOCDriver.h
class FOCDriver {
public:
    virtual int init() = 0;
    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual DriverType type() = 0;
    long pwm_frequency;
    float voltage_power_supply;
    float voltage_limit;
};
// src/common/base_classes/BLDCDriver.h
class BLDCDriver : public FOCDriver {
public:
    virtual void setPwm(float Ua, float Ub, float Uc) = 0;
    virtual void setPhaseState(PhaseState sa, PhaseState sb, PhaseState sc) = 0;
    DriverType type() override;
};
// src/common/base_classes/StepperDriver.h
class StepperDriver : public FOCDriver {
public:
    virtual void setPwm(float Ua, float Ub) = 0;
    virtual void setPhaseState(PhaseState sa, PhaseState sb) = 0;
    DriverType type() override;
};

// src/common/base_classes/CurrentSense.h
class CurrentSense {
public:
    virtual int init() = 0;
    virtual PhaseCurrent_s getPhaseCurrents() = 0;
    virtual int driverAlign(float align_voltage, bool modulation_centered = false);
    void linkDriver(FOCDriver* driver);
    bool skip_align;
};

// src/common/base_classes/FOCMotor.h
#define _MON_TARGET 0b1000000
// src/common/base_classes/FOCMotor.h
#define _MON_VOLT_Q 0b0100000
// src/common/base_classes/FOCMotor.h
#define _MON_VOLT_D 0b0010000
// src/common/base_classes/FOCMotor.h
#define _MON_CURR_Q 0b0001000
// src/common/base_classes/FOCMotor.h
#define _MON_CURR_D 0b0000100
// src/common/base_classes/FOCMotor.h
#define _MON_VEL 0b0000010
// src/common/base_classes/FOCMotor.h
#define _MON_ANGLE 0b0000001
// src/common/base_classes/FOCMotor.h
enum MotionControlType : uint8_t {
    torque = 0x00,
    velocity = 0x01,
    angle = 0x02,
    velocity_openloop = 0x03,
    angle_openloop = 0x04,
    angle_nocascade = 0x05,
    custom = 0x06
};
// src/common/base_classes/FOCMotor.h
enum TorqueControlType : uint8_t { voltage = 0x00, dc_current = 0x01, foc_current = 0x02, estimated_current = 0x03 };
// src/common/base_classes/FOCMotor.h
enum FOCModulationType : uint8_t { SinePWM = 0x00, SpaceVectorPWM = 0x01, Trapezoid_120 = 0x02, Trapezoid_150 = 0x03 };
// src/common/base_classes/FOCMotor.h
class FOCMotor {
public:
    FOCMotor();
    virtual int init() = 0;
    virtual void disable() = 0;
    virtual void enable() = 0;
    virtual void setPhaseVoltage(float Uq, float Ud, float angle_el) = 0;
    virtual float estimateBEMF(float velocity);
    virtual int initFOC();
    virtual void loopFOC();
    virtual void move(float target = NOT_SET);
    void linkSensor(Sensor* sensor);
    void linkCurrentSense(CurrentSense* current_sense);
    void linkCustomMotionControl(float (*controlMethod)(FOCMotor* motor));
    void useMonitoring(Print& serial);
    void monitor();

    float target;
    float feed_forward_velocity;
    DQCurrent_s feed_forward_current;
    DQVoltage_s feed_forward_voltage;
    float voltage_sensor_align;
    float velocity_index_search;
    float phase_resistance;
    int pole_pairs;
    float KV_rating;
    float phase_inductance;
    float voltage_limit;
    float current_limit;
    float velocity_limit;
    FOCModulationType foc_modulation;
    TorqueControlType torque_controller;
    MotionControlType controller;
    PIDController PID_current_q;
    PIDController PID_current_d;
    LowPassFilter LPF_current_q;
    LowPassFilter LPF_current_d;
    PIDController PID_velocity;
    PIDController P_angle;
    LowPassFilter LPF_velocity;
    LowPassFilter LPF_angle;
    unsigned int motion_downsample;
    float sensor_offset;
    float zero_electric_angle;
    Direction sensor_direction;
    unsigned int monitor_downsample;
    char monitor_start_char;
    char monitor_end_char;
    char monitor_separator;
    unsigned int monitor_decimals;
    uint8_t monitor_variables;
};

// src/BLDCMotor.h
class BLDCMotor : public FOCMotor {
public:
    BLDCMotor(int pp, float R = NOT_SET, float KV = NOT_SET, float L_q = NOT_SET, float L_d = NOT_SET);
    virtual void linkDriver(BLDCDriver* driver);
    int init() override;
    void disable() override;
    void enable() override;
    void setPhaseVoltage(float Uq, float Ud, float angle_el) override;
    float estimateBEMF(float velocity) override;
};
// src/StepperMotor.h
class StepperMotor : public FOCMotor {
public:
    StepperMotor(int pp, float R = NOT_SET, float KV = NOT_SET, float L_q = NOT_SET, float L_d = NOT_SET);
    void linkDriver(StepperDriver* driver);
    int init() override;
    void disable() override;
    void enable() override;
    void setPhaseVoltage(float Uq, float Ud, float angle_el) override;
    float estimateBEMF(float velocity) override;
};
// src/HybridStepperMotor.h
class HybridStepperMotor : public FOCMotor {
public:
    HybridStepperMotor(int pp, float R = NOT_SET, float KV = NOT_SET, float L_q = NOT_SET, float L_d = NOT_SET);
    void linkDriver(BLDCDriver* driver);
    void linkCurrentSense(CurrentSense* current_sense);
    int init() override;
    void disable() override;
    void enable() override;
    void setPhaseVoltage(float Uq, float Ud, float angle_el) override;
    float estimateBEMF(float velocity) override;
};

// src/drivers/BLDCDriver3PWM.h
class BLDCDriver3PWM : public BLDCDriver {
public:
    BLDCDriver3PWM(int phA, int phB, int phC, int en1 = NOT_SET, int en2 = NOT_SET, int en3 = NOT_SET);
    int init() override;
    void disable() override;
    void enable() override;
    void setPwm(float Ua, float Ub, float Uc) override;
    void setPhaseState(PhaseState sa, PhaseState sb, PhaseState sc) override;
};
// src/drivers/BLDCDriver6PWM.h
class BLDCDriver6PWM : public BLDCDriver {
public:
    BLDCDriver6PWM(int phA_h, int phA_l, int phB_h, int phB_l, int phC_h, int phC_l, int en = NOT_SET);
    int init() override;
    void disable() override;
    void enable() override;
    void setPwm(float Ua, float Ub, float Uc) override;
    void setPhaseState(PhaseState sa, PhaseState sb, PhaseState sc) override;
};
// src/drivers/StepperDriver2PWM.h
class StepperDriver2PWM : public StepperDriver {
public:
    StepperDriver2PWM(int pwm1, int* in1, int pwm2, int* in2, int en1 = NOT_SET, int en2 = NOT_SET);
    StepperDriver2PWM(int pwm1, int dir1, int pwm2, int dir2, int en1 = NOT_SET, int en2 = NOT_SET);
    int init() override;
    void disable() override;
    void enable() override;
    void setPwm(float Ua, float Ub) override;
    void setPhaseState(PhaseState sa, PhaseState sb) override;
};
// src/drivers/StepperDriver4PWM.h
class StepperDriver4PWM : public StepperDriver {
public:
    StepperDriver4PWM(int ph1A, int ph1B, int ph2A, int ph2B, int en1 = NOT_SET, int en2 = NOT_SET);
    int init() override;
    void disable() override;
    void enable() override;
    void setPwm(float Ua, float Ub) override;
    void setPhaseState(PhaseState sa, PhaseState sb) override;
};

// src/sensors/Encoder.h
class Encoder : public Sensor {
public:
    Encoder(int encA, int encB, float ppr, int index = 0);
    void init() override;
    void enableInterrupts(void (*doA)() = nullptr, void (*doB)() = nullptr, void (*doIndex)() = nullptr);
    void handleA();
    void handleB();
    void handleIndex();
    float getSensorAngle() override;
    Pullup pullup;
};
// src/sensors/HallSensor.h
class HallSensor : public Sensor {
public:
    HallSensor(int encA, int encB, int encC, int pp);
    void init() override;
    void enableInterrupts(void (*doA)() = nullptr, void (*doB)() = nullptr, void (*doC)() = nullptr);
    void handleA();
    void handleB();
    void handleC();
    float getSensorAngle() override;
    Pullup pullup;
};
// src/sensors/MagneticSensorSPI.h
struct MagneticSensorSPIConfig_s {
    int spi_mode;
    long clock_speed;
    int bit_resolution;
    int angle_register;
    int data_start_bit;
    int command_rw_bit;
    int command_parity_bit;
};
// src/sensors/MagneticSensorSPI.h
extern MagneticSensorSPIConfig_s AS5147_SPI, AS5048_SPI, AS5047_SPI, MA730_SPI;
// src/sensors/MagneticSensorSPI.h
class MagneticSensorSPI : public Sensor {
public:
    MagneticSensorSPI(int cs, int bit_resolution, int angle_register = 0);
    MagneticSensorSPI(MagneticSensorSPIConfig_s config, int cs);
    void init(SPIClass* _spi = &SPI);
    float getSensorAngle() override;
};
// src/sensors/MagneticSensorI2C.h
struct MagneticSensorI2CConfig_s {
    uint8_t chip_address;
    uint8_t bit_resolution;
    uint8_t angle_register;
    uint8_t msb_mask;
    uint8_t msb_shift;
    uint8_t lsb_mask;
    uint8_t lsb_shift;
};
// src/sensors/MagneticSensorI2C.h
extern MagneticSensorI2CConfig_s AS5600_I2C, AS5048_I2C;
// src/sensors/MagneticSensorI2C.h
class MagneticSensorI2C : public Sensor {
public:
    MagneticSensorI2C(uint8_t _chip_address, int _bit_resolution, uint8_t _angle_register_msb, int _msb_bits_used);
    MagneticSensorI2C(MagneticSensorI2CConfig_s config);
    void init(TwoWire* _wire = &Wire);
    float getSensorAngle() override;
};
// src/sensors/MagneticSensorAnalog.h
class MagneticSensorAnalog : public Sensor {
public:
    MagneticSensorAnalog(uint8_t _pinAnalog, int _min = 0, int _max = 0);
    void init() override;
    float getSensorAngle() override;
    Pullup pullup;
};
// src/sensors/MagneticSensorPWM.h
class MagneticSensorPWM : public Sensor {
public:
    MagneticSensorPWM(uint8_t _pinPWM, int _min = 0, int _max = 0);
    MagneticSensorPWM(uint8_t _pinPWM, int freqHz, int _total_pwm_clocks, int _min_pwm_clocks, int _max_pwm_clocks);
    void init() override;
    float getSensorAngle() override;
    void handlePWM();
    void enableInterrupt(void (*doPWM)());
};

// src/current_sense/InlineCurrentSense.h
class InlineCurrentSense : public CurrentSense {
public:
    InlineCurrentSense(float shunt_resistor, float gain, int pinA, int pinB, int pinC = NOT_SET);
    InlineCurrentSense(float mVpA, int pinA, int pinB, int pinC = NOT_SET);
    int init() override;
    PhaseCurrent_s getPhaseCurrents() override;
};
// src/current_sense/LowsideCurrentSense.h
class LowsideCurrentSense : public CurrentSense {
public:
    LowsideCurrentSense(float shunt_resistor, float gain, int pinA, int pinB, int pinC = _NC);
    LowsideCurrentSense(float mVpA, int pinA, int pinB, int pinC = _NC);
    int init() override;
    PhaseCurrent_s getPhaseCurrents() override;
};

// src/communication/Commander.h
typedef void (*CommandCallback)(char*);
// src/communication/Commander.h
class Commander {
public:
    Commander(Stream& serial, char eol = '\n', bool echo = false);
    Commander(char eol = '\n', bool echo = false);
    void run();
    void run(Stream& reader, char eol = '\n');
    void run(char* user_input);
    void add(char id, CommandCallback onCommand, const char* label = nullptr);
    void motor(FOCMotor* motor, char* user_cmd);
    void motion(FOCMotor* motor, char* user_cmd, char* separator = (char*)" ");
    void target(FOCMotor* motor, char* user_cmd, char* separator = (char*)" ");
};

// src/communication/SimpleFOCDebug.h
class SimpleFOCDebug {
public:
    static void enable(Print* debugPrint = &Serial);
};

#endif
