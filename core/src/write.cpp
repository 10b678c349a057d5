#include "write.hpp"

namespace motoquill {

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
    if (old && sameValue(*old, v)) return;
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
        if (touched_.test(i) && !sameValue(record_.value(static_cast<Field>(i)), before_[i])) out.fields.set(i);
    return out;
}

Step Write::step() {
    Step out;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const Field f = static_cast<Field>(i);
        if (touched_.test(i) && !sameValue(record_.value(f), before_[i]))
            out.fields.push_back({f, std::move(before_[i]), record_.value(f)});
    }
    out.extras = std::move(extras_);
    return out;
}

}  // namespace motoquill
