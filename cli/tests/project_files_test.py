#!/usr/bin/env python3
"""The project folders motoquill-sketch writes, read as Arduino CLI and PlatformIO read them.

For every board and both kinds, and records with and without the board's extra flags and the
serial port: `sketch.yaml` parses as YAML and has exactly the keys Arduino CLI documents for a
sketch project file, `platformio.ini` parses as INI with PlatformIO's documented options, the
sketch is the tool's own sketch byte for byte, and `build_opt.h` is there exactly when the
board needs a flag for that sketch; `lib_deps` names the bus libraries of the sketch's sensor
and the monitor ends lines as the Commander reads them.
"""

import argparse
import configparser
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

import yaml

# Arduino CLI's sketch project file: the top-level keys and those of a profile.
SKETCH_FILE_KEYS = {"profiles", "default_profile", "default_fqbn", "default_programmer", "default_port",
                    "default_port_config", "default_protocol"}
PROFILE_KEYS = {"notes", "fqbn", "programmer", "platforms", "libraries", "port", "port_config", "protocol"}
PLATFORM_KEYS = {"platform", "platform_index_url"}
VERSIONED = re.compile(r"^(\S(?:.*\S)?) \((\d+\.\d+\.\d+)\)$")
# PlatformIO's options of an environment that a project uses.
PIO_OPTIONS = {"platform", "board", "framework", "lib_deps", "lib_archive", "build_flags", "monitor_speed",
               "monitor_eol", "monitor_echo"}
# A registry platform pinned as name@version, or a release archive of one.
PIO_PLATFORM = re.compile(r"platformio/\w+@\d+\.\d+\.\d+|https://github\.com/[\w.-]+/[\w.-]+/releases/download/[\w.-]+/[\w.-]+\.zip")
LOWSIDE_SENSE = "LowsideCurrentSense currentsense = LowsideCurrentSense("

RECORDS = {
    "quiet-3pwm": {"motorType": "bldc", "driverBoard": "other", "sensorType": "nones", "polePairs": "7",
                   "pwmDriverType": "3pwm", "pwmA": "9", "pwmB": "10", "pwmC": "11"},
    "esc-lowside-commander": {"motorType": "bldc", "driverBoard": "bg431besc1", "sensorType": "nones",
                              "polePairs": "7", "currentBoard": "bg431besc1", "commander": True},
    "esc-driver-monitoring": {"motorType": "bldc", "driverBoard": "bg431besc1", "sensorType": "nones",
                              "polePairs": "7", "monitoring": True},
    "esc-generic-lowside-spi": {"motorType": "bldc", "driverBoard": "bg431besc1", "polePairs": "7",
                                "sensorType": "spi", "spiSensorType": "as5147", "csAs5147": "PB6",
                                "currentBoard": "other", "currentSenseType": "lowside", "shuntL": "0.01",
                                "gainL": "50", "currentAL": "A0", "currentBL": "A1", "currentCL": "A2"},
}


class Failed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failed(what)


def run(tool, *args, input_text=None):
    r = subprocess.run([str(tool), *args], input=input_text, capture_output=True, text=True)
    if r.returncode != 0:
        raise Failed(f"motoquill-sketch {' '.join(args)}: exit {r.returncode}: {r.stderr.strip()}")
    return r.stdout


def check_sketch_yaml(text, serial, where):
    data = yaml.safe_load(text)
    check(isinstance(data, dict) and set(data) == {"profiles", "default_profile"} and set(data) <= SKETCH_FILE_KEYS,
          f"{where}: top-level keys {sorted(data) if isinstance(data, dict) else data}")
    check(list(data["profiles"]) == [data["default_profile"]], f"{where}: default_profile names no profile")
    profile = data["profiles"][data["default_profile"]]
    expected = {"notes", "fqbn", "platforms", "libraries"} | ({"port_config"} if serial else set())
    check(set(profile) == expected and set(profile) <= PROFILE_KEYS, f"{where}: profile keys {sorted(profile)}")
    check(re.fullmatch(r"[A-Za-z0-9_.-]+", data["default_profile"]), f"{where}: profile name {data['default_profile']}")
    check(re.fullmatch(r"[\w.-]+:[\w.-]+:[\w.-]+(:[\w.-]+=[\w.-]+(,[\w.-]+=[\w.-]+)*)?", profile["fqbn"]),
          f"{where}: fqbn {profile['fqbn']}")
    [platform] = profile["platforms"]
    check(set(platform) <= PLATFORM_KEYS, f"{where}: platform keys {sorted(platform)}")
    name, version = VERSIONED.match(platform["platform"]).groups()
    check(profile["fqbn"].startswith(name + ":"), f"{where}: platform {name} is not the FQBN's")
    check(("platform_index_url" in platform) == (not name.startswith("arduino:")),
          f"{where}: an index URL belongs to a platform outside Arduino's index only")
    check([VERSIONED.match(l).groups() for l in profile["libraries"]] == [("Simple FOC", "2.4.0")],
          f"{where}: libraries {profile['libraries']}")
    if serial:
        check(profile["port_config"] == {"baudrate": 115200}, f"{where}: port_config {profile['port_config']}")


