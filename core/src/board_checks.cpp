// checkBoard: the pins of the sketch a record gives, held against the board's pin facts
// (core/src/board_pins.json) and the motor library's rules for that architecture. Which pins the
// sketch uses, and in which role, is read from the rows the generator writes.
#include "motoquill/board_checks.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string_view>

#include "board_pins_data.hpp"
#include "motoquill/sketch.hpp"

namespace motoquill {

namespace {

using Json = nlohmann::json;

// ---- What a sketch's pin is for.

enum class Role {
    Pwm,        // a driver's PWM output (1 to 4 PWM drivers)
    PwmHigh,    // a 6PWM driver's high-side output
    PwmLow,     // a 6PWM driver's low-side output (its high side is the slot before)
    Output,     // a digital output: IN and DIR pins, a sensor's chip select
    Enable,     // a driver's enable output; two of them may share a pin
    Interrupt,  // an input whose interrupt the sketch attaches
    Input,      // a plain digital input
    Analog,     // an analog sensor's input
    Inline,     // an inline current-sense input
    Lowside,    // a low-side current-sense input
};

// A value of a written row (its id and the value's place there) and what the pin is for. A slot
// with `whenRow` applies only when the sketch also writes that row, and with `unlessRow` only
// when it does not.
struct Slot {
    std::string_view row;
    std::size_t position;
    Role role;
    std::string_view whenRow = {};
    std::string_view unlessRow = {};
};

// clang-format off
constexpr Slot kSlots[] = {
    {"G13", 0, Role::Pwm}, {"G13", 1, Role::Pwm}, {"G13", 2, Role::Pwm}, {"G13", 3, Role::Enable},
    {"G17", 0, Role::PwmHigh}, {"G17", 1, Role::PwmLow}, {"G17", 2, Role::PwmHigh}, {"G17", 3, Role::PwmLow},
    {"G17", 4, Role::PwmHigh}, {"G17", 5, Role::PwmLow}, {"G17", 6, Role::Enable},
    {"G20", 0, Role::Output}, {"G20", 1, Role::Output}, {"G21", 0, Role::Output}, {"G21", 1, Role::Output},
    {"G22", 0, Role::Pwm}, {"G22", 2, Role::Pwm}, {"G22", 4, Role::Enable}, {"G22", 5, Role::Enable},
    {"G25", 0, Role::Pwm}, {"G25", 1, Role::Output}, {"G25", 2, Role::Pwm}, {"G25", 3, Role::Output},
    {"G25", 4, Role::Enable}, {"G25", 5, Role::Enable},
    {"G28", 0, Role::Pwm}, {"G28", 1, Role::Pwm}, {"G28", 2, Role::Pwm}, {"G28", 3, Role::Pwm},
    {"G28", 4, Role::Enable}, {"G28", 5, Role::Enable},
    {"G32", 0, Role::Interrupt}, {"G32", 1, Role::Interrupt}, {"G32", 3, Role::Interrupt},
    {"G38", 0, Role::Interrupt}, {"G38", 1, Role::Interrupt}, {"G38", 2, Role::Interrupt},
    {"G44", 0, Role::Output}, {"G58", 0, Role::Output}, {"G61", 0, Role::Output},
    {"G50", 0, Role::Analog},
    {"G53", 0, Role::Interrupt, "G55"}, {"G53", 0, Role::Input, {}, "G55"},
    {"G70", 2, Role::Inline}, {"G70", 3, Role::Inline},
    {"G71", 2, Role::Inline}, {"G71", 3, Role::Inline}, {"G71", 4, Role::Inline},
    {"G76", 2, Role::Lowside}, {"G76", 3, Role::Lowside}, {"G76", 4, Role::Lowside},
};

// The buses the sketch's objects use: the rows that use each, its pins' names in the facts'
// order, and what uses it in the sentence.
struct Bus {
    std::string_view key;  // the board's member in the pin facts
    std::string_view name;
    std::array<std::string_view, 3> signals;
    std::array<std::string_view, 3> rows;
    std::string_view user;
};
constexpr Bus kBuses[] = {
    {"spi", "SPI bus", {"MOSI", "MISO", "SCK"}, {"G44", "G58", "G61"}, "SPI sensor"},
    {"wire", "I2C bus", {"SDA", "SCL"}, {"G47", "G64", "G67"}, "I2C sensor"},
    {"serial", "Serial port", {"RX", "TX"}, {"S3"}, "monitoring or the Commander"},
};

// The labels of the fields a finding names, as the form shows them (without the colon and the
// round brackets of an optional field).
struct Label {
    Field field;
    std::string_view text;
};
constexpr Label kLabels[] = {
    {Field::pwmA, "PWM pin phase A"}, {Field::pwmB, "PWM pin phase B"}, {Field::pwmC, "PWM pin phase C"},
    {Field::enable3pwm, "Enable pin"},
    {Field::pwmAh, "PWM high pin phase A"}, {Field::pwmAl, "PWM low pin phase A"},
    {Field::pwmBh, "PWM high pin phase B"}, {Field::pwmBl, "PWM low pin phase B"},
    {Field::pwmCh, "PWM high pin phase C"}, {Field::pwmCl, "PWM low pin phase C"},
    {Field::enable6pwm, "Enable pin"},
    {Field::pwm1, "PWM 1"}, {Field::phase1a, "IN 1 phase 1"}, {Field::phase1b, "IN 2 phase 1"},
    {Field::pwm2, "PWM 2"}, {Field::phase2a, "IN 1 phase 2"}, {Field::phase2b, "IN 2 phase 2"},
    {Field::enable2pwm41, "Enable pin 1"}, {Field::enable2pwm42, "Enable pin 2"},
    {Field::pwmPhase1, "PWM pin phase 1"}, {Field::dirPhase1, "DIR pin phase 1"},
    {Field::pwmPhase2, "PWM pin phase 2"}, {Field::dirPhase2, "DIR pin phase 2"},
    {Field::enable2pwm21, "Enable pin 1"}, {Field::enable2pwm22, "Enable pin 2"},
    {Field::pwm1a, "PWM pin phase 1 A"}, {Field::pwm1b, "PWM pin phase 1 B"},
    {Field::pwm2a, "PWM pin phase 2 A"}, {Field::pwm2b, "PWM pin phase 2 B"},
    {Field::enable4pwm1, "Enable pin 1"}, {Field::enable4pwm2, "Enable pin 2"},
    {Field::encA, "Channel A pin"}, {Field::encB, "Channel B pin"}, {Field::encI, "Index pin"},
    {Field::hallA, "Hall A pin"}, {Field::hallB, "Hall B pin"}, {Field::hallC, "Hall C pin"},
    {Field::cs, "Chip select pin"}, {Field::csAs5147, "Chip select pin"}, {Field::csMa730, "Chip select pin"},
    {Field::analogPin, "Analog pin"}, {Field::pwmPin, "PWM pin"},
    {Field::currentAI, "ADC pin phase A"}, {Field::currentBI, "ADC pin phase B"}, {Field::currentCI, "ADC pin phase C"},
    {Field::currentAL, "ADC pin phase A"}, {Field::currentBL, "ADC pin phase B"}, {Field::currentCL, "ADC pin phase C"},
    {Field::currentAS, "ADC pin phase A"}, {Field::currentBS, "ADC pin phase B"},
    {Field::driverBoard, "Board selector"}, {Field::currentBoard, "Board selector"},
    {Field::currentSenseType, "Current sensing"}, {Field::sensorType, "Sensor type"},
};
// clang-format on

std::string_view labelOf(Field f) {
    for (const Label& l : kLabels)
        if (l.field == f) return l.text;
    return spec(f).name;
}

// The texts that stand for "no pin" in the library: a current-sense phase left out.
constexpr std::string_view kNoPin[] = {"NOT_SET", "_NC"};

// ---- The pin facts.

struct Pin {
    std::string id;
    std::vector<std::string> names;
    std::vector<std::string> pwm;
    std::vector<std::string> adc;
    int interrupt = 0;  // 0: none; else 1, or the STM32 EXTI line + 1
    std::set<std::string> flags;

