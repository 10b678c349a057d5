"""The window's radio buttons and check boxes: drawn in the theme's colours,
so that unchecked and checked ones stand out from the card at 3:1 or more and
from each other, in both themes; and arrow keys in an option group, whose run
of moves is one undo step."""

import unittest

import real_input
import window_pixels
from host_case import HostCase
from webdriver import wait_for

CARD = {"light": (0xFF, 0xFF, 0xFF), "dark": (0x24, 0x24, 0x24)}

# Scrolls a control into view and answers its box after the next two frames.
RECT = """
const [id, done] = arguments;
const el = document.getElementById(id);
el.scrollIntoView({block: 'center'});
requestAnimationFrame(() => requestAnimationFrame(() => {
  const r = el.getBoundingClientRect();
  done([Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)]);
}));
"""

CHECKED = "return [...document.querySelectorAll('input:checked')].map((el) => el.id)"


class ControlColoursTest(HostCase):
    def show_theme(self, s, theme):
        if s.execute("return document.documentElement.classList.contains('dark')") != (theme == "dark"):
            s.execute("document.querySelector('.theme-slider').click()")
        # The pointer away from every control, so that none shows its hover look.
        s.execute("document.activeElement.blur()")

    def control_pixels(self, s, wid, theme, control_id):
        """The pixels of a control's box, once the window shows it still, with the theme's card
        around it (two captures in a row alike: the screen may lag behind the page)."""
        x, y, width, height = s.execute_async(RECT, control_id)
        beside = (x - 3, y + height // 2)  # the card just left of the control
        last = [None]

        def settled():
            with window_pixels.capture(wid) as shot:
                pixels = window_pixels.box_pixels(shot, x - 3, y, width + 3, height)
            still, last[0] = pixels == last[0], pixels
            return pixels if still and pixels.get(beside) == CARD[theme] else None

        pixels = wait_for(settled, timeout=20, what=f"the {theme} card around #{control_id}")
        return {where: rgb for where, rgb in pixels.items() if where[0] >= x}, (x, y, width, height)

    def test_checked_and_unchecked_stand_out_from_the_card_and_each_other_in_both_themes(self):
        s = self.start()
        for label in ("encoder", "commander"):
            real_input.click_element(s, s.find(f"label[for={label}]"))
        wait_for(lambda: {"encoder", "commander"} <= set(s.execute(CHECKED)), what="Encoder and Commander checked")
        wid = real_input.window_id()
        for theme in ("light", "dark"):
            self.show_theme(s, theme)
            card = CARD[theme]
            for checked, unchecked in (("encoder", "nones"), ("commander", "monitoring")):
                looks = {}
                for control in (checked, unchecked):
                    pixels, (x, y, width, height) = self.control_pixels(s, wid, theme, control)
                    inner = [rgb for (px, py), rgb in pixels.items()
                             if x + 3 <= px < x + width - 3 and y + 3 <= py < y + height - 3]
                    looks[control] = {
                        "ring": max(window_pixels.contrast(rgb, card) for rgb in pixels.values()),
                        "filled": sum(window_pixels.contrast(rgb, card) >= 3 for rgb in inner) / max(len(inner), 1),
                    }
                with self.subTest(theme=theme, checked=checked):
                    self.assertGreaterEqual(looks[unchecked]["ring"], 3, looks)
                    self.assertGreaterEqual(looks[checked]["ring"], 3, looks)
                    # Unchecked: the card shows inside the ring. Checked: the accent fills it.
                    self.assertLess(looks[unchecked]["filled"], 0.05, looks)
                    self.assertGreater(looks[checked]["filled"], 0.2, looks)


class ZoomedRadioTest(HostCase):
    def dot_width(self, s, wid, zoom):
        """The width in device pixels of the checked radio's dot: the run of accent pixels through
        the middle of its box, apart from the ring, once two captures in a row agree."""
        x, y, width, height = (round(v * zoom) for v in s.execute_async(RECT, "encoder"))
        middle_y = y + height // 2
        last = [None]

        def settled():
            with window_pixels.capture(wid) as shot:
                row = window_pixels.box_pixels(shot, x, middle_y, width, 1)
            still, last[0] = row == last[0], row
            return row if still else None

        pixels = wait_for(settled, timeout=20, what="the radio button shown still")
        row = [window_pixels.contrast(pixels[(px, middle_y)], CARD["light"]) >= 3 for px in range(x, x + width)]
        left = right = width // 2
        if not row[left]:
            return 0
        while left > 0 and row[left - 1]:
            left -= 1
        while right < width - 1 and row[right + 1]:
            right += 1
        return right - left + 1

    def test_the_checked_dot_grows_with_the_zoom(self):
        s = self.start()
        real_input.click_element(s, s.find("label[for=encoder]"))
        wait_for(lambda: "encoder" in s.execute(CHECKED), what="Encoder checked")
        s.execute("document.activeElement.blur()")
        wid = real_input.window_id()
        at_100 = self.dot_width(s, wid, 1)
        for _ in range(5):  # 1.1, 1.25, 1.5, 1.75, 2.0
            real_input.press("ctrl+plus")
        wait_for(lambda: abs(s.execute("return innerWidth") - 640) <= 2, what="the page at 200 %")
        at_200 = self.dot_width(s, wid, 2)
        real_input.press("ctrl+0")
        self.assertGreaterEqual(at_100, 3, (at_100, at_200))
        self.assertGreaterEqual(at_200, 2 * at_100 - 1, (at_100, at_200))


class ArrowRunTest(HostCase):
    def test_one_undo_takes_back_a_whole_run_of_arrow_moves(self):
        s = self.start()
        for label in ("bldc", "encoder", "velocitycontrol"):
            real_input.click_element(s, s.find(f"label[for={label}]"))
        wait_for(lambda: {"bldc", "encoder", "velocitycontrol"} <= set(s.execute(CHECKED)),
                 what="BLDC, Encoder and velocity control checked")
        before = s.execute(CHECKED)
        sketch_before = s.execute("return document.querySelector('#code code').textContent")
        s.execute("document.getElementById('encoder').focus()")
        # None (the closed-loop mode goes), Encoder, Hall, SPI.
        for key in ("Left", "Right", "Right", "Right"):
            real_input.press(key)
        wait_for(lambda: "spi" in s.execute(CHECKED), what="the arrow keys to reach Magnetic SPI")
        self.assertNotIn("velocitycontrol", s.execute(CHECKED))
        real_input.press("ctrl+z")
        wait_for(lambda: s.execute(CHECKED) == before, what="one Ctrl+Z to bring back the record before the run")
        self.assertEqual(s.execute("return document.querySelector('#code code').textContent"), sketch_before)


if __name__ == "__main__":
    unittest.main()
