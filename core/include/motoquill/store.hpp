// The one shared, observable record and the selection rules that change it.
#pragma once

#include <bitset>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "motoquill/settings.hpp"
#include "motoquill/settings_file.hpp"

namespace motoquill {

// What one completed write changed: the record's fields, and whether an extra member did.
struct ChangeSet {
    std::bitset<kFieldCount> fields;
    bool extras = false;

    bool empty() const { return fields.none() && !extras; }
    bool has(Field f) const { return fields.test(index(f)); }
    std::vector<Field> list() const;
};

struct ImportOutcome {
    ImportStatus status;
    ChangeSet changes;
};

// Owns the record for the whole run. Every write goes through here, and each completed
// rule, text write or import notifies the listeners once, with everything it changed,
// so a view never sees half a cascade.
class SettingsStore {
public:
    using Listener = std::function<void(const ChangeSet&)>;

    const Settings& settings() const { return record_; }

    int subscribe(Listener listener);
    void unsubscribe(int id);

    // Selection rules. A choice rule takes an identifier or null; a check-box rule a boolean.
    ChangeSet selectMotorType(const Value& id);
    ChangeSet selectDriverBoard(const Value& id);
    ChangeSet selectDriverType(const Value& id);
    ChangeSet selectSensorType(const Value& id);
    ChangeSet selectSpiSensorType(const Value& id);
    ChangeSet selectI2cSensorType(const Value& id);
    ChangeSet selectPwmSensorMode(const Value& id);
    ChangeSet selectCurrentBoard(const Value& id);
    ChangeSet selectCurrentSenseType(const Value& id);
    ChangeSet setSkipAlign(bool on);
    ChangeSet selectMotionController(const Value& id);
    ChangeSet selectTorqueController(const Value& id);
    ChangeSet selectFocModulation(const Value& id);
    ChangeSet setCommander(bool on);
    ChangeSet setMonitoring(bool on);
    ChangeSet setDisableDebug(bool on);

    // A rule by its name, for callers that dispatch on text (the page). Unknown names change nothing.
    ChangeSet applyRule(std::string_view rule, const Value& argument);
    static bool isRule(std::string_view rule);

    // A free-text field (or the sensor direction) written exactly as typed. Other fields are
    // left alone: their changes go through the rules.
    ChangeSet writeText(Field f, std::string text);

    // The import algorithm on a settings file's text.
    ImportOutcome importText(std::string_view text);

    // A write in progress; the rule table works on it.
    class Write;

private:
    ChangeSet finish(Write& w);

    Settings record_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace motoquill
