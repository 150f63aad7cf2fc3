# SPDX-License-Identifier: MIT
"""What a screen reader finds in the windows, read over AT-SPI.

    screen_reader_test.py PROGRAM

Starts PROGRAM (one of the windowed programs, its data file beside it) on
the X server and accessibility bus the launcher gave it, and drives it
through AT-SPI alone, as a screen reader's user would: the roles of both
windows and the build's name, the count box's label and range, the labels of
the other boxes, the order of the arrangement options, the logo, the order
of the events an access key and the count box's focus send, and the
announcements of a run's start and result.
"""

import os
import sys
import unittest

try:
    import pyatspi
    from a11y_helpers import application, ALT, SHIFT, Events, ProgramTest, descendants, eventually, find, press, pump, related, type_keys
except ImportError:
    print("SKIP: python3-pyatspi is not installed (scripts/setup-deps installs it)", file=sys.stderr)
    sys.exit(77)

PROGRAM = sys.argv.pop(1) if len(sys.argv) > 1 else ""
NAME = PROGRAM.rsplit("/", 1)[-1]


def spoken_name(program):
    """PellmoreFAST as a screen reader should say it: "Pellmore FAST"."""
    return "Pellmore " + program[len("Pellmore"):] if program != "Pellmore" else program


class ScreenReader(ProgramTest):
    @classmethod
    def setUpClass(cls):
        # On the X server: the offscreen platform that the other window tests
        # use has no accessibility bridge.

        def ready():
            cls.app = application(NAME)
            cls.main = eventually(lambda: next((w for w in cls.app if w and w.getRoleName() == "frame"), None), "its window")
            eventually(
                lambda: any(n.name.startswith("Enter a number") for n in descendants(cls.main) if n.getRoleName() == "label"),
                "the window set-up",
            )

        cls.start([PROGRAM], dict(os.environ, QT_QPA_PLATFORM="xcb"), ready)

    @classmethod
    def countBox(cls):
        return find(cls.main, "text", "Number of integers to sort")

    def test_main_window_is_a_frame_named_after_the_build(self):
        self.assertEqual(self.main.name, spoken_name(NAME))
        self.assertEqual(find(self.main, "image").name, "Pellmore logo")

    def test_access_key_checks_the_option_before_focusing_it(self):
        bubble = find(self.main, "radio button", "Bubble")
        with Events("object:state-changed:checked", "object:state-changed:focused", "focus:") as events:
            type_keys(ord("b"), ALT)
            eventually(lambda: "focus:" in events.kinds_on(bubble), "the focus on Bubble")
        kinds = events.kinds_on(bubble)
        self.assertIn("object:state-changed:checked", kinds)
        self.assertLess(kinds.index("object:state-changed:checked"), kinds.index("focus:"))
        self.assertTrue(bubble.getState().contains(pyatspi.STATE_CHECKED))

    def test_focus_on_a_filled_count_box_comes_before_any_selection(self):
        box = self.countBox()
        box.queryEditableText().setTextContents("777")
        find(self.main, "push button", "Go").queryComponent().grabFocus()
        eventually(lambda: not box.getState().contains(pyatspi.STATE_FOCUSED), "the focus on Go")
        with Events("focus:", "object:text-selection-changed", "object:text-caret-moved") as events:
            type_keys(0xFE20, SHIFT)  # ISO_Left_Tab: Shift+Tab from Go
            eventually(lambda: "focus:" in events.kinds_on(box), "the focus on the count box")
            pump(0.5)
        # A screen reader that hears of the selection before the focus reads
        # the selected count alone.
        self.assertEqual(events.kinds_on(box)[0], "focus:")
        self.assertEqual((box.name, box.description), ("Number of integers to sort", "Enter a number between 1 and 1000000"))
        self.assertEqual(box.queryText().getSelection(0), (0, 3))

    def test_count_box_tells_its_range(self):
        box = self.countBox()
        self.assertEqual(box.description, "Enter a number between 1 and 1000000")
        self.assertIn("Number of integers to sort", related(box, pyatspi.RELATION_LABELLED_BY))

    def test_each_label_names_its_box(self):
        boxes = {
            "Number of integers to sort": "Number of integers to sort",
            "Time taken (secs)": "Time taken (secs)",
            "Before sorting (up to first 100 integers)": "Before sorting (up to first 100 integers)",
            "After sorting (up to first 100 integers)": "After sorting (up to first 100 integers)",
            "Enter a number between 1 and 1000000": "Number of integers to sort",
        }
        for label, box in boxes.items():
            with self.subTest(label=label):
                self.assertEqual(related(find(self.main, "label", label), pyatspi.RELATION_LABEL_FOR), [box])
                self.assertIn(label, related(find(self.main, "text", box), pyatspi.RELATION_LABELLED_BY))

    def test_arrangement_options_are_in_screen_order(self):
        frame = find(self.main, "panel", "Start with integers in ...")
        options = [child.name for child in frame if child.getRoleName() == "radio button"]
        self.assertEqual(options, ["random order", "ascending order", "descending order"])

    def test_a_run_announces_its_start_and_time(self):
        shown = []

        def onShowing(event):
            if event.detail1 and event.source.getRoleName() == "notification":
                shown.append(event.source.name)

        self.countBox().queryEditableText().setTextContents("5000")
        press(find(self.main, "radio button", "Quicksort"))
        pyatspi.Registry.registerEventListener(onShowing, "object:state-changed:showing")
        try:
            with Events("object:text-changed:insert") as events:
                press(find(self.main, "push button", "Go"))
                eventually(lambda: len(shown) == 2, "the announcements")
        finally:
            pyatspi.Registry.deregisterEventListener(onShowing, "object:state-changed:showing")
        time_box = find(self.main, "text", "Time taken (secs)")
        seconds = time_box.queryText().getText(0, -1)
        result = f"Sorted in {seconds} seconds. After sorting (up to first 100 integers) holds the sorted values."
        self.assertEqual(shown, ["QUICKSORT sorting...", result])
        # The start's text travels in its event, sent before the routine
        # runs: a screen reader need not ask the busy program for it.
        inserted = [(source, data) for _, source, data in events.seen]
        notification = find(self.main, "notification")
        self.assertLess(inserted.index((notification, "QUICKSORT sorting...")), inserted.index((time_box, seconds)))

    def test_information_window_is_a_dialog_named_by_its_latest_facts(self):
        press(find(self.main, "radio button", "Selection"))
        press(find(self.main, "push button", "Read about it"))
        info = eventually(
            lambda: next((w for w in self.app if w and w.name == "Information about the algorithm"), None),
            "the information window",
        )
        self.assertEqual(info.getRoleName(), "dialog")
        text = eventually(lambda: find(info, "label").name, "its text")
        self.assertTrue(text.startswith("SELECTION sort"), text)
        # Read again, the window is read from the facts just printed; its
        # text keeps them all.
        press(find(self.main, "radio button", "Bubble"))
        press(find(self.main, "push button", "Read about it"))
        label = find(info, "label")
        eventually(lambda: label.name.startswith("BUBBLE sort"), "the second facts")
        self.assertNotIn("SELECTION", label.name)
        whole = label.queryText().getText(0, -1)
        self.assertLess(whole.index("SELECTION sort"), whole.index("BUBBLE sort"))
        press(find(info, "push button", "Close"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