def check_platformio_ini(text, board, flags, serial, sketch, where):
    ini = configparser.ConfigParser(inline_comment_prefixes=(";",), comment_prefixes=(";", "#"), interpolation=None)
    ini.read_string(text)
    check(ini.sections() == [f"env:{board['id']}"], f"{where}: sections {ini.sections()}")
    env = ini[ini.sections()[0]]
    expected = {"platform", "board", "framework", "lib_deps", "lib_archive"}
    commander = "Commander command" in sketch
    expected |= ({"build_flags"} if flags else set()) | ({"monitor_speed"} if serial else set())
    expected |= {"monitor_eol", "monitor_echo"} if commander else set()
    check(set(env) == expected and set(env) <= PIO_OPTIONS, f"{where}: options {sorted(env)}")
    check(PIO_PLATFORM.fullmatch(env["platform"]), f"{where}: platform {env['platform']}")
    check(env["framework"] == "arduino" and env["lib_archive"] == "false", f"{where}: framework or lib_archive")
    # PlatformIO reads a multi-line value one dependency a line.
    deps = ["askuric/Simple FOC@2.4.0"] + (["SPI"] if "MagneticSensorSPI" in sketch else []) + \
        (["Wire"] if "MagneticSensorI2C" in sketch else [])
    check([d.strip() for d in env["lib_deps"].splitlines() if d.strip()] == deps, f"{where}: lib_deps {env['lib_deps']}")
    if commander:
        check((env["monitor_eol"], env["monitor_echo"]) == ("LF", "yes"), f"{where}: monitor_eol, monitor_echo")
    check(env.get("build_flags", "").split() == flags, f"{where}: build_flags {env.get('build_flags')}")
    if serial:
        check(env["monitor_speed"] == "115200", f"{where}: monitor_speed {env['monitor_speed']}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sketch-bin", type=Path, required=True)
    args = ap.parse_args()
    boards = [dict(zip(("id", "name"), l.split(None, 1))) for l in run(args.sketch_bin, "--list-boards").splitlines()]
    check(len(boards) >= 4, "--list-boards lists fewer than the four boards")
    failures, checked = [], 0
    with tempfile.TemporaryDirectory(prefix="motoquill-projects-") as tmp:
        for record_name, record in RECORDS.items():
            settings = Path(tmp) / f"{record_name}.json"
            settings.write_text(json.dumps(record))
            sketch = run(args.sketch_bin, str(settings)).removesuffix("\n")
            serial = "Serial.begin(115200);" in sketch
            for board in boards:
                for kind in ("arduino", "platformio"):
                    where = f"{record_name} {board['id']} {kind}"
                    try:
                        out = Path(tmp) / where.replace(" ", "-")
                        folder = Path(run(args.sketch_bin, "--project", kind, "--board", board["id"], "--name",
                                          "bot", "--out", str(out), str(settings)).strip())
                        check(folder == out / "bot", f"{where}: wrote {folder}")
                        needs_flag = board["id"] == "bg431besc1" and LOWSIDE_SENSE in sketch
                        flags = ["-DHAL_OPAMP_MODULE_ENABLED"] if needs_flag else []
                        files = sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file())
                        if kind == "arduino":
                            expected = ["README.md", "bot.ino", "sketch.yaml"] + (["build_opt.h"] if flags else [])
                            check(files == sorted(expected), f"{where}: files {files}")
                            check((folder / "bot.ino").read_text() == sketch, f"{where}: bot.ino is not the sketch")
                            check_sketch_yaml((folder / "sketch.yaml").read_text(), serial, where)
                            if flags:
                                check((folder / "build_opt.h").read_text().split() == flags, f"{where}: build_opt.h")
                        else:
                            check(files == ["README.md", "platformio.ini", "src/main.cpp"], f"{where}: files {files}")
                            check((folder / "src" / "main.cpp").read_text() == "#include <Arduino.h>\n\n" + sketch + "\n",
                                  f"{where}: src/main.cpp is not the sketch after the Arduino header")
                            check_platformio_ini((folder / "platformio.ini").read_text(), board, flags, serial, sketch,
                                                 where)
                        checked += 1
                    except (Failed, AttributeError, KeyError, TypeError, ValueError, yaml.YAMLError,
                            configparser.Error) as e:
                        failures.append(f"{where}: {e!r}" if not isinstance(e, Failed) else str(e))
    for f in failures:
        print(f"FAILED {f}")
    print(f"project files: {checked} of {checked + len(failures)} projects as Arduino CLI and PlatformIO read them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
