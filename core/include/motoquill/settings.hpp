// The Settings record: every value of the form, in one flat record.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace motoquill {

// Any JSON value: after an import a field may hold anything, and export writes it back unchanged.
using Value = nlohmann::ordered_json;

enum class FieldKind {
#define MQ_FIELD_KIND(kind, name) kind,
#include "motoquill/field_kinds.inc"
#undef MQ_FIELD_KIND
};

// The name of a kind in the core's schema.
constexpr std::string_view kindName(FieldKind k) {
    switch (k) {
#define MQ_FIELD_KIND(kind, name) \
    case FieldKind::kind:         \
        return name;
#include "motoquill/field_kinds.inc"
#undef MQ_FIELD_KIND
    }
    return "";
}

enum class Field : std::size_t {
#define MQ_FIELD(name, kind, initial) name,
#include "motoquill/fields.inc"
#undef MQ_FIELD
};

inline constexpr std::size_t kFieldCount = 0
#define MQ_FIELD(name, kind, initial) +1
#include "motoquill/fields.inc"
#undef MQ_FIELD
    ;

struct FieldSpec {
    std::string_view name;
    FieldKind kind;
    std::string_view initialChoice;  // the starting identifier of a Choice field, else ""
};

inline constexpr std::array<FieldSpec, kFieldCount> kFields{{
#define MQ_FIELD(name, kind, initial) {#name, FieldKind::kind, initial},
#include "motoquill/fields.inc"
#undef MQ_FIELD
}};

constexpr const FieldSpec& spec(Field f) { return kFields[static_cast<std::size_t>(f)]; }
constexpr std::size_t index(Field f) { return static_cast<std::size_t>(f); }
std::optional<Field> fieldByName(std::string_view name);

// The identifiers that each choice field takes, in the order the form offers them.
namespace options {
#define MQ_OPTIONS(field, ...) inline constexpr std::string_view field[] = {__VA_ARGS__};
#include "motoquill/options.inc"
#undef MQ_OPTIONS
}  // namespace options

constexpr std::span<const std::string_view> optionsOf(Field f) {
    switch (f) {
#define MQ_OPTIONS(field, ...) \
    case Field::field:         \
        return options::field;
#include "motoquill/options.inc"
#undef MQ_OPTIONS
        default: return {};
    }
}

constexpr bool isOptionOf(Field f, std::string_view identifier) {
    for (const std::string_view o : optionsOf(f))
        if (o == identifier) return true;
    return false;
}

static_assert(
    [] {
        for (std::size_t i = 0; i < kFieldCount; ++i)
            if (kFields[i].kind == FieldKind::Choice && !isOptionOf(static_cast<Field>(i), kFields[i].initialChoice))
                return false;
        return true;
    }(),
    "the initial choice of a field in fields.inc is not one of its options in options.inc");

// Only called where an option identifier is not listed, which stops the compiler.
void notAnOptionOfThisFieldInOptionsInc();

// An option identifier of the choice field F, checked against options.inc where it is written:
// code that names an option the field does not have does not build.
template <Field F>
class Option {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): a literal stands where an option is expected
    consteval Option(const char* identifier) : identifier_(identifier) {
        if (!isOptionOf(F, identifier_)) notAnOptionOfThisFieldInOptionsInc();
    }
    constexpr std::string_view identifier() const { return identifier_; }

private:
    std::string_view identifier_;
};

struct ChoiceOptions {
    Field field;
    std::span<const std::string_view> identifiers;
};
std::span<const ChoiceOptions> choiceOptions();

// Appends a member to a JSON object whose names the caller knows to be new; the object
// keeps the order in which members are appended.
void appendMember(Value& object, std::string name, Value v);

// Whether two values are the same value of the same kind: a change of kind is a change,
// which `==` alone misses (it calls 1 and 1.0 equal).
inline bool sameValue(const Value& a, const Value& b) { return a.type() == b.type() && a == b; }

// The starting value of a field.
Value defaultValue(Field f);

