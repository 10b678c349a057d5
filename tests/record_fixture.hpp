// Small helpers for building records in tests.
#pragma once

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "motoquill/settings.hpp"

namespace motoquill::testing {

// A default record with the given fields overwritten.
inline Settings recordWith(std::initializer_list<std::pair<Field, Value>> values) {
    Settings s = defaultSettings();
    for (const auto& [f, v] : values) s.set(f, v);
    return s;
}

// The worked example: BLDC, 3PWM driver, AS5600, velocity control, Commander.
inline Settings workedExample() {
    // clang-format off
    return recordWith({{Field::motorType, "bldc"},      {Field::polePairs, "7"},
                       {Field::pwmDriverType, "3pwm"},  {Field::pwmA, "9"},
                       {Field::pwmB, "10"},             {Field::pwmC, "11"},
                       {Field::enable3pwm, "8"},        {Field::psuVoltage, "12"},
                       {Field::sensorType, "i2c"},      {Field::i2cSensorType, "as5600"},
                       {Field::motionController, "velocitycontrol"},
                       {Field::torqueController, "voltage"},
                       {Field::focModulation, "spacevectorpwm"},
                       {Field::pVel, "0.2"},            {Field::iVel, "20"},
                       {Field::velFilter, "0.01"},      {Field::voltageLimit, "6"},
                       {Field::velocityLimit, "20"},    {Field::commander, true}});
    // clang-format on
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

}  // namespace motoquill::testing
