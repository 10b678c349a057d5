#include "motoquill/store.hpp"

#include "write.hpp"

namespace motoquill {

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
    if (std::optional<Field> f = fieldByName(name)) set(*f, std::move(v));
    else if (record_.setExtra(name, std::move(v))) extras_ = true;
}

ChangeSet Write::changes() const {
    ChangeSet out;
    out.extras = extras_;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (!touched_.test(i)) continue;
        const Value& now = record_.value(static_cast<Field>(i));
        if (now.type() != before_[i].type() || now != before_[i]) out.fields.set(i);
    }
    return out;
}

ChangeSet SettingsStore::apply(Rule rule, const Value& argument) {
    Write w(record_);
    applyRule(rule, w, argument);
    return w.changes();
}

ChangeSet SettingsStore::writeText(Field f, std::string text) {
    if (spec(f).kind != FieldKind::Text) return {};
    Write w(record_);
    w.set(f, Value(std::move(text)));
    return w.changes();
}

ImportOutcome SettingsStore::importText(std::string_view text) {
    ParsedFile file = parseSettingsFile(text);
    if (file.status != ImportStatus::Imported) return {file.status, {}};
    Write w(record_);
    for (auto& [name, value] : file.object.items()) w.setByName(name, std::move(value));
    return {ImportStatus::Imported, w.changes()};
}

}  // namespace motoquill
