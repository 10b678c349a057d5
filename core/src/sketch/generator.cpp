// generateSketch: walks the row tables and writes every row whose condition holds.
#include <array>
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
    constexpr ArgEntry(Field f) : field(f) {}            // NOLINT(google-explicit-constructor)
    constexpr ArgEntry(const char* text) : fixed(text) {}  // NOLINT(google-explicit-constructor)
};

struct ArgListSpec {
    std::vector<ArgEntry> entries;
    std::size_t minimum;
};

enum class ArgList { None, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15, A16, A17, A18, A19 };

using F = Field;
const std::array<ArgListSpec, 20> kArgLists{{
    {{}, 0},
    /* A1 BLDC motor */ {{F::polePairs, F::phaseResistance, F::kvRating, F::inductance, F::inductanceBldcD}, 1},
    /* A2 stepper motor */ {{F::polePairs, F::phaseResistance, F::kvRating, F::inductanceQ, F::inductanceD}, 1},
    /* A3 hybrid stepper motor */ {{F::polePairs, F::phaseResistance, F::kvRating, F::inductanceQ, F::inductanceD}, 1},
    /* A4 3PWM driver */ {{F::pwmA, F::pwmB, F::pwmC, F::enable3pwm}, 3},
    /* A5 6PWM driver */ {{F::pwmAh, F::pwmAl, F::pwmBh, F::pwmBl, F::pwmCh, F::pwmCl, F::enable6pwm}, 6},
    /* A6 IN pins of phase 1 */ {{F::phase1a, F::phase1b}, 2},
    /* A7 IN pins of phase 2 */ {{F::phase2a, F::phase2b}, 2},
    /* A8 2PWM 2-IN driver */ {{F::pwm1, "in1", F::pwm2, "in2", F::enable2pwm41, F::enable2pwm42}, 4},
    /* A9 2PWM DIR driver */ {{F::pwmPhase1, F::dirPhase1, F::pwmPhase2, F::dirPhase2, F::enable2pwm21, F::enable2pwm22}, 4},
    /* A10 4PWM driver */ {{F::pwm1a, F::pwm1b, F::pwm2a, F::pwm2b, F::enable4pwm1, F::enable4pwm2}, 4},
    /* A11 encoder */ {{F::encA, F::encB, F::ppr, F::encI}, 3},
    /* A12 Hall sensor */ {{F::hallA, F::hallB, F::hallC, F::hallPolePairs}, 4},
    /* A13 generic SPI sensor */ {{F::cs, F::resSpi, F::spiReg}, 2},
    /* A14 generic I2C sensor */ {{F::address, F::resI2c, F::i2cReg, F::msbReg}, 4},
    /* A15 analog sensor */ {{F::analogPin, F::minVal, F::maxVal}, 3},
    /* A16 PWM sensor */ {{F::pwmPin, F::tMin, F::tMax}, 3},
    /* A17 SimpleFOCShield inline current sense */ {{"0.01", "50", F::currentAS, F::currentBS}, 4},
    /* A18 generic inline current sense */ {{F::shuntI, F::gainI, F::currentAI, F::currentBI, F::currentCI}, 4},
    /* A19 generic low-side current sense */ {{F::shuntL, F::gainL, F::currentAL, F::currentBL, F::currentCL}, 4},
}};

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

enum class Mapping { None, Motion, Torque, Modulation };

template <std::size_t N>
const Mapped* lookup(const std::array<Mapped, N>& table, const Settings& s, Field f) {
    for (const Mapped& m : table)
        if (s.is(f, m.identifier)) return &m;
    return nullptr;
}

// ---- The conditions, derived once per sketch.

struct Ctx {
    explicit Ctx(const Settings& record) : s(record) {}
    const Settings& s;

    bool set(Field f) const { return s.isSet(f); }
    bool sensor(std::string_view kind) const { return s.is(Field::sensorType, kind); }

    const bool hasMotor = motoquill::hasMotor(s), isBldc = motoquill::isBldc(s), isStepper = motoquill::isStepper(s),
               isHybrid = motoquill::isHybrid(s), hasSensor = motoquill::hasSensor(s),
               hasCurrentSense = motoquill::hasCurrentSense(s), hasDriver = motoquill::hasDriver(s);

    const bool drv3pwm = s.is(Field::pwmDriverType, "3pwm") || s.is(Field::driverBoard, "simplefocshield") ||
                         s.is(Field::driverBoard, "simplefocmini");
    const bool drv6pwm = s.is(Field::pwmDriverType, "6pwm") || s.is(Field::driverBoard, "bg431besc1");
    const bool drv2pwm4 = s.is(Field::pwmDriverType, "2pwm4");
    const bool drv2pwm2 = s.is(Field::pwmDriverType, "2pwm2");
    const bool drv4pwm = s.is(Field::pwmDriverType, "4pwm") || s.is(Field::driverBoard, "l298n");

    const bool encoder = sensor("encoder"), hall = sensor("halleffect");
    const bool spiGeneric = sensor("spi") && s.is(Field::spiSensorType, "other");
    const bool as5147 = sensor("spi") && s.is(Field::spiSensorType, "as5147");
    const bool ma730 = sensor("spi") && s.is(Field::spiSensorType, "ma730");
    const bool i2cGeneric = sensor("i2c") && s.is(Field::i2cSensorType, "other");
    const bool as5600 = sensor("i2c") && s.is(Field::i2cSensorType, "as5600");
    const bool as5048 = sensor("i2c") && s.is(Field::i2cSensorType, "as5048");
    const bool analog = sensor("analog"), pwmSensor = sensor("pwm");
    const bool pwmInterrupting = pwmSensor && s.is(Field::pwmSensorMode, "interrupting");

