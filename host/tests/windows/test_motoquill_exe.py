"""The real Motoquill.exe under Wine and Xvfb (scripts/test-windows.sh runs this).

No machine here has the WebView2 Runtime. Without one, what is tested is the
missing-runtime dialog and the way the program ends, and what the executable
carries (version resource, manifest). With the stand-in runtime of
standin_runtime.cpp registered in the prefix, the exe runs its whole start-up
and window code against it; what the stand-in cannot be (a page that renders)
`Motoquill.exe --self-check` checks on Windows.
"""

import getpass
import os
import pathlib
import shutil
import subprocess
import sys
import time
import unittest

BIN = pathlib.Path(os.environ["MOTOQUILL_WINDOWS_BIN"])
EXE = BIN / "Motoquill.exe"
PROBE = BIN / "motoquill-window-probe.exe"
SHOTS = pathlib.Path(os.environ["MOTOQUILL_WINDOWS_SHOTS"])
TEST_DLLS = pathlib.Path(os.environ["MOTOQUILL_WINDOWS_TEST_DLLS"])
# Where the Evergreen Runtime's installer records its folder, per user (HKCU) and per machine.
RUNTIME_STATE = r"Software\Microsoft\EdgeUpdate\ClientState\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"
# Generous: a busy machine starts Wine processes slowly.
TIMEOUT = 120
MISSING = "error while running Motoquill: the Microsoft Edge WebView2 Runtime is not installed\n"


