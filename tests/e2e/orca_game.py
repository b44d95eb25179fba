"""Plays a whole game with the keyboard while Debian's screen reader, Orca,
speaks it through speech-dispatcher and espeak-ng, and checks what it said:
every statement and notice, the description of every picture that reaches
the screen after the answer that brought it and before the next statement,
the button's captions each once as they change, and the last picture before
the program ends, though Orca is stopped for a while as the last picture
comes, as a busy machine can starve it.

Orca is turned on as a desktop turns it on: the desktop's settings say that
a screen reader runs, and the screen reader starts. It runs in this
desktop_session.sh session, with a home folder of the test's own, a window
manager (openbox) and speech-dispatcher, whose audio goes to libao's null
driver. Orca's debug log, the record of everything it sends to speech, comes
through a terminal, so that Orca writes it line by line and the test can wait
on it rather than on the clock.

The same log holds what Orca puts on a braille display (braille is on by
default, and Orca logs its line with no display attached): every box must be
read there from its first cell with the news of the step before it, then its
text; and the news of each pause must stand on the line on its own, followed
by nothing empty or stale.

Usage: orca_game.py PROGRAM PICTURES ACCOUNT
Run under fi_FI.UTF-8: the buttons' names and Orca's own words are Finnish.
"""

import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import tty

from atspi_driver import fail, run

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "account"))
from game_account import Boxes, GameAccount, News  # noqa: E402

# What Orca says as a button takes the focus.
Button = "{} painike."


class SpeechLog:
    """Orca's debug log as it is written: the text of every SPEECH OUTPUT
    line, and every braille line with the part of it a display shows. A
    thread reads the terminal that Orca writes to and keeps the whole log in
    a file for a failure's report."""

    Line = re.compile(r" - SPEECH OUTPUT: '(.*)' ?\{")
    Synthesised = " - SPEECH DISPATCHER: Speaking "
    BrailleLine = re.compile(r" - BRAILLE LINE:  '(.*)'$")
    # The cells from where the display starts; Orca logs it after its line.
    Visible = re.compile(r" -      VISIBLE:  '(.*)', cursor=\d+$")

    def __init__(self, record):
        self.master, slave = pty.openpty()
        tty.setraw(slave)
        self.path = os.ttyname(slave)
        self.slave = slave
        self.said = []
        self.synthesised = 0  # utterances handed to speech-dispatcher
        self.brailled = []  # (line, what the display shows of it)
        self.braille_line = None
        self.last_line = time.monotonic()
        self.changed = threading.Condition()
        self.record = open(record, "w", encoding="utf-8")
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *lines, pending = pending.split(b"\n")
            with self.changed:
                for raw in lines:
                    line = raw.decode("utf-8", "replace").rstrip("\r")
                    self.record.write(line + "\n")
                    self.take(line)
                    self.take_braille(line)
                self.last_line = time.monotonic()
                self.record.flush()
                self.changed.notify_all()

    def take(self, line):
        if match := self.Line.search(line):
            self.said.append(match.group(1))
        elif self.Synthesised in line:
            self.synthesised += 1

    def take_braille(self, line):
        if match := self.BrailleLine.search(line):
            self.braille_line = match.group(1)
        elif (match := self.Visible.search(line)) and self.braille_line is not None:
            self.brailled.append((self.braille_line, match.group(1)))
            self.braille_line = None

    def wait_for(self, what, text, start, program, seconds=30):
        """Waits until Orca says something containing text, at or after the
        start-th thing said; returns the index of what said it."""
        until = time.monotonic() + seconds
        with self.changed:
            while True:
                for index in range(start, len(self.said)):
                    if text in self.said[index]:
                        return index
                if program is not None and program.poll() is not None:
                    fail(f"the program ended with status {program.returncode} while Orca had not yet said {what}")
                left = until - time.monotonic()
                if left <= 0:
                    fail(f"timed out after {seconds} s: Orca did not say {what}")
                self.changed.wait(min(left, 0.5))

    def wait_for_braille(self, what, condition, program, seconds=30):
        """Waits until condition(braille lines so far) is true."""
        until = time.monotonic() + seconds
        with self.changed:
            while not condition(self.brailled):
                if program.poll() is not None:
                    fail(f"the program ended with status {program.returncode} before Orca showed {what}")
                left = until - time.monotonic()
                if left <= 0:
                    fail(f"timed out after {seconds} s: Orca did not show {what} on the braille line")
                self.changed.wait(min(left, 0.5))

    def wait_quiet(self, quiet, seconds=30):
        """Waits until Orca has written nothing for quiet seconds, as a
        listener waits for the screen reader to fall silent."""
        until = time.monotonic() + seconds
        with self.changed:
            while (left := quiet - (time.monotonic() - self.last_line)) > 0:
                if time.monotonic() > until:
                    fail(f"Orca did not fall silent for {quiet} s in {seconds} s")
                self.changed.wait(left)

    def close(self):
        """Reads the rest, once Orca has ended."""
        os.close(self.slave)
        self.reader.join(10)
        self.record.close()