    bool has(std::string_view flag) const { return flags.count(std::string(flag)) > 0; }
};

struct BoardPins {
    std::string arch;
    std::string mcu;
    std::string family;
    int analogInputs = -1;
    bool namesComplete = true;                              // false: the core has names the facts do not list
    std::map<std::string, std::vector<std::string>> buses;  // "spi" -> pin ids ("" for none)
    std::vector<std::pair<std::string, std::string>> pwmPairs;
    bool inlineSense = true;
    bool lowside = false;
    std::vector<std::string> lowsidePins;     // where only these work
    std::vector<std::string> injectedTimers;  // where one driver timer must be one of these
    std::vector<Pin> pins;

    const Pin* byName(std::string_view name) const {
        for (const Pin& p : pins)
            for (const std::string& n : p.names)
                if (n == name) return &p;
        return nullptr;
    }
    const Pin* byId(std::string_view id) const {
        for (const Pin& p : pins)
            if (p.id == id) return &p;
        return nullptr;
    }
};

std::string stringOr(const Json& j, std::string_view fallback = "") {
    return j.is_string() ? j.get<std::string>() : std::string(fallback);
}

std::vector<std::string> strings(const Json& j) {
    std::vector<std::string> out;
    if (j.is_array())
        for (const Json& e : j) out.push_back(stringOr(e));
    return out;
}

BoardPins readBoard(const Json& b) {
    BoardPins out;
    out.arch = stringOr(b.value("arch", Json()));
    out.mcu = stringOr(b.value("mcu", Json()));
    out.family = stringOr(b.value("family", Json()));
    out.analogInputs = b.value("analogInputs", -1);
    out.namesComplete = b.value("namesComplete", true);
    for (const Bus& bus : kBuses) out.buses[std::string(bus.key)] = strings(b.value(std::string(bus.key), Json()));
    for (const Json& pair : b.value("pwmPairs", Json::array()))
        out.pwmPairs.emplace_back(stringOr(pair[0]), stringOr(pair[1]));
    out.inlineSense = b.value("inline", true);
    const Json low = b.value("lowside", Json());
    out.lowside = low.is_object();
    if (out.lowside) {
        out.lowsidePins = strings(low.value("pins", Json()));
        out.injectedTimers = strings(low.value("injectedTimers", Json()));
    }
    for (const Json& p : b.value("pins", Json::array())) {
        if (!p.is_array() || p.size() < 6) continue;
        Pin pin{stringOr(p[0]), strings(p[1]), strings(p[2]), strings(p[3]), 0, {}};
        if (p[4].is_boolean()) pin.interrupt = p[4].get<bool>() ? 1 : 0;
        else if (p[4].is_number_integer()) pin.interrupt = p[4].get<int>() + 1;
        for (const std::string& f : strings(p[5])) pin.flags.insert(f);
        out.pins.push_back(std::move(pin));
    }
    return out;
}

const std::map<std::string, BoardPins>& allPins() {
    static const std::map<std::string, BoardPins> all = [] {
        std::map<std::string, BoardPins> out;
        const Json doc = Json::parse(boardPinsJson(), nullptr, false);
        if (!doc.is_object() || !doc.contains("boards")) return out;
        for (const auto& [id, b] : doc["boards"].items()) out.emplace(id, readBoard(b));
        return out;
    }();
    return all;
}

const BoardPins* pinsOf(const Board& board) {
    const auto& all = allPins();
    const auto it = all.find(std::string(board.id));
    return it == all.end() ? nullptr : &it->second;
}

// ---- Reading the record.

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

bool isNumber(std::string_view t) { return !t.empty() && std::all_of(t.begin(), t.end(), isDigit); }
bool isIdentifier(std::string_view t) {
    return !t.empty() && isIdentStart(t.front()) &&
           std::all_of(t.begin(), t.end(), [](char c) { return isIdentStart(c) || isDigit(c); });
}

// One pin the sketch names: the slot, the field and its value as typed (trimmed).
struct Use {
    const Slot* slot;
    Field field;
    std::string value;
    const Pin* pin = nullptr;
};

bool writes(const std::vector<WrittenRow>& rows, std::string_view id) {
    return std::any_of(rows.begin(), rows.end(), [&](const WrittenRow& r) { return r.id == id; });
}

std::vector<Use> usesOf(const Settings& s, const std::vector<WrittenRow>& rows) {
    std::vector<Use> out;
    for (const WrittenRow& r : rows)
        for (const Slot& slot : kSlots) {
            if (slot.row != r.id || slot.position >= r.values.size() || !r.values[slot.position]) continue;
            if (!slot.whenRow.empty() && !writes(rows, slot.whenRow)) continue;
            if (!slot.unlessRow.empty() && writes(rows, slot.unlessRow)) continue;
            const Field f = *r.values[slot.position];
            std::string value = trimmed(s.text(f));
            if (value.empty() || isNoPin(value)) continue;
            out.push_back({&slot, f, std::move(value)});
        }
    return out;
}

bool isAnalogRole(Role r) { return r == Role::Analog || r == Role::Inline || r == Role::Lowside; }
bool isOutputRole(Role r) {
    return r == Role::Pwm || r == Role::PwmHigh || r == Role::PwmLow || r == Role::Output || r == Role::Enable;
}
bool isPwmRole(Role r) { return r == Role::Pwm || r == Role::PwmHigh || r == Role::PwmLow; }

// The pin a value names on the board. Where an analog read takes a plain number below the
// number of analog inputs as the index of An (AVR and STM32), the number is that An.
const Pin* resolve(const BoardPins& b, const Use& u) {
    if (isAnalogRole(u.slot->role) && isNumber(u.value) && b.analogInputs > 0 && u.value.size() < 4 &&
        std::stoi(u.value) < b.analogInputs)
        return b.byName("A" + u.value);
    return b.byName(u.value);
}

// ---- Writing the sentences.

struct Checker {
    const Settings& s;
    const Board& board;
    const BoardPins* pins;
    std::vector<WrittenRow> rows;
    std::vector<Use> uses;
    std::vector<Finding> findings;