// The text a field stands for: a string as it is, a number as its JSON text,
// anything else (null, booleans, lists, objects) as the empty text.
std::string textOf(const Value& v);

// The bytes of a member's line in the settings file as Export writes it: the indentation,
// the quoted name, ": " and the value, without the comma and the line feed after it.
std::size_t memberBytes(std::string_view name, const Value& v);

// One record. Fields hold JSON values; members that an import added and the record
// does not know are kept after them, in order of first addition.
class Settings {
public:
    Settings();  // every field at its default

    const Value& value(Field f) const { return values_[index(f)]; }
    // The text convention (see textOf), cached per field.
    const std::string& text(Field f) const { return texts_[index(f)]; }
    // Not blank: white space alone, as JavaScript's trim() takes it off, leaves a value as
    // empty as the empty text, for the sketch as for the page's list of missing settings.
    bool isSet(Field f) const;
    // Only true counts as true.
    bool isTrue(Field f) const { return values_[index(f)].is_boolean() && values_[index(f)].get<bool>(); }
    bool isNull(Field f) const { return values_[index(f)].is_null(); }
    // Exact comparison with an option identifier; a non-string value matches none.
    template <Field F>
    bool is(Option<F> option) const {
        return is(F, option.identifier());
    }
    // The same for an identifier known only when running (a table of cases, a value read in).
    bool is(Field f, std::string_view identifier) const;
    // A literal is written as Option<F>, s.is<Field::motorType>("bldc"), so that it is checked.
    template <std::size_t N>
    bool is(Field f, const char (&identifier)[N]) const = delete;

    // Returns whether the stored value changed.
    bool set(Field f, Value v);
    // A member the record has no field for (an import adds it); returns whether it changed.
    bool setExtra(std::string_view name, Value v);
    // The extra member of that name, or nullptr.
    const Value* extra(std::string_view name) const;
    // Takes an extra member out again (undoing the import that added it).
    void removeExtra(std::string_view name);

    // In order of first addition.
    const std::vector<std::pair<std::string, Value>>& extras() const { return extras_; }

    // The bytes of the record's settings file as Export writes it.
    std::size_t exportBytes() const { return kFrameBytes + memberTotal_; }
    // The same with every choice and check box at the longest value the selection rules can
    // give it: no rule grows the export past this, so the settings-file limit is held to it.
    std::size_t exportCeiling() const { return kFrameBytes + ceilingTotal_; }
    // What exportCeiling() would be with `f` holding v, or with the extra member `name` holding
    // v, without changing the record.
    std::size_t exportCeilingWith(Field f, const Value& v) const;
    std::size_t exportCeilingWithExtra(std::string_view name, const Value& v) const;

private:
    // "{" and "}" with the line feed between them and the members; each member adds its line
    // and ",\n" (the last one's comma stands for the line feed before "}").
    static constexpr std::size_t kFrameBytes = 2;
    static constexpr std::size_t kSeparatorBytes = 2;

    void account(Field f);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::array<Value, kFieldCount> values_;
    std::array<std::string, kFieldCount> texts_;
    std::array<std::size_t, kFieldCount> lineBytes_{};  // each field's member line with its separator
    std::vector<std::pair<std::string, Value>> extras_;
    std::vector<std::size_t> extraLineBytes_;  // beside extras_
    std::size_t memberTotal_ = 0;
    std::size_t ceilingTotal_ = 0;
    // Where each extra member sits in extras_: an import of many members stays linear.
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> extraIndex_;
};

Settings defaultSettings();

// The predicates, one function each, and their table for callers that ask them by name.
#define MQ_PREDICATE(name) bool name(const Settings& s);
#include "motoquill/predicates.inc"
#undef MQ_PREDICATE

struct PredicateSpec {
    std::string_view name;
    bool (*holds)(const Settings&);
};

inline constexpr PredicateSpec kPredicates[] = {
#define MQ_PREDICATE(name) {#name, &name},
#include "motoquill/predicates.inc"
#undef MQ_PREDICATE
};

}  // namespace motoquill