class Session:
    """Speech-dispatcher, a window manager and Orca, started in that order
    and stopped by their process ids."""

    def __init__(self, log_kind=SpeechLog):
        # A home of their own: speech-dispatcher's sound library reads its
        # driver from there.
        self.home = f"{os.environ['XDG_RUNTIME_DIR']}/home"
        os.makedirs(self.home)
        os.environ["HOME"] = self.home
        self.processes = []
        self.log = log_kind(f"{self.home}/orca.log")

    def start(self, command):
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def start_speech(self):
        config = f"{os.environ['XDG_CONFIG_HOME']}/speech-dispatcher"
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(f"{config}/speechd.conf", "a", encoding="utf-8") as conf:
            conf.write('AudioOutputMethod "libao"\nDefaultModule espeak-ng\n')
        with open(f"{self.home}/.libao", "w", encoding="utf-8") as libao:
            libao.write("default_driver=null\n")
        socket = f"{os.environ['XDG_RUNTIME_DIR']}/speech-dispatcher/speechd.sock"
        os.makedirs(os.path.dirname(socket), exist_ok=True)
        logs = f"{self.home}/speech-dispatcher"
        os.makedirs(logs)
        server = self.start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                             "--communication-method", "unix_socket", "--socket-path", socket,
                             "--log-dir", logs, "--log-level", "2"])
        self.wait_until("speech-dispatcher's socket", lambda: os.path.exists(socket), server)

    def start_desktop(self):
        self.start(["openbox", "--sm-disable"])
        for schema, key in [("org.gnome.desktop.interface", "toolkit-accessibility"),
                            ("org.gnome.desktop.a11y.applications", "screen-reader-enabled")]:
            subprocess.run(["gsettings", "set", schema, key, "true"], check=True)
        self.orca = self.start(["orca", f"--debug-file={self.log.path}"])
        # Orca says that it is on.
        self.log.wait_for("anything", "", 0, self.orca)

    def stall_screen_reader(self, seconds):
        """Stops Orca for the given seconds, as a busy machine can starve it."""
        os.kill(self.orca.pid, signal.SIGSTOP)
        try:
            time.sleep(seconds)
        finally:
            os.kill(self.orca.pid, signal.SIGCONT)

    @staticmethod
    def wait_until(what, condition, process, seconds=30):
        until = time.monotonic() + seconds
        while not condition():
            if process.poll() is not None or time.monotonic() > until:
                fail(f"no {what}")
            time.sleep(0.05)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