    std::string boardName() const { return "the " + std::string(board.name); }

    void add(std::optional<Field> f, std::string text) { findings.push_back({f, std::move(text)}); }

    std::string subject(const Use& u) const { return std::string(labelOf(u.field)) + " \"" + u.value + "\""; }

    // How the sentence names a pin of the board: An for an analog role, else its own id where a
    // sketch may write it, else its first spelling.
    std::string nameOf(const Pin& p, Role role) const {
        if (isAnalogRole(role))
            for (const std::string& n : p.names)
                if (n.size() > 1 && n[0] == 'A' && isNumber(std::string_view(n).substr(1))) return n;
        if (std::find(p.names.begin(), p.names.end(), p.id) != p.names.end()) return p.id;
        return p.names.empty() ? p.id : p.names.front();
    }

    bool taken(const Pin& p) const {
        return std::any_of(uses.begin(), uses.end(), [&](const Use& u) { return u.pin == &p; });
    }

    bool onBus(const Pin& p) const {
        for (const Bus& bus : kBuses) {
            if (!usesBus(bus)) continue;
            const auto& ids = pins->buses.at(std::string(bus.key));
            if (std::find(ids.begin(), ids.end(), p.id) != ids.end()) return true;
        }
        return false;
    }

    bool usesBus(const Bus& bus) const {
        return std::any_of(bus.rows.begin(), bus.rows.end(),
                           [&](std::string_view r) { return !r.empty() && writes(rows, r); });
    }

