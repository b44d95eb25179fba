"""Each picture of an interlude is on screen for five seconds, and a screen
reader stops what it is saying when the next one comes. So the announcement
of each (Orca's word for a notification, the description and, for the night
picture, the button's new caption) must be spoken whole within five seconds
by espeak-ng, at the Finnish voice's normal rate in speech-dispatcher.

Usage: interlude_speech.py ACCOUNT
"""

import os
import subprocess
import sys
import tempfile
import wave

from atspi_driver import fail, run

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "account"))
from game_account import GameAccount, News  # noqa: E402

PauseSeconds = 5
NormalRate = 170  # words a minute: EspeakNormalRate in speech-dispatcher's espeak-ng.conf
NotificationWord = "ilmoitus"


def spoken_seconds(text, folder):
    path = os.path.join(folder, "speech.wav")
    # espeak-ng opens a sound server's client even to write a file, which
    # keeps its state in the home and runtime folders: here, the test's own.
    private = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=folder, XDG_RUNTIME_DIR=folder)
    subprocess.run(["espeak-ng", "-v", "fi", "-s", str(NormalRate), "-w", path, text], check=True, env=private)
    with wave.open(path) as sound:
        return sound.getnframes() / sound.getframerate()


def main():
    # The news told as each pause begins, each different one once.
    news = News()
    told = [(call, news.take(call)) for call in GameAccount(sys.argv[1]).calls]
    texts = dict.fromkeys(text for call, text in told if call["call"] == "PauseSeconds" and text)
    announcements = [f"{NotificationWord} {text}" for text in texts]
    with tempfile.TemporaryDirectory() as folder:
        for text in announcements:
            seconds = spoken_seconds(text, folder)
            if seconds >= PauseSeconds:
                fail(f"{text!r} takes {seconds:.2f} s to say, more than its {PauseSeconds} s on screen")
            print(f"{seconds:.2f} s: {text}")


if __name__ == "__main__":
    sys.exit(run(main))
