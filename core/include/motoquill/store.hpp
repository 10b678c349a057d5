// The one record of a run and the only ways it changes: the rules, text writes and imports.
#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "motoquill/history.hpp"
#include "motoquill/rules.hpp"
#include "motoquill/settings.hpp"
#include "motoquill/settings_file.hpp"

namespace motoquill {

// What one completed write changed: the record's fields, and whether an extra member did.
struct ChangeSet {
    std::bitset<kFieldCount> fields;
    bool extras = false;
    // A text write refused because the record would pass the settings-file limit (nothing changed).
    bool overLimit = false;

    bool empty() const { return fields.none() && !extras; }
    bool has(Field f) const { return fields.test(index(f)); }
    std::vector<Field> list() const;
};

struct ImportOutcome {
    ImportStatus status;
    ChangeSet changes;
};

// Owns the record for the whole run. Each call completes before it returns what it changed,
// so a caller never sees half a cascade.
class SettingsStore {
public:
    const Settings& settings() const { return record_; }

    // A selection rule of the table (rules.inc) with its argument.
    ChangeSet apply(Rule rule, const Value& argument);
    // The same rule as a move through a choice (an arrow key in an option group): moves with
    // one rule in a row are one run, one step of the history, whatever they passed on the way.
    ChangeSet move(Rule rule, const Value& argument);
    // What the open run of moves has changed as a whole, against the record before it.
    ChangeSet moveRunChanges() const;

    // A free-text field (or the sensor direction) written exactly as typed. Other fields are
    // left alone: their changes go through the rules. Writes to one field in a row are one
    // run of typing, one step of the history. A text longer than a field keeps, or one that
    // would take the record past the settings-file limit (unless it shrinks the record), is
    // refused (overLimit).
    ChangeSet writeText(Field f, std::string text);
    // Ends the open run of typing or of moves.
    void endRun();

    // The import algorithm on a settings file's text; a file whose members would take the
    // record past the settings-file limit, or put a text longer than a field keeps into one,
    // changes nothing (OverLimit).
    ImportOutcome importText(std::string_view text);
    // The same merge without an undo step, leaving the history empty: for putting back a
    // record that the same run held before (a page reloaded), not for the user's imports.
    ImportOutcome restoreText(std::string_view text);

    // Each returns what it changed; nothing when there is no step to take.
    ChangeSet undo();
    ChangeSet redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }

private:
    ImportOutcome merge(std::string_view text, bool asStep);

    Settings record_;
    History history_;
};

}  // namespace motoquill