    // Whether a pin is one to suggest for the role: it has what the role needs and nothing else
    // claims it (the board's wiring, a bus, the debug probe, a strapping function).
    bool suits(const Pin& p, Role role) const {
        if (!p.flags.empty()) return false;
        switch (role) {
            case Role::Pwm:
            case Role::PwmHigh:
                return std::any_of(p.pwm.begin(), p.pwm.end(), [](const std::string& c) { return c.back() != 'N'; });
            case Role::PwmLow: return !p.pwm.empty();
            case Role::Interrupt: return p.interrupt != 0;
            case Role::Analog:
            case Role::Inline:
            case Role::Lowside:
                return !p.adc.empty() && !(pins->arch == "esp32" && p.adc.front().rfind("ADC2", 0) == 0);
            default: return true;
        }
    }

    // Two pins of the board that suit the role, free ones first, as "X or Y".
    std::string suggestions(Role role) const {
        std::vector<std::string> out;
        for (const bool free : {true, false}) {
            if (!out.empty()) break;
            for (const Pin& p : pins->pins) {
                if (out.size() == 2) break;
                if (suits(p, role) && (!free || (!taken(p) && !onBus(p)))) out.push_back(nameOf(p, role));
            }
        }
        if (out.empty()) return "";
        return out.size() == 1 ? out[0] : out[0] + " or " + out[1];
    }

    std::string such(Role role) const {
        const std::string names = suggestions(role);
        return names.empty() ? std::string() : ", such as " + names;
    }

    // ---- The rules.

    // A form preset of one board (its fixed pin names) on another board cannot compile.
    void presets() {
        for (const Board& other : boards()) {
            if (other.formBoard.empty() || other.id == board.id) continue;
            for (const Field f : {Field::driverBoard, Field::currentBoard})
                if (s.is(f, other.formBoard))
                    add(f, std::string(labelOf(f)) + " \"" + std::string(other.name) + "\" (" +
                               (f == Field::driverBoard ? "driver" : "current sensing") +
                               "): its pin names exist only on the " + std::string(other.name) + ", so a project for " +
                               boardName() + " cannot compile; choose the " + std::string(other.name) +
                               " as the board, or \"Other\" and your own pins.");
        }
    }

