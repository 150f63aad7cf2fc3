# SPDX-License-Identifier: MIT
"""What a screen reader finds in pellmore-watch's window, read over AT-SPI.

    watch_reader_test.py PROGRAM

Starts pellmore-watch on Insertion sort over 8 ascending values, with no
sound server to reach, and drives it through AT-SPI and keys on the X server,
as a blind student would: the window's role, the texts of its labels, the
notifications of a step, a pause and the finish, the values of the combo
boxes and the speed slider, the access keys, and the sound box.
"""

import os
import sys
import unittest

try:
    import pyatspi
    from a11y_helpers import application, Events, ProgramTest, descendants, eventually, find, pump, type_keys
except ImportError:
    print("SKIP: python3-pyatspi is not installed (scripts/setup-deps installs it)", file=sys.stderr)
    sys.exit(77)

PROGRAM = sys.argv.pop(1) if len(sys.argv) > 1 else ""
SPACE, RIGHT, END, DOWN = 0x20, 0xFF53, 0xFF57, 0xFF54


def notifications(events):
    """The texts the announcement told, in order: each one's inserted text."""
    return [data for kind, source, data in events.seen if kind == "object:text-changed:insert" and data]


class WatchReader(ProgramTest):
    @classmethod
    def setUpClass(cls):
        # No sound server: the sound box must say so and stay off.
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", PULSE_SERVER="unix:/nonexistent/pulse")
        args = [PROGRAM, "--sort", "insertion", "--order", "ascending", "--count", "8"]

        def ready():
            cls.app = application("pellmore-watch")
            cls.window = eventually(lambda: next((w for w in cls.app if w), None), "its window")
            eventually(lambda: cls.window.name.startswith("Insertion sort, 8 values"), "the run set up")
            cls.notification = find(cls.window, "notification")

        cls.start(args, env, ready)

    def label(self, starting):
        return eventually(
            lambda: next((n for n in descendants(self.window) if n.getRoleName() == "label" and n.name.startswith(starting)), None),
            f"a label reading {starting!r}",
        )

    def told(self, action, until):
        """The notifications an action brings, once until() holds of them."""
        with Events("object:text-changed:insert") as events:
            action()
            eventually(lambda: until([d for k, s, d in events.seen if s == self.notification and d]), "the notification")
            pump(0.3)  # and nothing more follows
        return [d for k, s, d in events.seen if s == self.notification and d]

    def focus_picture(self):
        picture = find(self.window, "filler", "Picture")
        picture.queryComponent().grabFocus()
        # A busy machine may take a while to move the focus: a key typed
        # before it arrives would go to another control.
        eventually(lambda: picture.getState().contains(pyatspi.STATE_FOCUSED), "the picture's focus")
        pump(0.2)

    def test_1_window_is_a_frame_and_its_labels_read_their_text(self):
        self.assertEqual(self.window.getRoleName(), "frame")
        self.label("Comparisons 0   Writes 0   Reads 0   Steps 0")
        self.label("Ready: press Play or Step forward.")
        self.assertIn("compared, written, held", self.label("Legend:").name)

    def test_2_a_step_a_pause_and_the_finish_each_tell_once(self):
        self.focus_picture()
        with Events("object:state-changed:focused") as moves:
            step = self.told(lambda: type_keys(RIGHT), lambda told: told)
        # The lit line moves; the focus stays on the picture.
        self.assertEqual(moves.seen, [])
        self.assertEqual(len(step), 1, step)
        self.assertEqual(step, [self.label(step[0][:12]).name])
        self.assertNotEqual(step[0], "Ready: press Play or Step forward.")

        slider = find(self.window, "slider", "Speed:")
        slider.queryValue().currentValue = 3  # three steps a second: the run outlasts the pause
        eventually(lambda: slider.description.startswith("3 steps a second"), "the slower speed")
        with Events("object:text-changed:insert") as events:
            type_keys(SPACE)
            pump(1.6)
            type_keys(SPACE)
            eventually(lambda: any(d.startswith("Paused.") for d in notifications(events)), "the pause")
            pump(0.3)
        told = [d for k, s, d in events.seen if s == self.notification and d]
        self.assertEqual(sum(d.startswith("Paused.") for d in told), 1, told)
        # While playing, at most one a second besides the pause.
        self.assertLessEqual(len(told), 3, told)
        self.assertRegex(told[-1], r"^Paused\. .+\. \d+ comparisons?, \d+ writes?, \d+ reads?, \d+ steps?\.$")

        finish = self.told(lambda: type_keys(END), lambda told: told)
        self.assertEqual(len(finish), 1, finish)
        self.assertRegex(finish[0], r"^Finished\. \d+ comparisons, \d+ writes, \d+ reads, \d+ steps\.$")

    def test_3_combos_and_slider_expose_their_values(self):
        sort = find(self.window, "combo box", "Sort:")
        self.assertEqual(sort.queryText().getText(0, -1), "Insertion sort")
        arrangement = find(self.window, "combo box", "Arrangement:")
        self.assertEqual(arrangement.queryText().getText(0, -1), "ascending")
        slider = find(self.window, "slider", "Speed:")
        slider.queryValue().currentValue = 100
        eventually(lambda: slider.queryValue().currentValue == 100, "the rate as the value")
        eventually(lambda: slider.description.startswith("100 steps a second"), "the rate in words")
        self.assertEqual(slider.queryValue().maximumValue, 1000000)

        arrangement.queryComponent().grabFocus()
        eventually(lambda: arrangement.getState().contains(pyatspi.STATE_FOCUSED), "the focus on the arrangement")
        with Events("object:text-changed:insert") as events:
            type_keys(DOWN)
            eventually(lambda: arrangement in [s for _, s, _ in events.seen], "the change told")
        self.assertIn((arrangement, "descending"), [(s, d) for _, s, d in events.seen])
        self.assertIn((self.notification, "Arrangement: descending"), [(s, d) for _, s, d in events.seen])

    def test_4_no_access_key_is_bound_twice(self):
        keys = []
        for node in descendants(self.window):
            try:
                action = node.queryAction()
            except NotImplementedError:
                continue
            binding = action.getKeyBinding(0) if action.nActions else ""
            if binding.lower().startswith("alt+"):
                keys.append((binding.lower(), node.name))
        self.assertGreater(len(keys), 10)
        bound = [key for key, _ in keys]
        self.assertEqual(sorted(set(bound)), sorted(bound), keys)

    def test_5_without_a_sound_device_the_sound_box_says_so(self):
        box = find(self.window, "check box", "Sound")
        self.assertFalse(box.getState().contains(pyatspi.STATE_ENABLED))
        self.assertEqual(box.description, "No sound device was found")


if __name__ == "__main__":
    unittest.main(verbosity=2)
