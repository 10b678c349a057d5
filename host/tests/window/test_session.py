"""The form outlives navigations, reloads, the end of the page's web process and the end of
the application itself: the record is kept on disk, and a launch after one that did not end
cleanly offers it; a launch after a clean exit starts at the defaults."""

import json
import os
import signal
import time
import unittest

import real_input
from desktop_env import OutsideSite
from host_case import ADD_LINK, APP_ID, ORIGIN, PAGE_READY, HostCase, choose_file, type_text, web_processes
from host_case import LOG_DIR
from webdriver import Driver, WebDriverError, wait_for

FORM_STATE = """
return [document.getElementById('bldc').checked, document.getElementById('polepairs').value,
        document.querySelector('#code code').textContent.includes('BLDCMotor motor = BLDCMotor(7);')];
"""
FILLED = [True, "7", True]
OFFERED = "return document.querySelector('.restore-offer') !== null"
DEFAULTS_STATE = """
return [!!document.getElementById('bldc') && document.getElementById('bldc').checked,
        !document.getElementById('polepairs'),
        !document.querySelector('#code code').textContent.includes('BLDCMotor')];
"""


def page_ready(session):
    """True once the page shows its sketch; False while the window has no page to ask."""
    try:
        return session.execute(PAGE_READY)
    except WebDriverError:
        return False


class SessionCase(HostCase):
    def start(self, keep_record=False):
        """A start after a clean exit, unless keep_record: a host ended by a signal (as the stop of a
        session whose page process was ended may have to) leaves its record for the next launch."""
        if not keep_record:
            self.record_file().unlink(missing_ok=True)
        return super().start()

    def record_file(self):
        return self.desktop.state / APP_ID / "session.json"

    def kept(self):
        """The record on disk, or None."""
        try:
            return self.record_file().read_text(encoding="utf-8")
        except (OSError, ValueError):
            return None

    def fill(self, s):
        s.click(s.find("#bldc"))
        s.wait_until("return !!document.getElementById('polepairs')", what="the BLDC fields")
        type_text(s, "#polepairs", "7")
        self.assertEqual(s.execute(FORM_STATE), FILLED)
        # The page keeps the record once typing pauses; an ended process finds what was kept by then.
        wait_for(lambda: json.loads(self.kept() or "{}").get("polePairs") == "7",
                 what="the record kept on disk once typing paused")

    def kill_page(self):
        renderers = web_processes(self.host_pids[0])
        self.assertTrue(renderers, "no web process to end")
        for pid, _ in renderers:
            os.kill(pid, signal.SIGKILL)
        return {pid for pid, _ in renderers}


class NavigationTest(SessionCase):
    def test_back_and_reload_keep_the_form_and_a_new_launch_does_not(self):
        s = self.start()
        self.fill(s)
        s.click(s.find('a[href="/THIRD-PARTY-NOTICES.txt"]'))
        wait_for(lambda: s.url() == ORIGIN + "/THIRD-PARTY-NOTICES.txt", what="the notices in the window")
        real_input.press("alt+Left")
        wait_for(lambda: page_ready(s) and s.url() == ORIGIN + "/", what="the form again")
        self.assertEqual(s.execute(FORM_STATE), FILLED)

        # A plain click on a link without a target takes the window to an outside page (the previous version).
        site = OutsideSite()
        self.addCleanup(site.close)
        s.execute(ADD_LINK, "previous", site.url, None)
        s.click(s.find("#previous"))
        wait_for(lambda: s.url() == site.url, what="the outside page")
        real_input.press("alt+Left")
        wait_for(lambda: page_ready(s) and s.url() == ORIGIN + "/", what="the form after the outside page")
        self.assertEqual(s.execute(FORM_STATE), FILLED)

        s._call("POST", "/refresh", {})
        wait_for(lambda: page_ready(s), what="the reloaded form")
        self.assertEqual(s.execute(FORM_STATE), FILLED)
        self.doCleanups()

        again = self.start()
        self.assertEqual(again.execute(DEFAULTS_STATE), [False, True, True])


