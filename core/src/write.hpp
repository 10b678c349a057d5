// One write in progress on the record: it keeps the value each field had before the write
// touched it, so that the write can say what it changed once it is complete.
#pragma once

#include <array>
#include <bitset>
#include <string_view>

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

    // What differs from the record before the write. A field that a cascade changes and then
    // sets back (the motor type chosen again) counts as unchanged.
    ChangeSet changes() const;

private:
    Settings& record_;
    std::bitset<kFieldCount> touched_;
    std::array<Value, kFieldCount> before_;
    bool extras_ = false;
};

// Applies a rule's effect to a write in progress (the rule table lives in rules.cpp).
void applyRule(Rule rule, Write& w, const Value& argument);

}  // namespace motoquill
