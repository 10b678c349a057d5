"""What a screen reader hears in the window: each status message of the page
reaches the accessibility bus as an object added to a live region, carrying
its text (what Orca reads out of a polite region)."""

import pathlib
import subprocess
import unittest

import atspi_bus
import real_input
from host_case import LOG_DIR, HostCase, choose_file, type_text
from webdriver import Driver, wait_for

_missing = atspi_bus.missing_tools()

# One character more than a field keeps; the window's text input itself holds no more than the limit.
FIELD_LIMIT = 524288
NOT_KEPT = "Not kept: settings are limited to 4 MiB, and a field to 524288 characters."
FIELD_NOTE = """const note = document.querySelector('.field-pair:has(#pwma) .field-refusal [role=status]');
    if (!note) return null;
    const box = note.getBoundingClientRect();
    return { text: note.textContent, inView: box.top >= 0 && box.bottom <= innerHeight }"""


@unittest.skipIf(_missing, f"cannot listen over AT-SPI: {', '.join(_missing)} missing")
class AnnouncementTest(HostCase):
    """The host runs on a session bus of its own with the accessibility bus on it."""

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

    def start_heard(self):
        s = self.start()
        # As a screen reader does once the window has the focus, the page's tree is read, so
        # that WebKit reports later changes of it.
        self.bus.read_tree()
        return s

    def expect_announced(self, text, since):
        event = self.bus.wait_for_live_text(text, since=since)
        self.assertIn(event["attributes"].get("container-live"), ("polite", "assertive"), event)

    def test_copied_toast_import_message_and_undo_notice_are_announced(self):
        s = self.start_heard()
        mark = self.bus.mark()
        real_input.click_element(s, s.find(".copy-btn"))
        self.expect_announced("Copied!", mark)

        not_json = pathlib.Path(self.desktop.root) / "not-json.json"
        not_json.write_text("not json")
        mark = self.bus.mark()
        choose_file(s, ".import-export input[type=file]", not_json)
        self.expect_announced("Could not parse file. Make sure it is valid JSON.", mark)

        real_input.click_element(s, s.find("label[for=bldc]"))
        type_text(s, "#polepairs", "7")
        mark = self.bus.mark()
        real_input.click_element(s, s.find("label[for=bldc]"))  # clears the motor type: every value resets
        self.expect_announced("1 other value was reset.", mark)

    def test_the_sketch_status_is_announced_when_it_changes(self):
        s = self.start_heard()
        real_input.click_element(s, s.find("label[for=bldc]"))
        mark = self.bus.mark()
        real_input.click_element(s, s.find("label[for=bldc]"))
        self.expect_announced("Missing: Motor type", mark)

    def test_the_save_project_notes_are_announced_on_opening_and_on_each_board(self):
        s = self.start_heard()
        mark = self.bus.mark()
        real_input.click_element(s, s.find(".save-project-btn"))
        self.expect_announced("The sketch is incomplete: Missing: Motor type, Sensor type", mark)
        mark = self.bus.mark()
        s.execute("""
            const board = document.querySelector('#projectboard');
            board.value = board.value === 'nano' ? 'uno' : 'nano';
            board.dispatchEvent(new Event('change', { bubbles: true }));
        """)
        self.expect_announced("The sketch is incomplete: Missing: Motor type, Sensor type", mark)

    def test_a_paste_past_the_field_limit_is_refused_beside_the_field_never_cut(self):
        s = self.start_heard()
        real_input.click_element(s, s.find("label[for=bldc]"))
        real_input.click_element(s, s.find("label[for='3pwm']"))
        type_text(s, "#pwma", "9")
        s.wait_until("return document.querySelector('#code').textContent.includes('BLDCDriver3PWM(9')", what="pin 9 in the sketch")
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input="x" * (FIELD_LIMIT + 1), text=True, check=True, timeout=10)
        try:
            real_input.click_element(s, s.find("#pwma"))
            mark = self.bus.mark()
            real_input.press("ctrl+a")
            real_input.press("ctrl+v")
            note = wait_for(lambda: s.execute(FIELD_NOTE), timeout=20, what="the refusal beside the field")
            self.assertEqual(note, {"text": NOT_KEPT, "inView": True})
            self.expect_announced(NOT_KEPT, mark)
        finally:
            real_input.clear_clipboard()
        self.assertEqual(s.execute("return document.querySelector('#pwma').value"), "9")
        self.assertIn("BLDCDriver3PWM(9", s.execute("return document.querySelector('#code').textContent"))

    def test_save_project_is_a_push_button(self):
        self.start()
        # WebKitGTK maps a button with aria-haspopup="dialog" to a combo box.
        roles = wait_for(lambda: self.bus.roles_named("Save project") or None, timeout=30, what="the Save project button")
        self.assertEqual(roles, ["push button"])

    def test_screen_readers_are_told_which_shown_fields_are_required(self):
        s = self.start()
        real_input.click_element(s, s.find("label[for=bldc]"))
        s.wait_until("return !!document.getElementById('polepairs')", what="the BLDC fields")
        required = wait_for(lambda: (lambda ids: ids if "polepairs" in ids else None)(self.bus.required_ids()),
                            timeout=30, what="pole pairs to be required in the accessibility tree")
        self.assertIn("bldc", required)  # the motor type's options
        self.assertNotIn("phaseresistance", required)  # "(Phase resistance):" is optional
        self.assertNotIn("commander", required)  # a check box asks for no value
        self.assertNotIn("boardselector", required)  # a list that always shows one of its boards


if __name__ == "__main__":
    unittest.main()