    const bool inlineSense = (s.is(Field::currentBoard, "other") && s.is(Field::currentSenseType, "inline")) ||
                             s.is(Field::currentBoard, "simplefocshield");
    const bool lowsideSense = (s.is(Field::currentBoard, "other") && s.is(Field::currentSenseType, "lowside")) ||
                              s.is(Field::currentBoard, "bg431besc1");
    const bool explicitNoSense = s.is(Field::currentBoard, "other") && s.is(Field::currentSenseType, "nonec");
    const bool custom = s.is(Field::motionController, "customcontrol");

    const bool commander = s.isTrue(Field::commander), monitoring = s.isTrue(Field::monitoring);

    const Mapped* motionEntry = lookup(kMotionControl, s, Field::motionController);
    const Mapped* torqueEntry = lookup(kTorqueControl, s, Field::torqueController);
    const Mapped* modulationEntry = lookup(kFocModulation, s, Field::focModulation);
    const bool motion = motionEntry != nullptr, torque = torqueEntry != nullptr, modulation = modulationEntry != nullptr;
};

// ---- Rows.

using Condition = bool (*)(const Ctx&);
#define WHEN(expr) []([[maybe_unused]] const Ctx& c) -> bool { return (expr); }

constexpr int kBlank = -1;

struct Row {
    std::string_view id;
    int indent;  // 0 or 1, or kBlank for an empty line
    std::string_view text;
    Condition when;
    ArgList list = ArgList::None;
    Mapping mapping = Mapping::None;
};

#include "rows.inc"

#undef WHEN

// ---- Row texts, split once into literal pieces and placeholders.

enum class PieceKind { Literal, FieldText, Args, DocsBase, Words, Enumerator };

struct Piece {
    PieceKind kind;
    std::string_view literal;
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

// "{name}" is a placeholder when `name` is one; every other brace is text ("{{args}}" is a
// literal brace around the arguments, "(){sensor.handleA();}" is code).
std::vector<Piece> compile(std::string_view text) {
    std::vector<Piece> pieces;
    std::size_t literalStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        std::size_t j = i + 1;
        while (j < text.size() && isNameChar(text[j])) ++j;
        if (j == i + 1 || j >= text.size() || text[j] != '}') continue;
        std::optional<Piece> p = placeholder(text.substr(i + 1, j - i - 1));
        if (!p) continue;
        if (i > literalStart) pieces.push_back({PieceKind::Literal, text.substr(literalStart, i - literalStart)});
        pieces.push_back(*p);
        literalStart = j + 1;
        i = j;
    }
    if (literalStart < text.size()) pieces.push_back({PieceKind::Literal, text.substr(literalStart)});
    return pieces;
}

template <std::size_t N>
std::vector<CompiledRow> compileAll(const Row (&rows)[N]) {
    std::vector<CompiledRow> out;
    out.reserve(N);
    for (const Row& r : rows) out.push_back({&r, compile(r.text)});
    return out;
}

const std::vector<CompiledRow>& compiledRows() {
    static const std::vector<CompiledRow> rows = [] {
        std::vector<CompiledRow> all = compileAll(kGlobalRows);
        std::vector<CompiledRow> setup = compileAll(kSetupRows), loop = compileAll(kLoopRows);
        all.insert(all.end(), setup.begin(), setup.end());
        all.insert(all.end(), loop.begin(), loop.end());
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
    std::array<std::string_view, 8> values{};
    for (std::size_t i = 0; i < spec.entries.size(); ++i)
        values[i] = spec.entries[i].field ? std::string_view(s.text(*spec.entries[i].field)) : spec.entries[i].fixed;
    appendArgs(out, std::span(values.data(), spec.entries.size()), spec.minimum);
}

void writeRow(std::string& out, const Ctx& c, const CompiledRow& cr) {
    const Row& r = *cr.row;
    if (r.indent != kBlank) out.append(static_cast<std::size_t>(4 * r.indent), ' ');
    for (const Piece& p : cr.pieces) {
        switch (p.kind) {
            case PieceKind::Literal: out.append(p.literal); break;
            case PieceKind::FieldText: out.append(c.s.text(p.field)); break;
            case PieceKind::Args: appendArgList(out, c.s, r.list); break;
            case PieceKind::DocsBase: out.append(docsBase); break;
            case PieceKind::Words:
                if (const Mapped* m = mappedFor(c, r.mapping)) out.append(m->words);
                break;
            case PieceKind::Enumerator:
                if (const Mapped* m = mappedFor(c, r.mapping)) out.append(m->enumerator);
                break;
        }
    }
    out.push_back('\n');
}

}  // namespace

bool hasDriver(const Settings& s) {
    return motoquill::hasMotor(s) && (!s.isNull(Field::pwmDriverType) || !s.is(Field::driverBoard, "other"));
}

std::string generateSketch(const Settings& s) {
    const Ctx c(s);
    std::string out;
    out.reserve(4096);
    for (const CompiledRow& cr : compiledRows())
        if (cr.row->when(c)) writeRow(out, c, cr);
    if (!out.empty()) out.pop_back();  // no line feed after the last line
    return out;
}

}  // namespace motoquill
