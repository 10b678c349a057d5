"""The status line beside Copy in the window: what the record still lacks and
which values will not compile, each name a button that takes the focus to its
field; the form itself marks nothing."""

import json
import pathlib
import unittest

import real_input
from host_case import HostCase, choose_file
from webdriver import wait_for

WORKED_EXAMPLE = pathlib.Path(__file__).resolve().parents[3] / "examples" / "worked-example.json"
STATUS = "return document.querySelector('[data-block=\"code\"] .sketch-status').textContent"
# An import merges into the record, so the pins it empties are named.
MISSING_PINS = {"motorType": "bldc", "polePairs": "7", "driverBoard": "other", "pwmDriverType": "3pwm", "pwmA": "", "pwmB": "10", "pwmC": "",
                "sensorType": "nones"}
# Filled, and two of the values cannot compile.
NOT_COMPILING = {**MISSING_PINS, "polePairs": "seven", "pwmA": "9 10", "pwmC": "11"}


class SketchStatusTest(HostCase):
    def expect_status(self, s, text):
        wait_for(lambda: s.execute(STATUS) == text, what=f'the status line to read "{text}"')

    def test_defaults_worked_example_and_missing_pins(self):
        s = self.start()
        self.expect_status(s, "Missing: Motor type, Sensor type")
        choose_file(s, ".import-export input[type=file]", WORKED_EXAMPLE)
        self.expect_status(s, "All required settings are filled.")

        missing_pins = pathlib.Path(self.desktop.root) / "missing-pins.json"
        missing_pins.write_text(json.dumps(MISSING_PINS))
        choose_file(s, ".import-export input[type=file]", missing_pins)
        self.expect_status(s, "Missing: PWM pin phase A, PWM pin phase C")
        for name, field in (("PWM pin phase C", "pwmc"), ("PWM pin phase A", "pwma")):
            button = s.execute("""return [...document.querySelectorAll('.sketch-status button')]
                                  .find((b) => b.textContent === arguments[0])""", name)
            real_input.click_element(s, button)
            wait_for(lambda: s.execute("return document.activeElement.id") == field,
                     what=f'"{name}" to move the focus to #{field}')

    def test_values_that_will_not_compile_are_named_and_the_form_keeps_them(self):
        s = self.start()
        wrong = pathlib.Path(self.desktop.root) / "not-compiling.json"
        wrong.write_text(json.dumps(NOT_COMPILING))
        choose_file(s, ".import-export input[type=file]", wrong)
        self.expect_status(s, 'All required settings are filled, but 2 values will not compile: '
                              'Pole pairs ("seven" is not a number), PWM pin phase A ("9 10" is not one pin).')
        self.assertEqual(s.execute("return document.querySelector('[data-block=\"status-summary\"]').textContent"),
                         "2 values will not compile")
        # As typed, and not marked.
        self.assertEqual(s.execute("return document.querySelector('#pwma').value"), "9 10")
        self.assertEqual(s.execute("return document.querySelectorAll('[aria-invalid]').length"), 0)
        button = s.execute("""return [...document.querySelectorAll('.sketch-status button')]
                              .find((b) => b.textContent === 'PWM pin phase A')""")
        real_input.click_element(s, button)
        wait_for(lambda: s.execute("return document.activeElement.id") == "pwma", what="the focus on #pwma")


if __name__ == "__main__":
    unittest.main()
