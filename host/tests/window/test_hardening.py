"""What the window keeps away from the page: the sandbox of its web process,
and its channel from frames and from outside pages that frame it."""

import os
import pathlib
import time
import unittest

import real_input

from desktop_env import OutsideSite
from host_case import LOG_DIR, ORIGIN, PAGE_READY, HostCase, web_processes
from webdriver import ELEMENT, Driver, wait_for

PROBE_FRAME = """
const [src] = arguments;
const frame = document.createElement('iframe');
frame.id = 'probe'; frame.src = src;
document.body.prepend(frame);
"""


def comm(pid):
    return pathlib.Path(f"/proc/{pid}/comm").read_text().strip()


class SandboxTest(HostCase):
    def test_the_web_process_runs_in_the_sandbox(self):
        s = self.start()
        secret = self.desktop.root / "private-note.txt"
        secret.write_text("not for the page")
        renderers = web_processes(self.host_pids[0])
        self.assertTrue(renderers, "no web process below the host")
        for pid, parent in renderers:
            with self.subTest(pid=pid):
                # Started through bubblewrap, in a mount namespace of its own that lacks the user's files.
                self.assertEqual(comm(parent), "bwrap")
                self.assertNotEqual(os.readlink(f"/proc/{pid}/ns/mnt"), os.readlink("/proc/self/ns/mnt"))
                self.assertFalse(os.path.exists(f"/proc/{pid}/root{secret}"), "the user's files are visible")
        # What the page needs still works inside it: the private scheme served this page, the
        # core's module runs (the sketch is shown), and storage answers.
        self.assertTrue(s.execute(PAGE_READY))
        s.execute("localStorage.setItem('probe', 'kept'); sessionStorage.setItem('probe', 'kept')")
        self.assertEqual(s.execute("return localStorage.getItem('probe') + sessionStorage.getItem('probe')"),
                         "keptkept")
        # Export, Import and Copy run in the other window tests with this same sandbox.


class DropTest(HostCase):
    """What another application drops onto the window: text into a text field, nothing else anywhere."""

    STATE = "return [location.href, window.__beforeDrop === true, document.title, sessionStorage.getItem('dropped')]"

    def test_a_dropped_address_changes_nothing(self):
        site = OutsideSite()
        self.addCleanup(site.close)
        s = self.start()
        s.execute("window.__beforeDrop = true")
        before = s.execute(self.STATE)
        ran = "javascript:void(sessionStorage.setItem('dropped','ran'),document.title='ran')"
        for address in (ran, "data:text/html,<title>away</title>away", site.url):
            for where in ("h1", "#code"):
                with self.subTest(address=address, where=where):
                    real_input.drag_from_another_application(s, s.find(where), ["--uri", address])
                    time.sleep(0.5)  # a load or a script would have begun by now
                    self.assertEqual(s.execute(self.STATE), before)

    def test_dropped_text_goes_into_a_text_field(self):
        s = self.start()
        real_input.click_element(s, s.find("label[for=bldc]"))
        field = s.find("#polepairs")
        s.execute("arguments[0].value = ''", field)
        real_input.drag_from_another_application(s, field, ["--text", "42"])
        wait_for(lambda: s.execute("return arguments[0].value", field) == "42", what="the text in the field")
        # An address dropped into a field is text there too, and runs nothing.
        real_input.drag_from_another_application(s, field, ["--uri", "javascript:void(document.title='ran')"])
        wait_for(lambda: "javascript:void(document.title='ran')" in s.execute("return arguments[0].value", field),
                 what="the address in the field as text")
        self.assertNotEqual(s.execute("return document.title"), "ran")


class SandboxFallbackTest(HostCase):
    """A folder the sandbox would bind that cannot be bound ends WebKit's launch of the web process, and with
    it the whole application: the window starts without the sandbox instead and says so once."""

    def start_with(self, variable, value):
        env = self.desktop.environ()
        env[variable] = value
        log = LOG_DIR / f"webdriver-{type(self).__name__}-{variable}.log"
        log.unlink(missing_ok=True)
        driver, self.driver = self.driver, Driver(env, log)
        self.addCleanup(setattr, self, "driver", driver)
        self.addCleanup(self.driver.close)
        return self.start(), log

    def test_a_folder_the_sandbox_cannot_bind_leaves_the_page_unsandboxed(self):
        a_file = self.desktop.root / "a-file"
        a_file.write_text("a regular file where a folder is expected")
        below = str(a_file / "below")
        for variable, value, named in (
            ("XDG_DATA_HOME", below, below),
            ("XDG_DATA_HOME", str(a_file), str(a_file)),  # our data folder would be below it
            ("HOME", str(a_file), str(a_file)),
            ("LD_LIBRARY_PATH", f"/usr/lib:{below}", below),
        ):
            with self.subTest(variable=variable, value=value):
                s, log = self.start_with(variable, value)
                self.assertTrue(s.execute(PAGE_READY))
                renderers = web_processes(self.host_pids[0])
                self.assertTrue(renderers, "no web process below the host")
                for pid, parent in renderers:
                    self.assertNotEqual(comm(parent), "bwrap")
                warnings = [line for line in log.read_text(errors="replace").splitlines() if "sandbox" in line]
                self.assertEqual(len(warnings), 1, warnings)
                self.assertIn("motoquill: warning: the page runs without its sandbox", warnings[0])
                self.assertIn(named, warnings[0])
                self.doCleanups()


class FramingTest(HostCase):
    def test_frames_of_the_page_get_no_host_scripts(self):
        s = self.start()
        s.execute(PROBE_FRAME, "/404.html")
        s.wait_until("const f = document.getElementById('probe');"
                     " return f.contentDocument && f.contentDocument.readyState === 'complete'"
                     " && f.contentWindow.location.pathname === '/404.html'", what="the frame")
        self.assertFalse(s.execute("return '__HOST_INTERNALS__' in document.getElementById('probe').contentWindow"))
        self.assertTrue(s.execute("return '__HOST_INTERNALS__' in window"))

    def test_an_outside_page_cannot_frame_the_page(self):
        site = OutsideSite()
        self.addCleanup(site.close)
        s = self.start()
        s.navigate(site.url)
        s.wait_until("return document.readyState === 'complete' && !!document.getElementById('framed')",
                     what="the outside page")
        frame = s.find("#framed")
        s._call("POST", "/frame", {"id": {ELEMENT: frame[ELEMENT]}})
        try:
            framed = wait_for(lambda: s.execute(
                "return document.readyState === 'complete' && [location.href, !!document.getElementById('code'),"
                " '__HOST_INTERNALS__' in window]"), what="the frame's document")
        finally:
            s._call("POST", "/frame/parent", {})
        self.assertEqual(framed[1:], [False, False], f"the frame shows the application: {framed}")


if __name__ == "__main__":
    unittest.main()
