"""Plays Tassula.exe under Wine and checks what a player meets, read from
the Windows side by the test robot (driver.exe: Win32 and MSAA) and played
with it and with real keys (xdotool). Runs in a Wine prefix and desktop
session of its own (in_prefix.sh, desktop_session.sh).

Usage: wine_game.py TEST PROGRAM DRIVER PICTURES ACCOUNT [ARGUMENT...]
  game YES NO OK   a whole game: every box's title, text and button labels,
                   the main button's caption and state, and after every
                   answer the picture's MSAA name; ends by itself, status 0
  heard YES NO OK LISTENER
                   the same game, while LISTENER records the events a
                   screen reader receives; what NVDA says of them, a box
                   answered once it has been said (screen_reader.py), must
                   hold every statement, notice, picture, interlude and the
                   end, each once, in order, nothing cut off
  boxes            Escape, Alt+F4, the close button and a cancel command
                   leave a question open; Enter, Escape and the close
                   button each close a notice
  close-idle       closing the window before the game ends it, status 0,
                   in a folder with no pictures at all
  close-pause      closing the window in the first pause ends it, status 0
  bad KIND TOOL    the first answer's picture is missing, corrupt or
                   hostile (KIND; TOOL makes a hostile one): the error
                   report, then status 1
  dpi WIDTH HEIGHT the main window's client area, in the prefix's density
  resources        the version resource, the icon's three images, the
                   manifest, and the system folder as the only DLL folder
  zip ZIP          the portable zip, unpacked anywhere: the game in it plays
                   a question with the pictures beside it
  msi MSI          the installer, silently: the program and its pictures in
                   Program Files, the game started from its Start menu entry
                   plays a question, the entry in Programs and Features;
                   then removed silently with nothing left
"""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "account"))
from atspi_driver import fail, run  # noqa: E402
from game_account import GameAccount, News  # noqa: E402
import screen_reader  # noqa: E402

Seconds = 30 * 1000  # the longest wait for a window, in milliseconds


Answer = "= "  # how each of the driver's answers begins


def ended(process, what, first_line=""):
    """Fails with how a Windows-side program ended and what it wrote last:
    Wine's report of a crash (the exception, the registers, the backtrace)
    comes on its standard output."""
    rest = process.stdout.read()
    try:
        status = process.wait(30)
    except subprocess.TimeoutExpired:
        status = "none yet"
    report = "\n".join(line for line in [first_line, rest.rstrip("\n")] if line)
    fail(f"{what} with status {status}" + (f"; it wrote:\n{report}" if report else ""))


class Driver:
    """The test robot, a Windows console program in the same prefix."""

    def __init__(self, path):
        self.process = subprocess.Popen(["wine", path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        encoding="utf-8")

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().rstrip("\n")
        if not answer.startswith(Answer):
            ended(self.process, f"{command}: the driver ended", answer)
        answer = answer[len(Answer):]
        if answer.startswith("ERR"):
            fail(f"{command}: {answer}")
        return answer.split("\t")

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.write("quit\n")
            self.process.stdin.close()
            self.process.wait(30)


class MainState:
    def __init__(self, fields):
        self.caption, enabled, focused, self.picture = fields
        self.enabled = enabled == "enabled"
        self.focused = focused == "focused"


class Box:
    def __init__(self, fields):
        self.title, text, labels = fields[:3]
        self.text = text.replace("\\n", "\n")
        self.buttons = labels.split("|")
        self.main = MainState(fields[3:])


def x_windows(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], capture_output=True, text=True)
    return found.stdout.split()


