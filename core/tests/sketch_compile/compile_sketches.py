#!/usr/bin/env python3
"""Compiles the sketches of complete configurations against the SimpleFOC 2.4.0 interface.

Two checks share the cases and the compiler set-up. Each treats a generated sketch as the
Arduino IDE does: `#include <Arduino.h>` put before it and the IDE's compiler flags.

--declarations DIR compiles every sketch, for the Arduino UNO and for the Mega 2560, to an
object against our header of the library's declarations (DIR/SimpleFOC.h): classes, every
constructor overload, members, enumerations, functions and constants. Nothing is linked, as
the declarations have no bodies.

--library compiles and links every sketch against a copy of the real library: SIMPLEFOC_DIR,
or else the release the bootstrap fetched and verified (--fetched). It builds the Arduino AVR
core and the library once per board into an archive, links with link-time optimisation and
-Wl,--gc-sections, and checks the flash size against the board's. Sketches with current
sensing go to the Mega 2560, the others to the UNO. Without a copy it says in one line that it
did not run and exits with status 77, which CTest reports as skipped.

The sources of exported projects (--projects, written by motoquill-sketch --project) are
compiled for the board they name only, with the compiler flags their project passes.

In both, each current-sense declaration must call the (shunt, gain, pinA, pinB, pinC)
constructor: the undefined symbols of the sketch's object (compiled without link-time
optimisation) tell which one it binds to. Every failure names the case, the board, the sketch
line and the compiler's first error.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

from project_sources import ProjectFailed, project_cases

ARDUINO_AVR = Path("/usr/share/arduino/hardware/arduino/avr")
TOOLS = ["avr-gcc", "avr-g++", "avr-gcc-ar", "avr-nm", "avr-size"]

BOARDS = {
    "uno": {"mcu": "atmega328p", "variant": "standard", "board": "AVR_UNO", "flash": 32256},
    "nano": {"mcu": "atmega328p", "variant": "eightanaloginputs", "board": "AVR_NANO", "flash": 30720},
    "mega": {"mcu": "atmega2560", "variant": "mega", "board": "AVR_MEGA2560", "flash": 253952},
}

# The boards whose cores are not here: their sketches compile on the Mega 2560's toolchain and
# headers with the board's own pin names declared from the core's pin facts, so a pin name of
# another board (PA8 on an UNO, A_PHASE_UH on a Nucleo) fails there as it would on the board.
# Nothing is linked for them, and the AVR core's own names (A0, LED_BUILTIN) stay declared.
PIN_FACTS = Path(__file__).resolve().parents[2] / "src" / "board_pins.json"
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def _pin_fact_boards():
    facts = json.loads(PIN_FACTS.read_text())["boards"]
    return {bid: {**BOARDS["mega"], "flash": None, "pins": b["pins"]} for bid, b in facts.items() if b["arch"] != "avr"}


BOARDS.update(_pin_fact_boards())


def pin_names(b):
    """The board's pin names as macros, put after the Arduino and SimpleFOC headers."""
    lines = []
    for pin in b.get("pins", []):
        for name in pin[1]:
            if IDENTIFIER.fullmatch(name):
                lines += [f"#undef {name}", f"#define {name} {len(lines) // 2 + 1}"]
    return "".join(l + "\n" for l in lines)

# The Arduino IDE's flags for AVR (its platform.txt), warnings at its default level "none".
C_FLAGS = ["-c", "-g", "-Os", "-w", "-std=gnu11", "-ffunction-sections", "-fdata-sections", "-flto",
           "-fno-fat-lto-objects"]
CXX_FLAGS = ["-c", "-g", "-Os", "-w", "-std=gnu++11", "-fpermissive", "-fno-exceptions", "-ffunction-sections",
             "-fdata-sections", "-fno-threadsafe-statics", "-Wno-error=narrowing"]
S_FLAGS = ["-c", "-g", "-x", "assembler-with-cpp", "-flto"]
LINK_FLAGS = ["-w", "-Os", "-g", "-flto", "-fuse-linker-plugin", "-Wl,--gc-sections"]

# What the IDE puts before a sketch.
PRELUDE = "#include <Arduino.h>\n"

