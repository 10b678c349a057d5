#!/usr/bin/env python3
"""Start-up time and memory of the host with the page, against the same host
with an empty document, measured side by side in one run.

    startup_memory.py PAGE_HOST EMPTY_HOST [--runs N] [--product BINARY]

Start-up: from just before the process is started to the first contentful
paint of its start document (the host reports the paint's time stamp).
Memory: resident set of the host and all its child processes (the web and
network processes) once the document has loaded and settled; PSS as well,
since RSS counts the shared libraries in every process.
Run it under a display (xvfb-run -a ...)."""

import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

SETTLE_SECONDS = 2.0  # after the first paint: the page's script, the wasm module, fonts
PAINT_TIMEOUT = 30.0


def descendants(root):
    children = {}
    for stat in Path("/proc").glob("[0-9]*/stat"):
        try:
            fields = stat.read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(stat.parent.name))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def memory_kib(pids):
    rss = pss = 0
    for pid in pids:
        try:
            for line in Path(f"/proc/{pid}/status").read_text().splitlines():
                if line.startswith("VmRSS:"):
                    rss += int(line.split()[1])
            for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
                if line.startswith("Pss:"):
                    pss += int(line.split()[1])
        except OSError:
            pass
    return rss, pss


def one_run(binary, env):
    start_ms = time.time() * 1000.0
    process = subprocess.Popen([binary], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        ready, _, _ = select.select([process.stdout], [], [], PAINT_TIMEOUT)
        if not ready:
            raise RuntimeError(f"{binary}: no first paint within {PAINT_TIMEOUT} s")
        line = process.stdout.readline().decode().split()
        if len(line) != 2 or line[0] != "first-paint-epoch-ms" or float(line[1]) <= 0:
            raise RuntimeError(f"{binary}: unexpected report {line}")
        startup_ms = float(line[1]) - start_ms
        time.sleep(SETTLE_SECONDS)
        rss, pss = memory_kib(descendants(process.pid))
        return startup_ms, rss, pss
    finally:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_host")
    parser.add_argument("empty_host")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--product", help="the product binary, for its stripped size")
    args = parser.parse_args()

    home = Path(tempfile.mkdtemp(prefix="motoquill-bench-"))
    try:
        results = {"page": [], "empty": []}
        hosts = {"page": args.page_host, "empty": args.empty_host}
        envs = {}
        for kind in hosts:
            env = dict(os.environ, HOME=str(home / kind), XDG_DATA_HOME=str(home / kind / "data"),
                       XDG_CACHE_HOME=str(home / kind / "cache"), XDG_CONFIG_HOME=str(home / kind / "config"),
                       NO_AT_BRIDGE="1")
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
            envs[kind] = env
            one_run(hosts[kind], env)  # warm-up: file cache, data folder
        for i in range(args.runs):
            order = ("page", "empty") if i % 2 == 0 else ("empty", "page")  # side by side, alternating
            for kind in order:
                results[kind].append(one_run(hosts[kind], envs[kind]))

        def median(kind, index):
            return statistics.median(r[index] for r in results[kind])

        print(f"runs: {args.runs} each, alternating; memory after {SETTLE_SECONDS:.0f} s of settling")
        print(f"{'':28}{'page':>12}{'empty doc':>12}{'ratio':>8}")
        for label, index, unit in (("start-up to first paint", 0, "ms"), ("RSS of process tree", 1, "KiB"),
                                   ("PSS of process tree", 2, "KiB")):
            page, empty = median("page", index), median("empty", index)
            print(f"{label + ' (' + unit + ')':28}{page:12.1f}{empty:12.1f}{page / empty:8.3f}")
        for kind in results:
            print(f"{kind} start-up samples (ms): " + " ".join(f"{r[0]:.0f}" for r in results[kind]))
        if args.product:
            stripped = home / "stripped"
            subprocess.run(["strip", "-o", str(stripped), args.product], check=True)
            print(f"stripped product binary: {stripped.stat().st_size} bytes "
                  f"({stripped.stat().st_size / 1048576:.2f} MiB)")
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