class Game:
    # What Orca says as a box's buttons take the focus.
    Yes, No, Ok = Button.format("Kyllä"), Button.format("Ei"), Button.format("OK")
    # What a braille display shows of a box's default button after the
    # box's own texts, and of the box itself as it opens.
    BrailledButtons = ("Kyllä painike", "OK painike")
    BrailledBox = "Tassula hälytys"
    # What it shows of the game's window, where the focus is in a pause, once
    # the news has been on the line for Orca's flash time, 5 s, as long as
    # the pause: the window stands there until the next box has opened.
    BrailledWindow = "Tassula kehys"
    # What follows a pause's news on the braille line.
    BrailledNewsRole = ""
    # Orca stopped from the last night's announcement until after the time
    # the program would end without waiting for it: the last picture comes
    # and its pause ends while Orca cannot take it.
    StallAtEnd = 12

    def __init__(self, log, account, stall_screen_reader=None):
        self.log = log
        self.account = account
        self.stall_screen_reader = stall_screen_reader
        self.program = None
        self.brailled_lines = []  # the braille line of each text, as checked

    def said(self, what, text, start, seconds=30):
        return self.log.wait_for(what, text, start, self.program, seconds)

    def expected(self):
        """What Orca must say of the game, in order."""
        return self.account.shown_texts()

    def play(self, command, folder):
        self.program = subprocess.Popen(command, cwd=folder)
        start = self.said("the start button", Button.format(self.account.start_caption), 0)
        key("Return")
        start = self.answer_questions(start)
        # The program shows the last picture for five seconds; Orca must
        # say it while the program still runs, even when it has fallen
        # behind.
        *_, night, last = self.account.pictures()
        if self.stall_screen_reader is not None:
            start = self.said("the last night", self.account.description(night), start)
            self.stall_screen_reader(self.StallAtEnd)
        self.said("the last picture", self.account.description(last), start)
        try:
            status = self.program.wait(30)
        except subprocess.TimeoutExpired:
            fail("the program was still running 30 s after the last picture was said")
        if status != 0:
            fail(f"the program ended with status {status}")

    def answer_questions(self, start):
        """Answers every question of the game with the keyboard, each once
        Orca has read its box; returns where Orca's speech then stands."""
        for question in self.account.questions():
            prompt = self.heard_as(question["prompt"])
            # A box is read before its default button takes the focus.
            start = self.said(f"the statement {prompt!r}", prompt, start)
            start = self.said(f"Yes in the question {prompt!r}", self.Yes, start)
            if question["answer"] == "No":
                key("Tab")
                start = self.said(f"No in the question {prompt!r}", self.No, start)
            key("Return")
            start = self.said(f"OK in the notice after {prompt!r}", self.Ok, start)
            key("Return")
        return start

    @staticmethod
    def heard_as(text):
        """A text as it reaches Orca."""
        return text

    def check_transcript(self):
        """Everything Orca said that is the game's own text, in order, must
        be what the game put on screen, each once."""
        known = sorted({*self.expected(), self.account.start_caption}, key=len, reverse=True)
        heard = []
        for text in self.log.said:
            found = []
            for item in known:
                position = text.find(item)
                while position >= 0:
                    if not any(begin <= position < end for begin, end, _ in found):
                        found.append((position, position + len(item), item))
                    position = text.find(item, position + 1)
            heard += [item for _, _, item in sorted(found)]
        first = self.expected()[0]
        heard = heard[heard.index(first):] if first in heard else heard
        if self.log.synthesised != len(self.log.said):
            fail(f"Orca handed {self.log.synthesised} of its {len(self.log.said)} utterances to speech-dispatcher")
        expected = self.expected()
        for index, (got, wanted) in enumerate(zip(heard, expected)):
            if got != wanted:
                fail(f"Orca's {index + 1}. game text was {got!r}, not {wanted!r}; before it: {heard[max(0, index - 3):index]}")
        if len(heard) != len(expected):
            fail(f"Orca said {len(heard)} of the game's texts, not {len(expected)}: {heard[len(expected):]}")


    # Whether a box also shows again, before its own news, what the pauses
    # since the last box told, for a braille reader to read at leisure.
    BoxCarriesPauseNews = False

    def braille_expected(self):
        """What the braille display must show, in order: each box from its
        first cell with the news of the step before it and the box's text;
        and the news of each pause, on its own (a "line" is a whole line)."""
        news = News()
        shown, carried = [], []
        for call in self.account.calls:
            told = self.heard_as(news.take(call))
            kind = call["call"]
            if kind in Boxes:
                text = self.heard_as(call["prompt"] if kind == "AskYesNo" else call["text"])
                shown.append(("box", " ".join(part for part in [*carried, told, text] if part)))
                carried = []
            elif told:
                shown.append(("news", told))
                carried += [told] if self.BoxCarriesPauseNews else []
        return shown

    def brailled_as(self, kind, text, line, visible):
        """Whether a braille line shows the text from where the display
        starts: the display shows the first cells of it, as many as fit.
        Runs of blanks count as one, as a page gives its texts."""
        def fold(cells):
            return " ".join(cells.split())
        if kind == "news":
            whole = [fold(text + self.BrailledNewsRole)]
        elif kind == "line":
            whole = [fold(text)]
        else:
            whole = [fold(f"{text} {button}") for button in self.BrailledButtons]
        line, visible = fold(line), fold(visible)
        return visible != "" and any(line.endswith(w) and w.startswith(visible) for w in whole)

    def check_braille(self):
        """Every box and every pause's news on the braille display, in order;
        after a pause's news nothing but the next news, or the window and the
        next box as it opens: no empty line, nothing left from before. Orca
        stopped in the last interlude may skip the night: news that comes
        while it cannot show it is old by the time it can."""
        shown = self.log.brailled
        expected = self.braille_expected()
        news = [index for index, (kind, _) in enumerate(expected) if kind == "news"]
        may_skip = {news[-2]} if self.stall_screen_reader is not None else set()
        position, after_news = 0, None
        self.brailled_lines = []
        for index, (kind, text) in enumerate(expected):
            found = next((i for i in range(position, len(shown)) if self.brailled_as(kind, text, *shown[i])), None)
            if found is None and index in may_skip:
                continue
            if found is None:
                fail(f"the braille display did not show the {index + 1}. of {len(expected)} texts, {kind} {text!r}; "
                     f"it showed after the one before: {[visible for _, visible in shown[position:position + 4]]}")
            if after_news is not None:
                between = [visible for line, visible in shown[position:found]
                           if line != after_news and visible not in (self.BrailledBox, self.BrailledWindow)]
                if between:
                    fail(f"after the news {after_news!r} the braille display showed {between} before {text!r}")
            after_news = text if kind == "news" else None
            position = found + 1
            self.brailled_lines.append((kind, shown[found][0]))