class Session:
    """A run of the program (started here, unless program is None) and the
    robot that reads it."""

    def __init__(self, program, driver, folder):
        self.process = subprocess.Popen(["wine", program], cwd=folder) if program else None
        self.driver = Driver(driver)
        self.main_window = []

    def main(self):
        fields = self.driver.ask(f"main {Seconds}")
        title, width, height = fields[:3]
        # Its X window, for real keys: the only one of the program so far.
        self.main_window = x_windows("^Tassula$")
        if len(self.main_window) != 1:
            fail(f"expected the main window alone, found the X windows {self.main_window}")
        return title, int(width), int(height), MainState(fields[3:])

    def key(self, name, title="^Tassula$"):
        """A real key press, through the X server, into the main window (no
        title) or the open box of that title, given the focus first: with no
        window manager, a new window need not have it yet."""
        windows = self.main_window if title is None else \
            [window for window in x_windows(title) if window not in self.main_window]
        if len(windows) != 1:
            fail(f"expected one window titled {title} to type {name} into, found {windows}")
        subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], check=True, timeout=30)
        subprocess.run(["xdotool", "key", name], check=True)

    def box(self, what, title="Tassula"):
        box = Box(self.driver.ask(f"box {Seconds}"))
        if box.title != title:
            fail(f"{what} is titled {box.title!r}, not {title!r}")
        return box

    def answer_first_question(self):
        """Starts the game with Space and answers Yes to the first question
        and OK to its notice, with Enter."""
        self.main()
        self.key("space", None)
        self.box("the first question")
        self.key("Return")
        self.box("the first notice")
        self.key("Return")

    def wait_for_end(self, seconds=30):
        try:
            status = self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            fail(f"the program was still running {seconds} s later")
        self.driver.close()
        return status

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.driver.close()


def start(arguments, folder=None):
    program, driver, pictures = arguments[:3]
    return Session(program, driver, folder or pictures)


