// generateSketch: walks the row tables and writes every row whose condition holds.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "format_args.hpp"
#include "motoquill/sketch.hpp"

namespace motoquill {

namespace {

// ---- Argument lists: entries in order (a field, or a fixed text that is always set) and the minimum.

struct ArgEntry {
    std::optional<Field> field;
    std::string_view fixed;
    constexpr ArgEntry() = default;
    constexpr ArgEntry(Field f) : field(f) {}              // NOLINT(google-explicit-constructor)
    constexpr ArgEntry(const char* text) : fixed(text) {}  // NOLINT(google-explicit-constructor)
};

// Room for the longest list (A5 has 7 entries): appendArgList gathers a list's values in an
// array of this size, and `args` refuses a longer list at compile time.
constexpr std::size_t kMaxArgEntries = 8;

struct ArgListSpec {
    std::array<ArgEntry, kMaxArgEntries> entries;
    std::size_t count;
    std::size_t minimum;
};

template <class... E>
constexpr ArgListSpec args(std::size_t minimum, E... entries) {
    static_assert(sizeof...(E) <= kMaxArgEntries, "an argument list is longer than kMaxArgEntries");
    return {{ArgEntry(entries)...}, sizeof...(E), minimum};
}

enum class ArgList { None, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15, A16, A17, A18, A19 };

using F = Field;
// The current-sense lists write at least five arguments: with four, a call such as
// InlineCurrentSense(0.01, 50, A0, A2) binds to the library's (mVpA, pinA, pinB, pinC)
// constructor instead of (shunt, gain, pinA, pinB, pinC), or is ambiguous for a gain like 40.0.
// An empty phase C is written NOT_SET, the library's default for a pin not connected.
// clang-format off
constexpr std::array<ArgListSpec, 20> kArgLists{{
    args(0),
    /* A1 BLDC motor */ args(1, F::polePairs, F::phaseResistance, F::kvRating, F::inductance, F::inductanceBldcD),
    /* A2 stepper motor */ args(1, F::polePairs, F::phaseResistance, F::kvRating, F::inductanceQ, F::inductanceD),
    /* A3 hybrid stepper motor */ args(1, F::polePairs, F::phaseResistance, F::kvRating, F::inductanceQ, F::inductanceD),
    /* A4 3PWM driver */ args(3, F::pwmA, F::pwmB, F::pwmC, F::enable3pwm),
    /* A5 6PWM driver */ args(6, F::pwmAh, F::pwmAl, F::pwmBh, F::pwmBl, F::pwmCh, F::pwmCl, F::enable6pwm),
    /* A6 IN pins of phase 1 */ args(2, F::phase1a, F::phase1b),
    /* A7 IN pins of phase 2 */ args(2, F::phase2a, F::phase2b),
    /* A8 2PWM 2-IN driver */ args(4, F::pwm1, "in1", F::pwm2, "in2", F::enable2pwm41, F::enable2pwm42),
    /* A9 2PWM DIR driver */ args(4, F::pwmPhase1, F::dirPhase1, F::pwmPhase2, F::dirPhase2, F::enable2pwm21, F::enable2pwm22),
    /* A10 4PWM driver */ args(4, F::pwm1a, F::pwm1b, F::pwm2a, F::pwm2b, F::enable4pwm1, F::enable4pwm2),
    /* A11 encoder */ args(3, F::encA, F::encB, F::ppr, F::encI),
    /* A12 Hall sensor */ args(4, F::hallA, F::hallB, F::hallC, F::hallPolePairs),
    /* A13 generic SPI sensor */ args(2, F::cs, F::resSpi, F::spiReg),
    /* A14 generic I2C sensor */ args(4, F::address, F::resI2c, F::i2cReg, F::msbReg),
    /* A15 analog sensor */ args(3, F::analogPin, F::minVal, F::maxVal),
    /* A16 PWM sensor */ args(3, F::pwmPin, F::tMin, F::tMax),
    /* A17 SimpleFOCShield inline current sense */ args(5, "0.01", "50", F::currentAS, F::currentBS, ""),
    /* A18 generic inline current sense */ args(5, F::shuntI, F::gainI, F::currentAI, F::currentBI, F::currentCI),
    /* A19 generic low-side current sense */ args(5, F::shuntL, F::gainL, F::currentAL, F::currentBL, F::currentCL),
}};
// clang-format on

// ---- The three mapping tables: identifier, library enumerator, words of the comment line.

struct Mapped {
    std::string_view identifier, enumerator, words;
};

constexpr std::array<Mapped, 7> kMotionControl{{
    {"torquecontrol", "torque", "torque (default)"},
    {"velocitycontrol", "velocity", "velocity"},
    {"anglecontrol", "angle", "angle"},
    {"anglenocascadecontrol", "angle_nocascade", "angle nocascade"},
    {"customcontrol", "custom", "custom"},
    {"velocityopenloopcontrol", "velocity_openloop", "velocity openloop"},
    {"angleopenloopcontrol", "angle_openloop", "angle openloop"},
}};

constexpr std::array<Mapped, 4> kTorqueControl{{
    {"voltage", "voltage", "voltage (default)"},
    {"estimatedcurrent", "estimated_current", "estimated current"},
    {"dccurrent", "dc_current", "dc current"},
    {"foccurrent", "foc_current", "foc current"},
}};

constexpr std::array<Mapped, 4> kFocModulation{{
    {"sinepwm", "SinePWM", "sinusoidal"},
    {"trapezoid120", "Trapezoid_120", "trapezoidal 120"},
    {"trapezoid150", "Trapezoid_150", "trapezoidal 150"},
    {"spacevectorpwm", "SpaceVectorPWM", "space vector modulation"},
}};

// Each table maps the options of its field, in the order of options.inc.
constexpr bool mapsEachOption(std::span<const Mapped> table, Field f) {
    const std::span<const std::string_view> identifiers = optionsOf(f);
    if (table.size() != identifiers.size()) return false;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].identifier != identifiers[i]) return false;
    return true;
}
static_assert(mapsEachOption(kMotionControl, Field::motionController), "kMotionControl and options.inc differ");
static_assert(mapsEachOption(kTorqueControl, Field::torqueController), "kTorqueControl and options.inc differ");
static_assert(mapsEachOption(kFocModulation, Field::focModulation), "kFocModulation and options.inc differ");

