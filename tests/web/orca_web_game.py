"""Plays a whole game of the web build in a real browser, Firefox ESR or
Chromium, with the keyboard, while the screen reader Orca speaks it, and
checks what it said as the desktop's Orca test does: every statement and
notice, the description of every picture that reaches the screen after the
answer that brought it and before the next statement, each interlude's
pictures and caption, and the end of the game, each once and in order.

The session is the desktop test's (orca_game.py): Orca turned on as a
desktop turns it on, speech-dispatcher with espeak-ng into a null sound
driver, openbox, all in this desktop_session.sh session. The browser runs
with a profile of its own in that session's home folder and shows the site
from a server on the loopback. Besides Orca's own SPEECH OUTPUT lines, what
it reads of a page on its own (the focused button, once the page has loaded)
goes to speech-dispatcher as a Say All; both are what the player hears.

Usage: orca_web_game.py firefox|chromium SITE ACCOUNT [LOG_NAME]
Run under fi_FI.UTF-8: the page's buttons and Orca's own words are Finnish.
"""

import functools
import json
import http.server
import os
import re
import subprocess
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "account"))

from atspi_driver import fail, run  # noqa: E402
from game_account import GameAccount  # noqa: E402
from orca_game import Game, Session, SpeechLog, hear_game, key, report_braille  # noqa: E402

GameOver = "Peli on päättynyt."
PlayAgain = "Pelaa uudestaan."


def folded(text):
    """A text with its runs of white space as one blank, as a browser gives
    a box's text to a screen reader: the accessible description of an
    element is computed by rules that fold white space, however the page
    shows it."""
    return " ".join(text.split())


class HeardLog(SpeechLog):
    """What Orca says, and what it reads of the page in a Say All; each goes
    to speech-dispatcher as one utterance."""

    SayAll = re.compile(r" - WEB SAY ALL: \[.*?\] '(.*)' \(\d+-\d+, current: \d+\)$")

    def take(self, line):
        if match := self.Line.search(line) or self.SayAll.search(line):
            self.said.append(folded(match.group(1)))
        elif self.Synthesised in line:
            self.synthesised += 1


class AskedFiles:
    """The paths the browser has asked the server for, as they come."""

    def __init__(self):
        self.paths = set()
        self.changed = threading.Condition()

    def add(self, path):
        with self.changed:
            self.paths.add(urllib.parse.urlsplit(path).path.lstrip("/"))
            self.changed.notify_all()

    def wait_for(self, what, names, seconds=60):
        with self.changed:
            if not self.changed.wait_for(lambda: names <= self.paths, seconds):
                fail(f"the browser did not ask for {what}: only for {sorted(self.paths)}")


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the site's files, and notes each file asked for."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".webmanifest": "application/manifest+json"}

    def __init__(self, *args, asked, **kwargs):
        self.asked = asked
        super().__init__(*args, **kwargs)

    def do_GET(self):
        self.asked.add(self.path)
        super().do_GET()

    def log_message(self, *_):
        pass


def serve(site):
    asked = AskedFiles()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(SiteHandler, directory=site, asked=asked))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/", asked


# Firefox as a first start leaves it: no welcome, no default-browser
# question, no reports, nothing fetched from elsewhere.
FirefoxPreferences = {
    "intl.accept_languages": "fi-FI, fi",
    "browser.shell.checkDefaultBrowser": False,
    "browser.aboutwelcome.enabled": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.auto": False,
    "browser.translations.enable": False,
    "browser.newtab.preload": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
}


def browser_command(browser, profile, url):
    if browser == "firefox":
        with open(f"{profile}/user.js", "w", encoding="utf-8") as prefs:
            for name, value in FirefoxPreferences.items():
                prefs.write(f"user_pref({name!r}, {str(value).lower() if isinstance(value, bool) else repr(value)});\n")
        return [os.environ.get("TASSULA_FIREFOX", "firefox-esr"), "--no-remote", "--profile", profile, url]
    # A Finnish reader's Chromium offers no translation of a Finnish page.
    os.makedirs(f"{profile}/Default")
    with open(f"{profile}/Default/Preferences", "w", encoding="utf-8") as prefs:
        json.dump({"translate": {"enabled": False}, "intl": {"accept_languages": "fi-FI,fi"}}, prefs)
    # Without the background networking flags, Chromium asks the closed
    # network for Google's services again and again.
    return ["chromium", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--accept-lang=fi-FI,fi", f"--user-data-dir={profile}",
            url]


