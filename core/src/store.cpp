#include "motoquill/store.hpp"

#include <algorithm>
#include <array>

namespace motoquill {

std::vector<Field> ChangeSet::list() const {
    std::vector<Field> out;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (fields.test(i)) out.push_back(static_cast<Field>(i));
    return out;
}

// One write in progress: records what it changed until it is finished. A field that a
// cascade changes and then sets back (the motor type chosen again) counts as unchanged.
class SettingsStore::Write {
public:
    explicit Write(Settings& record) : record_(record) {}

    const Settings& record() const { return record_; }
    void set(Field f, Value v) {
        const std::size_t i = index(f);
        Value before = touched_.test(i) ? Value() : record_.value(f);
        if (!record_.set(f, std::move(v))) return;
        if (!touched_.test(i)) {
            touched_.set(i);
            before_[i] = std::move(before);
        }
    }
    void setByName(std::string_view name, Value v) {
        if (std::optional<Field> f = fieldByName(name)) set(*f, std::move(v));
        else if (record_.setExtra(name, std::move(v))) changes_.extras = true;
    }
    ChangeSet changes() {
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            if (!touched_.test(i)) continue;
            const Value& now = record_.value(static_cast<Field>(i));
            if (now.type() != before_[i].type() || now != before_[i]) changes_.fields.set(i);
        }
        return changes_;
    }

private:
    Settings& record_;
    std::bitset<kFieldCount> touched_;
    std::array<Value, kFieldCount> before_;
    ChangeSet changes_;
};

namespace {

bool isOpenLoop(const Settings& s) {
    return s.is(Field::motionController, "velocityopenloopcontrol") ||
           s.is(Field::motionController, "angleopenloopcontrol");
}

bool truth(const Value& v) { return v.is_boolean() && v.get<bool>(); }

}  // namespace

// The rules, each a function of the write in progress and its argument.
struct RuleSpec {
    std::string_view name;
    void (*apply)(SettingsStore::Write&, const Value&);
};

namespace {

using W = SettingsStore::Write;

const std::array<RuleSpec, 16> kRules{{
    {"selectMotorType",
     [](W& w, const Value& id) {
         for (std::size_t i = 0; i < kFieldCount; ++i)
             w.set(static_cast<Field>(i), defaultValue(static_cast<Field>(i)));
         w.set(Field::motorType, id);
     }},
    {"selectDriverBoard",
     [](W& w, const Value& id) {
         w.set(Field::driverBoard, id);
         if (!w.record().is(Field::driverBoard, "other")) w.set(Field::pwmDriverType, nullptr);
     }},
    {"selectDriverType", [](W& w, const Value& id) { w.set(Field::pwmDriverType, id); }},
    {"selectSensorType",
     [](W& w, const Value& id) {
         w.set(Field::sensorType, id);
         const Settings& s = w.record();
         const bool noSensor = id.is_null() || (id.is_string() && id.get_ref<const std::string&>() == "nones");
         if (noSensor ? (!s.isNull(Field::motionController) && !isOpenLoop(s)) : isOpenLoop(s))
             w.set(Field::motionController, nullptr);
     }},
    {"selectSpiSensorType", [](W& w, const Value& id) { w.set(Field::spiSensorType, id); }},
    {"selectI2cSensorType", [](W& w, const Value& id) { w.set(Field::i2cSensorType, id); }},
    {"selectPwmSensorMode", [](W& w, const Value& id) { w.set(Field::pwmSensorMode, id); }},
    {"selectCurrentBoard",
     [](W& w, const Value& id) {
         w.set(Field::currentBoard, id);
         if (!w.record().is(Field::currentBoard, "other")) w.set(Field::currentSenseType, nullptr);
     }},
    {"selectCurrentSenseType",
     [](W& w, const Value& id) {
         w.set(Field::currentSenseType, id);
         if (w.record().is(Field::currentSenseType, "nonec")) w.set(Field::skipAlign, false);
     }},
    {"setSkipAlign", [](W& w, const Value& on) { w.set(Field::skipAlign, truth(on)); }},
    {"selectMotionController", [](W& w, const Value& id) { w.set(Field::motionController, id); }},
    {"selectTorqueController", [](W& w, const Value& id) { w.set(Field::torqueController, id); }},
    {"selectFocModulation", [](W& w, const Value& id) { w.set(Field::focModulation, id); }},
    {"setCommander", [](W& w, const Value& on) { w.set(Field::commander, truth(on)); }},
    {"setMonitoring",
     [](W& w, const Value& on) {
         w.set(Field::monitoring, truth(on));
         if (truth(on)) return;
         for (Field f : {Field::monitorVariables, Field::monitorDownsample, Field::monitorDecimals,
                         Field::monitorSeparator, Field::monitorStartChar, Field::monitorEndChar})
             w.set(f, std::string());
         w.set(Field::disableDebug, false);
     }},
    {"setDisableDebug", [](W& w, const Value& on) { w.set(Field::disableDebug, truth(on)); }},
}};

const RuleSpec* findRule(std::string_view name) {
    auto it = std::find_if(kRules.begin(), kRules.end(), [&](const RuleSpec& r) { return r.name == name; });
    return it == kRules.end() ? nullptr : &*it;
}

}  // namespace

