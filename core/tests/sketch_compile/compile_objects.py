#!/usr/bin/env python3
"""Compiles sketch texts against our declarations of the SimpleFOC 2.4.0 interface.

Usage: compile_objects.py FOLDER   (every FOLDER/*.ino; one result line per sketch)

For tests that make sketches of their own (the companion server's randomised test): each
sketch goes through the declarations check of compile_sketches.py, for the Arduino UNO and for
the Mega 2560 (a sketch of the B-G431B-ESC1's presets for that board), to objects only, with its current-sense constructors checked. The declarations
are DECLARATIONS/SimpleFOC.h, or SIMPLEFOC_DECLARATIONS/SimpleFOC.h. Output: "PASS name" or
"FAIL name: case name (board): line N "text": first error"; exit status 0 when all passed and 1
when one failed; when it cannot run (no AVR toolchain, no declarations) one line saying why
and exit status 3.
"""

import concurrent.futures
import os
import shutil
import sys
from pathlib import Path

from compile_sketches import PRELUDE, CheckFailed, boards_declared, check_toolchain, compile_case

DECLARATIONS = Path(__file__).resolve().parent / "declarations"
CANNOT_RUN = 3


def declarations():
    folder = Path(os.environ.get("SIMPLEFOC_DECLARATIONS", DECLARATIONS))
    if not (folder / "SimpleFOC.h").is_file():
        raise CheckFailed(f"no SimpleFOC.h in {folder}")
    return folder.resolve()


def check(sketch, include, work):
    case = {"name": sketch.stem, "sketch": sketch.read_text()}
    try:
        for board in boards_declared(case):
            compile_case(case, board, include, PRELUDE, work)
    except CheckFailed as e:
        return f"FAIL {sketch.stem}: {e}"
    return f"PASS {sketch.stem}"


def main():
    if len(sys.argv) != 2 or not Path(sys.argv[1]).is_dir():
        print(__doc__.splitlines()[2])
        return 2
    folder = Path(sys.argv[1])
    try:
        check_toolchain()
        include = declarations()
    except CheckFailed as e:
        print(f"sketch objects not compiled: {e}")
        return CANNOT_RUN
    work = folder / "objects"
    shutil.rmtree(work, ignore_errors=True)
    sketches = sorted(folder.glob("*.ino"))
    with concurrent.futures.ThreadPoolExecutor(min(8, os.cpu_count() or 1)) as pool:
        results = list(pool.map(lambda s: check(s, include, work), sketches))
    for line in results:
        print(line)
    return 1 if any(line.startswith("FAIL") for line in results) else 0


if __name__ == "__main__":
    sys.exit(main())
