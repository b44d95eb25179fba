"""Drives the real program through the accessibility bus (AT-SPI), as a screen
reader does: it turns accessibility on, starts the program, and then waits
on the events the program sends, never on the clock.

Run by Debian's /usr/bin/python3, which has the gi module (python3-gi and
gir1.2-atspi-2.0).
"""

import collections
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402


class TestFailure(Exception):
    pass


def fail(message):
    raise TestFailure(message)


def turn_accessibility_on():
    """What a screen reader does when it starts: it tells every toolkit on the
    session bus to expose itself on the accessibility bus."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


def children(accessible):
    return [accessible.get_child_at_index(index) for index in range(accessible.get_child_count())]


def find(accessible, predicate):
    """The accessibles under accessible (itself included) that satisfy the
    predicate, in tree order."""
    found = [accessible] if predicate(accessible) else []
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            found += find(child, predicate)
    return found


def has_role(role):
    return lambda accessible: accessible.get_role() == role


def is_sensitive(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SENSITIVE)


# What the program said, in the order it said it.
Shown = collections.namedtuple("Shown", "window")
Renamed = collections.namedtuple("Renamed", "source role name time")
Enabled = collections.namedtuple("Enabled", "source")
Announced = collections.namedtuple("Announced", "text")


class Program:
    """The program under test, started by this driver, and the events it sends
    on the accessibility bus."""

    Events = ["object:property-change:accessible-name", "object:state-changed:sensitive",
              "object:state-changed:showing", "object:children-changed"]

    def __init__(self, command, folder, environment=None, errors=None):
        Atspi.init()
        turn_accessibility_on()
        self.events = collections.deque()
        self.listener = Atspi.EventListener.new(self.on_event)
        for event in self.Events:
            self.listener.register(event)
        self.context = GLib.MainContext.default()
        self.process = subprocess.Popen(command, cwd=folder, env=environment, stderr=errors)
        self.application = None

    def on_event(self, event):
        try:
            if event.source.get_process_id() != self.process.pid:
                return
            role = event.source.get_role()
            # A window that opens shows; it need not become active, as on a
            # compositor without a keyboard.
            if event.type == "object:state-changed:showing" and event.detail1 == 1 and role == Atspi.Role.ALERT:
                self.events.append(Shown(event.source))
            elif event.type == "object:state-changed:showing" and event.detail1 == 1 and role == Atspi.Role.NOTIFICATION:
                # What a screen reader speaks at once, whatever has the focus:
                # its name and the labels in it, which it also brailles.
                texts = [event.source.get_name(), *(label.get_name() for label in children(event.source))]
                self.events.append(Announced(" ".join(text for text in texts if text)))
            elif event.type == "object:property-change:accessible-name":
                # The cache holds the name this event brought; a later read
                # could see the next one already.
                self.events.append(Renamed(event.source, role, event.source.get_name(), time.monotonic()))
            elif event.type == "object:state-changed:sensitive" and event.detail1 == 1:
                self.events.append(Enabled(event.source))
        except GLib.Error:
            pass  # the object is gone already

    def serve_events(self, until):
        """Serves the bus until the deadline or the next event, whichever
        comes first."""
        left = until - time.monotonic()
        if left <= 0:
            return False
        timer = GLib.timeout_source_new(int(left * 1000) + 1)
        timer.set_callback(lambda *_: False)
        timer.attach(self.context)
        self.context.iteration(True)
        timer.destroy()
        return True

    def wait_for(self, what, condition, seconds=30):
        """Serves events until condition() gives something true, which it
        returns; it is asked again after every event."""
        until = time.monotonic() + seconds
        while True:
            result = condition()
            if result:
                return result
            if self.process.poll() is not None:
                fail(f"the program ended with status {self.process.returncode} while waiting for {what}")
            if not self.serve_events(until):
                fail(f"timed out after {seconds} s waiting for {what}")

    def next_event(self, what, seconds=30):
        return self.wait_for(what, lambda: self.events.popleft() if self.events else None, seconds)

    def wait_for_window(self):
        """Waits for the main window, a frame titled Tassula; returns it."""
        def frame():
            desktop = Atspi.get_desktop(0)
            for index in range(desktop.get_child_count()):
                application = desktop.get_child_at_index(index)
                if application is not None and application.get_process_id() == self.process.pid:
                    frames = [child for child in find(application, has_role(Atspi.Role.FRAME))
                              if child.get_name() == "Tassula"]
                    if frames:
                        self.application = application
                        return frames[0]
            return None
        return self.wait_for("the main window", frame)

    def wait_for_end(self, seconds):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            fail(f"the program was still running {seconds} s later")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Box:
    """A message box as assistive technology sees it."""

    def __init__(self, window):
        self.window = window
        self.title = window.get_name()
        texts = [label.get_name() for label in find(window, has_role(Atspi.Role.LABEL))
                 if label.get_name() and label.get_state_set().contains(Atspi.StateType.SHOWING)]
        if len(texts) != 1:
            fail(f"a box shows {len(texts)} texts, not one: {texts}")
        self.text = texts[0]
        self.buttons = {button.get_name(): button for button in find(window, has_role(Atspi.Role.PUSH_BUTTON))}

    def labels_of(self, button):
        """What labels the button, as a screen reader reads it before the
        button's name, on the braille line as in speech."""
        texts = []
        for relation in self.buttons[button].get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                texts += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
        return " ".join(texts)

    def press(self, label):
        if not self.buttons[label].do_action(0):
            fail(f"could not press {label}")


def run(main):
    """Runs a test's main function; reports a failure as the exit status."""
    try:
        main()
    except TestFailure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0
