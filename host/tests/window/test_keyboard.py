"""The window by keyboard: the code box is a tab stop that scrolls, and the
page zooms like a browser's, remembered across restarts."""

import os
import pathlib
import unittest

import real_input
from host_case import APP_ID, HostCase, choose_file
from webdriver import wait_for

WORKED_EXAMPLE = pathlib.Path(__file__).resolve().parents[3] / "examples" / "worked-example.json"
CSS_WIDTH = "return innerWidth"


class CodeBoxTest(HostCase):
    def test_the_code_box_is_a_tab_stop_that_scrolls_by_keyboard(self):
        s = self.start()
        choose_file(s, ".import-export input[type=file]", WORKED_EXAMPLE)
        s.wait_until("const c = document.getElementById('code'); return c.scrollHeight > c.clientHeight + 100",
                     what="a sketch taller than the box")
        self.assertEqual(s.execute("return document.getElementById('code').getAttribute('aria-label')"), "Sketch")
        # The stop before the box is the last focusable thing ahead of it; Tab from there lands on the box.
        s.execute("""
            const box = document.getElementById('code');
            const focusable = [...document.querySelectorAll('a[href], button, input, select, textarea')]
                .filter((e) => e.compareDocumentPosition(box) & Node.DOCUMENT_POSITION_FOLLOWING && e.offsetParent);
            focusable[focusable.length - 1].focus();
        """)
        real_input.press("Tab")
        wait_for(lambda: s.execute("return document.activeElement.id") == "code", what="Tab to reach the code box")
        for key in ("Next", "Down"):  # Page Down, then the arrow
            before = s.execute("return document.getElementById('code').scrollTop")
            real_input.press(key)
            wait_for(lambda: s.execute("return document.getElementById('code').scrollTop") > before,
                     what=f"{key} to scroll the code box")


class ZoomTest(HostCase):
    def width_at(self, s, zoom):
        wait_for(lambda: abs(s.execute(CSS_WIDTH) - 1280 / zoom) <= 2, what=f"the page at zoom {zoom}")

    def test_zoom_keys_and_wheel_and_the_zoom_survives_a_restart(self):
        s = self.start()
        self.assertEqual(s.execute(CSS_WIDTH), 1280)
        real_input.press("ctrl+plus")
        self.width_at(s, 1.1)
        real_input.press("ctrl+equal")
        self.width_at(s, 1.25)
        real_input.press("ctrl+minus")
        real_input.press("ctrl+minus")
        real_input.press("ctrl+minus")
        self.width_at(s, 0.9)
        real_input.press("ctrl+0")
        self.width_at(s, 1.0)
        real_input.ctrl_wheel(s, s.find("#code"), 2)
        self.width_at(s, 1.25)
        real_input.ctrl_wheel(s, s.find("#code"), -1)
        self.width_at(s, 1.1)
        self.doCleanups()

        again = self.start()
        self.width_at(again, 1.1)
        real_input.press("ctrl+0")
        self.width_at(again, 1.0)

    def test_a_fifo_or_folder_in_place_of_the_settings_file_starts_the_window(self):
        stored = self.desktop.data / APP_ID / "window.ini"
        for make in (os.mkfifo, os.mkdir):
            with self.subTest(make=make.__name__):
                stored.parent.mkdir(parents=True, exist_ok=True)
                make(stored)
                self.addCleanup(lambda: stored.rmdir() if stored.is_dir() else stored.unlink())
                s = self.start()  # a blocking read of a FIFO never shows the window
                self.assertEqual(s.execute(CSS_WIDTH), 1280)
                real_input.press("ctrl+plus")
                self.width_at(s, 1.1)
                self.doCleanups()


if __name__ == "__main__":
    unittest.main()