class Listener:
    """listener.exe, hooked to the program before the game starts; its lines
    are read as they come."""

    def __init__(self, path):
        self.process = subprocess.Popen(["wine", path], stdout=subprocess.PIPE, encoding="utf-8")
        self.received = []
        self.arrived = threading.Condition()
        if "listening" not in self.process.stdout.readline():
            fail("the listener did not start")
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            with self.arrived:
                self.received.append(line.rstrip("\n"))
                self.arrived.notify_all()

    def heard_box(self, text):
        """Waits until the listener has met a box with this text: a child
        answers only once a box has been said."""
        def met():
            return any(line.split("\t")[1:2] == ["box"] and line.split("\t")[4] == text.replace("\n", "\\n")
                       for line in self.received[self.read_up_to:])
        with self.arrived:
            if not self.arrived.wait_for(met, Seconds / 1000):
                fail(f"the listener met no box reading {text!r}; it received:\n" +
                     "\n".join(self.received[self.read_up_to:][:20]))
            self.read_up_to = len(self.received)

    read_up_to = 0

    def lines(self):
        """Every line, once the program has ended."""
        try:
            status = self.process.wait(60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail("the listener did not see the program end")
        with self.arrived:
            # A crash may end it with status 0 under Wine, but never leaves
            # its report looking like events.
            if status != 0 or not all(line.split("\t")[0].isdigit() for line in self.received):
                fail(f"the listener ended with status {status}; it wrote:\n" + "\n".join(self.received))
            return list(self.received)


def play_game(arguments, labels, listener=None):
    yes, no, ok = labels
    account = GameAccount(arguments[3])
    session = start(arguments)
    heard = Listener(listener) if listener else None
    title, _, _, state = session.main()
    if title != "Tassula" or state.caption != account.start_caption or not state.enabled or not state.focused:
        fail(f"before the game: {title!r}, {state.caption!r}, enabled {state.enabled}, focused {state.focused}")
    if state.picture:
        fail(f"before the game the picture area is named {state.picture!r}")
    session.key("space", None)
    caption, picture = account.start_caption, ""
    last_notice = 0.0
    for call, following in account.following():
        kind = call["call"]
        if kind == "SetButtonCaption":
            caption = call["caption"]
        elif kind == "AskYesNo":
            what = f"the question {call['prompt']!r}"
            question = session.box(what, call["title"])
            if heard:
                heard.heard_box(call["prompt"])
            if question.text != call["prompt"] or sorted(question.buttons) != sorted([yes, no]):
                fail(f"{what} reads {question.text!r} with {question.buttons}")
            main = question.main
            if main.caption != caption or main.enabled or main.picture != picture:
                fail(f"during {what} the button reads {main.caption!r} (enabled {main.enabled}) and the "
                     f"picture is named {main.picture!r}, not {caption!r} and {picture!r}")
            # Yes by the Enter key, No by a click.
            if call["answer"] == "Yes":
                session.key("Return")
            else:
                session.driver.ask(f"press {no}")
        elif kind == "ShowNotice":
            notice = session.box(f"the notice {call['text']!r}", call["title"])
            if notice.text != call["text"] or notice.buttons != [ok]:
                fail(f"the notice {call['text']!r} reads {notice.text!r} with {notice.buttons}")
            if heard:
                heard.heard_box(call["text"])
            session.driver.ask(f"press {ok}")
            last_notice = time.monotonic()
            session.driver.ask(f"gone {Seconds}")
        elif kind == "ShowPicture" and not GameAccount.replaced_at_once(call, following):
            picture = call["description"]
            if following["call"] == "AskYesNo":
                # The new picture's name, once it has been announced.
                _, name = session.driver.ask(f"renames {Seconds}")
                if name != picture:
                    fail(f"before {following['prompt']!r} the picture is named {name!r}, not {picture!r}")
        elif kind == "PauseSeconds":
            session.driver.ask(f"state {Seconds} {caption}\t{picture}")
    status = session.wait_for_end()
    if status != 0:
        fail(f"the program ended with status {status}")
    if time.monotonic() - last_notice < 10:
        fail("the program ended sooner than the two pauses of the last interlude")
    if heard:
        judge_speech(heard.lines(), account)


def judge_speech(lines, account):
    """What NVDA says of the events the listener received: every piece of
    news and every box's text heard whole, once, in order."""
    expected = screen_reader.Expected(account, News())
    texts = set(account.shown_texts())
    speech = screen_reader.listen(lines, lambda said: any(text in said for text in texts))
    counts, faults = screen_reader.judge(speech, expected)
    # The first level ends with its interlude's second piece of news.
    level_end = [text for kind, text in expected.pieces if kind == "interlude"][1]
    until = next((u.end for u in speech.heard + speech.cut if u.text == level_end), None)
    print("What NVDA says of the first level (seconds from the start):")
    print("\n".join(screen_reader.transcript(speech, until)))
    summary = ", ".join(f"{kind} {found} of {total}" for kind, (total, found) in counts.items())
    print(f"Heard: {summary}")
    missing = [kind for kind, (total, found) in counts.items() if found != total]
    if missing or faults:
        print("The events received, the first 40:")
        print("\n".join(lines[:40]))
        fail("; ".join([f"not all heard: {', '.join(missing)}"] * bool(missing) + faults[:10]))


def boxes(arguments):
    session = start(arguments)
    session.main()
    session.key("space", None)
    session.box("the first question")
    for attempt in ("key Escape", "key alt+F4", "close-box", "escape-box"):
        if attempt.startswith("key"):
            session.key(attempt.split()[1])
        else:
            session.driver.ask(attempt)
        session.driver.ask("open 1000")
    session.key("Return")
    session.driver.ask(f"gone {Seconds}")
    for number, closing in enumerate(("key Escape", "close-box", "key Return"), start=1):
        if number > 1:
            session.box(f"question {number}")
            session.key("Return")
        session.box(f"notice {number}")
        if closing.startswith("key"):
            session.key(closing.split()[1])
        else:
            session.driver.ask(closing)
        session.driver.ask(f"gone {Seconds}")
    session.box("question 4")
    session.stop()


def close_idle(arguments):
    with tempfile.TemporaryDirectory() as empty:
        session = start(arguments, empty)
        session.main()
        session.driver.ask("close-main")
        status = session.wait_for_end()
    if status != 0:
        fail(f"closing the idle window ended the program with status {status}")


def close_in_pause(arguments):
    account = GameAccount(arguments[3])
    session = start(arguments)
    session.main()
    session.key("space", None)
    # Every box before the first pause closed with Enter, Yes to every
    # question.
    caption = account.start_caption
    for call in account.calls[:next(i for i, call in enumerate(account.calls) if call["call"] == "PauseSeconds")]:
        if call["call"] == "SetButtonCaption":
            caption = call["caption"]
        elif call["call"] in ("AskYesNo", "ShowNotice"):
            session.box(call.get("prompt", call.get("text")), call["title"])
            session.key("Return")
            if call["call"] == "ShowNotice":
                session.driver.ask(f"gone {Seconds}")
    session.driver.ask(f"state {Seconds} {caption}\t*")
    session.driver.ask("close-main")
    status = session.wait_for_end()
    if status != 0:
        fail(f"closing the window in a pause ended the program with status {status}")


def bad_picture(arguments, kind, make_pictures):
    program, driver, pictures = arguments[:3]
    with tempfile.TemporaryDirectory() as folder:
        for name in os.listdir(pictures):
            shutil.copy(os.path.join(pictures, name), folder)
        # The picture that the first answer brings; the account must answer
        # Yes first, as answer_first_question does.
        account = GameAccount(arguments[3])
        if account.questions()[0]["answer"] != "Yes":
            fail("the account's first answer is not Yes")
        first = account.pictures()[0]
        target = os.path.join(folder, first)
        reason = {"missing": "tiedostoa ei löydy", "corrupt": "sisältö ei ole ehjä JPEG-kuva",
                  "hostile": "kuvassa on liian monta pyyhkäisyä"}[kind]
        if kind == "missing":
            os.remove(target)
        elif kind == "corrupt":
            with open(target, "r+b") as file:
                file.truncate(os.path.getsize(target) // 2)
        else:
            subprocess.run([make_pictures, "--scans", target], check=True,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        session = start(arguments, folder)
        session.answer_first_question()
        report = session.box("the error report", "Tassula \u2013 virhe")
        for part in ("Kuvaa ei voitu näyttää.", f"Tiedosto: {first}", "Syy: " + reason):
            if part not in report.text:
                fail(f"the report lacks {part!r}: {report.text!r}")
        session.driver.ask("press OK")
        status = session.wait_for_end()
    if status != 1:
        fail(f"after the report the program ended with status {status}, not 1")


def dpi(arguments, width, height):
    session = start(arguments)
    _, client_width, client_height, _ = session.main()
    session.stop()
    if (client_width, client_height) != (int(width), int(height)):
        fail(f"the client area is {client_width} x {client_height}, not {width} x {height}")


def resources(arguments):
    program = "Z:" + os.path.abspath(arguments[0])
    driver = Driver(arguments[1])
    version = driver.ask(f"version {program}")
    expected = ["1.0.0.0", "0409/04B0", "FileVersion=1.00", "ProductVersion=1.00", "ProductName=Tassula",
                "FileDescription=Tassula", "Comments=Tassula", "InternalName=Tassula", "LegalTrademarks=Tassula",
                "OriginalFilename=Tassula.exe"]
    if version != expected:
        fail(f"the version resource reads {version}")
    icons = driver.ask(f"icons {program}")
    if icons != ["32x32x1", "32x32x4", "16x16x4"]:
        fail(f"the icon holds {icons}")
    manifest = " ".join(driver.ask(f"manifest {program}"))
    for part in ['<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>',
                 '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>', ">PerMonitorV2<", ">true/pm<"]:
        if part not in manifest:
            fail(f"the manifest lacks {part}: {manifest}")
    driver.close()
    # The first thing it does: DLLs from the system folder only.
    imports = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", arguments[0]], capture_output=True, text=True,
                             check=True).stdout
    if "SetDefaultDllDirectories" not in imports:
        fail("Tassula.exe does not call SetDefaultDllDirectories")


def wine_path(*parts):
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", *parts)


def machine_registry(key):
    """The values of a key of HKEY_LOCAL_MACHINE as Wine's registry file holds
    them (non-ASCII letters as \\x escapes), once the prefix is quiet; empty
    when there is no such key."""
    subprocess.run(["wineserver", "-w"], check=True, timeout=120)
    text = open(os.path.join(os.environ["WINEPREFIX"], "system.reg"), encoding="ascii", errors="replace").read()
    header = "[" + key.replace("\\", "\\\\") + "]"
    for block in text.split("\n\n"):
        if block.lstrip().lower().startswith(header.lower()):
            return block
    return ""


def read_product_code(package):
    return next(row[1].strip("{}") for row in msi_table(package, "Property") if row[0] == "ProductCode")


def msi_table(package, table):
    """The rows of one of the package's tables, as msiinfo reads them."""
    found = subprocess.run(["msiinfo", "export", package, table], capture_output=True, text=True, check=True)
    return [line.rstrip("\r").split("\t") for line in found.stdout.splitlines()[3:]]


def check_msi_tables(package):
    """What the package says of itself: the code page that holds its names,
    nothing to change or repair, the program's version."""
    codepage = subprocess.run(["msiinfo", "export", package, "_ForceCodepage"], capture_output=True, text=True,
                              check=True).stdout.split()
    if codepage[:1] != ["1252"]:
        fail(f"the database's code page is {codepage}, not 1252")
    properties = {row[0]: row[1] for row in msi_table(package, "Property") if len(row) > 1}
    for name in ("ARPNOMODIFY", "ARPNOREPAIR"):
        if properties.get(name) != "1":
            fail(f"the package does not set {name}: {properties.get(name)!r}")
    program = next((row for row in msi_table(package, "File") if row[0] == "Tassula.exe"), None)
    if program is None or program[4:6] != ["1.0.0.0", "1033"]:
        fail(f"the file table's Tassula.exe: {program}")


def msi(arguments, unix_package):
    _, driver, pictures = arguments[:3]
    check_msi_tables(unix_package)
    package = "Z:" + os.path.abspath(unix_package)
    if subprocess.run(["wine", "msiexec", "/i", package, "/qn"]).returncode != 0:
        fail("the silent install failed")
    folder = wine_path("Program Files", "Tassula")
    installed = sorted(os.listdir(folder))
    expected = sorted(["Tassula.exe"] + os.listdir(pictures))
    if installed != expected:
        fail(f"Program Files\\Tassula holds {installed}")
    # Windows puts a per-machine entry in the common Start menu; Wine 8 puts
    # it in the user's.
    menus = [("ProgramData",), ("users", os.environ.get("USER", "root"), "AppData", "Roaming")]
    entries = [wine_path(*menu, "Microsoft", "Windows", "Start Menu", "Programs", "Tassula.lnk") for menu in menus]
    entry = next((entry for entry in entries if os.path.isfile(entry)), None)
    if entry is None:
        fail("no Start menu entry")
    # Programs and Features: the product's entry and its icon, as Wine keeps
    # them in the machine's registry file once its server has written it.
    product = "{" + read_product_code(unix_package) + "}"
    entry_values = machine_registry("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + product)
    for value in ('"DisplayName"="Tassula"', '"Publisher"="Tassulan kehitt\\xe4j\\xe4t"', '"DisplayVersion"="1.0.0.0"',
                  '"InstallLocation"="C:\\\\Program Files\\\\Tassula\\\\"', '"NoModify"=dword:00000001',
                  '"NoRepair"=dword:00000001'):
        if value not in entry_values:
            fail(f"Programs and Features lacks {value}: {entry_values}")
    if f"Installer\\\\{product}\\\\tassula.ico" not in open(os.path.join(os.environ["WINEPREFIX"], "system.reg"),
                                                             encoding="ascii", errors="replace").read():
        fail("Programs and Features has no icon for Tassula")

    # From the Start menu, as a player starts it: the entry's folder is where
    # the game finds its pictures.
    subprocess.run(["wine", "start", "/unix", entry], check=True)
    session = Session(None, driver, None)
    session.answer_first_question()
    session.box("the second question")
    session.driver.close()
    # The game, which no one started here, ends with the prefix's programs.
    subprocess.run(["wineserver", "-k"], check=True, timeout=60)

    if subprocess.run(["wine", "msiexec", "/x", package, "/qn"]).returncode != 0:
        fail("the silent removal failed")
    left = [path for path in (folder, entry) if os.path.exists(path)]
    uninstall_entry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + product
    if left or machine_registry("Software\\Tassula") or machine_registry(uninstall_entry):
        fail(f"the removal left {left or 'registry keys'}")


def portable_zip(arguments, package):
    _, driver, pictures = arguments[:3]
    with tempfile.TemporaryDirectory() as stick:
        with zipfile.ZipFile(package) as archive:
            archive.extractall(stick)
        folder = os.path.join(stick, "Tassula")
        if sorted(os.listdir(folder)) != sorted(["Tassula.exe"] + os.listdir(pictures)):
            fail(f"the zip holds {sorted(os.listdir(folder))}")
        session = Session(os.path.join(folder, "Tassula.exe"), driver, folder)
        session.answer_first_question()
        session.box("the second question")
        session.stop()


def main():
    test, arguments = sys.argv[1], sys.argv[2:]
    if test == "game":
        play_game(arguments, arguments[4:7])
    elif test == "heard":
        play_game(arguments, arguments[4:7], arguments[7])
    elif test == "boxes":
        boxes(arguments)
    elif test == "close-idle":
        close_idle(arguments)
    elif test == "close-pause":
        close_in_pause(arguments)
    elif test == "bad":
        bad_picture(arguments, arguments[4], arguments[5])
    elif test == "dpi":
        dpi(arguments, *arguments[4:6])
    elif test == "resources":
        resources(arguments)
    elif test == "zip":
        portable_zip(arguments, arguments[4])
    elif test == "msi":
        msi(arguments, arguments[4])
    else:
        fail(f"no test {test}")


if __name__ == "__main__":
    sys.exit(run(main))