int SettingsStore::subscribe(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void SettingsStore::unsubscribe(int id) {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
}

ChangeSet SettingsStore::finish(Write& w) {
    const ChangeSet changes = w.changes();
    if (!changes.empty())
        for (const auto& [id, listener] : listeners_) listener(changes);
    return changes;
}

bool SettingsStore::isRule(std::string_view rule) { return findRule(rule) != nullptr; }

ChangeSet SettingsStore::applyRule(std::string_view rule, const Value& argument) {
    const RuleSpec* r = findRule(rule);
    if (!r) return {};
    Write w(record_);
    r->apply(w, argument);
    return finish(w);
}

ChangeSet SettingsStore::selectMotorType(const Value& id) { return applyRule("selectMotorType", id); }
ChangeSet SettingsStore::selectDriverBoard(const Value& id) { return applyRule("selectDriverBoard", id); }
ChangeSet SettingsStore::selectDriverType(const Value& id) { return applyRule("selectDriverType", id); }
ChangeSet SettingsStore::selectSensorType(const Value& id) { return applyRule("selectSensorType", id); }
ChangeSet SettingsStore::selectSpiSensorType(const Value& id) { return applyRule("selectSpiSensorType", id); }
ChangeSet SettingsStore::selectI2cSensorType(const Value& id) { return applyRule("selectI2cSensorType", id); }
ChangeSet SettingsStore::selectPwmSensorMode(const Value& id) { return applyRule("selectPwmSensorMode", id); }
ChangeSet SettingsStore::selectCurrentBoard(const Value& id) { return applyRule("selectCurrentBoard", id); }
ChangeSet SettingsStore::selectCurrentSenseType(const Value& id) { return applyRule("selectCurrentSenseType", id); }
ChangeSet SettingsStore::setSkipAlign(bool on) { return applyRule("setSkipAlign", on); }
ChangeSet SettingsStore::selectMotionController(const Value& id) { return applyRule("selectMotionController", id); }
ChangeSet SettingsStore::selectTorqueController(const Value& id) { return applyRule("selectTorqueController", id); }
ChangeSet SettingsStore::selectFocModulation(const Value& id) { return applyRule("selectFocModulation", id); }
ChangeSet SettingsStore::setCommander(bool on) { return applyRule("setCommander", on); }
ChangeSet SettingsStore::setMonitoring(bool on) { return applyRule("setMonitoring", on); }
ChangeSet SettingsStore::setDisableDebug(bool on) { return applyRule("setDisableDebug", on); }

ChangeSet SettingsStore::writeText(Field f, std::string text) {
    if (spec(f).kind != FieldKind::Text) return {};
    Write w(record_);
    w.set(f, Value(std::move(text)));
    return finish(w);
}

ImportOutcome SettingsStore::importText(std::string_view text) {
    ParsedFile file = parseSettingsFile(text);
    if (file.status != ImportStatus::Imported) return {file.status, {}};
    Write w(record_);
    for (auto& [name, value] : file.object.items()) w.setByName(name, std::move(value));
    return {ImportStatus::Imported, finish(w)};
}

}  // namespace motoquill
