#include "motoquill/store.hpp"

#include "write.hpp"

namespace motoquill {

namespace {

// A text longer than a field keeps (never fewer UTF-8 bytes than UTF-16 units, so the byte
// count rules most texts out at once).
bool tooLongForAField(std::string_view text) {
    return text.size() > kTextValueLimit && utf16Length(text) > kTextValueLimit;
}

bool tooLongForAField(std::optional<Field> f, const Value& v) {
    return f && spec(*f).kind == FieldKind::Text && v.is_string() && tooLongForAField(v.get_ref<const std::string&>());
}

}  // namespace

std::vector<Field> ChangeSet::list() const {
    std::vector<Field> out;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (fields.test(i)) out.push_back(static_cast<Field>(i));
    return out;
}

ChangeSet SettingsStore::apply(Rule rule, const Value& argument) {
    Write w(record_);
    applyRule(rule, w, argument);
    const ChangeSet changes = w.changes();
    history_.record(w.step());
    return changes;
}

ChangeSet SettingsStore::move(Rule rule, const Value& argument) {
    Write w(record_);
    applyRule(rule, w, argument);
    const ChangeSet changes = w.changes();
    history_.recordMove(rule, w.step());
    return changes;
}

ChangeSet SettingsStore::moveRunChanges() const {
    ChangeSet out;
    if (const Step* run = history_.openMove())
        for (const Step::FieldChange& c : run->fields)
            if (!sameValue(c.before, c.after)) out.fields.set(index(c.field));
    return out;
}

ChangeSet SettingsStore::writeText(Field f, std::string text) {
    const bool continuing = history_.typingIn(f);
    if (!continuing) history_.endRun();
    if (spec(f).kind != FieldKind::Text) return {};
    const Value& current = record_.value(f);
    if (current.is_string() && current.get_ref<const std::string&>() == text) return {};
    const bool tooLong = tooLongForAField(text);
    Value next(std::move(text));
    const std::size_t ceiling = record_.exportCeilingWith(f, next);
    if (tooLong || (ceiling > kSettingsFileLimit && ceiling > record_.exportCeiling())) {
        ChangeSet refused;
        refused.overLimit = true;
        return refused;
    }
    // A run that goes on keeps the value it began with; only a new one needs this one.
    const Value before = continuing ? Value() : current;
    record_.set(f, std::move(next));
    history_.recordTyping(f, before, record_.value(f));
    ChangeSet changes;
    changes.fields.set(index(f));
    return changes;
}

void SettingsStore::endRun() { history_.endRun(); }

ImportOutcome SettingsStore::merge(std::string_view text, bool asStep) {
    history_.endRun();
    ParsedFile file = parseSettingsFile(text);
    if (file.status != ImportStatus::Imported) return {file.status, {}};
    // Each name occurs once in the parsed file, so the members' changes to the ceiling add up.
    const auto ceiling = static_cast<std::ptrdiff_t>(record_.exportCeiling());
    std::ptrdiff_t merged = ceiling;
    for (const auto& [name, value] : file.object.items()) {
        const std::optional<Field> f = fieldByName(name);
        if (tooLongForAField(f, value)) return {ImportStatus::OverLimit, {}};
        merged += static_cast<std::ptrdiff_t>(f ? record_.exportCeilingWith(*f, value)
                                                : record_.exportCeilingWithExtra(name, value)) -
                  ceiling;
    }
    if (merged > static_cast<std::ptrdiff_t>(kSettingsFileLimit)) return {ImportStatus::OverLimit, {}};
    Write w(record_);
    for (auto& [name, value] : file.object.items()) w.setByName(name, std::move(value));
    const ChangeSet changes = w.changes();
    if (asStep) history_.record(w.step());
    return {ImportStatus::Imported, changes};
}

ImportOutcome SettingsStore::importText(std::string_view text) { return merge(text, true); }

ImportOutcome SettingsStore::restoreText(std::string_view text) {
    ImportOutcome outcome = merge(text, false);
    history_.clear();
    return outcome;
}

ChangeSet SettingsStore::undo() {
    const Step* step = history_.undo();
    if (!step) return {};
    Write w(record_);
    for (auto c = step->extras.rbegin(); c != step->extras.rend(); ++c) w.restoreExtra(c->name, c->before);
    for (auto c = step->fields.rbegin(); c != step->fields.rend(); ++c) w.set(c->field, c->before);
    return w.changes();
}

ChangeSet SettingsStore::redo() {
    const Step* step = history_.redo();
    if (!step) return {};
    Write w(record_);
    for (const Step::FieldChange& c : step->fields) w.set(c.field, c.after);
    for (const Step::ExtraChange& c : step->extras) w.restoreExtra(c.name, c.after);
    return w.changes();
}

}  // namespace motoquill