# The B-G431B-ESC1's pin names come from its STM32 variant, which an AVR build does not have:
# against the real library they are plain AVR pins, so that the board's fixed lines compile.
# (The declarations check declares them from the board's pin facts.)
ESC_PINS = """#define A_PHASE_UH 5
#define A_PHASE_UL 6
#define A_PHASE_VH 9
#define A_PHASE_VL 10
#define A_PHASE_WH 3
#define A_PHASE_WL 11
#define A_OP1_OUT A0
#define A_OP2_OUT A1
#define A_OP3_OUT A2
"""

SKIPPED = 77  # CTest's SKIP_RETURN_CODE for the real-library check

# Faults the declarations check must catch, made by editing a sketch line of the first case
# that has one: what, pattern, replacement, and the words of the failure expected.
FAULTS = [
    ("a four-argument current-sense list", r"(InlineCurrentSense\((?:[^,()]+, ){3}[^,()]+), [^,()]+\);", r"\1);",
     "binds to InlineCurrentSense(float, int, int, int)"),
    ("a misspelt class", r"^BLDCMotor motor = BLDCMotor\(", "BLDCMotr motor = BLDCMotr(", "does not name a type"),
    ("a member that does not exist", r"^    motor\.voltage_limit = ", "    motor.voltage_limt = ", "has no member named"),
    ("a five-argument Hall sensor", r"^(HallSensor sensor = HallSensor\((?:[^,()]+, ){3}[^,()]+)\);", r"\1, true);",
     "HallSensor::HallSensor(int, int, int, int, bool)"),
]

SHUNT_AND_GAIN = "float, float, int, int, int"
CONSTRUCTOR = re.compile(r"\b(InlineCurrentSense|LowsideCurrentSense)::\1\(([^)]*)\)")
CURRENT_SENSE_LINE = re.compile(r"^(InlineCurrentSense|LowsideCurrentSense) currentsense = ")
ROW = re.compile(r'\{"([GSL]\d+)", (?:\d+|kBlank), "((?:[^"\\]|\\.)*)"')
PLACEHOLDER = re.compile(r"\{[A-Za-z0-9]+\}")


class CheckFailed(Exception):
    pass


class NotRun(Exception):
    pass


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def first_error(output):
    for line in output.splitlines():
        if " error: " in line or "undefined reference" in line or line.startswith("collect2"):
            return line.strip()
    lines = [l for l in output.splitlines() if l.strip()]
    return lines[0].strip() if lines else "(no compiler output)"


def find_library(args):
    """SIMPLEFOC_DIR when it is set (and then it must hold the library), else the verified fetch."""
    named = os.environ.get("SIMPLEFOC_DIR")
    if named:
        if not (Path(named) / "src" / "SimpleFOC.h").is_file():
            raise CheckFailed(f"SIMPLEFOC_DIR={named} holds no src/SimpleFOC.h (a copy of SimpleFOC 2.4.0)")
        return Path(named).resolve()
    if args.fetched and (args.fetched / "src" / "SimpleFOC.h").is_file():
        return args.fetched.resolve()
    raise NotRun("NOT RUN: no copy of SimpleFOC 2.4.0, so no sketch was linked against the real library "
                 "(set SIMPLEFOC_DIR to a copy to run this check)")


def check_toolchain():
    missing = [t for t in TOOLS if not shutil.which(t)]
    if not (ARDUINO_AVR / "cores" / "arduino" / "Arduino.h").is_file():
        missing.append(str(ARDUINO_AVR))
    if missing:
        raise CheckFailed("AVR toolchain missing: " + ", ".join(missing) +
                          " (Debian's gcc-avr, avr-libc and arduino-core-avr; run scripts/bootstrap.sh)")


def board_defines(b):
    # Debian's avr-gcc 5 defines DECIMAL_DIG for C only; the Arduino core's WString.cpp needs it in C++.
    return [f"-mmcu={b['mcu']}", "-DF_CPU=16000000L", "-DARDUINO=10819", f"-DARDUINO_{b['board']}",
            "-DARDUINO_ARCH_AVR", "-DDECIMAL_DIG=__DECIMAL_DIG__"]


def include_dirs(b, library_include):
    return [f"-I{d}" for d in (ARDUINO_AVR / "cores" / "arduino", ARDUINO_AVR / "variants" / b["variant"],
                               ARDUINO_AVR / "libraries" / "SPI" / "src", ARDUINO_AVR / "libraries" / "Wire" / "src",
                               library_include)]


