#!/usr/bin/env python3
"""Compiles sketch texts to AVR objects against declarations of the SimpleFOC 2.4.0 interface.

Usage: compile_objects.py FOLDER   (every FOLDER/*.ino; prints one result line per sketch)

For tests that make sketches of their own (the companion server's randomised test): each
sketch is compiled as the Arduino IDE compiles it, with `#include <Arduino.h>` and the board
pin names of compile_sketches.py before it, for the Mega 2560 when it senses current and for
the UNO otherwise, to an object only. `SimpleFOC.h` is found in DECLARATIONS, the folder of
the interface declarations; SIMPLEFOC_DECLARATIONS names another folder, and SIMPLEFOC_DIR a
copy of the library itself (its src/). Output: "PASS name" or "FAIL name: line N "text":
first error", then exit 0 when all passed and 1 when one failed; when it cannot run (no AVR
toolchain, no declarations) one line saying why and exit 3.
"""

import concurrent.futures
import os
import sys
from pathlib import Path

from compile_sketches import (ARDUINO_AVR, BOARDS, CXX_FLAGS, PRELUDE, CheckFailed, board_defines, check_toolchain,
                              first_error, run, sketch_line)

DECLARATIONS = Path(__file__).resolve().parent / "declarations"
CANNOT_RUN = 3


def simplefoc_include():
    if os.environ.get("SIMPLEFOC_DECLARATIONS"):
        candidates = [Path(os.environ["SIMPLEFOC_DECLARATIONS"])]
    elif os.environ.get("SIMPLEFOC_DIR"):
        candidates = [Path(os.environ["SIMPLEFOC_DIR"]) / "src"]
    else:
        candidates = [DECLARATIONS]
    for c in candidates:
        if (c / "SimpleFOC.h").is_file():
            return c.resolve()
    raise CheckFailed("no SimpleFOC.h in " + ", ".join(map(str, candidates)))


def compile_one(sketch, include, work):
    name = sketch.stem
    lines = sketch.read_text().split("\n")
    board = BOARDS["mega" if "    currentsense.init();" in lines else "uno"]
    src = work / f"{name}.ino.cpp"
    src.write_text(PRELUDE + f'#line 1 "{name}.ino"\n' + "\n".join(lines) + "\n")
    dirs = [ARDUINO_AVR / "cores" / "arduino", ARDUINO_AVR / "variants" / board["variant"],
            ARDUINO_AVR / "libraries" / "SPI" / "src", ARDUINO_AVR / "libraries" / "Wire" / "src", include]
    r = run(["avr-g++", *CXX_FLAGS, *board_defines(board), *[f"-I{d}" for d in dirs], str(src), "-o",
             str(work / f"{name}.o")])
    if r.returncode == 0:
        return f"PASS {name}"
    return f"FAIL {name}: {sketch_line(r.stderr, name, lines)}: {first_error(r.stderr)}"


def main():
    if len(sys.argv) != 2 or not Path(sys.argv[1]).is_dir():
        print(__doc__.splitlines()[2])
        return 2
    folder = Path(sys.argv[1])
    try:
        check_toolchain()
        include = simplefoc_include()
    except CheckFailed as e:
        print(f"sketch objects not compiled: {e}")
        return CANNOT_RUN
    work = folder / "objects"
    work.mkdir(exist_ok=True)
    sketches = sorted(folder.glob("*.ino"))
    with concurrent.futures.ThreadPoolExecutor(min(8, os.cpu_count() or 1)) as pool:
        results = list(pool.map(lambda s: compile_one(s, include, work), sketches))
    for line in results:
        print(line)
    return 1 if any(line.startswith("FAIL") for line in results) else 0


if __name__ == "__main__":
    sys.exit(main())
