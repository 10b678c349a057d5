// Small helpers for building records in tests.
#pragma once

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "motoquill/settings.hpp"
#include "motoquill/store.hpp"

namespace motoquill::testing {

// A default record with the given fields overwritten.
inline Settings recordWith(std::initializer_list<std::pair<Field, Value>> values) {
    Settings s = defaultSettings();
    for (const auto& [f, v] : values) s.set(f, v);
    return s;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The worked example (BLDC, 3PWM driver, AS5600, velocity control, Commander), imported from
// its one home, examples/worked-example.json, as the page's Import reads it.
inline Settings workedExample() {
    const std::string path = std::string(MOTOQUILL_EXAMPLES) + "/worked-example.json";
    SettingsStore store;
    if (store.importText(readFile(path)).status != ImportStatus::Imported)
        throw std::runtime_error("cannot import the worked example " + path);
    return store.settings();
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
