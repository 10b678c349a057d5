// The core as the page sees it: a C interface over the one record of the run.
//
// Every string crosses with its length, in both directions, so any text (U+0000 included)
// passes whole. Arguments are UTF-8 bytes owned by the caller. Every call answers with a
// pointer to four 32-bit words: the address and length of its text (JSON, the export or the
// sketch) and, for a write that changed a field, the address and length of the new sketch
// (0 and 0 otherwise). Both stay valid until the next call.
//
// A write answers with the fields it changed and their new view values, the predicates when a
// choice could have moved them, and whether undo and redo are possible, so the page refreshes
// exactly those views in one batch without calling again.
//
// Built for the web only (`createMotoquillCore()` fetches motoquill-core.wasm beside the
// module); under Node pass the bytes: `createMotoquillCore({ wasmBinary })`.
#include <cstdint>
#include <string>
#include <string_view>

#include "motoquill/board_checks.hpp"
#include "motoquill/project.hpp"
#include "motoquill/settings_file.hpp"
#include "motoquill/sketch.hpp"
#include "motoquill/store.hpp"
#include "motoquill/value_check.hpp"

using namespace motoquill;

namespace {

SettingsStore& store() {
    static SettingsStore instance;
    return instance;
}

struct Answer {
    std::uint32_t text, textLength, sketch, sketchLength;
};

std::uint32_t address(const std::string& s) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(s.data()));
}

// Packs a reply into the answer slot; the text stays in its buffer until the next call.
Answer* reply(std::string text) {
    static std::string textBuffer;
    static Answer slot;
    textBuffer = std::move(text);
    slot = {address(textBuffer), static_cast<std::uint32_t>(textBuffer.size()), 0, 0};
    return &slot;
}

// The same for a write: where it changed a field, also runs the generator and packs the new
// sketch beside the text.
const Answer* replyWithSketchIfChanged(std::string text, const ChangeSet& changes) {
    static std::string sketchBuffer;
    Answer* slot = reply(std::move(text));
    if (!changes.fields.any()) return slot;
    sketchBuffer = generateSketch(store().settings());
    slot->sketch = address(sketchBuffer);
    slot->sketchLength = static_cast<std::uint32_t>(sketchBuffer.size());
    return slot;
}

std::string_view bytes(const char* data, std::size_t length) {
    return data ? std::string_view(data, length) : std::string_view();
}

// The page encodes text as TextEncoder does, which is always valid UTF-8; keep the record
// valid whatever arrives.
std::string fromPage(const char* data, std::size_t length) { return validUtf8(bytes(data, length)); }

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

std::string dump(const Value& v) { return v.dump(-1, ' ', false, Value::error_handler_t::replace); }

// A JSON string of valid UTF-8 text, written directly: a keystroke's answer is built on every
// edit, and this is the part of it that grows with the text.
void appendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (u < 0x20) {
            out.append("\\u00");
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 15]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

// `"name":` after a comma unless it is the first member of its object.
void appendName(std::string& out, std::string_view name, bool& first) {
    if (!first) out.push_back(',');
    first = false;
    appendString(out, name);
    out.push_back(':');
}

void appendBool(std::string& out, std::string_view name, bool value, bool& first) {
    appendName(out, name, first);
    out.append(value ? "true" : "false");
}

// {"changed":{...},"predicates":{...},"canUndo":b,"canRedo":b} without the closing brace,
// so an import can add its members. The predicates read choice fields only, so they are left
// out when text fields alone changed.
std::string writeObject(const ChangeSet& changes) {
    const Settings& s = store().settings();
    std::string out = "{\"changed\":{";
    bool first = true, choices = false;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (!changes.fields.test(i)) continue;
        const Field f = static_cast<Field>(i);
        appendName(out, kFields[i].name, first);
        if (kFields[i].kind == FieldKind::Text) appendString(out, s.text(f));
        else {
            out.append(dump(viewValue(s, f)));
            choices = true;
        }
    }
    out.push_back('}');
    if (choices) {
        out.append(",\"predicates\":{");
        bool firstPredicate = true;
        for (const PredicateSpec& p : kPredicates) appendBool(out, p.name, p.holds(s), firstPredicate);
        out.push_back('}');
    }
    bool notFirst = false;
    appendBool(out, "canUndo", store().canUndo(), notFirst);
    appendBool(out, "canRedo", store().canRedo(), notFirst);
    if (changes.overLimit) {
        out.append(",\"refused\":");
        appendString(out, importMessage(ImportStatus::OverLimit));
    }
    return out;
}

