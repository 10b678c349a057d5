"""The accessibility side of the window: a private D-Bus session with the
AT-SPI bus on it, and a listener in Debian's Python (where pyatspi lives)
that reports the events a screen reader would hear, one JSON line each."""

import json
import os
import pathlib
import shutil
import subprocess
import threading
import time

LISTENER = pathlib.Path(__file__).resolve().parent / "atspi_listener.py"
SYSTEM_PYTHON = "/usr/bin/python3"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# The events through which a screen reader learns of new text: text inserted into an object,
# a child added to one (Orca reads a live region's new children), a name that changed, and the
# toolkit's announcements.
EVENT_TYPES = (
    "object:text-changed:insert",
    "object:children-changed:add",
    "object:property-change:accessible-name",
    "object:announcement",
)


def missing_tools():
    """What this machine lacks to listen over AT-SPI, or an empty list."""
    missing = [tool for tool in (SYSTEM_PYTHON, BUS_LAUNCHER) if not os.access(tool, os.X_OK)]
    missing += [tool for tool in ("dbus-daemon", "dbus-send") if shutil.which(tool) is None]
    probe = subprocess.run([SYSTEM_PYTHON, "-c", "import pyatspi"], capture_output=True) if not missing else None
    if probe is not None and probe.returncode != 0:
        missing.append("python3-pyatspi")
    return missing


class AccessibilityBus:
    """A session bus of our own, the accessibility bus on it with toolkit accessibility on, and
    a listener collecting events. environ() is what the host must run with to be heard."""

    def __init__(self, base_env):
        self._processes = []
        self._events = []
        self._seen = threading.Condition()
        env = dict(base_env)
        daemon = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env,
                             stdout=subprocess.PIPE)
        self.address = daemon.stdout.readline().strip()
        if not self.address:
            raise RuntimeError("dbus-daemon printed no address")
        env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        env.pop("NO_AT_BRIDGE", None)
        env.pop("GTK_A11Y", None)
        self._env = env
        self._spawn([BUS_LAUNCHER, "--launch-immediately"], env)
        self._set_enabled()
        listener = self._spawn([SYSTEM_PYTHON, str(LISTENER), *EVENT_TYPES], env, stdout=subprocess.PIPE)
        self._reader = threading.Thread(target=self._read, args=(listener.stdout,), daemon=True)
        self._reader.start()
        self.wait_for(lambda e: e["type"] == "listening", what="the AT-SPI listener to register")

    def _spawn(self, argv, env, stdout=subprocess.DEVNULL):
        process = subprocess.Popen(argv, env=env, stdout=stdout, stderr=subprocess.DEVNULL, text=True)
        self._processes.append(process)
        return process

    def _set_enabled(self):
        """Toolkit accessibility on, as a desktop with a screen reader running has it."""
        deadline = time.monotonic() + 20
        while True:
            done = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                 "variant:boolean:true"], env=self._env, capture_output=True, timeout=10)
            if done.returncode == 0:
                return
            if time.monotonic() > deadline:
                raise TimeoutError("timed out waiting for the accessibility bus to start")
            time.sleep(0.1)

    def _read(self, stream):
        for line in stream:
            try:
                event = json.loads(line)
            except ValueError:
                continue
            with self._seen:
                self._events.append(event)
                self._seen.notify_all()

    def read_tree(self):
        """Reads every object of the accessibility tree once: WebKit reports changes only of
        the parts that an assistive technology has asked for."""
        subprocess.run([SYSTEM_PYTHON, str(LISTENER), "--read-tree"], env=self._env, check=True,
                       capture_output=True, timeout=120)

    def required_ids(self):
        """The element ids of the objects that the accessibility tree marks as required."""
        out = subprocess.run([SYSTEM_PYTHON, str(LISTENER), "--required"], env=self._env, check=True,
                             capture_output=True, text=True, timeout=120).stdout
        return json.loads(out)

    def menu_items(self):
        """The names of the menu items on screen: an open popup menu's."""
        out = subprocess.run([SYSTEM_PYTHON, str(LISTENER), "--menu-items"], env=self._env, check=True,
                             capture_output=True, text=True, timeout=120).stdout
        return json.loads(out)

    def roles_named(self, name):
        """The roles of the objects of the accessibility tree that have this name."""
        out = subprocess.run([SYSTEM_PYTHON, str(LISTENER), "--roles", name], env=self._env, check=True,
                             capture_output=True, text=True, timeout=120).stdout
        return json.loads(out)

    def environ(self):
        return dict(self._env)

    def mark(self):
        """A point in the event stream; wait_for(since=mark) looks only at what came after it."""
        with self._seen:
            return len(self._events)

    def events(self, since=0):
        with self._seen:
            return list(self._events[since:])

    def wait_for(self, matches, what, since=0, timeout=30):
        """The first event after `since` for which matches(event) holds; raises after timeout."""
        deadline = time.monotonic() + timeout
        with self._seen:
            while True:
                for event in self._events[since:]:
                    if matches(event):
                        return event
                left = deadline - time.monotonic()
                if left <= 0:
                    added = [e for e in self._events[since:] if e["type"].startswith("object:children-changed:add")]
                    raise TimeoutError(f"timed out waiting for {what}; objects added meanwhile: {added[-10:]}")
                self._seen.wait(left)

    def wait_for_live_text(self, text, since=0, timeout=30):
        """An object added to a live region whose text holds `text`: what a screen reader reads
        out of a live region."""
        def matches(event):
            return (event["type"].startswith("object:children-changed:add") and text in (event.get("text") or "")
                    and event["attributes"].get("container-live", "off") != "off")
        return self.wait_for(matches, what=f'an object carrying "{text}" added to a live region', since=since,
                             timeout=timeout)

    def close(self):
        for process in reversed(self._processes):
            process.terminate()
        for process in self._processes:
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