class CrashTest(SessionCase):
    """WebDriver ends its session when the page's process ends, so what the
    user sees afterwards is read as the user would: copied text and pixels."""

    RESTORED_LINE = "BLDCMotor motor = BLDCMotor(7);"
    # Points of the notice bar above the page, in a window of its initial width.
    NOTICE = (4, 4)
    RELOAD_BUTTON = (1146, 30)
    CLOSE_BUTTON = (1256, 22)
    CRASH_LOOP_SECONDS = 10  # an end this soon after a reload waits for the user

    def wait_until_restored(self, what):
        real_input.wait_for_page_text(self.RESTORED_LINE, what=what)

    def notice_shown(self, page_top, what):
        wait_for(lambda: real_input.pixel(*self.NOTICE) != page_top, what=what)

    def offers_reload(self):
        return real_input.pixel(*self.RELOAD_BUTTON) != real_input.pixel(*self.NOTICE)

    def new_web_process(self, ended):
        return wait_for(lambda: {pid for pid, _ in web_processes(self.host_pids[0])} - ended, timeout=30,
                        what="a new web process")

    def end_twice(self):
        """The page ends, is reloaded, and ends again right after: the window waits for the user."""
        s = self.start()
        self.fill(s)
        page_top = real_input.pixel(*self.NOTICE)
        ended_at = time.monotonic()
        self.new_web_process(self.kill_page())
        self.wait_until_restored("the reloaded page with the form")
        self.notice_shown(page_top, "the notice of the reload above the page")
        self.assertFalse(self.offers_reload(), "a reloaded page offers Reload")
        took = time.monotonic() - ended_at
        if took > self.CRASH_LOOP_SECONDS - 2:
            self.skipTest(f"the reload took {took:.1f} s here, too long to end the page again within "
                          f"{self.CRASH_LOOP_SECONDS} s of it")
        self.kill_page()  # again, right after the reload: no reload in a loop
        wait_for(self.offers_reload, what="the notice that waits for the user's Reload")
        # Nothing to wait for when nothing happens: a wrong reload would start a web process within this time.
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            self.assertEqual(web_processes(self.host_pids[0]), [], "the page was reloaded again")
            time.sleep(0.1)
        return page_top

    def test_an_ended_web_process_reloads_the_page_with_the_form(self):
        s = self.start()
        self.fill(s)
        page_top = real_input.pixel(*self.NOTICE)
        self.new_web_process(self.kill_page())
        self.wait_until_restored("the reloaded page with the form")
        self.notice_shown(page_top, "the notice above the page")

    def test_a_page_that_ends_again_at_once_waits_for_the_user(self):
        self.end_twice()
        real_input.press("alt+r")  # the notice's Reload button
        self.wait_until_restored("the page after Reload")

    def test_a_web_process_ended_as_it_launches_loses_nothing(self):
        """WebKit may end the whole application when a web process ends within about 20 ms of its
        launch (its own fatal error, which no host can catch): then the next start offers the
        record; otherwise the window waits for Reload, which restores it."""
        outcomes = {}
        for delay_ms in (0, 20, 100):
            with self.subTest(delay_ms=delay_ms):
                s = self.start()
                self.fill(s)
                ended = self.kill_page()
                host = self.host_pids[0]
                deadline = time.monotonic() + 30
                while not (launched := {pid for pid, _ in web_processes(host)} - ended):
                    self.assertLess(time.monotonic(), deadline, "no new web process")
                    time.sleep(0.001)
                time.sleep(delay_ms / 1000)
                for pid in launched:
                    os.kill(pid, signal.SIGKILL)
                time.sleep(1)
                if os.path.exists(f"/proc/{host}") and open(f"/proc/{host}/stat").read().split()[2] != "Z":
                    outcomes[delay_ms] = "the window waited for Reload"
                    wait_for(self.offers_reload, what="the notice that waits for the user's Reload")
                    real_input.press("alt+r")
                    self.wait_until_restored("the page after Reload")
                    self.doCleanups()
                    continue
                outcomes[delay_ms] = "WebKit ended the application"
                self.doCleanups()
                again = self.start(keep_record=True)
                again.wait_until(OFFERED, what="the offer of the last session's settings")
                again.click(again.execute("return document.querySelector('.restore-offer button')"))
                wait_for(lambda: again.execute(FORM_STATE) == FILLED, what="the restored form")
                self.doCleanups()
        print(f"\n  a web process ended N ms after its launch: {outcomes}")

    def test_closing_the_notice_of_an_ended_page_reloads_it(self):
        for way in ("close button", "Escape"):
            with self.subTest(way=way):
                page_top = self.end_twice()
                if way == "close button":
                    real_input.click_at(*self.CLOSE_BUTTON)
                else:
                    real_input.press("Escape")
                self.wait_until_restored(f"the page after closing the notice with its {way}")
                wait_for(lambda: real_input.pixel(*self.NOTICE) == page_top, what="the notice to go")
                self.doCleanups()


