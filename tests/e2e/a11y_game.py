"""Plays a whole game through the accessibility bus alone and checks all that
a screen reader user hears: every box's title, text and button labels (in the
language of the locale), the description of every picture the rules choose,
announced as it comes, the button's caption at every level and interlude,
and that the button stays disabled. The news of each step (a new picture, a
new caption) must also appear as one notification before the next box. The program must then end by itself,
with status 0, no sooner than ten seconds after the last notice.

On Wayland (--wayland), it also reads the program's protocol log: the main
window must name the desktop entry as its app id, and every box must have
the main window as its parent.

Usage: a11y_game.py [--wayland] PROGRAM PICTURES ART STATEMENT-TABLE YES NO OK
"""

import os
import re
import sys
import tempfile
import time

from atspi_driver import (Announced, Atspi, Box, Enabled, Program, Renamed, Shown, children, fail,
                          picture_descriptions, run, statement_table)

WatchCaption = "Katso kuvaa, tapahtuuko jotain?"
WaitCaption = "Hetkinen\u2026"

# The answers given, level by level, and the pictures the rules choose for
# them: each right answer raises the level's score by one, each wrong one
# lowers it, never below 0; the picture is the score's, of the sunny series
# after a right answer and of the grey one after a wrong one. The keys are
# true, true, false, false, true; all true; true, true, false, true, true;
# all true.
Answers = {
    1: ["No", "No", "No", "No", "No"],
    2: ["Yes", "Yes", "Yes", "Yes", "Yes"],
    3: ["Yes", "No", "No", "Yes", "No"],
    4: ["Yes", "Yes", "Yes", "Yes", "No"],
}
Pictures = {
    # Two wrong answers at 0 show the same picture twice; it must be
    # announced twice.
    1: ["6vv", "6vv", "5õv", "4õv", "5vv"],
    2: ["5õv", "4õv", "3õv", "2õv", "1õv"],
    3: ["5õv", "6vv", "5õv", "4õv", "5vv"],
    4: ["5õv", "4õv", "3õv", "2õv", "3vv"],
}


class Game:
    def __init__(self, program, statements, descriptions, labels):
        self.program = program
        self.statements = statements
        self.descriptions = descriptions
        self.yes, self.no, self.ok = labels
        self.button = None
        self.caption = None

    def next_said(self, what):
        """The next thing the program said that a player hears: a window
        that opened, the button's new caption, the picture's new name, or a
        notification that a screen reader speaks at once.
        The button turning sensitive again is a failure at once."""
        while True:
            event = self.program.next_event(what)
            if isinstance(event, Enabled) and event.source is self.button:
                fail("the button became usable again")
            if isinstance(event, (Shown, Announced)):
                return event
            # The boxes' own labels and buttons are named as they open; only
            # the main window's button and picture change while a game runs.
            if isinstance(event, Renamed) and (event.role == Atspi.Role.IMAGE or event.source is self.button):
                return event

    def expect_caption(self, caption):
        event = self.next_said(f"the caption {caption!r}")
        if not isinstance(event, Renamed) or event.role != Atspi.Role.PUSH_BUTTON or event.name != caption:
            fail(f"expected the caption {caption!r}, got {event}")
        self.caption = caption

    def expect_picture(self, name, replaced_by=None):
        """The picture must be announced, named by its description. One
        that the next picture replaces at once, in the same step of the game,
        never reaches the screen, and its name is read only after the next
        one has taken its place."""
        event = self.next_said(f"the picture {name}")
        if not isinstance(event, Renamed) or event.role != Atspi.Role.IMAGE:
            fail(f"expected the picture {name} to be announced, got {event}")
        if replaced_by is not None and event.name == self.descriptions[replaced_by]:
            return
        if event.name != self.descriptions[name]:
            fail(f"the picture after this step should be {name}, described as {self.descriptions[name]!r}; "
                 f"the picture area is named {event.name!r}")

    def expect_announcement(self, *texts):
        """The news of a step, said as one notification once the step is over."""
        text = " ".join(texts)
        event = self.next_said(f"the announcement {text!r}")
        if not isinstance(event, Announced) or event.text != text:
            fail(f"expected the announcement {text!r}, got {event}")

    def expect_box(self, what, text, buttons):
        event = self.next_said(what)
        if not isinstance(event, Shown):
            fail(f"expected {what}, got {event}")
        box = Box(event.window)
        if box.title != "Tassula":
            fail(f"{what} is titled {box.title!r}")
        if box.text != text:
            fail(f"{what} reads {box.text!r}, not {text!r}")
        if sorted(box.buttons) != sorted(buttons):
            fail(f"{what} has the buttons {sorted(box.buttons)}, not {sorted(buttons)}")
        # The main window's button, seen from inside every box.
        if self.button.get_name() != self.caption or is_usable(self.button):
            fail(f"during {what} the button reads {self.button.get_name()!r}, usable: {is_usable(self.button)}")
        return box

    def ask(self, level, number, answer):
        text, key = self.statements[(level, number)]
        box = self.expect_box(f"question {level}.{number}", text, [self.yes, self.no])
        box.press(self.yes if answer == "Yes" else self.no)
        right = (answer == "Yes") == key
        notice = self.expect_box(f"the notice of {level}.{number}", "Oikein!" if right else "Väärin!", [self.ok])
        notice.press(self.ok)
        return time.monotonic()

    def play(self):
        window = self.program.wait_for_window()
        buttons = [child for child in children(window) if child.get_role() == Atspi.Role.PUSH_BUTTON]
        images = [child for child in children(window) if child.get_role() == Atspi.Role.IMAGE]
        if len(buttons) != 1 or len(images) != 1:
            fail("the main window should hold one button and one image")
        self.button = buttons[0]
        if self.button.get_name() != "Aloita peli." or not is_usable(self.button):
            fail(f"before the game the button reads {self.button.get_name()!r}, usable: {is_usable(self.button)}")
        if images[0].get_name():
            fail(f"before the game the picture area is named {images[0].get_name()!r}")

        if not self.button.do_action(0):
            fail("could not press the button")
        last_notice = None
        for level in range(1, 5):
            self.expect_caption(WatchCaption)
            self.expect_announcement(WatchCaption)
            for number in range(1, 6):
                last_notice = self.ask(level, number, Answers[level][number - 1])
                picture = Pictures[level][number - 1] + ".jpg"
                self.expect_picture(picture, "0.jpg" if number == 5 else None)
                if number < 5:
                    self.expect_announcement(self.descriptions[picture])
            self.expect_picture("0.jpg")
            self.expect_caption(WaitCaption)
            self.expect_announcement(self.descriptions["0.jpg"], WaitCaption)
            self.expect_picture(f"{level}.jpg")
            self.expect_announcement(self.descriptions[f"{level}.jpg"])

        status = self.program.wait_for_end(30)
        ended = time.monotonic()
        if status != 0:
            fail(f"the program ended with status {status}")
        if ended - last_notice < 10:
            fail(f"the program ended {ended - last_notice:.2f} s after the last notice, not 10")
        leftovers = [event for event in self.program.events if not isinstance(event, Renamed)]
        if leftovers:
            fail(f"the program said more after the game: {leftovers}")


