# SPDX-License-Identifier: MIT
"""What the screen-reader tests share: one program started for a test class,
waiting on AT-SPI's events, finding nodes, typing keys on the X server, and
recording events as they come.

Imported by the tests beside it, which skip (77) when python3-pyatspi is
missing.
"""

import subprocess
import time
import unittest

import pyatspi
from gi.repository import Atspi, GLib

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


def type_keys(keysym, modifiers=0):
    """Types one key on the X server, with the modifiers held."""
    if modifiers:
        Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.LOCKMODIFIERS)
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
    if modifiers:
        Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.UNLOCKMODIFIERS)


ALT, SHIFT = 1 << 3, 1 << 0


class Events:
    """The events of some types, as they come: type, source, payload."""

    def __init__(self, *types):
        self.types, self.seen = types, []

    def __enter__(self):
        for kind in self.types:
            pyatspi.Registry.registerEventListener(self.note, kind)
        return self

    def __exit__(self, *_):
        for kind in self.types:
            pyatspi.Registry.deregisterEventListener(self.note, kind)

    def note(self, event):
        # Nothing is asked of the program here: a busy program answers no
        # question until its handler ends.
        data = event.any_data if isinstance(event.any_data, str) else None
        self.seen.append((event.type, event.source, data))

    def kinds_on(self, node):
        return [kind for kind, source, _ in self.seen if source == node]


def application(name):
    """The running application of that name on the accessibility bus, once
    it is there."""

    def named():
        desktop = pyatspi.Registry.getDesktop(0)
        return next((app for app in desktop if app and app.name == name), None)

    return eventually(named, f"{name} on the accessibility bus")


class ProgramTest(unittest.TestCase):
    """A test class whose tests share one running program: started once,
    made ready by the class's own ready(), and ended after the last test, or
    at once when it never gets ready."""

    @classmethod
    def start(cls, args, env, ready):
        cls.process = subprocess.Popen(args, env=env)
        try:
            ready()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.process.terminate()
        cls.process.wait(TIMEOUT)