    // The library's current sensing does not fit an ATmega328P's flash in most set-ups.
    void fits() {
        if (!pins || pins->mcu != "ATmega328P" || !hasCurrentSense(s)) return;
        const Field f = s.is<Field::currentBoard>("other") ? Field::currentSenseType : Field::currentBoard;
        add(f, "Current sensing on " + boardName() +
                   ": with it the sketch needs more flash than the ATmega328P's 32 KB in most set-ups (by 3.5 KB "
                   "typically, the SimpleFOCShield's current sensing by 5.5 KB), so it does not upload; choose the "
                   "Arduino Mega 2560 or a 32-bit board, or leave current sensing out.");
    }

    void unknownPin(const Use& u) {
        if (!isNumber(u.value) && !isIdentifier(u.value)) return;   // an expression: not judged
        if (isIdentifier(u.value) && !pins->namesComplete) return;  // a name the facts may lack
        if (isIdentifier(u.value))
            for (const Board& other : boards()) {
                const auto it = allPins().find(std::string(other.id));
                if (other.id == board.id || it == allPins().end() || !it->second.byName(u.value)) continue;
                add(u.field, subject(u) + ": a pin name of the " + std::string(other.name) + ", which " + boardName() +
                                 " does not have, so the project cannot compile; use a pin of " + boardName() +
                                 such(u.slot->role) + ".");
                return;
            }
        add(u.field, subject(u) + ": " + boardName() + " has no pin of that name" +
                         (isIdentifier(u.value) ? ", so the project cannot compile" : "") + "; use one of its pins" +
                         such(u.slot->role) + ".");
    }

    void duplicates() {
        for (std::size_t i = 0; i < uses.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) {
                Use& a = uses[j];
                Use& b = uses[i];
                if (!a.pin || a.pin != b.pin || a.field == b.field) continue;
                if (a.slot->role == Role::Enable && b.slot->role == Role::Enable) continue;
                add(b.field, subject(b) + ": the same pin of " + boardName() + " as " + std::string(labelOf(a.field)) +
                                 "; give each its own pin" + such(b.slot->role) + ".");
                b.pin = nullptr;  // judged: no more sentences about it
                break;
            }
    }

    void flags(const Use& u) {
        const Pin& p = *u.pin;
        if (p.has("flash"))
            add(u.field, subject(u) + ": on " + boardName() +
                             " this pin is wired to the module's flash memory, and using it stops the board; use "
                             "another pin" +
                             such(u.slot->role) + ".");
        else if (isOutputRole(u.slot->role) && p.has("input"))
            add(u.field, subject(u) + ": on " + boardName() +
                             " this pin is an input only, and the sketch drives it as an output; use another pin" +
                             such(u.slot->role) + ".");
    }

    void busPins(const Use& u) {
        for (const Bus& bus : kBuses) {
            if (!usesBus(bus)) continue;
            const auto& ids = pins->buses.at(std::string(bus.key));
            for (std::size_t i = 0; i < ids.size() && i < bus.signals.size(); ++i)
                if (!ids[i].empty() && ids[i] == u.pin->id)
                    add(u.field, subject(u) + ": on " + boardName() + " this is the " + std::string(bus.name) + "'s " +
                                     std::string(bus.signals[i]) + " pin, which the " + std::string(bus.user) +
                                     " uses; use another pin" + such(u.slot->role) + ".");
        }
    }

    // The bus is used but the board's object has no pins for it.
    void busWithoutPins() {
        for (const Bus& bus : kBuses) {
            if (!usesBus(bus) || bus.key == "serial") continue;
            const auto& ids = pins->buses.at(std::string(bus.key));
            if (!ids.empty() && std::all_of(ids.begin(), ids.end(), [](const std::string& id) { return id.empty(); }))
                add(Field::sensorType, "Sensor type: " + boardName() + "'s " + std::string(bus.name) +
                                           " object has no default pins, so the " + std::string(bus.user) +
                                           " is never read; give the bus its pins in setup() before sensor.init(), "
                                           "or choose a board with the " +
                                           std::string(bus.name) + ".");
        }
    }

