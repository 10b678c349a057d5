"""The sketch sources of exported projects, as cases for the compile check.

Writes each project of the project table with `motoquill-sketch --project` and answers, per
project, the source that its build tool compiles (NAME/NAME.ino, or src/main.cpp) with the
compiler flags that the project passes (the lines of build_opt.h, or platformio.ini's
build_flags) and the AVR board it names.
"""

import configparser
import json
import shutil
import subprocess
from pathlib import Path

# The compile check's board for each board of the table: the AVR boards by their own headers,
# the others (their ids in the core's pin facts) by their pin names.
AVR_BOARDS = {"uno": "uno", "nano": "nano", "mega2560": "mega"}
PIN_FACTS = Path(__file__).resolve().parents[2] / "src" / "board_pins.json"


def check_board(board):
    if board in AVR_BOARDS:
        return AVR_BOARDS[board]
    return board if board in json.loads(PIN_FACTS.read_text())["boards"] else None


class ProjectFailed(Exception):
    pass


def _written(sketch_bin, kind, board, settings, out):
    r = subprocess.run([str(sketch_bin), "--project", kind, "--board", board, "--name", "project", "--out", str(out)],
                       input=json.dumps(settings), capture_output=True, text=True)
    if r.returncode != 0:
        raise ProjectFailed(f"motoquill-sketch --project {kind} --board {board}: {r.stderr.strip()}")
    return Path(r.stdout.strip())


def _build_flags(folder, kind):
    if kind == "arduino":
        opt = folder / "build_opt.h"
        return opt.read_text().split() if opt.is_file() else []
    ini = configparser.ConfigParser(inline_comment_prefixes=(";",), interpolation=None)
    ini.read_string((folder / "platformio.ini").read_text())
    return ini[ini.sections()[0]].get("build_flags", "").split()


def project_cases(sketch_bin, table, settings_by_case, base, work):
    """Cases of the compile check: name, source text (as "sketch"), board and flags."""
    shutil.rmtree(work, ignore_errors=True)
    out = []
    for i, p in enumerate(json.loads(Path(table).read_text())["projects"]):
        name = f"project-{p['kind']}-{p['board']}-{p['case']}"
        if check_board(p["board"]) is None:
            raise ProjectFailed(f"{name}: {p['board']} is not a board of the compile check")
        if p["case"] not in settings_by_case:
            raise ProjectFailed(f"{name}: no case {p['case']} in the case table")
        folder = _written(sketch_bin, p["kind"], p["board"], {**base, **settings_by_case[p["case"]]}, work / str(i))
        source = folder / ("project.ino" if p["kind"] == "arduino" else "src/main.cpp")
        out.append({"name": name, "sketch": source.read_text().removesuffix("\n"), "board": check_board(p["board"]),
                    "flags": _build_flags(folder, p["kind"])})
    return out