def archive_sources(library):
    roots = [ARDUINO_AVR / "cores" / "arduino", ARDUINO_AVR / "libraries" / "SPI" / "src",
             ARDUINO_AVR / "libraries" / "Wire" / "src", library / "src"]
    return sorted(p for r in roots for p in r.rglob("*") if p.suffix in (".c", ".cpp", ".S"))


def compile_command(source, obj, b, library):
    flags = {".c": ("avr-gcc", C_FLAGS), ".cpp": ("avr-g++", CXX_FLAGS + ["-flto"]), ".S": ("avr-gcc", S_FLAGS)}
    tool, f = flags[source.suffix]
    return [tool, *f, *board_defines(b), *include_dirs(b, library / "src"), str(source), "-o", str(obj)]


def build_archives(boards, library, work, pool):
    """One archive per board of the Arduino core, SPI, Wire and the motor library."""
    sources = archive_sources(library)
    jobs = {}
    for name in boards:
        objdir = work / name / "obj"
        shutil.rmtree(objdir, ignore_errors=True)
        objdir.mkdir(parents=True)
        for i, src in enumerate(sources):
            obj = objdir / f"{i:03d}-{src.stem}.o"
            jobs[pool.submit(run, compile_command(src, obj, BOARDS[name], library))] = (name, src, obj)
    objects = {name: [] for name in boards}
    for fut, (name, src, obj) in jobs.items():
        r = fut.result()
        if r.returncode != 0:
            raise CheckFailed(f"building the {name} archive: {src}: {first_error(r.stderr)}")
        objects[name].append(obj)
    archives = {}
    for name in boards:
        archives[name] = work / name / "core-and-simplefoc.a"
        archives[name].unlink(missing_ok=True)
        r = run(["avr-gcc-ar", "rcs", str(archives[name]), *map(str, objects[name])])
        if r.returncode != 0:
            raise CheckFailed(f"building the {name} archive: {first_error(r.stderr)}")
    return archives


def sketch_line(output, stem, lines):
    """The sketch line that the compiler's first error points at, or else its first mention."""
    pattern = re.compile(re.escape(stem) + r"\.ino:(\d+)")
    err = first_error(output)
    m = pattern.search(err) or pattern.search(output)
    if not m:
        return "no sketch line named"
    n = int(m.group(1))
    return f'line {n} "{lines[n - 1].strip()}"' if 0 < n <= len(lines) else f"line {n}"


def compile_case(case, board, include, prelude, work):
    """Compiles one sketch to an object and checks its current-sense constructors; returns the
    compiler's arguments, the sketch's lines and the failure reporter of the case."""
    name, sketch = case["name"], case["sketch"]
    lines = sketch.split("\n")
    b = BOARDS[board]
    d = work / "cases" / board / name
    d.mkdir(parents=True)
    src = d / f"{name}.ino.cpp"
    if "pins" in b:
        prelude += "#include <SimpleFOC.h>\n" + pin_names(b)
    src.write_text(prelude + f'#line 1 "{name}.ino"\n' + sketch + "\n")
    base = [*CXX_FLAGS, *board_defines(b), *case.get("flags", []), *include_dirs(b, include), str(src)]

    def fail(what, output=""):
        detail = f": {first_error(output)}" if output else ""
        raise CheckFailed(f"case {name} ({board}): {what}{detail}")

    plain = d / f"{name}.o"
    r = run(["avr-g++", *base, "-o", str(plain)])
    if r.returncode != 0:
        fail(sketch_line(r.stderr, name, lines), r.stderr)
    declared = [(i, l) for i, l in enumerate(lines, 1) if CURRENT_SENSE_LINE.match(l)]
    if declared:
        symbols = CONSTRUCTOR.findall(run(["avr-nm", "-C", "-u", str(plain)]).stdout)
        for i, l in declared:
            where = f'line {i} "{l}"'
            if not symbols:
                fail(f"{where} calls no current-sense constructor")
            for cls, params in symbols:
                if params != SHUNT_AND_GAIN:
                    fail(f"{where} binds to {cls}({params}), not ({SHUNT_AND_GAIN})")
    return base, lines, fail


def board_of(case):
    """The board a sketch is linked for: the one its project names, else the smallest it fits."""
    if "board" in case:
        return case["board"]
    return "mega" if "    currentsense.init();" in case["sketch"].split("\n") else "uno"


