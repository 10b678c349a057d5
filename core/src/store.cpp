#include "motoquill/store.hpp"

#include "write.hpp"

namespace motoquill {

namespace {

bool same(const Value& a, const Value& b) { return a.type() == b.type() && a == b; }

}  // namespace

std::vector<Field> ChangeSet::list() const {
    std::vector<Field> out;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (fields.test(i)) out.push_back(static_cast<Field>(i));
    return out;
}

void Write::set(Field f, Value v) {
    const std::size_t i = index(f);
    Value before = touched_.test(i) ? Value() : record_.value(f);
    if (!record_.set(f, std::move(v))) return;
    if (!touched_.test(i)) {
        touched_.set(i);
        before_[i] = std::move(before);
    }
}

void Write::setByName(std::string_view name, Value v) {
    if (std::optional<Field> f = fieldByName(name)) return set(*f, std::move(v));
    // An import names each member once (the reader keeps a repeated name's last value), so
    // every extra member is touched at most once per write.
    const Value* old = record_.extra(name);
    if (old && same(*old, v)) return;
    extras_.push_back({std::string(name), old ? std::optional<Value>(*old) : std::nullopt, v});
    record_.setExtra(name, std::move(v));
    extrasChanged_ = true;
}

void Write::restoreExtra(std::string_view name, const std::optional<Value>& v) {
    if (v) {
        if (record_.setExtra(name, *v)) extrasChanged_ = true;
    } else if (record_.extra(name)) {
        record_.removeExtra(name);
        extrasChanged_ = true;
    }
}

ChangeSet Write::changes() const {
    ChangeSet out;
    out.extras = extrasChanged_;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (touched_.test(i) && !same(record_.value(static_cast<Field>(i)), before_[i])) out.fields.set(i);
    return out;
}

Step Write::step() {
    Step out;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const Field f = static_cast<Field>(i);
        if (touched_.test(i) && !same(record_.value(f), before_[i]))
            out.fields.push_back({f, std::move(before_[i]), record_.value(f)});
    }
    out.extras = std::move(extras_);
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
            if (!same(c.before, c.after)) out.fields.set(index(c.field));
    return out;
}

ChangeSet SettingsStore::writeText(Field f, std::string text) {
    const bool continuing = history_.typingIn(f);
    if (!continuing) history_.endRun();
    if (spec(f).kind != FieldKind::Text) return {};
    const Value& current = record_.value(f);
    if (current.is_string() && current.get_ref<const std::string&>() == text) return {};
    // A run that goes on keeps the value it began with; only a new one needs this one.
    const Value before = continuing ? Value() : current;
    record_.set(f, Value(std::move(text)));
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
