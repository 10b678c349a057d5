// What each selection rule does to the record, in the order of its steps.
#include <algorithm>

#include "motoquill/rules.hpp"
#include "write.hpp"

namespace motoquill {

namespace {

bool isOpenLoop(const Settings& s) {
    return s.is<Field::motionController>("velocityopenloopcontrol") ||
           s.is<Field::motionController>("angleopenloopcontrol");
}

// Only true counts as true.
bool truth(const Value& v) { return v.is_boolean() && v.get<bool>(); }

namespace effects {

void selectMotorType(Write& w, const Value& id) {
    for (std::size_t i = 0; i < kFieldCount; ++i) w.set(static_cast<Field>(i), defaultValue(static_cast<Field>(i)));
    w.set(Field::motorType, id);
}

void selectDriverBoard(Write& w, const Value& id) {
    w.set(Field::driverBoard, id);
    if (!w.record().is<Field::driverBoard>("other")) w.set(Field::pwmDriverType, nullptr);
}

void selectDriverType(Write& w, const Value& id) { w.set(Field::pwmDriverType, id); }

void selectSensorType(Write& w, const Value& id) {
    w.set(Field::sensorType, id);
    const Settings& s = w.record();
    const bool noSensor = id.is_null() || (id.is_string() && id.get_ref<const std::string&>() ==
                                                                 Option<Field::sensorType>("nones").identifier());
    if (noSensor ? (!s.isNull(Field::motionController) && !isOpenLoop(s)) : isOpenLoop(s))
        w.set(Field::motionController, nullptr);
}

void selectSpiSensorType(Write& w, const Value& id) { w.set(Field::spiSensorType, id); }
void selectI2cSensorType(Write& w, const Value& id) { w.set(Field::i2cSensorType, id); }
void selectPwmSensorMode(Write& w, const Value& id) { w.set(Field::pwmSensorMode, id); }

void selectCurrentBoard(Write& w, const Value& id) {
    w.set(Field::currentBoard, id);
    if (!w.record().is<Field::currentBoard>("other")) w.set(Field::currentSenseType, nullptr);
}

void selectCurrentSenseType(Write& w, const Value& id) {
    w.set(Field::currentSenseType, id);
    if (w.record().is<Field::currentSenseType>("nonec")) w.set(Field::skipAlign, false);
}

void setSkipAlign(Write& w, const Value& on) { w.set(Field::skipAlign, truth(on)); }
void selectMotionController(Write& w, const Value& id) { w.set(Field::motionController, id); }
void selectTorqueController(Write& w, const Value& id) { w.set(Field::torqueController, id); }
void selectFocModulation(Write& w, const Value& id) { w.set(Field::focModulation, id); }
void setCommander(Write& w, const Value& on) { w.set(Field::commander, truth(on)); }

void setMonitoring(Write& w, const Value& on) {
    w.set(Field::monitoring, truth(on));
    if (truth(on)) return;
    for (Field f : {Field::monitorVariables, Field::monitorDownsample, Field::monitorDecimals, Field::monitorSeparator,
                    Field::monitorStartChar, Field::monitorEndChar})
        w.set(f, std::string());
    w.set(Field::disableDebug, false);
}

void setDisableDebug(Write& w, const Value& on) { w.set(Field::disableDebug, truth(on)); }

}  // namespace effects

using Effect = void (*)(Write&, const Value&);

// One effect per line of the rule table, in its order: a rule without an effect does not build.
constexpr Effect kEffects[] = {
#define MQ_RULE(name, argument) &effects::name,
#include "motoquill/rules.inc"
#undef MQ_RULE
};
static_assert(std::size(kEffects) == kRules.size());

}  // namespace

std::optional<Rule> ruleByName(std::string_view name) {
    auto it = std::find_if(kRules.begin(), kRules.end(), [&](const RuleSpec& r) { return r.name == name; });
    if (it == kRules.end()) return std::nullopt;
    return static_cast<Rule>(it - kRules.begin());
}

void applyRule(Rule rule, Write& w, const Value& argument) { kEffects[static_cast<std::size_t>(rule)](w, argument); }

}  // namespace motoquill