# The fixed lines of the B-G431B-ESC1's presets name its pins: such a sketch is that board's.
ESC_PRESET = re.compile(r"\b(A_PHASE_UH|A_OP1_OUT)\b")


def boards_declared(case):
    """The boards a sketch is compiled for against the declarations: its own (a project's or
    a case's), the B-G431B-ESC1 for its presets, else the UNO and the Mega 2560."""
    if "board" in case:
        return [case["board"]]
    return ["bg431besc1"] if ESC_PRESET.search(case["sketch"]) else ["uno", "mega"]


def check_declared(case, board, declarations, work):
    compile_case(case, board, declarations, PRELUDE, work)
    return case["name"], board, None


def check_faults_are_caught(cases, declarations, work):
    """Each fault of FAULTS, put into a sketch, fails the declarations check naming its line."""
    missed = []
    for n, (what, pattern, replacement, expected) in enumerate(FAULTS, 1):
        rule = re.compile(pattern, re.M)
        case = next((c for c in cases if rule.search(c["sketch"])), None)
        if case is None:
            missed.append(f"no case has a line to put {what} into")
            continue
        faulty = {"name": f"fault{n}-" + case["name"], "sketch": rule.sub(replacement, case["sketch"], count=1)}
        line = next(i for i, l in enumerate(faulty["sketch"].split("\n"), 1) if l != case["sketch"].split("\n")[i - 1])
        try:
            compile_case(faulty, boards_declared(case)[0], declarations, PRELUDE, work)
            missed.append(f"{what} in case {case['name']} compiled")
        except CheckFailed as e:
            if expected not in str(e) or f"line {line} " not in str(e):
                missed.append(f"{what} in case {case['name']} failed without naming line {line} and {expected!r}: {e}")
    return missed


def check_linked(case, library, archives, work):
    """Compiles, checks the current-sense constructors, links and measures one sketch; returns its row."""
    name, board = case["name"], board_of(case)
    b = BOARDS[board]
    base, lines, fail = compile_case(case, board, library / "src", PRELUDE + ESC_PINS, work)
    d = work / "cases" / board / name
    lto, elf = d / f"{name}.lto.o", d / f"{name}.elf"
    r = run(["avr-g++", *base, "-flto", "-o", str(lto)])
    if r.returncode != 0:
        fail(sketch_line(r.stderr, name, lines), r.stderr)
    r = run(["avr-gcc", *LINK_FLAGS, f"-mmcu={b['mcu']}", "-o", str(elf), str(lto), str(archives[board]), "-lm"])
    if r.returncode != 0:
        fail("link: " + sketch_line(r.stderr, name, lines), r.stderr)
    sizes = dict(l.split()[:2] for l in run(["avr-size", "-A", str(elf)]).stdout.splitlines()
                 if l.startswith((".text", ".data", ".bootloader")))
    flash = sum(int(v) for v in sizes.values())
    if flash > b["flash"]:
        fail(f"{flash} bytes of flash, more than the {b['flash']} of the board")
    return name, board, flash


def load_cases(args):
    """The case table and the example settings files, with their sketches from motoquill-sketch."""
    table = json.loads(args.cases.read_text())["cases"]
    cases = [(c["name"], c["settings"]) for c in table]
    boards = {c["name"]: c["board"] for c in table if "board" in c}
    cases += [("example-" + p.stem, json.loads(p.read_text())) for p in sorted((args.repo / "examples").glob("*.json"))]
    base = {"motorType": None, "driverBoard": "other", "sensorType": None}
    known = json.loads(run([str(args.sketch_bin), "--export"], input=json.dumps(base)).stdout)
    out = []
    for name, settings in cases:
        unknown = sorted(set(settings) - set(known))
        if unknown:
            raise CheckFailed(f"case {name}: no such settings field: {', '.join(unknown)}")
        r = run([str(args.sketch_bin)], input=json.dumps({**base, **settings}))
        if r.returncode != 0:
            raise CheckFailed(f"case {name}: motoquill-sketch: {r.stderr.strip()}")
        out.append({"name": name, "sketch": r.stdout.removesuffix("\n"), **({"board": boards[name]} if name in boards else {})})
    if args.projects:
        out += project_cases(args.sketch_bin, args.projects, dict(cases), base, args.work / "projects")
    return out