const Answer* writeAnswer(const ChangeSet& changes) {
    return replyWithSketchIfChanged(writeObject(changes) + "}", changes);
}

const char* statusName(ImportStatus status) {
    switch (status) {
        case ImportStatus::Imported: return "imported";
        case ImportStatus::NotJson: return "not-json";
        case ImportStatus::UnrecognizedFormat: return "unrecognized";
        case ImportStatus::TooLarge: return "too-large";
        case ImportStatus::OverLimit: return "over-limit";
    }
    return "";
}

const Answer* importAnswer(const ImportOutcome& outcome) {
    std::string out = writeObject(outcome.changes);
    out.append(",\"status\":");
    appendString(out, statusName(outcome.status));
    out.append(",\"message\":");
    appendString(out, importMessage(outcome.status));
    out.push_back('}');
    return replyWithSketchIfChanged(std::move(out), outcome.changes);
}

// A file's text: refused by its length alone when too long, so the page may pass the length
// of a text it has not copied in.
template <class Merge>
const Answer* importWith(const char* text, std::size_t length, Merge merge) {
    if (length > kSettingsFileLimit) return importAnswer({ImportStatus::TooLarge, {}});
    return importAnswer(merge(fromPage(text, length)));
}

}  // namespace

extern "C" {

// Each field's name, kind and default; for a field the sketch writes as code, what the
// library's argument takes there, in words (and for monitor flags, the flags).
const Answer* mq_schema() {
    Value list = Value::array();
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const Field f = static_cast<Field>(i);
        Value field = {{"name", kFields[i].name}, {"kind", kindName(kFields[i].kind)}, {"default", defaultValue(f)}};
        if (const std::optional<ArgumentKind> argument = argumentKind(f)) {
            field["argument"] = argumentKindName(*argument);
            field["expects"] = expectedValue(*argument);
            if (*argument == ArgumentKind::MonitorFlags) field["names"] = monitorFlags();
        }
        list.push_back(std::move(field));
    }
    return reply(dump(list));
}

const Answer* mq_values() {
    Value all = Value::object();
    for (std::size_t i = 0; i < kFieldCount; ++i)
        appendMember(all, std::string(kFields[i].name), viewValue(store().settings(), static_cast<Field>(i)));
    return reply(dump(all));
}

const Answer* mq_rule(const char* rule, std::size_t ruleLength, const char* arg, std::size_t argLength) {
    const std::optional<Rule> r = ruleByName(bytes(rule, ruleLength));
    const Value value = Value::parse(fromPage(arg, argLength), nullptr, /*allow_exceptions=*/false);
    if (!r || value.is_discarded()) return writeAnswer({});
    return writeAnswer(store().apply(*r, value));
}

// A move through a choice: the write's answer, and under "run" the fields that the whole run
// of moves has changed, so the page can say what the run reset.
const Answer* mq_move(const char* rule, std::size_t ruleLength, const char* arg, std::size_t argLength) {
    const std::optional<Rule> r = ruleByName(bytes(rule, ruleLength));
    const Value value = Value::parse(fromPage(arg, argLength), nullptr, /*allow_exceptions=*/false);
    if (!r || value.is_discarded()) return writeAnswer({});
    const ChangeSet changes = store().move(*r, value);
    std::string out = writeObject(changes);
    out.append(",\"run\":[");
    bool first = true;
    for (const Field f : store().moveRunChanges().list()) {
        if (!first) out.push_back(',');
        first = false;
        appendString(out, kFields[index(f)].name);
    }
    out.append("]}");
    return replyWithSketchIfChanged(std::move(out), changes);
}

const Answer* mq_write_text(const char* field, std::size_t fieldLength, const char* text, std::size_t textLength) {
    const std::optional<Field> f = fieldByName(bytes(field, fieldLength));
    if (!f) return writeAnswer({});
    return writeAnswer(store().writeText(*f, fromPage(text, textLength)));
}

const Answer* mq_end_run() {
    store().endRun();
    return writeAnswer({});
}

const Answer* mq_undo() { return writeAnswer(store().undo()); }

const Answer* mq_redo() { return writeAnswer(store().redo()); }

const Answer* mq_import(const char* text, std::size_t length) {
    return importWith(text, length, [](const std::string& t) { return store().importText(t); });
}