def is_usable(button):
    states = button.get_state_set()
    return states.contains(Atspi.StateType.SENSITIVE) or states.contains(Atspi.StateType.ENABLED)


def check_wayland_windows(log):
    """The app id and the parents of the windows, from a WAYLAND_DEBUG log,
    read in order: the compositor hands out the ids of closed boxes again."""
    windows = []  # [id, app id, parent id] of every toplevel, in order
    for line in log.splitlines():
        if match := re.search(r"-> xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
            windows.append([match.group(1), None, None])
        elif match := re.search(r"-> xdg_toplevel@(\d+)\.set_app_id\(\"([^\"]*)\"\)", line):
            [window for window in windows if window[0] == match.group(1)][-1][1] = match.group(2)
        elif match := re.search(r"-> xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\)", line):
            [window for window in windows if window[0] == match.group(1)][-1][2] = match.group(2)
        elif "wl_display@1.error" in line or "fatal error" in line:
            fail(f"the Wayland connection failed: {line}")
    if len(windows) != 41:
        fail(f"the program made {len(windows)} windows, not the main window and 40 boxes")
    main_window, app_id, _ = windows[0]
    if app_id != "fi.tassula.Tassula":
        fail(f"the main window's app id is {app_id!r}, not fi.tassula.Tassula")
    orphans = [window for window in windows[1:] if window[2] != main_window]
    if orphans:
        fail(f"{len(orphans)} boxes do not have the main window as their parent")


def main():
    arguments = sys.argv[1:]
    wayland = arguments[0] == "--wayland"
    if wayland:
        arguments = arguments[1:]
    program_path, pictures, art, table, yes, no, ok = arguments[:7]
    environment = dict(os.environ, WAYLAND_DEBUG="1") if wayland else None
    with tempfile.TemporaryFile(mode="w+") as errors:
        with Program([program_path], pictures, environment, errors if wayland else None) as program:
            Game(program, statement_table(table), picture_descriptions(art), (yes, no, ok)).play()
        if wayland:
            errors.seek(0)
            check_wayland_windows(errors.read())
    print("whole game read and played through the accessibility bus: 40 boxes, 28 pictures, clean end")


if __name__ == "__main__":
    sys.exit(run(main))
