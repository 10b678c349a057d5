#include "motoquill/settings.hpp"

#include <algorithm>
#include <unordered_map>

#include "sketch/format_args.hpp"

namespace motoquill {

namespace {

const std::array kChoiceOptions{
#define MQ_OPTIONS(field, ...) ChoiceOptions{Field::field, options::field},
#include "motoquill/options.inc"
#undef MQ_OPTIONS
};

// A string as the JSON writer quotes it: quotation mark and backslash escaped, control
// characters in their short form or as "\\u" and four digits, every other byte as it is.
std::size_t quotedBytes(std::string_view s) {
    std::size_t n = 2;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t') n += 2;
        else if (c < 0x20) n += 6;
        else n += 1;
    }
    return n;
}

// A value as the writer puts it after a member name of the file's top level.
std::size_t valueBytes(const Value& v) {
    if (v.is_string()) return quotedBytes(v.get_ref<const std::string&>());
    if (!v.is_structured()) return v.dump().size();
    // A list or an object spreads over lines indented from the member's level: measure it there.
    static constexpr std::size_t kWrapper = std::string_view("{\n  \"\": ").size() + std::string_view("\n}").size();
    Value wrapper = Value::object();
    appendMember(wrapper, std::string(), v);
    return wrapper.dump(2, ' ', false, Value::error_handler_t::replace).size() - kWrapper;
}

}  // namespace

std::size_t memberBytes(std::string_view name, const Value& v) {
    return std::string_view("  ").size() + quotedBytes(name) + std::string_view(": ").size() + valueBytes(v);
}

namespace {

// For each field, the longest member line (with its separator) that the selection rules can
// write: the longest option identifier of a choice, false for a check box; text fields none,
// since the rules only ever empty them.
const std::array<std::size_t, kFieldCount>& ruleCeilings() {
    static const std::array<std::size_t, kFieldCount> table = [] {
        std::array<std::size_t, kFieldCount> out{};
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            const Field f = static_cast<Field>(i);
            if (kFields[i].kind == FieldKind::Text) continue;
            out[i] = memberBytes(kFields[i].name, defaultValue(f));
            if (kFields[i].kind == FieldKind::Boolean)
                out[i] = std::max({out[i], memberBytes(kFields[i].name, true), memberBytes(kFields[i].name, false)});
        }
        for (const ChoiceOptions& options : kChoiceOptions)
            for (const std::string_view id : options.identifiers) {
                std::size_t& ceiling = out[index(options.field)];
                ceiling = std::max(ceiling, memberBytes(spec(options.field).name, Value(std::string(id))));
            }
        for (std::size_t& line : out)
            if (line) line += 2;  // the separator
        return out;
    }();
    return table;
}

std::size_t capped(Field f, std::size_t line) { return std::max(line, ruleCeilings()[index(f)]); }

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
        account(static_cast<Field>(i));
    }
}

void Settings::account(Field f) {
    const std::size_t i = index(f);
    const std::size_t before = lineBytes_[i];
    const std::size_t after = memberBytes(kFields[i].name, values_[i]) + kSeparatorBytes;
    memberTotal_ = memberTotal_ - before + after;
    ceilingTotal_ = ceilingTotal_ - (before ? capped(f, before) : 0) + capped(f, after);
    lineBytes_[i] = after;
}

std::size_t Settings::exportCeilingWith(Field f, const Value& v) const {
    return exportCeiling() - capped(f, lineBytes_[index(f)]) +
           capped(f, memberBytes(spec(f).name, v) + kSeparatorBytes);
}

std::size_t Settings::exportCeilingWithExtra(std::string_view name, const Value& v) const {
    const auto it = extraIndex_.find(name);
    const std::size_t before = it == extraIndex_.end() ? 0 : extraLineBytes_[it->second];
    return exportCeiling() - before + memberBytes(name, v) + kSeparatorBytes;
}

bool Settings::isSet(Field f) const { return !trimJs(text(f)).empty(); }

bool Settings::is(Field f, std::string_view identifier) const {
    const Value& v = values_[index(f)];
    return v.is_string() && v.get_ref<const std::string&>() == identifier;
}

bool Settings::set(Field f, Value v) {
    Value& slot = values_[index(f)];
    if (sameValue(slot, v)) return false;
    slot = std::move(v);
    texts_[index(f)] = textOf(slot);
    account(f);
    return true;
}

bool Settings::setExtra(std::string_view name, Value v) {
    const auto it = extraIndex_.find(name);
    const std::size_t line = memberBytes(name, v) + kSeparatorBytes;
    if (it == extraIndex_.end()) {
        extraIndex_.emplace(std::string(name), extras_.size());
        extras_.emplace_back(std::string(name), std::move(v));
        extraLineBytes_.push_back(line);
        memberTotal_ += line;
        ceilingTotal_ += line;
        return true;
    }
    Value& slot = extras_[it->second].second;
    if (sameValue(slot, v)) return false;
    slot = std::move(v);
    std::size_t& kept = extraLineBytes_[it->second];
    memberTotal_ = memberTotal_ - kept + line;
    ceilingTotal_ = ceilingTotal_ - kept + line;
    kept = line;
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
    memberTotal_ -= extraLineBytes_[at];
    ceilingTotal_ -= extraLineBytes_[at];
    extras_.erase(extras_.begin() + static_cast<std::ptrdiff_t>(at));
    extraLineBytes_.erase(extraLineBytes_.begin() + static_cast<std::ptrdiff_t>(at));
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
