"""Long values in the window's code panel: each long line is a block that WebKit lays out apart
and skips while out of view (web/src/codeview/longLines.css). The text and Copy stay the
sketch's, the scroll height is the plain panel's once every block has been laid out, and the
keyboard and find reach every line."""

import json
import pathlib
import subprocess
import unittest

import real_input
from host_case import BINARY, HostCase, choose_file
from webdriver import wait_for

EXAMPLES = pathlib.Path(__file__).resolve().parents[3] / "examples"
SKETCH_TOOL = pathlib.Path(BINARY).resolve().parent / "motoquill-sketch"

# One word broken anywhere, with a word to find in its middle; words with spaces, wrapped at
# them; and tabs, each taking a row's room up to the next tab stop, so that the estimate before
# layout is far below the laid-out height.
LONG_VALUES = {"voltageLimit": "x" * 60000 + "needle" + "x" * 60000, "psuVoltage": "yy " * 20000,
               "velocityLimit": "a\t" * 1500}

# Scrolls the box, in view, from top to bottom, so that every block is laid out once; then
# the same markup without the blocks gives the plain panel's height.
LAY_OUT_AND_MEASURE = """
const done = arguments[arguments.length - 1];
const box = document.getElementById('code');
const code = box.querySelector('code');
const frames = () => new Promise((next) => requestAnimationFrame(() => requestAnimationFrame(next)));
(async () => {
  box.scrollIntoView({ block: 'center' });
  for (let top = 0; top < box.scrollHeight; top += 400) {
    box.scrollTop = top;
    await frames();
  }
  const laidOut = box.scrollHeight;
  const copy = code.cloneNode(true);
  for (const block of copy.querySelectorAll('.long-line')) block.replaceWith(...block.childNodes);
  const original = [...code.childNodes];
  code.replaceChildren(...copy.childNodes);
  const plain = box.scrollHeight;
  code.replaceChildren(...original);
  box.scrollTop = 0;
  done({ laidOut, plain, line: parseFloat(getComputedStyle(code).lineHeight) });
})();
"""

AT_END = """
const box = document.getElementById('code');
const range = document.createRange();
range.selectNodeContents(box.querySelector('code'));
const rects = range.getClientRects();
return box.scrollHeight - box.scrollTop - box.clientHeight <= 1
    && rects[rects.length - 1].bottom <= box.getBoundingClientRect().bottom + 1;
"""

# Find goes through the page from the top: past the form field that holds the value too.
FIND_IN_BLOCK = """
for (let hit = 0; hit < 4 && window.find('needle'); hit++) {
  const node = getSelection().anchorNode;
  const element = node instanceof Element ? node : node && node.parentElement;
  if (element && element.closest('.long-line')) return getSelection().toString();
}
return null;
"""


class LongLinesTest(HostCase):
    def setUp(self):
        settings = json.loads((EXAMPLES / "worked-example.json").read_text())
        self.file = self.desktop.root / "long-values.json"
        self.file.write_text(json.dumps({**settings, **LONG_VALUES}))
        # The command-line tool writes the page's sketch, followed by one line feed.
        self.sketch = subprocess.run([SKETCH_TOOL, self.file], capture_output=True, text=True, check=True,
                                     timeout=30).stdout.removesuffix("\n")

    def open_with_long_lines(self):
        s = self.start()
        choose_file(s, ".import-export input[type=file]", self.file)
        s.wait_until("return document.querySelectorAll('#code code > .long-line').length === 3",
                     timeout=60, what="the long values in blocks")
        return s

    def test_text_and_copy_are_the_sketch_with_no_line_feed_added(self):
        s = self.open_with_long_lines()
        self.assertEqual(s.execute("return document.querySelector('#code code').textContent"), self.sketch)
        real_input.clear_clipboard()
        s.click(s.find(".copy-btn"))
        self.assertEqual(real_input.clipboard_text("the sketch on the clipboard"), self.sketch)

    def test_scroll_height_once_laid_out_and_keyboard_and_find_reach_every_line(self):
        s = self.open_with_long_lines()
        heights = s.execute_async(LAY_OUT_AND_MEASURE)
        self.assertLessEqual(abs(heights["laidOut"] - heights["plain"]), heights["line"], heights)

        s.execute("document.getElementById('code').focus()")
        real_input.press("End")
        wait_for(lambda: s.execute(AT_END), what="End to show the last line")
        real_input.press("Home")
        wait_for(lambda: s.execute("return document.getElementById('code').scrollTop === 0"),
                 what="Home to go back to the top")

        self.assertEqual(s.execute(FIND_IN_BLOCK), "needle")


if __name__ == "__main__":
    unittest.main()
