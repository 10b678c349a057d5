"""What every window test shares: the real application started through
WebKitWebDriver in a throw-away desktop, and a few probes of its processes."""

import os
import pathlib
import signal
import unittest

from desktop_env import DesktopEnv
from webdriver import ELEMENT, Driver, wait_for

BINARY = os.environ.get("MOTOQUILL_BINARY", "build/bin/motoquill")
LOG_DIR = pathlib.Path(os.environ.get("MOTOQUILL_TEST_LOGS", "/tmp"))
APP_ID = "com.larkfieldlabs.motoquill"
ORIGIN = "motoquill://app"

# The served document already shows the sketch: the page is ready once its script has taken it
# over and marked the document (web/src/shell/pageStarted.ts).
PAGE_READY = """
const code = document.querySelector('#code code');
return document.readyState === 'complete' && document.documentElement.hasAttribute('data-started') && !!code && code.textContent.length > 0;
"""

ADD_LINK = """
const [id, href, target] = arguments;
const a = document.createElement('a');
a.id = id; a.href = href; a.textContent = id;
if (target) a.target = target;
a.style.cssText = 'display:block;position:relative;z-index:1000;font-size:20px';
document.body.prepend(a);
"""


def children_named(parent_pid, name):
    found = []
    for stat in pathlib.Path("/proc").glob("[0-9]*/stat"):
        try:
            fields = stat.read_text().rsplit(")", 1)
            comm = fields[0].split("(", 1)[1]
            ppid = int(fields[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        if ppid == parent_pid and comm == name:
            found.append(int(stat.parent.name))
    return found


class HostCase(unittest.TestCase):
    """Each test class gets its own desktop and WebDriver; each start() a fresh process."""

    @classmethod
    def setUpClass(cls):
        cls.desktop = DesktopEnv()
        cls.driver = Driver(cls.desktop.environ(), LOG_DIR / f"webdriver-{cls.__name__}.log")

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()
        cls.desktop.close()

    def start(self):
        earlier = set(children_named(self.driver.process.pid, "motoquill"))

        def launched():
            return [pid for pid in children_named(self.driver.process.pid, "motoquill") if pid not in earlier]

        try:
            session = self.driver.start_session(os.path.abspath(BINARY))
        except BaseException:
            # A start that failed half-way must not leave a window behind to disturb the next test.
            for pid in launched():
                os.kill(pid, signal.SIGKILL)
            raise
        pids = launched()
        self.host_pids = pids
        self.addCleanup(self.stop, session, pids)
        session.wait_until(PAGE_READY, what="the page to render")
        return session

    def stop(self, session, pids):
        session.close()
        for pid in pids:  # the next start must find the data on disk
            try:
                wait_for(lambda: not pathlib.Path(f"/proc/{pid}").exists(), timeout=15, what="the host to exit")
            except TimeoutError:
                # A session whose page process was ended may no longer reach the window to close it.
                os.kill(pid, signal.SIGTERM)
                wait_for(lambda: not pathlib.Path(f"/proc/{pid}").exists(), timeout=15, what="the host to end")

    def expect_opened(self, expected, timeout=10):
        wait_for(lambda: len(self.desktop.opened()) >= len(expected), timeout=timeout,
                 what=f"{expected} to reach the default handler")
        self.assertEqual(self.desktop.opened(), expected)


def descendants(root_pid):
    """Every process below root_pid, as (pid, parent pid, command name)."""
    table = []
    for stat in pathlib.Path("/proc").glob("[0-9]*/stat"):
        try:
            fields = stat.read_text().rsplit(")", 1)
            table.append((int(stat.parent.name), int(fields[1].split()[1]), fields[0].split("(", 1)[1]))
        except (OSError, IndexError, ValueError):
            continue
    found, todo = [], [root_pid]
    while todo:
        parent = todo.pop()
        for pid, ppid, comm in table:
            if ppid == parent:
                found.append((pid, ppid, comm))
                todo.append(pid)
    return found


def web_processes(host_pid):
    """The web processes of a host (the page's renderers); WebKit names them WebKitWebProces."""
    return [(pid, ppid) for pid, ppid, comm in descendants(host_pid) if comm.startswith("WebKitWebProces")]


def choose_file(session, selector, path):
    """Hands a file to a file input; under WebDriver the web view asks the session, not a dialog."""
    chooser = session.find(selector)
    session._call("POST", f"/element/{chooser[ELEMENT]}/value", {"text": str(path)})


def type_text(session, selector, text):
    """Types into a field as the keyboard would (WebDriver's element send keys)."""
    element = session.find(selector)
    session._call("POST", f"/element/{element[ELEMENT]}/value", {"text": text})
