"""The window's context menu: Copy, Paste, Select All and a link's Copy Link, where each
applies, and nothing that fetches an address or opens a window."""

import unittest

import atspi_bus
import real_input
from host_case import ADD_LINK, LOG_DIR, HostCase
from webdriver import Driver, wait_for

_missing = atspi_bus.missing_tools()


@unittest.skipIf(_missing, f"NOT RUN: cannot read the menu over AT-SPI: {', '.join(_missing)} missing")
class ContextMenuTest(HostCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver.close()
        cls.bus = atspi_bus.AccessibilityBus(cls.desktop.environ())
        cls.driver = Driver(cls.bus.environ(), LOG_DIR / f"webdriver-{cls.__name__}.log")

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.bus.close()

    def menu_at(self, s, element):
        real_input.click_element(s, element, button="secondary")
        try:
            return wait_for(self.bus.menu_items, what="the context menu")
        finally:
            real_input.xdotool("key", "Escape")
            wait_for(lambda: not self.bus.menu_items(), what="the menu to close")

    def test_only_copy_paste_select_all_and_copy_link(self):
        s = self.start()
        s.execute(ADD_LINK, "outside", "https://docs.simplefoc.com/", None)
        s.execute("""const p = document.createElement('p'); p.id = 'words'; p.textContent = 'words to copy';
                     p.style.cssText = 'display:inline-block;position:relative;z-index:1000;font-size:20px';
                     document.body.prepend(p);""")
        real_input.click_element(s, s.find("label[for=bldc]"))
        # WebKit would add Back, Reload, Open Link, Open Link in New Window, Download Linked File, ...
        for what, where, select, expected in (
            ("the page", "#words", False, ["Select All"]),
            ("a link", "#outside", False, ["Select All", "Copy Link Location"]),
            ("a text field", "#polepairs", False, ["Copy", "Paste", "Select All"]),
            ("a selection", "#words", True, ["Copy", "Select All"]),
        ):
            with self.subTest(what=what):
                if select:  # a triple click selects the paragraph
                    real_input.xdotool("mousemove", *real_input.screen_point(s, s.find(where)), "click", "--repeat",
                                       "3", "--delay", "80", "1")
                self.assertEqual(self.menu_at(s, s.find(where)), expected)
        # Copy Link Location does what it says.
        real_input.clear_clipboard()
        real_input.click_element(s, s.find("#outside"), button="secondary")
        wait_for(self.bus.menu_items, what="the context menu")
        real_input.xdotool("key", "Up", "Return")
        self.assertEqual(real_input.clipboard_text("the link's address"), "https://docs.simplefoc.com/")


if __name__ == "__main__":
    unittest.main()