def wine(*args, **kwargs):
    return subprocess.run(["wine", *map(str, args)], capture_output=True, text=True, timeout=TIMEOUT,
                          stdin=subprocess.DEVNULL, **kwargs)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def set_dpi(dpi):
    key = r"HKCU\Control Panel\Desktop"
    done = wine("reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
    assert done.returncode == 0, done.stderr  # each Wine process reads it when it starts


class MissingRuntime(unittest.TestCase):
    """A start without the runtime: the window, the dialog that says what is missing, the exit."""

    def check(self, dpi, shot=None):
        set_dpi(dpi)
        probe = subprocess.Popen(["wine", str(PROBE), "run", windows_path(EXE), str(TIMEOUT // 2), "--after-input"],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            window = probe.stdout.readline().split()
            # The dialog's text, up to its question (or whatever the probe says instead).
            text = ""
            for line in probe.stdout:
                text += line
                if line.startswith(("Open that page now?", "no dialog")):
                    break
            if shot:
                subprocess.run(["import", "-window", "root", str(shot)], timeout=TIMEOUT, check=True)
            probe.stdin.write("\n")
            probe.stdin.close()
            rest = probe.stdout.read()
            err = probe.stderr.read()
            self.assertEqual(probe.wait(timeout=TIMEOUT), 0, f"{window} {text} {rest} {err}")
        finally:
            if probe.poll() is None:
                probe.kill()
        # The inner size in physical pixels: the window follows the DPI only as a DPI-aware
        # process, which the manifest makes it (an unaware one would see 96 at any setting).
        self.assertEqual(window, ["client", str(1280 * dpi // 96), str(900 * dpi // 96)], text + rest)
        self.assertIn("needs the Microsoft Edge WebView2 Runtime, which is not installed", text)
        self.assertIn("https://developer.microsoft.com/microsoft-edge/webview2/", text)
        self.assertEqual(rest.strip(), "exit 1")
        self.assertEqual(err.replace("\r", ""), MISSING)

    def test_at_96_dpi(self):
        self.check(96, SHOTS / "missing-runtime-96dpi.png")

    def test_at_144_dpi(self):
        self.check(144)


class Executable(unittest.TestCase):
    """What the file itself carries and says."""

    def test_version_resource(self):
        read = wine(PROBE, "version", windows_path(EXE))
        self.assertEqual(read.returncode, 0, read.stdout)
        strings = dict(line.split("=", 1) for line in read.stdout.splitlines() if "=" in line)
        self.assertEqual(strings, {
            "FileVersionNumber": "2.0.0.0",
            "ProductVersionNumber": "2.0.0.0",
            "CompanyName": "larkfieldlabs",
            "FileDescription": "Motoquill",
            "FileVersion": "2.0.0",
            "ProductName": "Motoquill",
            "ProductVersion": "2.0.0",
            "OriginalFilename": "Motoquill.exe",
        })

    def test_one_file_that_needs_only_windows_own_dlls(self):
        dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(EXE)], capture_output=True, text=True,
                              check=True).stdout
        self.assertIn("(Windows GUI)", dump)
        dlls = {line.split(":", 1)[1].strip().lower() for line in dump.splitlines() if "DLL Name:" in line}
        windows_own = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll", "shlwapi.dll",
                       "ole32.dll", "comdlg32.dll", "bcrypt.dll", "msvcrt.dll"}
        self.assertTrue(dlls and dlls <= windows_own, sorted(dlls - windows_own))
        self.assertEqual(sorted(p.name for p in BIN.glob("*.dll")), [])
        header = dict(line.split(None, 1) for line in dump.splitlines() if line.strip() and len(line.split()) >= 2)
        self.assertEqual((header["MajorSubsystemVersion"].strip(), header["MinorSubsystemVersion"].strip()), ("6", "0"))
        self.assertIn("TERMINAL_SERVICE_AWARE", dump)

    def test_the_manifest_asks_for_long_paths_and_per_monitor_dpi(self):
        manifest = (BIN.parent / "host" / "generated" / "Motoquill.manifest").read_text()
        self.assertIn(">true</longPathAware>", manifest)
        self.assertIn(">PerMonitorV2, PerMonitor</dpiAwareness>", manifest)

    def test_a_bad_argument_started_without_a_console_says_so_in_a_box(self):
        done = wine(PROBE, "run", windows_path(EXE), str(TIMEOUT // 4), "--bare", "--", "--frobnicate")
        lines = done.stdout.splitlines()
        self.assertEqual(lines[0], "no main window", done.stdout)
        self.assertIn("unknown argument '--frobnicate'", done.stdout)
        self.assertEqual(lines[-1], "exit 2", done.stdout)

    def test_the_embedded_desktop_notices_are_the_windows_applications(self):
        notices = (BIN.parent / "page" / "THIRD-PARTY-NOTICES-DESKTOP.txt").read_text()
        for component in ("Brotli (decoder)", "Microsoft Edge WebView2 SDK", "MinGW-w64 runtime",
                          "GCC RUNTIME LIBRARY EXCEPTION", "Permission is hereby granted"):
            self.assertIn(component, notices)
        self.assertNotIn("WebKitGTK", notices)

    def test_version_option(self):
        done = wine(EXE, "--version")
        self.assertEqual((done.returncode, done.stdout.strip()), (0, "Motoquill 2.0.0"))

    def test_help_names_the_self_check(self):
        done = wine(EXE, "--help")
        self.assertEqual(done.returncode, 0)
        self.assertIn("--self-check", done.stdout)

    def test_an_unknown_option_is_refused(self):
        done = wine(EXE, "--frobnicate")
        self.assertEqual(done.returncode, 2)
        self.assertIn("unknown argument '--frobnicate'", done.stderr)

    def test_self_check_reports_the_manifest_and_the_missing_runtime(self):
        set_dpi(144)
        done = wine(EXE, "--self-check")
        lines = done.stdout.splitlines()
        self.assertIn("DPI: 144", lines)
        self.assertIn("code page: 65001", lines)  # the manifest's UTF-8 code page
        self.assertTrue(any(line in ("DPI awareness: per-monitor", "DPI awareness: per-monitor-v2") for line in lines),
                        lines)
        folder = [line for line in lines if line.startswith("user data folder: ")]
        self.assertEqual(len(folder), 1, lines)
        self.assertTrue(folder[0].endswith("\\AppData\\Local\\com.larkfieldlabs.motoquill"), folder)
        self.assertIn("runtime: the Microsoft Edge WebView2 Runtime is not installed", lines)
        self.assertEqual(lines[-1], "self-check failed")
        self.assertEqual(done.returncode, 1)  # and no dialog: it ended by itself


class PlantedDll(unittest.TestCase):
    """A WebView2Loader.dll beside the executable (a download folder) never runs in the process."""

    def test_a_loader_beside_the_executable_is_not_loaded(self):
        folder = BIN.parent / "planted"
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir()
        shutil.copy(EXE, folder / EXE.name)
        shutil.copy(TEST_DLLS / "motoquill-planted-dll.dll", folder / "WebView2Loader.dll")
        mark = folder / "loaded.mark"
        done = wine(folder / EXE.name, "--self-check", env={**os.environ, "MOTOQUILL_PLANTED_MARK": windows_path(mark)})
        self.assertIn("runtime: the Microsoft Edge WebView2 Runtime is not installed", done.stdout.splitlines())
        self.assertEqual(done.returncode, 1)
        self.assertFalse(mark.exists(), "the planted DLL was loaded")


def install_runtime(version, name="standin-runtime"):
    """The stand-in in a runtime's folder layout; answers the folder of that version."""
    folder = BIN.parent / name / version
    shutil.rmtree(folder.parent, ignore_errors=True)
    module = folder / "EBWebView" / "x64"
    module.mkdir(parents=True)
    shutil.copy(TEST_DLLS / "standin" / "EmbeddedBrowserWebView.dll", module)
    return folder


def register_runtime(version, root="HKCU", name="standin-runtime"):
    """The stand-in, registered as the Evergreen Runtime's installer registers `version`."""
    folder = install_runtime(version, name)
    done = wine("reg", "add", root + "\\" + RUNTIME_STATE, "/v", "EBWebView", "/d", windows_path(folder), "/f")
    assert done.returncode == 0, done.stderr


def unregister_runtime():
    for root in ("HKCU", "HKLM"):
        wine("reg", "delete", root + "\\" + RUNTIME_STATE, "/f")


# What the host hands to the system's handler reaches the probe's recorder instead, registered in
# the test prefix for the schemes the host opens (Wine reads them from HKCR alone); and should
# Wine's browser bridge still be asked, the xdg-open first on the path only notes it, so no real
# browser ever starts.
OPENED = BIN.parent / "opened.log"
NO_BROWSER = BIN.parent / "no-browser"
REACHED_BROWSER = NO_BROWSER / "reached.log"
OPENED_SCHEMES = ("http", "https", "mailto", "tel")
HANDLERS = {}  # scheme: the command it had


def handler_key(scheme):
    return rf"HKCR\{scheme}\shell\open\command"


def register_recorder():
    NO_BROWSER.mkdir(exist_ok=True)
    guard = NO_BROWSER / "xdg-open"
    guard.write_text(f'#!/bin/sh\necho "$@" >> "{REACHED_BROWSER}"\n')
    guard.chmod(0o755)
    command = f'"{windows_path(PROBE)}" record "{windows_path(OPENED)}" "%1"'
    for scheme in OPENED_SCHEMES:
        query = wine("reg", "query", handler_key(scheme), "/ve")
        HANDLERS[scheme] = next((line.split("REG_SZ", 1)[1].strip() for line in query.stdout.splitlines()
                                 if "REG_SZ" in line), None)
        done = wine("reg", "add", handler_key(scheme), "/ve", "/d", command, "/f")
        assert done.returncode == 0, done.stderr


def unregister_recorder():
    for scheme, command in HANDLERS.items():
        if command is None:
            wine("reg", "delete", handler_key(scheme), "/f")
        else:
            wine("reg", "add", handler_key(scheme), "/ve", "/d", command, "/f")


class StandinRuntime(unittest.TestCase):
    """The whole start-up against the stand-in runtime: each row a scenario it plays, checked by
    the exit, the failure dialog's text and what the stand-in saw the host do."""

    LOG = BIN.parent / "standin.log"

    @classmethod
    def setUpClass(cls):
        register_runtime("120.0.2210.91")
        register_recorder()

    @classmethod
    def tearDownClass(cls):
        unregister_recorder()
        unregister_runtime()

    def start(self, scenario, dialog, *args, record="", user_input=""):
        """Runs the exe; answers its failure dialog when one is expected. (exit, dialog text, log)"""
        self.LOG.unlink(missing_ok=True)
        env = {**os.environ, "MOTOQUILL_STANDIN": scenario, "MOTOQUILL_STANDIN_LOG": windows_path(self.LOG),
               "MOTOQUILL_STANDIN_RECORD": record, "MOTOQUILL_STANDIN_INPUT": user_input,
               "PATH": f"{NO_BROWSER}:{os.environ['PATH']}"}
        if dialog:
            done = wine(PROBE, "run", windows_path(EXE), str(TIMEOUT // 4), env=env)
            lines = done.stdout.splitlines()
            exit_line = lines[-1] if lines else ""
            code = int(exit_line.split()[1]) if exit_line.startswith("exit ") else None
            text = "\n".join(lines[1:-1])
        else:
            done = wine(EXE, *args, env=env)
            code, text = done.returncode, ""
        log = self.LOG.read_text().splitlines() if self.LOG.exists() else []
        return code, text, log, done

    def test_start_up(self):
        rows = [
            # scenario,                  exit, dialog text,                                  lines of the stand-in's log
            ("start",                    0,    None,                                         ["scheme motoquill secure with authority", "navigate motoquill://app/ after 4 scripts", "controller closed"]),
            ("environment-fails-now",    1,    "the WebView2 environment could not be started: another running copy uses the user data folder with other options; close it and start again (HRESULT 0x8007139F)", ["environment requested for C:\\users"]),
            ("environment-fails-later",  1,    "the WebView2 environment could not be created: the user data folder cannot be used (access denied): another program may hold it (HRESULT 0x80070005)", []),
            ("controller-fails-now",     1,    "the web view could not be created (HRESULT 0x8000FFFF)", ["controller requested"]),
            ("controller-fails-later",   1,    "the web view could not be created: the disk is full (HRESULT 0x80070070)", ["controller requested"]),
            ("navigate-fails",           1,    "the page could not be opened (HRESULT 0x80004004)", ["controller closed"]),
        ]
        for scenario, code, dialog, expected in rows:
            with self.subTest(scenario):
                exit_code, text, log, done = self.start(scenario, dialog)
                self.assertEqual(exit_code, code, f"{done.stdout} {done.stderr} {log}")
                if dialog:
                    self.assertIn("error while running Motoquill: " + dialog, text)
                for line in expected:
                    self.assertTrue(any(seen.startswith(line) for seen in log), f"{line!r} not in {log}")

    def test_every_com_object_is_released_before_com_ends(self):
        for scenario, dialog, released in (("start", None, ["view released", "controller released",
                                                            "environment released"]),
                                           ("controller-fails-later", "the web view", ["environment released"])):
            with self.subTest(scenario):
                _, _, log, _ = self.start(scenario, dialog)
                for line in released:
                    self.assertIn(line, log)
                self.assertFalse([line for line in log if line.endswith("after CoUninitialize")], log)

    def test_the_self_check_reports_and_ends_by_itself(self):
        rows = [
            # scenario,               exit, last lines of its report
            ("self-check-passes",     0,    ["ok   the private origin is a secure context", "self-check passed"]),
            ("self-check-insecure",   1,    ["FAIL the private origin is a secure context", "self-check failed"]),
            ("controller-fails-now",  1,    ["error while running Motoquill: the web view could not be created "
                                             "(HRESULT 0x8000FFFF)", "self-check failed"]),
        ]
        for scenario, code, last in rows:
            with self.subTest(scenario):
                exit_code, _, _, done = self.start(scenario, None, "--self-check")
                lines = done.stdout.splitlines()
                self.assertEqual(exit_code, code, done.stdout)
                self.assertEqual(lines[-len(last):], last)
                self.assertIn("runtime: 120.0.2210.91", done.stdout.splitlines())
                self.assertNotIn("gave up", done.stdout)

    def test_a_process_of_the_view_that_fails(self):
        unresponsive = "shown The page is not responding. Wait for it, or reload it?"
        restarted = ("shown The web view's browser process stopped and was started again. "
                     "Your settings are as you left them.")
        rows = [
            # scenario,               exit, lines the stand-in logs,                                   lines it never logs
            ("render-unresponsive",   0,    [unresponsive, "shown &Wait", "shown &Reload"],              ["reload"]),
            ("render-exited",         0,    ["shown The page stopped unexpectedly and was reloaded. Your settings are "
                                             "as you left them.", "reload"],                             ["shown &Wait"]),
            ("render-out-of-memory",  0,    ["shown The page ran out of memory and was reloaded. Your settings are as "
                                             "you left them.", "reload"],                                ["shown &Wait"]),
            ("gpu-exited",            0,    ["controller closed"],                                       ["reload"]),
            ("browser-exited",        0,    [restarted],                                                 ["reload"]),
        ]
        for scenario, code, seen, unseen in rows:
            with self.subTest(scenario):
                exit_code, _, log, done = self.start(scenario, None)
                self.assertEqual(exit_code, code, f"{done.stderr} {log}")
                for line in seen:
                    self.assertIn(line, log)
                for line in unseen:
                    self.assertNotIn(line, log)
        # The restart made a second environment and view, each released before COM ended.
        _, _, log, _ = self.start("browser-exited", None)
        self.assertEqual(log.count("environment released"), 2, log)
        self.assertEqual(sum(line.startswith("navigate ") for line in log), 2, log)

    def test_a_browser_process_that_ends_again_at_once_ends_the_run(self):
        code, text, _, done = self.start("browser-exits-again", "the WebView2 browser process")
        self.assertEqual(code, 1, done.stdout)
        self.assertIn("the WebView2 browser process ended again right after it was started again", text)

    def test_the_runtime_is_found_as_microsofts_loader_finds_it(self):
        rows = [
            # how the runtimes are installed,                                         runtime line,     exit
            ([("100.0.1185.36", "HKCU")],                                              "runtime: the Microsoft Edge WebView2 Runtime is older than version 110", 1),
            # an old machine-wide runtime does not hide a new enough per-user one
            ([("100.0.1185.36", "HKLM"), ("120.0.2210.91", "HKCU")],                   "runtime: 120.0.2210.91", 0),
            ([],                                                                       "runtime: the Microsoft Edge WebView2 Runtime is not installed", 1),
        ]
        try:
            for installed, line, code in rows:
                with self.subTest(installed=installed):
                    unregister_runtime()
                    for version, root in installed:
                        register_runtime(version, root, "standin-" + root.lower())
                    exit_code, _, _, done = self.start("self-check-passes", None, "--self-check")
                    self.assertIn(line, done.stdout.splitlines(), done.stdout)
                    self.assertEqual(exit_code, code, done.stdout)
        finally:
            unregister_runtime()
            register_runtime("120.0.2210.91")

    # The user's local application data folder in the prefix, where the record is kept.
    STATE = (pathlib.Path(os.environ["WINEPREFIX"]) / "drive_c" / "users" / getpass.getuser() / "AppData" / "Local" /
             "com.larkfieldlabs.motoquill")
    SESSION = STATE / "session.json"
    RECORD = '{"board": "\u00e9t\u00e9 \u2713", "note": "a \\"quoted\\" word"}'
    # The record as the page's script finds it: JavaScript of ASCII alone.
    RECORD_SEEN = r'{text: "{\"board\": \"\u00e9t\u00e9 \u2713\", \"note\": \"a \\\"quoted\\\" word\"}"'
    NOTICE = "The settings cannot be kept on disk ("

    def clear_state(self):
        if self.STATE.is_dir():
            for leftover in (self.SESSION, *self.STATE.glob(".session.json.*")):
                if leftover.is_dir():
                    shutil.rmtree(leftover)
                else:
                    leftover.unlink(missing_ok=True)
        elif self.STATE.exists() or self.STATE.is_symlink():
            self.STATE.unlink()

    def test_the_record_is_kept_at_a_pause_read_back_at_the_next_start_and_removed_at_a_clean_exit(self):
        self.clear_state()
        self.addCleanup(self.clear_state)
        code, _, log, done = self.start("keep-record-killed", None, record=self.RECORD)
        self.assertEqual(code, 9, f"{done.stderr} {log}")  # ended as a killed process ends
        self.assertEqual(log.count("kept"), 2, log)
        self.assertEqual(self.SESSION.read_bytes(), self.RECORD.encode("utf-8"))
        self.assertEqual(list(self.STATE.glob(".session.json.*")), [], "a temporary file left beside it")

        code, _, log, done = self.start("start", None)
        self.assertEqual(code, 0, f"{done.stderr} {log}")
        self.assertIn("record 1 " + self.RECORD_SEEN + ", fromLastLaunch: true}", log)
        self.assertFalse(self.SESSION.exists(), "a clean exit leaves the record behind")

        # Within one launch: the newest record alone, for the next document and the view made anew.
        for scenario, records in (("keep-record", ["record 1 {text: null, fromLastLaunch: false}",
                                                   "record 1 " + self.RECORD_SEEN + ", fromLastLaunch: false}"]),
                                  ("keep-record-browser-exited", [
                                      "record 1 {text: null, fromLastLaunch: false}",
                                      "record 1 " + self.RECORD_SEEN + ", fromLastLaunch: false}"])):
            with self.subTest(scenario):
                code, _, log, done = self.start(scenario, None, record=self.RECORD)
                self.assertEqual(code, 0, f"{done.stderr} {log}")
                self.assertEqual([line for line in log if line.startswith("record ")], records)
                self.assertNotIn(self.NOTICE, done.stderr)
                self.assertFalse(self.SESSION.exists())

    def test_what_is_not_a_file_of_ours_is_not_read_and_a_record_that_cannot_be_kept_is_told_once(self):
        def fifo():
            self.STATE.mkdir(parents=True, exist_ok=True)
            os.mkfifo(self.SESSION)

        def folder():
            self.SESSION.mkdir(parents=True)

        def state_is_a_file():
            # The folder's other files set aside, and back after the test.
            aside = self.STATE.with_name(self.STATE.name + ".aside")
            shutil.rmtree(aside, ignore_errors=True)
            if self.STATE.is_dir():
                self.STATE.rename(aside)

            def put_back():
                self.clear_state()
                if aside.is_dir():
                    aside.rename(self.STATE)
            self.addCleanup(put_back)
            self.STATE.parent.mkdir(parents=True, exist_ok=True)
            self.STATE.write_text("a file where the folder would be")

        rows = [
            # what lies there,   its record is refused at the start, a keep is told once
            (fifo,               True,                                False),
            (folder,             True,                                True),
            (state_is_a_file,    True,                                True),
        ]
        self.addCleanup(self.clear_state)
        for make, refused, told in rows:
            with self.subTest(make.__name__):
                self.clear_state()
                make()
                code, _, log, done = self.start("keep-record" if told else "start", None, record=self.RECORD)
                self.assertEqual(code, 0, f"{done.stderr} {log}")
                if refused:
                    self.assertEqual([line for line in log if line.startswith("record ")][0],
                                     "record 1 {text: null, fromLastLaunch: false}", log)
                if told:
                    warnings = [line for line in done.stderr.splitlines() if self.NOTICE in line]
                    self.assertEqual(len(warnings), 1, done.stderr)
                    self.assertTrue(warnings[0].startswith("Motoquill: warning: " + self.NOTICE), warnings)
                    shown = [line for line in log if line.startswith("shown " + self.NOTICE)]
                    self.assertEqual(len(shown), 1, log)
                    self.assertTrue(shown[0].endswith("they are lost if the application ends."), shown)
                    # The window still has the record: a next document finds it.
                    self.assertIn("record 1 " + self.RECORD_SEEN + ", fromLastLaunch: false}", log)

    SENTINEL = "https://example.org/sentinel"

    def opened_by(self, scenario, link):
        """Runs a scenario whose page asks for `link`, then for the sentinel, which the host opens:
        (the stand-in's log, what else was opened)."""
        OPENED.unlink(missing_ok=True)
        REACHED_BROWSER.unlink(missing_ok=True)
        code, _, log, done = self.start(scenario, None, user_input=link)
        self.assertEqual(code, 0, f"{done.stderr} {log}")
        self.assertIn("sentinel sent", log)
        # The recorder is a process of its own: it may finish after the exe.
        for _ in range(TIMEOUT * 10):
            opened = OPENED.read_text().splitlines() if OPENED.exists() else []
            if self.SENTINEL in opened:
                break
            time.sleep(0.1)
        self.assertIn(self.SENTINEL, opened, log)
        self.assertFalse(REACHED_BROWSER.exists(), "Wine's browser bridge was asked")
        return log, sorted(url for url in opened if url != self.SENTINEL)

    def test_an_open_link_request_opens_only_with_the_token_from_the_own_origin(self):
        rows = [
            # scenario: how the page posts it,  the link,                                   what opens
            ("message",             "https://example.org/docs?a=1&b=2",                   ["https://example.org/docs?a=1&b=2"]),
            ("message",             "mailto:team@example.org?subject=Hi&attach=C:\\x",  ["mailto:team@example.org?subject=Hi"]),
            ("message",             "file:///C:/windows/win.ini",                         []),
            # the page's own postMessage, past the routing script and its gesture rule: no token
            ("message-no-token",    "https://example.org/no-gesture",                     []),
            ("message-foreign",     "https://example.org/foreign-sender",                 []),
            ("message-not-text",    "https://example.org/json",                           []),
        ]
        for scenario, link, expected in rows:
            with self.subTest(scenario, link=link):
                _, opened = self.opened_by(scenario, link)
                self.assertEqual(opened, expected)

    def test_a_new_window_request_opens_nothing_and_the_window_stays_on_the_form(self):
        rows = [
            # scenario,              the link: the routing script takes a primary click on each of them,
            #                        so this is a middle, Alt- or Meta-click, or script
            ("new-window",           "https://docs.simplefoc.com/"),               # one the desktop routes
            ("new-window",           "file:///C:/windows/win.ini"),                # an outside link
            ("new-window",           "motoquill://app/THIRD-PARTY-NOTICES.txt"),   # a middle click on our own
            ("new-window-scripted",  "https://example.org/pop-up"),
        ]
        for scenario, link in rows:
            with self.subTest(scenario, link=link):
                log, opened = self.opened_by(scenario, link)
                self.assertEqual(opened, [])
                self.assertIn(f"new window {link} handled", log)  # and no second window
                self.assertEqual([line for line in log if line.startswith("navigate ")],
                                 ["navigate motoquill://app/ after 4 scripts"])

    ZOOM_FILE = STATE / "window.ini"

    def test_the_zoom_keys_step_the_zoom_which_the_next_start_keeps(self):
        self.ZOOM_FILE.unlink(missing_ok=True)
        self.addCleanup(self.ZOOM_FILE.unlink, missing_ok=True)
        rows = [
            # keys pressed,                                     how each went,  zooms put, then at the next start
            ("ctrl+plus ctrl+add plus ctrl+alt+plus ctrl+minus ctrl+plus ctrl+plus",
             "handled handled passed passed handled handled handled",  ["1", "1.1", "1.25", "1.1", "1.25", "1.5"], "1.5"),
            ("ctrl+subtract ctrl+0",  "handled handled",                ["1.5", "1.25", "1"],                      "1"),
            ("ctrl+plus ctrl+numpad0", "handled handled",               ["1", "1.1", "1"],                         "1"),
        ]
        for keys, answers, zooms, kept in rows:
            with self.subTest(keys):
                code, _, log, done = self.start("zoom-keys", None, user_input=keys)
                self.assertEqual(code, 0, f"{done.stderr} {log}")
                self.assertEqual(" ".join(line.rsplit(" ", 1)[1] for line in log if line.startswith("key ")), answers)
                self.assertEqual([line.split()[1] for line in log if line.startswith("zoom ")], zooms)
                _, _, log, _ = self.start("start", None)
                self.assertEqual([line for line in log if line.startswith("zoom ")][0], "zoom " + kept)

    def test_a_download_asks_where_to_save_it_and_the_page_is_told(self):
        folder = BIN.parent / "saved here"
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir()
        typed = windows_path(folder / "my_esc")
        rows = [
            # suggested name,            typed in the dialog, the type it offers, the file saved
            ("motoquill_sketch.zip",     typed,               "ZIP file (*.zip)",   "my_esc.zip"),
            ("motoquill-settings.json",  typed,               "JSON file (*.json)", "my_esc.json"),
            ("motoquill-settings.json",  "",                  "JSON file (*.json)", None),   # cancelled
        ]
        for suggested, name, file_type, saved in rows:
            with self.subTest(suggested, saved=saved):
                code, _, log, done = self.start("save", None, user_input=f"{suggested}|{name}")
                self.assertEqual(code, 0, f"{done.stderr} {log}")
                self.assertIn("dialog name " + suggested, log)
                self.assertIn("dialog type " + file_type, log)
                self.assertTrue(any(line.startswith("dialog folder C:\\users\\") and line.endswith("\\Downloads")
                                    for line in log), log)
                scripts = [line for line in log if line.startswith("script ")]
                if saved is None:
                    self.assertIn("download cancelled", log)
                    self.assertEqual(scripts, [])
                    continue
                self.assertIn(f"download to {windows_path(folder / saved)} handled", log)
                self.assertEqual((folder / saved).read_text(), "saved by the stand-in")
                self.assertEqual(scripts, ["script window.dispatchEvent(new CustomEvent('motoquill-saved', { detail: "
                                           f'{{ file: "{saved}", folder: "saved here" }} }}));'])
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["my_esc.json", "my_esc.zip"])

    def test_the_page_is_served_from_the_asset_table(self):
        code, _, log, done = self.start("start", None)
        self.assertEqual(code, 0, done.stderr)
        served = [line for line in log if line.startswith("asset ")]
        self.assertEqual(len(served), 1, log)
        status, size = served[0].split()[1:3]
        self.assertEqual(status, "200")
        self.assertEqual(int(size), len((BIN.parent / "page" / "index.html").read_bytes()))


def main():
    suite = unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    failed = len(result.failures) + len(result.errors)
    print(f"windows executable: {result.testsRun - failed} passed, {failed} failed")
    return 0 if failed == 0 and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
