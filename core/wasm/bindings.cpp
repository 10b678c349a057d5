// The core as the page sees it: a C interface over the one record of the run.
//
// Every argument is a NUL-terminated UTF-8 string owned by the caller; every result points
// into one buffer of the core, valid until the next call. Writes answer with a JSON object
// of the fields they changed and their new view values, so the page can refresh exactly
// those views in one batch.
//
// Built for the web only (`createMotoquillCore()` fetches motoquill-core.wasm beside the
// module); under Node pass the bytes: `createMotoquillCore({ wasmBinary })`.
#include <string>

#include "motoquill/settings_file.hpp"
#include "motoquill/sketch.hpp"
#include "motoquill/store.hpp"

using namespace motoquill;

namespace {

SettingsStore& store() {
    static SettingsStore instance;
    return instance;
}

std::string& result() {
    static std::string buffer;
    return buffer;
}

const char* answer(std::string text) {
    result() = std::move(text);
    return result().c_str();
}

// What a view shows: a text field always a string, a boolean field only true as true,
// a choice field its raw value (anything odd simply matches no option).
Value viewValue(const Settings& s, Field f) {
    switch (spec(f).kind) {
        case FieldKind::Text: return s.text(f);
        case FieldKind::Boolean: return s.isTrue(f);
        case FieldKind::Choice:
        case FieldKind::ChoiceOrNull: return s.value(f);
    }
    return nullptr;
}

Value changesObject(const ChangeSet& changes) {
    Value out = Value::object();
    for (Field f : changes.list()) appendMember(out, std::string(spec(f).name), viewValue(store().settings(), f));
    return out;
}

std::string dump(const Value& v) { return v.dump(-1, ' ', false, Value::error_handler_t::replace); }

// Text from the page may hold a lone surrogate turned into bytes; keep the record valid UTF-8.
std::string fromPage(const char* text) { return decodeUtf8(text ? std::string_view(text) : std::string_view()); }

const char* kindName(FieldKind k) {
    switch (k) {
        case FieldKind::Text: return "text";
        case FieldKind::Choice: return "choice";
        case FieldKind::ChoiceOrNull: return "choice-or-null";
        case FieldKind::Boolean: return "boolean";
    }
    return "";
}

}  // namespace

extern "C" {

const char* mq_schema() {
    Value list = Value::array();
    for (std::size_t i = 0; i < kFieldCount; ++i)
        list.push_back({{"name", kFields[i].name}, {"kind", kindName(kFields[i].kind)}, {"default", defaultValue(static_cast<Field>(i))}});
    return answer(dump(list));
}

const char* mq_values() {
    Value all = Value::object();
    for (std::size_t i = 0; i < kFieldCount; ++i)
        appendMember(all, std::string(kFields[i].name), viewValue(store().settings(), static_cast<Field>(i)));
    return answer(dump(all));
}

const char* mq_rule(const char* rule, const char* argJson) {
    const std::optional<Rule> r = ruleByName(rule ? rule : "");
    const std::string arg = fromPage(argJson);
    Value value = Value::parse(arg, nullptr, /*allow_exceptions=*/false);
    if (!r || value.is_discarded()) return answer("{}");
    return answer(dump(changesObject(store().apply(*r, value))));
}

const char* mq_write_text(const char* field, const char* text) {
    const std::optional<Field> f = fieldByName(field ? field : "");
    if (!f) return answer("{}");
    return answer(dump(changesObject(store().writeText(*f, fromPage(text)))));
}

const char* mq_import(const char* fileText) {
    const ImportOutcome outcome = store().importText(fromPage(fileText));
    const char* status = outcome.status == ImportStatus::Imported  ? "imported"
                         : outcome.status == ImportStatus::NotJson ? "not-json"
                                                                   : "unrecognized";
    Value out = {{"status", status},
                 {"message", std::string(importMessage(outcome.status))},
                 {"changed", changesObject(outcome.changes)}};
    return answer(dump(out));
}

const char* mq_export() { return answer(exportSettings(store().settings())); }

const char* mq_generate() { return answer(generateSketch(store().settings())); }

const char* mq_predicates() {
    Value out = Value::object();
    for (const PredicateSpec& p : kPredicates) appendMember(out, std::string(p.name), p.holds(store().settings()));
    return answer(dump(out));
}

const char* mq_settings_file() {
    const Value out = {{"fileName", kSettingsFileName}, {"mediaType", kSettingsMediaType}};
    return answer(dump(out));
}

}  // extern "C"