    void role(const Use& u) {
        const Pin& p = *u.pin;
        const Role r = u.slot->role;
        const std::string& arch = pins->arch;
        if (isOutputRole(r) && p.has("input")) return;  // said once, by flags()
        if (r == Role::Pwm || r == Role::PwmHigh) {
            const bool usable = arch == "stm32" ? std::any_of(p.pwm.begin(), p.pwm.end(),
                                                              [](const std::string& c) { return c.back() != 'N'; })
                                                : !p.pwm.empty();
            if (!usable)
                add(u.field, subject(u) + ": " + boardName() + " has no PWM on this pin that SimpleFOC can drive" +
                                 (arch == "stm32" && !p.pwm.empty() ? " (only a complementary output, which only a "
                                                                      "6PWM low side can use)"
                                                                    : "") +
                                 "; use a PWM pin" + such(r) + ".");
        } else if (r == Role::PwmLow && p.pwm.empty()) {
            add(u.field, subject(u) + ": " + boardName() +
                             " has no PWM on this pin that SimpleFOC can drive; use a "
                             "PWM pin" +
                             such(r) + ".");
        } else if (r == Role::Interrupt && !p.interrupt) {
            add(u.field, subject(u) + ": " + boardName() +
                             " has no external interrupt on this pin, which the sketch's enableInterrupts needs; use "
                             "an interrupt pin" +
                             such(r) + ".");
        } else if (isAnalogRole(r)) {
            if (p.adc.empty())
                add(u.field, subject(u) + ": " + boardName() + " has no ADC channel on this pin; use an analog pin" +
                                 such(r) + ".");
            else if (arch == "esp32" && r != Role::Analog && p.adc.front().rfind("ADC2", 0) == 0)
                add(u.field, subject(u) + ": on " + boardName() +
                                 " this is an ADC2 pin, which SimpleFOC's current sensing cannot rely on (ADC2 stops "
                                 "while Wi-Fi runs); use an ADC1 pin" +
                                 such(r) + ".");
        }
    }

    // ---- Rules over several pins.

    // STM32: no two PWM pins of 1 to 4 PWM drivers on the same timer channel, which the library
    // refuses; a search over each pin's channels, as the library's own.
    void stm32Channels(const std::vector<const Use*>& pwm) {
        std::vector<std::vector<std::string>> choices;
        std::vector<const Use*> usable;  // a pin with no channel at all has its own sentence
        for (const Use* u : pwm) {
            std::vector<std::string> c;
            for (const std::string& ch : u->pin->pwm)
                if (ch.back() != 'N') c.push_back(ch);
            if (c.empty()) continue;
            choices.push_back(std::move(c));
            usable.push_back(u);
        }
        std::vector<std::string> picked;
        std::size_t deepest = 0;
        const auto search = [&](auto&& self, std::size_t i) -> bool {
            deepest = std::max(deepest, i);
            if (i == choices.size()) return true;
            for (const std::string& c : choices[i]) {
                if (std::find(picked.begin(), picked.end(), c) != picked.end()) continue;
                picked.push_back(c);
                if (self(self, i + 1)) return true;
                picked.pop_back();
            }
            return false;
        };
        if (search(search, 0) || deepest >= usable.size()) return;
        const Use& u = *usable[deepest];
        add(u.field, subject(u) + ": on " + boardName() +
                         " its timer channels are all taken by the driver's other PWM pins, and SimpleFOC drives "
                         "one pin per channel; use a pin on another timer channel" +
                         such(Role::Pwm) + ".");
    }

