#!/usr/bin/env python3
"""Writes core/src/board_pins.json, the pin facts the board checks read, from the boards' pin
fact files (schema motoquill-board-pins/1: one JSON file per board, each fact with the core or
library file and line it comes from).

    python3 core/tools/board_pins.py FOLDER_OF_PIN_FACT_FILES > core/src/board_pins.json

Only what the checks need is kept, in a compact form, so the page's WebAssembly core stays
small; each board names the file and the core it was taken from, where every fact's source is.

Per board: the architecture, the STM32 family, how many analog inputs a plain number indexes,
the pins of the sketch's SPI, Wire and Serial objects, the 6PWM pairs (AVR), the low-side rules
(none; only some pins; an injected-trigger timer among the driver's), and per pin:
[id, spellings, pwm, adc, interrupt, flags]
  pwm        STM32 "TIM1.2" / "TIM1.2N" (every timer channel), AVR the OCnx output, ESP32 "any",
             RP2040 "slice.channel" ("5A"); none: []
  adc        "ADC1.3" per unit and channel that reaches the pin; none: []
  interrupt  true where attachInterrupt() works on the pin; on STM32 the EXTI line number, since
             the core keeps one callback per line
  flags      the reserved kinds of the facts (flash, serial, usb, debug, strap, board, ...) and
             "input" for an input-only pin
"""

import json
import sys
from pathlib import Path

ORDER = ["uno", "nano", "mega2560", "bg431besc1", "nucleo_f401re", "nucleo_g474re", "bluepill_f103c8", "esp32dev",
         "pico"]


def pwm_of(arch, pin):
    out = []
    for e in pin["pwm"]:
        if arch == "stm32":
            out.append(f"{e['timer']}.{e['ch']}{'N' if e['n'] else ''}")
        elif arch == "avr":
            out.append(e["out"])
        elif arch == "esp32":
            out.append("any")
        elif arch == "rp2040":
            out.append(f"{e['slice']}{e['channel']}")
    return sorted(set(out), key=out.index)


def interrupt_of(arch, pin):
    i = pin["interrupt"]
    if arch == "avr":
        return bool(i.get("ext"))
    if arch == "stm32":
        return i["exti_line"]
    return bool(i.get("any_gpio"))


def flags_of(pin):
    flags = [r["kind"] for r in pin["reserved"] if r.get("kind")]
    if pin.get("input_only"):
        flags.append("input")
    return sorted(set(flags))


def id_by_num(pins):
    return {p["num"]: p["pin"] for p in pins}


def default_pin(entry, by_num):
    """A default object's pin as a pin id, or None where the core gives it no pin."""
    if not isinstance(entry, dict):
        return None
    pin = entry.get("pin")
    if isinstance(pin, str):
        return pin
    if isinstance(pin, int):
        return by_num.get(pin)
    return None


def board(facts):
    arch = facts["arch"]
    pins = facts["pins"]
    by_num = id_by_num(pins)
    d = facts["defaults"]
    out = {
        "source": f"{facts['board']}.json: {facts['name']}, {facts['core']['name']} {facts['core'].get('version', '')}".strip(),
        "arch": arch,
        "mcu": facts["mcu"],
    }
    if arch == "stm32":
        out["family"] = facts["mcu"][5:7]  # STM32F401RET6 -> F4
    analog = sorted({p["analog"] for p in pins if p.get("analog")}, key=lambda a: int(a[1:]))
    if arch in ("stm32", "avr"):
        out["analogInputs"] = len(analog)
    # Where the facts say the core has names they do not list, a name they lack is not judged.
    if "not_in_this_file" in facts["pin_numbering"]:
        out["namesComplete"] = False
    out["spi"] = [default_pin(d.get("SPI", {}).get(k), by_num) for k in ("MOSI", "MISO", "SCK")]
    out["wire"] = [default_pin(d.get("Wire", {}).get(k), by_num) for k in ("SDA", "SCL")]
    out["serial"] = [default_pin(d.get("Serial", {}).get(k), by_num) for k in ("RX", "TX")]
    driver = facts["simplefoc"]["driver"]
    if "6pwm_pairs" in driver:
        out["pwmPairs"] = [[by_num[a], by_num[b]] for a, b in driver["6pwm_pairs"]["pairs"]]
    cs = facts["simplefoc"]["current_sense"]
    out["inline"] = bool(cs["inline"]["supported"])
    low = cs["lowside"]
    if not low["supported"]:
        out["lowside"] = None
    elif "injected_trigger_timers" in low:
        out["lowside"] = {"injectedTimers": low["injected_trigger_timers"]}
    elif arch == "stm32":
        # The board's own op-amp outputs are the only pins its low-side code reads.
        out["lowside"] = {"pins": [n for p in pins for n in p["names"] if n.startswith("A_OP") and n.endswith("_OUT")]}
    else:
        out["lowside"] = {}
    out["pins"] = [[p["pin"], p["names"], pwm_of(arch, p), [f"{a['adc']}.{a['ch']}" for a in p["adc"]],
                    interrupt_of(arch, p), flags_of(p)] for p in pins]
    return out


def main():
    folder = Path(sys.argv[1])
    boards = {}
    for name in ORDER:
        facts = json.loads((folder / f"{name}.json").read_text())
        boards[facts["board"]] = board(facts)
    doc = {
        "about": "Pin facts of each board for the board checks, written by core/tools/board_pins.py from the boards' "
                 "pin fact files (named per board, each fact there with the core or library file and line it "
                 "comes from). Pin: [id, spellings, pwm, adc, interrupt, flags].",
        "boards": boards,
    }
    # One board a line, one pin a line: small, and a change shows as the lines it touches.
    lines = ['{', f'  "about": {json.dumps(doc["about"])},', '  "boards": {']
    for bi, (name, b) in enumerate(boards.items()):
        head = {k: v for k, v in b.items() if k != "pins"}
        lines.append(f'    {json.dumps(name)}: {json.dumps(head, separators=(",", ":"))[:-1]},"pins":[')
        for pi, p in enumerate(b["pins"]):
            lines.append("      " + json.dumps(p, separators=(",", ":")) + ("," if pi + 1 < len(b["pins"]) else ""))
        lines.append("    ]}" + ("," if bi + 1 < len(boards) else ""))
    lines += ["  }", "}"]
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
