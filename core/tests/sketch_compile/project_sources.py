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

# The boards table's ids of AVR boards, and the compile check's board for each.
AVR_BOARDS = {"uno": "uno", "nano": "nano", "mega2560": "mega"}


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
        if p["board"] not in AVR_BOARDS:
            raise ProjectFailed(f"{name}: {p['board']} is not an AVR board of the compile check")
        if p["case"] not in settings_by_case:
            raise ProjectFailed(f"{name}: no case {p['case']} in the case table")
        folder = _written(sketch_bin, p["kind"], p["board"], {**base, **settings_by_case[p["case"]]}, work / str(i))
        source = folder / ("project.ino" if p["kind"] == "arduino" else "src/main.cpp")
        out.append({"name": name, "sketch": source.read_text().removesuffix("\n"), "board": AVR_BOARDS[p["board"]],
                    "flags": _build_flags(folder, p["kind"])})
    return out