const Answer* mq_restore(const char* text, std::size_t length) {
    return importWith(text, length, [](const std::string& t) { return store().restoreText(t); });
}

const Answer* mq_export() { return reply(exportSettings(store().settings())); }

const Answer* mq_generate() { return reply(generateSketch(store().settings())); }

const Answer* mq_predicates() {
    std::string out = "{";
    bool first = true;
    for (const PredicateSpec& p : kPredicates) appendBool(out, p.name, p.holds(store().settings()), first);
    out.push_back('}');
    return reply(std::move(out));
}

// The boards and project kinds the page offers, the default name and the board the current
// record suggests (null for none).
const Answer* mq_project_options() {
    Value list = Value::array();
    for (const Board& b : boards()) list.push_back({{"id", b.id}, {"name", b.name}});
    Value kinds = Value::array();
    for (const ProjectKindSpec& k : kProjectKinds) kinds.push_back({{"id", k.id}, {"label", k.label}});
    const Board* suggested = suggestedBoard(store().settings());
    const Value out = {{"boards", list},
                       {"kinds", kinds},
                       {"defaultName", kDefaultProjectName},
                       {"checksHeading", kChecksHeading},
                       {"noFindings", kNoFindings},
                       {"suggestedBoard", suggested ? Value(suggested->id) : Value(nullptr)}};
    return reply(dump(out));
}

// {"name": the folder's name, "files": [{"path", "text"}...]} for the current record, or
// {"error": ...} for a board or kind that is none of the table.
const Answer* mq_project(const char* board, std::size_t boardLength, const char* kind, std::size_t kindLength,
                         const char* name, std::size_t nameLength) {
    const Board* b = boardById(bytes(board, boardLength));
    const std::optional<ProjectKind> k = projectKindById(bytes(kind, kindLength));
    if (!b) return reply(dump({{"error", "unknown board"}}));
    if (!k) return reply(dump({{"error", "unknown project kind"}}));
    const std::string folder = projectName(fromPage(name, nameLength));
    Value files = Value::array();
    for (const ProjectFile& f : writeProject(store().settings(), *b, *k, folder))
        files.push_back({{"path", f.path}, {"text", f.text}});
    return reply(dump({{"name", folder}, {"files", files}}));
}

// {"findings": [{"field": a field's name or null, "text": one sentence}...]} for a project of the
// current record on the board, or {"error": ...} for a board that is none of the table.
const Answer* mq_project_findings(const char* board, std::size_t boardLength) {
    const Board* b = boardById(bytes(board, boardLength));
    if (!b) return reply(dump({{"error", "unknown board"}}));
    Value findings = Value::array();
    for (const Finding& f : checkBoard(store().settings(), *b))
        findings.push_back({{"field", f.field ? Value(spec(*f.field).name) : Value(nullptr)}, {"text", f.text}});
    return reply(dump({{"findings", findings}}));
}

// {"problems": [{"field", "value", "reason", "expected"}...]}: every value the sketch of the
// current record writes as code that would not compile, checked against the board's pin names
// when a board is given ("" for none), or {"error": ...} for a board that is none of the table.
const Answer* mq_value_problems(const char* board, std::size_t boardLength) {
    const Board* b = nullptr;
    if (boardLength > 0 && !(b = boardById(bytes(board, boardLength))))
        return reply(dump({{"error", "unknown board"}}));
    std::string out = "{\"problems\":[";
    bool first = true;
    for (const ValueProblem& p : valueProblems(store().settings(), b)) {
        if (!first) out.push_back(',');
        first = false;
        bool firstMember = true;
        out.push_back('{');
        appendName(out, "field", firstMember);
        appendString(out, spec(p.field).name);
        appendName(out, "value", firstMember);
        appendString(out, p.value);
        appendName(out, "reason", firstMember);
        appendString(out, p.reason);
        appendName(out, "expected", firstMember);
        appendString(out, expectedValue(*argumentKind(p.field)));
        out.push_back('}');
    }
    out.append("]}");
    return reply(std::move(out));
}

const Answer* mq_settings_file() {
    Value required = Value::array();
    for (const Field f : kImportRequiredFields) required.push_back(spec(f).name);
    const Value out = {{"fileName", kSettingsFileName},
                       {"mediaType", kSettingsMediaType},
                       {"maxBytes", kSettingsFileLimit},
                       {"tooLargeMessage", importMessage(ImportStatus::TooLarge)},
                       {"requiredMembers", required}};
    return reply(dump(out));
}

}  // extern "C"