class LaunchTest(SessionCase):
    def kill_application(self):
        for pid in self.host_pids:
            os.kill(pid, signal.SIGKILL)
        for pid in self.host_pids:
            wait_for(lambda: not os.path.exists(f"/proc/{pid}"), what="the application to end")

    def test_a_killed_application_offers_its_record_at_the_next_start(self):
        for answer, expected in (("Restore", FILLED), ("Start fresh", [False, True, True])):
            with self.subTest(answer=answer):
                s = self.start()
                self.fill(s)
                # Typing goes on, and the application is ended at some moment of it.
                type_text(s, "#polepairs", "1")
                time.sleep(0.05 + 0.3 * (answer == "Restore"))
                self.kill_application()
                before = self.kept()
                self.doCleanups()

                again = self.start(keep_record=True)
                again.wait_until(OFFERED, what="the offer of the last session's settings")
                self.assertEqual(self.kept(), before, "the file stays until the user chooses")
                self.assertEqual(again.execute("return document.querySelector('.restore-offer span').textContent"),
                                 "Restore the settings from your last session?")
                button = again.execute("return [...document.querySelectorAll('.restore-offer button')]"
                                       ".find((b) => b.textContent === arguments[0])", answer)
                again.click(button)
                again.wait_until("return !document.querySelector('.restore-offer')", what="the offer to go")
                if answer == "Restore":
                    self.assertEqual(json.loads(before)["motorType"], "bldc")
                    wait_for(lambda: again.execute(DEFAULTS_STATE)[0], what="the restored form")
                    self.assertEqual(again.execute("return document.getElementById('polepairs').value"),
                                     json.loads(before)["polePairs"])
                else:
                    self.assertEqual(again.execute(DEFAULTS_STATE), expected)
                    wait_for(lambda: json.loads(self.kept() or "{}").get("motorType") is None,
                             what="the fresh record kept")
                self.doCleanups()  # a clean exit
                self.assertIsNone(self.kept(), "a clean exit removes the record")

    def test_a_record_that_cannot_be_kept_says_so_once(self):
        blocker = self.desktop.root / "a-file"
        blocker.write_text("a regular file where the state folder would be")
        env = self.desktop.environ()
        env["XDG_STATE_HOME"] = str(blocker)
        log = LOG_DIR / "webdriver-LaunchTest-unkept.log"
        log.unlink(missing_ok=True)
        driver, self.driver = self.driver, Driver(env, log)
        self.addCleanup(setattr, self, "driver", driver)
        self.addCleanup(self.driver.close)
        s = HostCase.start(self)
        page_top = real_input.pixel(4, 4)
        s.click(s.find("#bldc"))
        wait_for(lambda: real_input.pixel(4, 4) != page_top, what="the notice that the record is not kept")
        type_text(s, "#polepairs", "7")
        time.sleep(1)  # more writes fail the same way
        self.doCleanups()
        told = [line for line in log.read_text(errors="replace").splitlines() if "cannot be kept" in line]
        self.assertEqual(len(told), 1, told)
        self.assertIn(str(blocker), told[0])

    def test_a_record_of_three_million_characters_with_a_euro_sign_survives_a_reload(self):
        fields = ["polePairs", "phaseResistance", "kvRating", "voltageLimit", "velocityLimit", "currentLimit"]
        settings = {"motorType": "bldc", "driverBoard": "other", "sensorType": "nones"}
        for i, field in enumerate(fields):
            settings[field] = ("\u20ac" if i == 0 else "") + str(i) * (500000 - (i == 0))
        path = self.desktop.root / "long.json"
        path.write_text(json.dumps(settings, ensure_ascii=False), encoding="utf-8")
        s = self.start()
        choose_file(s, ".import-export input[type=file]", path)
        wait_for(lambda: json.loads(self.kept() or "{}").get("polePairs") == settings["polePairs"], timeout=30,
                 what="the long record kept on disk")
        before = self.kept()
        s._call("POST", "/refresh", {})
        wait_for(lambda: page_ready(s), timeout=30, what="the reloaded form")
        self.assertEqual(s.execute("return document.getElementById('polepairs').value"), settings["polePairs"])
        time.sleep(1)  # the reloaded page keeps its record again after a pause
        self.assertEqual(self.kept(), before)


if __name__ == "__main__":
    unittest.main()