enum class Mapping { None, Motion, Torque, Modulation };

template <std::size_t N>
const Mapped* lookup(const std::array<Mapped, N>& table, const Settings& s, Field f) {
    for (const Mapped& m : table)
        if (s.is(f, m.identifier)) return &m;
    return nullptr;
}

// ---- The conditions, derived once per sketch. Rows name them as data (no call per row):
// named conditions, and "field is set" for every field.

// clang-format off
enum class Atom : std::uint16_t {
    Always, HasMotor, IsBldc, IsStepper, IsHybrid, HasSensor, HasCurrentSense, HasDriver,
    Drv3pwm, Drv6pwm, Drv2pwm4, Drv2pwm2, Drv4pwm, EscDriverBoard,
    Encoder, Hall, GenericSpi, As5147, Ma730, GenericI2c, As5600, As5048, Analog, PwmSensor, PwmInterrupting,
    InlineSense, ShieldCurrentBoard, LowsideSense, EscCurrentBoard, ExplicitNoSense, SkipAlign,
    CustomControl, MotionKnown, TorqueKnown, ModulationKnown, Commander, Monitoring, DisableDebug,
    Count
};
// clang-format on
constexpr std::size_t kNamedAtoms = static_cast<std::size_t>(Atom::Count);
constexpr std::size_t kAtomCount = kNamedAtoms + kFieldCount;

struct Term {
    std::uint16_t atom = 0;
    bool negated = false;
    constexpr Term() = default;
    constexpr Term(Atom a) : atom(static_cast<std::uint16_t>(a)) {}  // NOLINT(google-explicit-constructor)
    constexpr Term(std::uint16_t a, bool n) : atom(a), negated(n) {}
};
constexpr Term operator!(Term t) { return {t.atom, !t.negated}; }
constexpr Term operator!(Atom a) { return !Term(a); }
// The field is set: not empty and not blank (Settings::isSet).
constexpr Term set(Field f) { return {static_cast<std::uint16_t>(kNamedAtoms + index(f)), false}; }

