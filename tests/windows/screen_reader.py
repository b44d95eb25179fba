"""What a blind child hears of Tassula.exe with NVDA, from the events that the
program raised and that a listener in a process of its own received
(listener.exe), by NVDA's rules as its source states them:

- A box taking the focus is a change of the foreground: all speech is
  cancelled, then the dialog is spoken (its title; its own accessible
  description if it has one, else the text collected from its labels), then
  the focused button.
- Any other move of the focus cancels speech too and says the new object.
- A live region's change queues the object's name (read when the event is
  handled) behind what is being said, without interrupting it.
- A change of name or description is said only for the object with the focus.
- An alert is said only when the object's role is an alert.
- The end of the program's process silences what is still being said of it.

Speech takes as long as espeak-ng takes to say the text in Finnish at 175
words a minute. The game's own texts are told apart from the screen reader's
chrome (titles, buttons, the main window's name) by the game's account.
"""

import functools
import os
import subprocess
import tempfile
import wave

WordsPerMinute = 175
AlertRole = 8  # ROLE_SYSTEM_ALERT


@functools.cache
def speaking_time(text):
    """Seconds that espeak-ng takes to say the text."""
    if not text.strip():
        return 0.0
    with tempfile.NamedTemporaryFile(suffix=".wav") as sound:
        subprocess.run(["espeak-ng", "-v", "fi", "-s", str(WordsPerMinute), "-w", sound.name, "--", text],
                       check=True, stderr=subprocess.DEVNULL)
        with wave.open(sound.name) as audio:
            return audio.getnframes() / audio.getframerate()


class Utterance:
    def __init__(self, text, game):
        self.text = text
        self.game = game  # one of the game's texts, not the screen reader's chrome
        self.start = self.end = None


class Speech:
    """NVDA's speech queue: one utterance at a time, in order."""

    def __init__(self):
        self.queue = []
        self.current = None
        self.heard = []    # utterances said whole
        self.cut = []      # game texts silenced while being said
        self.dropped = []  # game texts silenced before they began

    def advance(self, time):
        """Lets speech go on until the time."""
        while True:
            if self.current is not None:
                if self.current.end > time:
                    return
                self.heard.append(self.current)
                free = self.current.end
                self.current = None
            elif self.queue:
                free = time
            else:
                return
            if self.queue:
                self.current = self.queue.pop(0)
                self.current.start = max(free, self.current.queued)
                self.current.end = self.current.start + speaking_time(self.current.text)
            if self.current is not None and self.current.start > time:
                return

    def say(self, time, text, game):
        if not text:
            return
        self.advance(time)
        utterance = Utterance(text, game)
        utterance.queued = time
        self.queue.append(utterance)
        self.advance(time)

    def cancel(self, time):
        self.advance(time)
        if self.current is not None and self.current.game:
            self.cut.append(self.current)
        self.dropped += [utterance for utterance in self.queue if utterance.game]
        self.current = None
        self.queue = []

    def done_at(self, time):
        """When all that is queued at the time will have been said."""
        self.advance(time)
        end = self.current.end if self.current is not None else time
        # Added one by one, as advance adds them, so that the sum is the same
        # to the last bit.
        for utterance in self.queue:
            end += speaking_time(utterance.text)
        return end

    def finish(self):
        self.advance(float("inf"))


def listen(lines, game_texts):
    """The speech that NVDA makes of the listener's lines. game_texts tells
    whether a text is one of the game's.

    A blind child answers a box once it has been said. The program does
    nothing while a box is open, so whatever follows a box follows its
    answer: where the robot answered sooner than the child would have, all
    that follows is put off until the box has been said."""
    speech = Speech()
    start = None
    answered = None  # when the child answers the open box
    delay = 0.0
    # The listener may handle one event while reading the object of another,
    # so its lines come in the order of their reading, not of their events.
    events = sorted((line.rstrip("\n").split("\t") for line in lines), key=lambda fields: int(fields[0]))
    for fields in events:
        if len(fields) < 2:
            continue
        time = int(fields[0]) / 1000 + delay
        if answered is not None and time < answered:
            delay += answered - time
            time = answered
        answered = None
        start = time if start is None else start
        kind, values = fields[1], [value.replace("\\n", "\n") for value in fields[2:]]
        if kind == "box":
            title, description, text, button = values
            speech.cancel(time)
            speech.say(time, title, False)
            said = description if description.strip() else text
            speech.say(time, said, game_texts(said))
            speech.say(time, button, False)
            answered = speech.done_at(time)
        elif kind == "focus":
            speech.cancel(time)
            speech.say(time, values[0], False)
        elif kind == "live":
            speech.say(time, values[0], game_texts(values[0]))
        elif kind in ("name", "description") and values[1] == "focused":
            speech.say(time, values[0], game_texts(values[0]))
        elif kind == "alert" and int(values[0]) == AlertRole:
            speech.say(time, values[1], game_texts(values[1]))
        elif kind == "end":
            speech.cancel(time)
    speech.finish()
    for utterance in speech.heard + speech.cut + speech.dropped:
        utterance.start = None if utterance.start is None else utterance.start - start
        utterance.end = None if utterance.end is None else utterance.end - start
    return speech


class Expected:
    """What a whole game must make heard, from the game's account: each
    step's news and each box's text, in order, each with its kind."""

    def __init__(self, account, news):
        captions = {call["caption"] for call in account.calls if call["call"] == "SetButtonCaption"}
        self.pieces = []  # (kind, text)
        for call in account.calls:
            kind = call["call"]
            told = news.take(call)
            if kind == "AskYesNo" or kind == "ShowNotice":
                if told:
                    self.pieces.append(("caption" if told in captions else "picture", told))
                self.pieces.append(("statement", call["prompt"]) if kind == "AskYesNo" else ("notice", call["text"]))
            elif told:
                self.pieces.append(("interlude", told))

    def texts(self):
        return [text for _, text in self.pieces]


def judge(speech, expected):
    """Counts, per kind of news, the pieces heard whole in the game's order,
    and says what else went wrong."""
    heard = " ".join(utterance.text for utterance in speech.heard if utterance.game)
    counts, cursor, faults = {}, 0, []
    for kind, text in expected.pieces:
        total, found = counts.get(kind, (0, 0))
        position = heard.find(text, cursor)
        if position >= 0:
            cursor = position + len(text)
        else:
            faults.append(f"not heard: {text!r}")
        counts[kind] = (total + 1, found + (position >= 0))
    # The end: the last news before the program ends.
    counts["end"] = (1, int(bool(expected.pieces)) and int(heard.endswith(expected.pieces[-1][1])))
    if heard != " ".join(expected.texts()):
        faults.append("the game's texts were not heard each once and in order")
    faults += [f"cut off: {utterance.text!r}" for utterance in speech.cut]
    faults += [f"never begun: {utterance.text!r}" for utterance in speech.dropped]
    return counts, faults


def transcript(speech, until=None):
    """The speech heard and cut, in time order, as lines."""
    said = sorted([(u.start, u.end, u.text, "") for u in speech.heard] +
                  [(u.start, u.end, u.text, " [cut off]") for u in speech.cut if u.start is not None],
                  key=lambda item: item[0])
    return [f"{start:7.2f} {end:7.2f}  {text}{mark}" for start, end, text, mark in said
            if until is None or start < until]
