"""Plays a whole game through the accessibility bus alone and checks all that
a screen reader user hears: every box's title, text and button labels (in the
language of the locale), the description of every picture the rules choose,
announced as it comes, the button's caption at every level and interlude,
and that the button stays disabled, all as the game's account has them. The
news of each step (a new picture, a new caption) must also be told: as one
notification before the next pause, or with the next box's text as what
labels its default button. The program must then end by
itself, with status 0, no sooner than ten seconds after the last notice.

On Wayland (--wayland), it also reads the program's protocol log: the main
window must name the desktop entry as its app id, and every box must have
the main window as its parent.

Usage: a11y_game.py [--wayland] PROGRAM PICTURES ACCOUNT YES NO OK
"""

import os
import re
import sys
import tempfile
import time

from atspi_driver import Announced, Atspi, Box, Enabled, Program, Renamed, Shown, children, fail, run

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "account"))
from game_account import Boxes, GameAccount, News  # noqa: E402


class Game:
    def __init__(self, program, account, labels):
        self.program = program
        self.account = account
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

    def expect_picture(self, picture, replaced_by=None):
        """The picture must be announced, named by its description. One
        that the next picture replaces at once, in the same step of the game,
        never reaches the screen, and its name is read only after the next
        one has taken its place."""
        name, description = picture["file"], picture["description"]
        event = self.next_said(f"the picture {name}")
        if not isinstance(event, Renamed) or event.role != Atspi.Role.IMAGE:
            fail(f"expected the picture {name} to be announced, got {event}")
        if replaced_by is not None and event.name == replaced_by["description"]:
            return
        if event.name != description:
            fail(f"the picture after this step should be {name}, described as {description!r}; "
                 f"the picture area is named {event.name!r}")

    def expect_announcement(self, text):
        """The news of a step, said as one notification once the step is over."""
        event = self.next_said(f"the announcement {text!r}")
        if not isinstance(event, Announced) or event.text != text:
            fail(f"expected the announcement {text!r}, got {event}")

    def expect_box(self, what, call, text, buttons, news):
        """The box, with the news before it and its text labelling its
        default button, the first of the buttons."""
        event = self.next_said(what)
        if not isinstance(event, Shown):
            fail(f"expected {what}, got {event}")
        box = Box(event.window)
        if box.title != call["title"]:
            fail(f"{what} is titled {box.title!r}")
        if box.text != text:
            fail(f"{what} reads {box.text!r}, not {text!r}")
        if sorted(box.buttons) != sorted(buttons):
            fail(f"{what} has the buttons {sorted(box.buttons)}, not {sorted(buttons)}")
        reading = f"{news} {text}" if news else text
        if box.labels_of(buttons[0]) != reading:
            fail(f"{what}: its button {buttons[0]} is labelled {box.labels_of(buttons[0])!r}, not {reading!r}")
        # The main window's button, seen from inside every box.
        if self.button.get_name() != self.caption or is_usable(self.button):
            fail(f"during {what} the button reads {self.button.get_name()!r}, usable: {is_usable(self.button)}")
        return box

    def ask(self, question, news):
        box = self.expect_box(f"the question {question['prompt']!r}", question, question["prompt"],
                              [self.yes, self.no], news)
        box.press(self.yes if question["answer"] == "Yes" else self.no)

    def notice(self, notice, news):
        box = self.expect_box(f"the notice {notice['text']!r}", notice, notice["text"], [self.ok], news)
        box.press(self.ok)
        return time.monotonic()

    def play(self):
        window = self.program.wait_for_window()
        buttons = [child for child in children(window) if child.get_role() == Atspi.Role.PUSH_BUTTON]
        images = [child for child in children(window) if child.get_role() == Atspi.Role.IMAGE]
        if len(buttons) != 1 or len(images) != 1:
            fail("the main window should hold one button and one image")
        self.button = buttons[0]
        if self.button.get_name() != self.account.start_caption or not is_usable(self.button):
            fail(f"before the game the button reads {self.button.get_name()!r}, usable: {is_usable(self.button)}")
        if images[0].get_name():
            fail(f"before the game the picture area is named {images[0].get_name()!r}")

        if not self.button.do_action(0):
            fail("could not press the button")
        last_notice = None
        news = News()
        for call, following in self.account.following():
            told = news.take(call)
            kind = call["call"]
            if told and kind not in Boxes:
                self.expect_announcement(told)
            if kind == "SetButtonCaption":
                self.expect_caption(call["caption"])
            elif kind == "ShowPicture":
                self.expect_picture(call, following if GameAccount.replaced_at_once(call, following) else None)
            elif kind == "AskYesNo":
                self.ask(call, told)
            elif kind == "ShowNotice":
                last_notice = self.notice(call, told)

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


def check_wayland_windows(log, boxes):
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
    if len(windows) != 1 + boxes:
        fail(f"the program made {len(windows)} windows, not the main window and {boxes} boxes")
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
    program_path, pictures, account_path, yes, no, ok = arguments[:6]
    account = GameAccount(account_path)
    environment = dict(os.environ, WAYLAND_DEBUG="1") if wayland else None
    with tempfile.TemporaryFile(mode="w+") as errors:
        with Program([program_path], pictures, environment, errors if wayland else None) as program:
            Game(program, account, (yes, no, ok)).play()
        if wayland:
            errors.seek(0)
            check_wayland_windows(errors.read(), account.boxes())
    print(f"whole game read and played through the accessibility bus: {account.boxes()} boxes, "
          f"{len(account.pictures())} pictures, clean end")


if __name__ == "__main__":
    sys.exit(run(main))