struct When {
    bool any;  // any term holds, or else all of them
    std::array<Term, 5> terms;
    std::size_t count;
};
constexpr When when(Term t) { return {false, {t}, 1}; }
template <class... T>
constexpr When all(T... t) {
    return {false, {Term(t)...}, sizeof...(T)};
}
template <class... T>
constexpr When any(T... t) {
    return {true, {Term(t)...}, sizeof...(T)};
}

struct Ctx {
    explicit Ctx(const Settings& record);
    bool holds(const When& w) const {
        for (std::size_t i = 0; i < w.count; ++i)
            if ((atoms[w.terms[i].atom] != w.terms[i].negated) == w.any) return w.any;
        return !w.any;
    }

    const Settings& s;
    const Mapped* motionEntry = lookup(kMotionControl, s, Field::motionController);
    const Mapped* torqueEntry = lookup(kTorqueControl, s, Field::torqueController);
    const Mapped* modulationEntry = lookup(kFocModulation, s, Field::focModulation);
    std::array<bool, kAtomCount> atoms{};
};

Ctx::Ctx(const Settings& record) : s(record) {
    const auto sensor = [&](Option<Field::sensorType> kind) { return s.is(kind); };
    const auto board = [&](Option<Field::driverBoard> b) { return s.is(b); };
    const auto currentBoard = [&](Option<Field::currentBoard> b) { return s.is(b); };
    const auto currentType = [&](Option<Field::currentSenseType> t) { return s.is(t); };
    const auto named = [&](Atom a, bool v) { atoms[static_cast<std::size_t>(a)] = v; };

    named(Atom::Always, true);
    named(Atom::HasMotor, hasMotor(s));
    named(Atom::IsBldc, isBldc(s));
    named(Atom::IsStepper, isStepper(s));
    named(Atom::IsHybrid, isHybrid(s));
    named(Atom::HasSensor, hasSensor(s));
    named(Atom::HasCurrentSense, hasCurrentSense(s));
    named(Atom::HasDriver, hasDriver(s));
    named(Atom::Drv3pwm, s.is<Field::pwmDriverType>("3pwm") || board("simplefocshield") || board("simplefocmini"));
    named(Atom::Drv6pwm, s.is<Field::pwmDriverType>("6pwm") || board("bg431besc1"));
    named(Atom::Drv2pwm4, s.is<Field::pwmDriverType>("2pwm4"));
    named(Atom::Drv2pwm2, s.is<Field::pwmDriverType>("2pwm2"));
    named(Atom::Drv4pwm, s.is<Field::pwmDriverType>("4pwm") || board("l298n"));
    named(Atom::EscDriverBoard, board("bg431besc1"));
    named(Atom::Encoder, sensor("encoder"));
    named(Atom::Hall, sensor("halleffect"));
    named(Atom::GenericSpi, sensor("spi") && s.is<Field::spiSensorType>("other"));
    named(Atom::As5147, sensor("spi") && s.is<Field::spiSensorType>("as5147"));
    named(Atom::Ma730, sensor("spi") && s.is<Field::spiSensorType>("ma730"));
    named(Atom::GenericI2c, sensor("i2c") && s.is<Field::i2cSensorType>("other"));
    named(Atom::As5600, sensor("i2c") && s.is<Field::i2cSensorType>("as5600"));
    named(Atom::As5048, sensor("i2c") && s.is<Field::i2cSensorType>("as5048"));
    named(Atom::Analog, sensor("analog"));
    named(Atom::PwmSensor, sensor("pwm"));
    named(Atom::PwmInterrupting, sensor("pwm") && s.is<Field::pwmSensorMode>("interrupting"));
    named(Atom::InlineSense, (currentBoard("other") && currentType("inline")) || currentBoard("simplefocshield"));
    named(Atom::ShieldCurrentBoard, currentBoard("simplefocshield"));
    named(Atom::LowsideSense, (currentBoard("other") && currentType("lowside")) || currentBoard("bg431besc1"));
    named(Atom::EscCurrentBoard, currentBoard("bg431besc1"));
    named(Atom::ExplicitNoSense, currentBoard("other") && currentType("nonec"));
    named(Atom::SkipAlign, s.isTrue(Field::skipAlign));
    named(Atom::CustomControl, s.is<Field::motionController>("customcontrol"));
    named(Atom::MotionKnown, motionEntry != nullptr);
    named(Atom::TorqueKnown, torqueEntry != nullptr);
    named(Atom::ModulationKnown, modulationEntry != nullptr);
    named(Atom::Commander, s.isTrue(Field::commander));
    named(Atom::Monitoring, s.isTrue(Field::monitoring));
    named(Atom::DisableDebug, s.isTrue(Field::disableDebug));
    for (std::size_t i = 0; i < kFieldCount; ++i) atoms[kNamedAtoms + i] = s.isSet(static_cast<Field>(i));
}

