"""The Save project dialog in the window: what cannot work on the chosen board,
each field it names a link that closes the dialog and takes the focus there."""

import json
import pathlib
import unittest

import real_input
from host_case import HostCase, choose_file
from webdriver import wait_for

# On the UNO pin 4 has no PWM, so phase C gets a finding.
PIN_FAULTS = {"motorType": "bldc", "polePairs": "7", "driverBoard": "other", "pwmDriverType": "3pwm", "pwmA": "9", "pwmB": "10",
              "pwmC": "4", "sensorType": "nones"}
CHOOSE_UNO = """
const board = document.querySelector('#projectboard');
board.value = 'uno';
board.dispatchEvent(new Event('change', { bubbles: true }));
"""
LINK = """return [...document.querySelectorAll('dialog.save-project .save-project-notes button')]
          .find((b) => b.textContent === arguments[0]) ?? null"""


class SaveProjectNotesTest(HostCase):
    def test_a_finding_shows_and_its_link_takes_the_focus_to_its_field(self):
        s = self.start()
        faults = pathlib.Path(self.desktop.root) / "pin-faults.json"
        faults.write_text(json.dumps(PIN_FAULTS))
        choose_file(s, ".import-export input[type=file]", faults)
        s.wait_until("return document.querySelector('#pwmc')?.value === '4'", what="the imported pins")

        real_input.click_element(s, s.find(".save-project-btn"))
        s.wait_until("return document.querySelector('dialog.save-project').open", what="the Save project dialog")
        s.execute(CHOOSE_UNO)
        link = wait_for(lambda: s.execute(LINK, "PWM pin phase C"), what="a finding on PWM pin phase C")
        self.assertIn('"4"', s.execute("return arguments[0].closest('li').textContent", link))

        real_input.click_element(s, link)
        wait_for(lambda: s.execute("return document.activeElement.id") == "pwmc", what="the focus on #pwmc")
        self.assertFalse(s.execute("return document.querySelector('dialog.save-project').open"))


if __name__ == "__main__":
    unittest.main()