    // RP2040: GPn and GPn+16 are one PWM output (slice and channel); the library does not check.
    void rp2040Channels(const std::vector<const Use*>& pwm) {
        for (std::size_t i = 0; i < pwm.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (!pwm[i]->pin->pwm.empty() && pwm[i]->pin->pwm == pwm[j]->pin->pwm) {
                    add(pwm[i]->field, subject(*pwm[i]) + ": on " + boardName() + " it is the same PWM output (slice " +
                                           pwm[i]->pin->pwm.front() + ") as " + std::string(labelOf(pwm[j]->field)) +
                                           ", so both carry one signal; use a pin of another slice or channel" +
                                           such(Role::Pwm) + ".");
                    break;
                }
    }

    // 6PWM: each phase's high and low pins as the library pairs them on the architecture.
    void sixPwm() {
        const Use* high = nullptr;
        for (const Use& u : uses) {
            if (u.slot->role == Role::PwmHigh) high = u.pin ? &u : nullptr;
            if (u.slot->role != Role::PwmLow || !u.pin || !high) continue;
            // A pin without PWM has its sentence already.
            if (!suitsPwm(*high->pin, Role::PwmHigh) || !suitsPwm(*u.pin, Role::PwmLow)) continue;
            const std::string why = pairProblem(*high->pin, *u.pin);
            if (!why.empty()) add(u.field, subject(u) + ": with " + subject(*high) + " it is not a pair " + why);
            high = nullptr;
        }
    }

    bool suitsPwm(const Pin& p, Role r) const {
        if (p.has("input")) return false;
        if (pins->arch != "stm32" || r == Role::PwmLow) return !p.pwm.empty();
        return std::any_of(p.pwm.begin(), p.pwm.end(), [](const std::string& c) { return c.back() != 'N'; });
    }

    std::string pairProblem(const Pin& h, const Pin& l) const {
        if (pins->arch == "avr") {
            for (const auto& [a, b] : pins->pwmPairs)
                if ((a == h.id && b == l.id) || (a == l.id && b == h.id)) return "";
            std::string pairs;
            for (std::size_t i = 0; i < pins->pwmPairs.size(); ++i)
                pairs += (i ? (i + 1 == pins->pwmPairs.size() ? " or " : ", ") : "") + pins->pwmPairs[i].first +
                         " and " + pins->pwmPairs[i].second;
            return "SimpleFOC's 6PWM can drive on " + boardName() + ": each phase needs one of the pin pairs " + pairs +
                   ".";
        }
        if (pins->arch != "stm32") return "";
        const int maxChannel = pins->family == "G4" ? 4 : 3;
        for (const std::string& hc : h.pwm) {
            if (hc.back() == 'N') continue;
            for (const std::string& lc : l.pwm) {
                const bool hardware = lc == hc + "N" && hc.back() - '0' <= maxChannel;
                const bool software = lc.back() != 'N' && lc.substr(0, lc.find('.')) == hc.substr(0, hc.find('.'));
                if (hardware || software) return "";
            }
        }
        std::string example;
        for (const Pin& a : pins->pins)
            for (const std::string& ac : a.pwm)
                if (example.empty() && ac.back() != 'N' && ac.back() - '0' <= maxChannel && suits(a, Role::PwmHigh))
                    for (const Pin& b : pins->pins)
                        if (example.empty() && suits(b, Role::PwmLow) &&
                            std::find(b.pwm.begin(), b.pwm.end(), ac + "N") != b.pwm.end())
                            example = " (for instance " + nameOf(a, Role::PwmHigh) + " and " + nameOf(b, Role::PwmLow) +
                                      ", " + ac.substr(0, ac.find('.')) + " channel " + ac.substr(ac.find('.') + 1) +
                                      " and its complementary output)";
        return "that SimpleFOC's 6PWM can drive on " + boardName() +
               ", which needs a timer channel and its complementary output, or two channels of one timer; choose "
               "such a pair" +
               example + ".";
    }

    // STM32: the core keeps one interrupt callback per EXTI line (the pin's number in its port).
    void extiLines() {
        for (std::size_t i = 0; i < uses.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) {
                const Use& a = uses[j];
                const Use& b = uses[i];
                if (a.slot->role != Role::Interrupt || b.slot->role != Role::Interrupt || !a.pin || !b.pin) continue;
                if (a.pin->interrupt != b.pin->interrupt || a.pin == b.pin) continue;
                add(b.field,
                    subject(b) + ": on " + boardName() + " it shares its interrupt line (EXTI" +
                        std::to_string(b.pin->interrupt - 1) + ") with " + std::string(labelOf(a.field)) +
                        ", so only one of them gets its interrupt; use a pin with another number in its port.");
                break;
            }
    }

    void currentSense() {
        const bool lowside = writes(rows, "G74") || writes(rows, "G76");
        const bool inlineSense = writes(rows, "G70") || writes(rows, "G71");
        const Field choice = s.is<Field::currentBoard>("other") ? Field::currentSenseType : Field::currentBoard;
        if (inlineSense && !pins->inlineSense)
            add(choice, "Current sensing: SimpleFOC 2.4.0 has no inline current sensing on " + boardName() +
                            "; use its low-side current sensing.");
        if (!lowside) return;
        if (!pins->lowside) {
            std::string others;
            for (const Board& b : boards()) {
                const BoardPins* bp = allPins().count(std::string(b.id)) ? &allPins().at(std::string(b.id)) : nullptr;
                if (bp && bp->lowside) others += std::string(others.empty() ? "" : ", ") + std::string(b.name);
            }
            add(choice, "Current sensing: SimpleFOC 2.4.0 has no low-side current sensing on " + boardName() +
                            "; use inline current sensing, or a board that has low-side sensing (" + others + ").");
            return;
        }
        std::vector<const Use*> sense;
        for (const Use& u : uses)
            if (u.slot->role == Role::Lowside && u.pin) sense.push_back(&u);
        if (!pins->lowsidePins.empty()) {
            for (const Use* u : sense)
                if (std::none_of(pins->lowsidePins.begin(), pins->lowsidePins.end(),
                                 [&](const std::string& n) { return pins->byName(n) == u->pin; }))
                    add(u->field, subject(*u) + ": the low-side current sensing of " + boardName() +
                                      " reads only its op-amp outputs " + joinedNames(pins->lowsidePins) +
                                      "; use those.");
            return;
        }
        if (pins->arch != "stm32" || sense.empty()) return;
        // One ADC must reach every pin.
        std::set<std::string> units;
        for (const std::string& a : sense.front()->pin->adc) units.insert(a.substr(0, a.find('.')));
        for (const Use* u : sense) {
            std::set<std::string> here;
            for (const std::string& a : u->pin->adc)
                if (units.count(a.substr(0, a.find('.')))) here.insert(a.substr(0, a.find('.')));
            if (here.empty()) {
                add(u->field, subject(*u) + ": on " + boardName() + " no one ADC reaches it and " +
                                  subject(*sense.front()) +
                                  ", as SimpleFOC's low-side current sensing needs; choose pins of one ADC.");
                return;
            }
            units = here;
        }
        // One of the driver's timers must trigger the ADC.
        std::set<std::string> driverTimers;
        for (const Use& u : uses)
            if (isPwmRole(u.slot->role) && u.pin)
                for (const std::string& c : u.pin->pwm) driverTimers.insert(c.substr(0, c.find('.')));
        if (driverTimers.empty()) return;
        if (std::none_of(pins->injectedTimers.begin(), pins->injectedTimers.end(),
                         [&](const std::string& t) { return driverTimers.count(t) > 0; }))
            add(choice, "Current sensing: on " + boardName() +
                            " none of the driver's PWM timers can start the low-side current measurement (SimpleFOC "
                            "needs one of " +
                            joinedNames(pins->injectedTimers) +
                            "); move the driver to PWM pins of one of those timers.");
    }

    static std::string joinedNames(const std::vector<std::string>& names) {
        std::string out;
        for (std::size_t i = 0; i < names.size(); ++i)
            out += (i ? (i + 1 == names.size() ? " and " : ", ") : "") + names[i];
        return out;
    }

    void run() {
        presets();
        if (pins) {
            uses = usesOf(s, rows);
            for (Use& u : uses) u.pin = resolve(*pins, u);
            for (const Use& u : uses)
                if (!u.pin) unknownPin(u);
            duplicates();
            for (const Use& u : uses) {
                if (!u.pin) continue;
                flags(u);
                busPins(u);
                role(u);
            }
            std::vector<const Use*> pwm;
            for (const Use& u : uses)
                if (u.slot->role == Role::Pwm && u.pin) pwm.push_back(&u);
            if (pins->arch == "stm32") stm32Channels(pwm);
            for (const Use& u : uses)
                if ((u.slot->role == Role::PwmHigh || u.slot->role == Role::PwmLow) && u.pin) pwm.push_back(&u);
            if (pins->arch == "rp2040") rp2040Channels(pwm);
            sixPwm();
            if (pins->arch == "stm32") extiLines();
            busWithoutPins();
            currentSense();
        }
        fits();
        std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
            const std::size_t ia = a.field ? index(*a.field) : kFieldCount;
            const std::size_t ib = b.field ? index(*b.field) : kFieldCount;
            return ia < ib;
        });
    }
};

}  // namespace

std::optional<bool> boardHasPinName(const Board& board, std::string_view name) {
    const BoardPins* pins = pinsOf(board);
    if (!pins) return std::nullopt;
    if (pins->byName(name)) return true;
    if (!pins->namesComplete) return std::nullopt;
    return false;
}

bool isNoPin(std::string_view value) {
    return std::find(std::begin(kNoPin), std::end(kNoPin), value) != std::end(kNoPin);
}

std::vector<Finding> checkBoard(const Settings& s, const Board& board) {
    Checker c{s, board, pinsOf(board), writtenRows(s), {}, {}};
    c.run();
    return c.findings;
}

}  // namespace motoquill