// ---- Rows.

constexpr int kBlank = -1;

struct Row {
    std::string_view id;
    int indent;  // 0 or 1, or kBlank for an empty line
    std::string_view text;
    When when;
    ArgList list = ArgList::None;
    Mapping mapping = Mapping::None;
};

using enum Atom;
#include "rows.inc"

// ---- Row texts, split once into literal pieces and placeholders. The indentation and the
// closing line feed are folded into the literals, so most lines are one or three appends.

enum class PieceKind { Literal, FieldText, Args, DocsBase, Words, Enumerator };

struct Piece {
    PieceKind kind;
    std::string literal;
    Field field{};
};

struct CompiledRow {
    const Row* row;
    std::vector<Piece> pieces;
};

std::optional<Piece> placeholder(std::string_view name) {
    if (name == "args") return Piece{PieceKind::Args, {}};
    if (name == "docsBase") return Piece{PieceKind::DocsBase, {}};
    if (name == "words") return Piece{PieceKind::Words, {}};
    if (name == "enumerator") return Piece{PieceKind::Enumerator, {}};
    if (std::optional<Field> f = fieldByName(name)) return Piece{PieceKind::FieldText, {}, *f};
    return std::nullopt;
}

bool isNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

void addLiteral(std::vector<Piece>& pieces, std::string_view text) {
    if (text.empty()) return;
    if (!pieces.empty() && pieces.back().kind == PieceKind::Literal) pieces.back().literal.append(text);
    else pieces.push_back({PieceKind::Literal, std::string(text)});
}

// "{name}" is a placeholder when `name` is one; every other brace is text ("{{args}}" is a
// literal brace around the arguments, "(){sensor.handleA();}" is code).
std::vector<Piece> compile(const Row& row) {
    std::vector<Piece> pieces;
    if (row.indent != kBlank) addLiteral(pieces, std::string(static_cast<std::size_t>(4 * row.indent), ' '));
    const std::string_view text = row.text;
    std::size_t literalStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        std::size_t j = i + 1;
        while (j < text.size() && isNameChar(text[j])) ++j;
        if (j == i + 1 || j >= text.size() || text[j] != '}') continue;
        std::optional<Piece> p = placeholder(text.substr(i + 1, j - i - 1));
        if (!p) continue;
        addLiteral(pieces, text.substr(literalStart, i - literalStart));
        pieces.push_back(std::move(*p));
        literalStart = j + 1;
        i = j;
    }
    addLiteral(pieces, text.substr(literalStart));
    addLiteral(pieces, "\n");
    return pieces;
}

const std::vector<CompiledRow>& compiledRows() {
    static const std::vector<CompiledRow> rows = [] {
        std::vector<CompiledRow> all;
        for (std::span<const Row> table :
             {std::span<const Row>(kGlobalRows), std::span<const Row>(kSetupRows), std::span<const Row>(kLoopRows)})
            for (const Row& r : table) all.push_back({&r, compile(r)});
        return all;
    }();
    return rows;
}