def check_every_row_is_written(rows_file, cases):
    """Every non-blank row of the generator's tables appears in at least one sketch."""
    written = {l.strip() for c in cases for l in c["sketch"].split("\n")}
    table = rows_file.read_text()
    rows = ROW.findall(table)
    if not rows or len(rows) != len(re.findall(r'\{"[GSL]\d+"', table)):
        raise CheckFailed(f"cannot read every row of {rows_file}: has the layout of its rows changed?")
    missing = []
    for row_id, text in rows:
        text = text.replace('\\"', '"').replace("\\\\", "\\")
        if not text:
            continue
        pattern = re.compile(".*".join(re.escape(p) for p in PLACEHOLDER.split(text)))
        if not any(pattern.fullmatch(l) for l in written):
            missing.append(f'{row_id} "{text}"')
    if missing:
        raise CheckFailed("no case writes row " + "; ".join(missing))


def gather(futures):
    results, failures = [], []
    for f in futures:
        try:
            results.append(f.result())
        except CheckFailed as e:
            failures.append(str(e))
    return results, failures


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = ap.add_mutually_exclusive_group(required=True)
    mode.add_argument("--declarations", type=Path, help="folder of our SimpleFOC.h of declarations")
    mode.add_argument("--library", action="store_true", help="compile and link against the real library")
    ap.add_argument("--sketch-bin", type=Path, required=True, help="motoquill-sketch")
    ap.add_argument("--repo", type=Path, required=True, help="the repository's root")
    ap.add_argument("--work", type=Path, required=True, help="folder for archives, objects and images")
    ap.add_argument("--fetched", type=Path, help="where the bootstrap puts a fetched and verified library")
    ap.add_argument("--cases", type=Path, required=True)
    ap.add_argument("--rows", type=Path, required=True, help="the generator's row tables")
    ap.add_argument("--projects", type=Path, help="the table of exported projects whose sources are compiled too")
    ap.add_argument("-j", "--jobs", type=int, default=min(8, os.cpu_count() or 1))
    args = ap.parse_args()
    args.repo = args.repo.resolve()
    label = "sketch declarations check" if args.declarations else "sketch link check"

    start = time.monotonic()
    try:
        check_toolchain()
        library = None if args.declarations else find_library(args)
        cases = load_cases(args)
        check_every_row_is_written(args.rows, cases)
        if not args.declarations:
            # Only AVR sketches link here: the other boards' cores are not at hand.
            cases = [c for c in cases if "pins" not in BOARDS[board_of(c)]]
        shutil.rmtree(args.work / "cases", ignore_errors=True)
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            if args.declarations:
                built = start
                futures = [pool.submit(check_declared, c, board, args.declarations.resolve(), args.work)
                           for c in cases for board in boards_declared(c)]
            else:
                archives = build_archives(sorted({board_of(c) for c in cases}), library, args.work, pool)
                built = time.monotonic()
                futures = [pool.submit(check_linked, c, library, archives, args.work) for c in cases]
            results, failures = gather(futures)
        missed = check_faults_are_caught(cases, args.declarations.resolve(), args.work) if args.declarations else []
        failures += ["the check itself: " + m for m in missed]
    except NotRun as e:
        print(f"{label}: {e}")
        return SKIPPED
    except (CheckFailed, ProjectFailed) as e:
        print(f"{label}: {e}")
        return 1

    for name, board, flash in results:
        size = f"{flash:7} bytes of flash (of {BOARDS[board]['flash']})" if flash is not None else "compiled"
        print(f"  {name:44} {board:5} {size}")
    for f in failures:
        print(f"FAILED {f}")
    if args.declarations:
        print(f"{label}: {len(results)} of {len(futures)} compilations of {len(cases)} sketches (UNO and Mega 2560, "
              f"the other boards with their pin names) "
              f"against the SimpleFOC 2.4.0 declarations, and {len(FAULTS) - len(missed)} of {len(FAULTS)} faults put "
              f"into them caught, "
              f"in {time.monotonic() - start:.1f} s; no link")
    else:
        print(f"{label}: {len(results)} of {len(cases)} sketches compiled and linked against {library}; "
              f"archives {built - start:.1f} s, sketches {time.monotonic() - built:.1f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