# What Orca may say in a game besides the game's own texts: a box's focused
# button, the echo of a key, and the page's name when Firefox hands the
# focus back to the page as a box goes.
NotChatter = re.compile(r"^((Kyllä|Ei|OK) painike\.|\w+|Tassula verkkoasiakirja\.)$")


class WebGame(Game):
    # Orca's words for a box's focused buttons, as it says them in a page.
    Yes, No, Ok = "Kyllä painike", "Ei painike", "OK painike"
    # In a page Orca shows no context on the braille line: neither the box
    # nor the window shows as a box opens.
    BrailledBox = BrailledWindow = None
    # The page gives a pause's news as a picture of its own, which takes the
    # focus.
    BrailledNewsRole = " kuva"
    BoxCarriesPauseNews = True

    def __init__(self, log, account, pictures, asked):
        super().__init__(log, account)
        self.brailled_in_game = 0
        self.pictures = pictures
        self.asked = asked

    @staticmethod
    def heard_as(text):
        return folded(text)

    def check_braille(self):
        super().check_braille()
        end = f"{GameOver} {PlayAgain} painike"
        last = max(i for i, (line, _) in enumerate(self.log.brailled) if line.endswith(end))
        later = [visible for line, visible in self.log.brailled[last:self.brailled_in_game] if not line.endswith(end)]
        if later:
            fail(f"the end left the braille line for {later}")

    def check_transcript(self):
        super().check_transcript()
        known = self.expected()
        said = self.log.said
        first = next(i for i, text in enumerate(said) if known[0] in text)
        last = next(i for i, text in enumerate(said) if GameOver in text)
        game = said[first:last + 1]
        chatter = [text for text in game if not NotChatter.match(text) and not any(item in text for item in known)]
        if chatter:
            fail(f"Orca said more than the game: {chatter}")

    def expected(self):
        return [folded(text) for text in [*super().expected(), GameOver, PlayAgain]]

    def braille_expected(self):
        """The game's, then its end: the button that plays again, which has
        the focus, told with the end's line."""
        return [*super().braille_expected(), ("line", f"{GameOver} {PlayAgain} painike")]

    def play(self, command, folder):
        self.program = subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Wasm and pictures load from the loopback; a cold browser profile
        # takes its time.
        start = self.said("the start button", self.account.start_caption, 0, seconds=90)
        # The first visit keeps the whole site for offline play, and
        # Chromium tells a screen reader up to seconds later, once or twice
        # more, that the page has loaded, and Orca reads the page again: a
        # player who started meanwhile hears a box twice. A player starts
        # once the page has come whole and Orca has long been silent.
        # Before a game only keeping the site asks for every picture.
        self.asked.wait_for("every picture, to keep the site", self.pictures)
        self.log.wait_quiet(5)
        key("Return")
        start = self.answer_questions(start)
        start = self.said("the last picture", self.account.description(self.account.pictures()[-1]), start)
        self.said("the end of the game", GameOver, start)
        # The end must stay on the braille line: it is checked once the last
        # picture's news, shown for Orca's flash time, would have gone.
        self.log.wait_for_braille("the line after the end", lambda lines: any(
            f"{GameOver} {PlayAgain}" in line for line, _ in lines), self.program)
        time.sleep(6)
        self.brailled_in_game = len(self.log.brailled)
        # The page stays, its game over; the browser must still be running,
        # and close as asked.
        if self.program.poll() is not None:
            fail(f"the browser ended with status {self.program.returncode} during the game")
        self.program.terminate()
        self.program.wait(30)


def main():
    browser, site, account = sys.argv[1:4]
    # A name of its own for the log when one browser is heard in two releases.
    name = sys.argv[4] if len(sys.argv) > 4 else browser
    session = Session(HeardLog)
    server, url, asked = serve(site)
    pictures = {urllib.parse.quote(name) for name in os.listdir(site) if name.endswith(".jpg")}
    game = WebGame(session.log, GameAccount(account), pictures, asked)
    profile = f"{session.home}/profile"
    os.makedirs(profile)
    try:
        hear_game(session, game, browser_command(browser, profile, url), session.home, f"orca_web_game_{name}.log")
    finally:
        server.shutdown()
    print("What Orca said:", *session.log.said, sep="\n  ")
    print(f"Orca said the game's {len(game.expected())} texts in order, each once, in {browser}")
    report_braille(game)


if __name__ == "__main__":
    sys.exit(run(main))
