"""The form outlives everything but the window: navigations, reloads and the end
of the page's web process keep it; a new launch starts at the defaults."""

import os
import signal
import time
import unittest

import real_input
from desktop_env import OutsideSite
from host_case import ADD_LINK, ORIGIN, PAGE_READY, HostCase, type_text, web_processes
from webdriver import WebDriverError, wait_for

FORM_STATE = """
return [document.getElementById('bldc').checked, document.getElementById('polepairs').value,
        document.querySelector('#code code').textContent.includes('BLDCMotor motor = BLDCMotor(7);')];
"""
FILLED = [True, "7", True]
# The page keeps the record once typing pauses; an ended web process finds what was kept by then.
KEPT = """
const kept = JSON.parse(sessionStorage.getItem('motoquill-record') || '{}');
return kept.motorType === 'bldc' && kept.polePairs === '7';
"""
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
    def fill(self, s):
        s.click(s.find("#bldc"))
        s.wait_until("return !!document.getElementById('polepairs')", what="the BLDC fields")
        type_text(s, "#polepairs", "7")
        self.assertEqual(s.execute(FORM_STATE), FILLED)
        s.wait_until(KEPT, what="the record kept once typing paused")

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


if __name__ == "__main__":
    unittest.main()
