#include "motoquill/settings.hpp"

#include <unordered_map>

namespace motoquill {

namespace {

const std::array kChoiceOptions{
#define MQ_OPTIONS(field, ...) ChoiceOptions{Field::field, options::field},
#include "motoquill/options.inc"
#undef MQ_OPTIONS
};

}  // namespace

std::span<const ChoiceOptions> choiceOptions() { return kChoiceOptions; }

std::optional<Field> fieldByName(std::string_view name) {
    static const std::unordered_map<std::string_view, Field> byName = [] {
        std::unordered_map<std::string_view, Field> out;
        for (std::size_t i = 0; i < kFieldCount; ++i) out.emplace(kFields[i].name, static_cast<Field>(i));
        return out;
    }();
    const auto it = byName.find(name);
    if (it == byName.end()) return std::nullopt;
    return it->second;
}

void appendMember(Value& object, std::string name, Value v) {
    object.get_ref<Value::object_t&>().emplace_back(std::move(name), std::move(v));
}

Value defaultValue(Field f) {
    const FieldSpec& s = spec(f);
    switch (s.kind) {
        case FieldKind::Text: return Value(std::string());
        case FieldKind::Choice: return Value(std::string(s.initialChoice));
        case FieldKind::ChoiceOrNull: return Value(nullptr);
        case FieldKind::Boolean: return Value(false);
    }
    return Value(nullptr);
}

std::string textOf(const Value& v) {
    if (v.is_string()) return v.get_ref<const std::string&>();
    if (v.is_number()) return v.dump();
    return {};
}

Settings::Settings() {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        values_[i] = defaultValue(static_cast<Field>(i));
        texts_[i] = textOf(values_[i]);
    }
}

bool Settings::is(Field f, std::string_view identifier) const {
    const Value& v = values_[index(f)];
    return v.is_string() && v.get_ref<const std::string&>() == identifier;
}

bool Settings::set(Field f, Value v) {
    Value& slot = values_[index(f)];
    if (sameValue(slot, v)) return false;
    slot = std::move(v);
    texts_[index(f)] = textOf(slot);
    return true;
}

bool Settings::setExtra(std::string_view name, Value v) {
    const auto it = extraIndex_.find(name);
    if (it == extraIndex_.end()) {
        extraIndex_.emplace(std::string(name), extras_.size());
        extras_.emplace_back(std::string(name), std::move(v));
        return true;
    }
    Value& slot = extras_[it->second].second;
    if (sameValue(slot, v)) return false;
    slot = std::move(v);
    return true;
}

const Value* Settings::extra(std::string_view name) const {
    const auto it = extraIndex_.find(name);
    return it == extraIndex_.end() ? nullptr : &extras_[it->second].second;
}

void Settings::removeExtra(std::string_view name) {
    const auto it = extraIndex_.find(name);
    if (it == extraIndex_.end()) return;
    const std::size_t at = it->second;
    extraIndex_.erase(it);
    extras_.erase(extras_.begin() + static_cast<std::ptrdiff_t>(at));
    // Undo takes members out newest first, so this loop is empty but for odd orders.
    for (std::size_t i = at; i < extras_.size(); ++i) extraIndex_.find(extras_[i].first)->second = i;
}

Settings defaultSettings() { return Settings(); }

bool hasMotor(const Settings& s) { return !s.isNull(Field::motorType); }
bool isBldc(const Settings& s) { return s.is<Field::motorType>("bldc"); }
bool isStepper(const Settings& s) { return s.is<Field::motorType>("stepper"); }
bool isHybrid(const Settings& s) { return s.is<Field::motorType>("hybrid"); }
bool hasSensor(const Settings& s) { return !s.isNull(Field::sensorType) && !s.is<Field::sensorType>("nones"); }
bool hasCurrentSense(const Settings& s) {
    return !s.is<Field::currentBoard>("other") || s.is<Field::currentSenseType>("inline") ||
           s.is<Field::currentSenseType>("lowside");
}

}  // namespace motoquill
