// What the motor library takes where the sketch writes a field's text as code: a value that
// does not fit its kind makes a sketch that does not compile. The page writes what the user
// typed; clients that promise a compiling sketch check a value against its kind first.
#include <array>

#include "motoquill/sketch.hpp"

namespace motoquill {

namespace {

struct FieldArgument {
    Field field;
    ArgumentKind kind;
};

using F = Field;
using K = ArgumentKind;
// clang-format off
constexpr FieldArgument kFieldArguments[] = {
    {F::polePairs, K::Number}, {F::phaseResistance, K::Number}, {F::kvRating, K::Number},
    {F::inductance, K::Number}, {F::inductanceBldcD, K::Number}, {F::inductanceD, K::Number}, {F::inductanceQ, K::Number},
    {F::voltageLimit, K::Number}, {F::velocityLimit, K::Number}, {F::voltageAlign, K::Number},
    {F::velocityIndex, K::Number}, {F::sensorOffset, K::Number}, {F::zeroElectricOffset, K::Number},
    {F::sensorDirection, K::Enumerator}, {F::currentLimit, K::Number},
    {F::pwmA, K::Pin}, {F::pwmB, K::Pin}, {F::pwmC, K::Pin}, {F::enable3pwm, K::Pin},
    {F::pwmAh, K::Pin}, {F::pwmAl, K::Pin}, {F::pwmBh, K::Pin}, {F::pwmBl, K::Pin}, {F::pwmCh, K::Pin}, {F::pwmCl, K::Pin},
    {F::enable6pwm, K::Pin},
    {F::pwm1, K::Pin}, {F::phase1a, K::Pin}, {F::phase1b, K::Pin}, {F::pwm2, K::Pin}, {F::phase2a, K::Pin}, {F::phase2b, K::Pin},
    {F::enable2pwm41, K::Pin}, {F::enable2pwm42, K::Pin},
    {F::pwmPhase1, K::Pin}, {F::dirPhase1, K::Pin}, {F::pwmPhase2, K::Pin}, {F::dirPhase2, K::Pin},
    {F::enable2pwm21, K::Pin}, {F::enable2pwm22, K::Pin},
    {F::pwm1a, K::Pin}, {F::pwm1b, K::Pin}, {F::pwm2a, K::Pin}, {F::pwm2b, K::Pin}, {F::enable4pwm1, K::Pin}, {F::enable4pwm2, K::Pin},
    {F::psuVoltage, K::Number}, {F::driverVoltageLimit, K::Number},
    {F::encA, K::Pin}, {F::encB, K::Pin}, {F::encI, K::Pin}, {F::ppr, K::Number},
    {F::hallA, K::Pin}, {F::hallB, K::Pin}, {F::hallC, K::Pin}, {F::hallPolePairs, K::Number},
    {F::cs, K::Pin}, {F::resSpi, K::Number}, {F::spiReg, K::Number}, {F::csAs5147, K::Pin}, {F::csMa730, K::Pin},
    {F::address, K::Number}, {F::resI2c, K::Number}, {F::i2cReg, K::Number}, {F::msbReg, K::Number},
    {F::analogPin, K::Pin}, {F::minVal, K::Number}, {F::maxVal, K::Number},
    {F::pwmPin, K::Pin}, {F::tMin, K::Number}, {F::tMax, K::Number},
    {F::shuntI, K::Number}, {F::gainI, K::Number}, {F::currentAI, K::Pin}, {F::currentBI, K::Pin}, {F::currentCI, K::Pin},
    {F::shuntL, K::Number}, {F::gainL, K::Number}, {F::currentAL, K::Pin}, {F::currentBL, K::Pin}, {F::currentCL, K::Pin},
    {F::currentAS, K::Pin}, {F::currentBS, K::Pin},
    {F::pVel, K::Number}, {F::iVel, K::Number}, {F::dVel, K::Number}, {F::pAngle, K::Number},
    {F::velFilter, K::Number}, {F::velOutputRamp, K::Number}, {F::velLimit, K::Number}, {F::velSampling, K::Number},
    {F::feedForwardVelocity, K::Number}, {F::feedForwardCurrentQ, K::Number}, {F::feedForwardCurrentD, K::Number},
    {F::feedForwardVoltageQ, K::Number}, {F::feedForwardVoltageD, K::Number}, {F::motionDownsampling, K::Number},
    {F::monitorVariables, K::MonitorFlags}, {F::monitorDownsample, K::Number}, {F::monitorDecimals, K::Number},
    {F::monitorSeparator, K::Character}, {F::monitorStartChar, K::Character}, {F::monitorEndChar, K::Character},
};

// The library's monitoring flags (its FOCMotor header's _MON_ constants).
constexpr std::array<std::string_view, 7> kMonitorFlags{
    "_MON_TARGET", "_MON_VOLT_Q", "_MON_VOLT_D", "_MON_CURR_Q", "_MON_CURR_D", "_MON_VEL", "_MON_ANGLE"};
// clang-format on

}  // namespace

std::optional<ArgumentKind> argumentKind(Field f) {
    for (const FieldArgument& a : kFieldArguments)
        if (a.field == f) return a.kind;
    return std::nullopt;
}

std::string_view argumentKindName(ArgumentKind k) {
    switch (k) {
        case ArgumentKind::Number: return "number";
        case ArgumentKind::Pin: return "pin";
        case ArgumentKind::Character: return "character";
        case ArgumentKind::MonitorFlags: return "monitor-flags";
        case ArgumentKind::Enumerator: return "enumerator";
    }
    return "";
}

std::span<const std::string_view> monitorFlags() { return kMonitorFlags; }

}  // namespace motoquill
