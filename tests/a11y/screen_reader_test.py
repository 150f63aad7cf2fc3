# SPDX-License-Identifier: MIT
"""What a screen reader finds in the windows, read over AT-SPI.

    screen_reader_test.py PROGRAM

Starts PROGRAM (one of the windowed programs, its data file beside it) on
the X server and accessibility bus the launcher gave it, and drives it
through AT-SPI alone, as a screen reader's user would: the roles of both
windows, the count box's label and range, the labels of the other boxes,
the order of the arrangement options, the logo, and the announcement of a
run's result.
"""

import os
import subprocess
import sys
import time
import unittest

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    print("SKIP: python3-pyatspi is not installed (scripts/setup-deps installs it)", file=sys.stderr)
    sys.exit(77)

PROGRAM = sys.argv.pop(1) if len(sys.argv) > 1 else ""
NAME = PROGRAM.rsplit("/", 1)[-1]
TIMEOUT = 20


def pump(seconds):
    """Lets AT-SPI's events in for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def eventually(condition, what):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        pump(0.1)
    raise AssertionError(f"gave up waiting for {what}")


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, role, name=None):
    for child in descendants(node):
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
    raise AssertionError(f"no {role} named {name!r} under {node.name!r}")


def related(node, relation):
    """The names of the nodes that node has the relation to."""
    names = []
    for r in node.getRelationSet():
        if r.getRelationType() == relation:
            names += [r.getTarget(i).name for i in range(r.getNTargets())]
    return names


def press(node):
    action = node.queryAction()
    action.doAction(0)


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # On the X server: the offscreen platform that the other window tests
        # use has no accessibility bridge.
        cls.process = subprocess.Popen([PROGRAM], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        try:
            cls.app = eventually(cls.application, f"{NAME} on the accessibility bus")
            cls.main = eventually(lambda: next((w for w in cls.app if w and w.name == "Pellmore"), None), "its window")
            eventually(
                lambda: any(n.name.startswith("Enter a number") for n in descendants(cls.main) if n.getRoleName() == "label"),
                "the window set-up",
            )
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.process.terminate()
        cls.process.wait(TIMEOUT)

    @classmethod
    def application(cls):
        desktop = pyatspi.Registry.getDesktop(0)
        return next((app for app in desktop if app and app.name == NAME), None)

    @classmethod
    def countBox(cls):
        return find(cls.main, "text", "Number of integers to sort")

    def test_main_window_is_a_frame_and_the_logo_an_image(self):
        self.assertEqual(self.main.getRoleName(), "frame")
        self.assertEqual(find(self.main, "image").name, "Pellmore logo")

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

    def test_each_run_announces_its_time(self):
        shown = []

        def onShowing(event):
            if event.detail1 and event.source.getRoleName() == "notification":
                shown.append(event.source.name)

        pyatspi.Registry.registerEventListener(onShowing, "object:state-changed:showing")
        try:
            press(find(self.main, "radio button", "Quicksort"))
            # The second run is announced too, though the first one's
            # announcement is still there.
            expected = []
            for run, count in enumerate(("5000", "4000"), 1):
                self.countBox().queryEditableText().setTextContents(count)
                press(find(self.main, "push button", "Go"))
                eventually(lambda: len(shown) >= run, f"the announcement of run {run}")
                seconds = find(self.main, "text", "Time taken (secs)").queryText().getText(0, -1)
                expected.append(
                    f"Sorted in {seconds} seconds. After sorting (up to first 100 integers) holds the sorted values."
                )
                self.assertEqual(shown, expected)
        finally:
            pyatspi.Registry.deregisterEventListener(onShowing, "object:state-changed:showing")

    def test_information_window_is_a_dialog_with_its_text(self):
        press(find(self.main, "radio button", "Selection"))
        press(find(self.main, "push button", "Read about it"))
        info = eventually(
            lambda: next((w for w in self.app if w and w.name == "Information about the algorithm"), None),
            "the information window",
        )
        self.assertEqual(info.getRoleName(), "dialog")
        text = eventually(lambda: find(info, "label").name, "its text")
        self.assertIn("SELECTION sort", text)
        press(find(info, "push button", "Close"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
