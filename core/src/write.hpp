// One write in progress on the record: it keeps the value each field and extra member had
// before the write touched it, so that once complete it can say what it changed and give
// the step that undoes it.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string_view>
#include <vector>

#include "motoquill/history.hpp"
#include "motoquill/settings.hpp"
#include "motoquill/store.hpp"

namespace motoquill {

class Write {
public:
    explicit Write(Settings& record) : record_(record) {}

    const Settings& record() const { return record_; }

    void set(Field f, Value v);
    // A member by its name: a field, or an extra member that the record keeps after them.
    void setByName(std::string_view name, Value v);
    // An extra member back to a former state: its value, or absent.
    void restoreExtra(std::string_view name, const std::optional<Value>& v);

    // What differs from the record before the write. A field that a cascade changes and then
    // sets back (the motor type chosen again) counts as unchanged.
    ChangeSet changes() const;
    // The same as a step of the history (takes the kept values).
    Step step();

private:
    Settings& record_;
    std::bitset<kFieldCount> touched_;
    std::array<Value, kFieldCount> before_;
    std::vector<Step::ExtraChange> extras_;
    bool extrasChanged_ = false;
};

// Applies a rule's effect to a write in progress (the rule table lives in rules.cpp).
void applyRule(Rule rule, Write& w, const Value& argument);

}  // namespace motoquill