// ---- Writing.

const Mapped* mappedFor(const Ctx& c, Mapping m) {
    switch (m) {
        case Mapping::Motion: return c.motionEntry;
        case Mapping::Torque: return c.torqueEntry;
        case Mapping::Modulation: return c.modulationEntry;
        case Mapping::None: break;
    }
    return nullptr;
}

void appendArgList(std::string& out, const Settings& s, ArgList list) {
    const ArgListSpec& spec = kArgLists[static_cast<std::size_t>(list)];
    std::array<std::string_view, kMaxArgEntries> values{};
    for (std::size_t i = 0; i < spec.count; ++i)
        values[i] = spec.entries[i].field ? std::string_view(s.text(*spec.entries[i].field)) : spec.entries[i].fixed;
    appendArgs(out, std::span(values.data(), spec.count), spec.minimum);
}

void writeRow(std::string& out, const Ctx& c, const CompiledRow& cr) {
    for (const Piece& p : cr.pieces) {
        switch (p.kind) {
            case PieceKind::Literal: out.append(p.literal); break;
            case PieceKind::FieldText: out.append(c.s.text(p.field)); break;
            case PieceKind::Args: appendArgList(out, c.s, cr.row->list); break;
            case PieceKind::DocsBase: out.append(docsBase); break;
            case PieceKind::Words:
                if (const Mapped* m = mappedFor(c, cr.row->mapping)) out.append(m->words);
                break;
            case PieceKind::Enumerator:
                if (const Mapped* m = mappedFor(c, cr.row->mapping)) out.append(m->enumerator);
                break;
        }
    }
}

}  // namespace

bool hasDriver(const Settings& s) {
    return motoquill::hasMotor(s) && (!s.isNull(Field::pwmDriverType) || !s.is<Field::driverBoard>("other"));
}

std::vector<Field> writtenFields() {
    std::array<bool, kFieldCount> written{};
    for (const ArgListSpec& list : kArgLists)
        for (std::size_t i = 0; i < list.count; ++i)
            if (list.entries[i].field) written[index(*list.entries[i].field)] = true;
    for (const CompiledRow& cr : compiledRows())
        for (const Piece& p : cr.pieces)
            if (p.kind == PieceKind::FieldText) written[index(p.field)] = true;
    std::vector<Field> fields;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (written[i]) fields.push_back(static_cast<Field>(i));
    return fields;
}

std::vector<WrittenRow> writtenRows(const Settings& s) {
    const Ctx c(s);
    std::vector<WrittenRow> rows;
    for (const CompiledRow& cr : compiledRows()) {
        if (!c.holds(cr.row->when)) continue;
        WrittenRow& r = rows.emplace_back(WrittenRow{cr.row->id, {}});
        for (const Piece& p : cr.pieces) {
            if (p.kind == PieceKind::FieldText) r.values.emplace_back(p.field);
            if (p.kind != PieceKind::Args) continue;
            const ArgListSpec& list = kArgLists[static_cast<std::size_t>(cr.row->list)];
            for (std::size_t i = 0; i < list.count; ++i) r.values.push_back(list.entries[i].field);
        }
    }
    return rows;
}

std::string generateSketch(const Settings& s) {
    const Ctx c(s);
    std::string out;
    out.reserve(8192);
    for (const CompiledRow& cr : compiledRows())
        if (c.holds(cr.row->when)) writeRow(out, c, cr);
    if (!out.empty()) out.pop_back();  // no line feed after the last line
    return out;
}

SketchContents sketchContents(const Settings& s) {
    const Ctx c(s);
    const auto holds = [&](std::initializer_list<Atom> any) {
        return std::any_of(any.begin(), any.end(), [&](Atom a) { return c.atoms[static_cast<std::size_t>(a)]; });
    };
    return {holds({LowsideSense}), holds({GenericSpi, As5147, Ma730}), holds({GenericI2c, As5600, As5048}),
            holds({Commander})};
}

}  // namespace motoquill
