"""Each picture of an interlude is on screen for five seconds, and a screen
reader stops what it is saying when the next one comes. So the announcement
of each (Orca's word for a notification, the description and, for the night
picture, the button's new caption) must be spoken whole within five seconds
by espeak-ng, at the Finnish voice's normal rate in speech-dispatcher.

Usage: interlude_speech.py ART
"""

import os
import subprocess
import sys
import tempfile
import wave

from a11y_game import WaitCaption
from atspi_driver import fail, picture_descriptions, run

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
    descriptions = picture_descriptions(sys.argv[1])
    announcements = [f"{NotificationWord} {descriptions['0.jpg']} {WaitCaption}"]
    announcements += [f"{NotificationWord} {descriptions[f'{level}.jpg']}" for level in range(1, 5)]
    with tempfile.TemporaryDirectory() as folder:
        for text in announcements:
            seconds = spoken_seconds(text, folder)
            if seconds >= PauseSeconds:
                fail(f"{text!r} takes {seconds:.2f} s to say, more than its {PauseSeconds} s on screen")
            print(f"{seconds:.2f} s: {text}")


if __name__ == "__main__":
    sys.exit(run(main))