def hear_game(session, game, command, folder, kept_log):
    """Plays the game with the command in the folder while Orca speaks,
    then checks what it said; keeps Orca's log as kept_log on a failure."""
    try:
        session.start_speech()
        session.start_desktop()
        game.play(command, folder)
        session.stop()
        session.log.close()
        game.check_transcript()
        game.check_braille()
    except BaseException:
        kept = shutil.copy(f"{session.home}/orca.log", os.path.abspath(kept_log))
        print(f"Orca's log is kept in {kept}", file=sys.stderr)
        raise
    finally:
        if game.program is not None and game.program.poll() is None:
            game.program.kill()
            game.program.wait()
        session.stop()


def main():
    program, pictures, account = sys.argv[1:4]
    session = Session()
    game = Game(session.log, GameAccount(account), session.stall_screen_reader)
    hear_game(session, game, [program], pictures, "orca_game.log")
    print(f"Orca said the game's {len(game.expected())} texts in order, each once")
    report_braille(game)


def report_braille(game):
    """Says how many texts Orca's braille line showed, and shows the first
    box, the first notice and the first interlude there."""
    lines = game.brailled_lines
    boxes = [line for kind, line in lines if kind == "box"]
    news = [line for kind, line in lines if kind == "news"]
    print(f"Orca's braille line, from where the display starts, showed {len(boxes)} boxes, each with the news "
          f"before it, and the news of {len(news)} pauses:", f"first box: {boxes[0]}", f"first notice: {boxes[1]}",
          *(f"first interlude: {line}" for line in news[:2]),
          f"the box after it: {next(line for kind, line in lines[lines.index(('news', news[1])):] if kind == 'box')}",
          sep="\n  ")


if __name__ == "__main__":
    sys.exit(run(main))
