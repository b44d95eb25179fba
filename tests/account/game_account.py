"""One whole game as the game's view sees it, written by tassula_game_account
for a standard answer script: each call in order, with its texts, and each
picture's description as the built file carries it. The end-to-end drivers
read it instead of tables of their own, and check only how their platform
presents and announces each call.

As a command, prints what a shell script needs of it:
  game_account.py ACCOUNT pictures   the picture files read, in order
  game_account.py ACCOUNT boxes      how many boxes the game opens
  game_account.py ACCOUNT pauses     after which box each pause comes
"""

import json
import sys

Boxes = ("AskYesNo", "ShowNotice")


class GameAccount:
    def __init__(self, path):
        with open(path, encoding="utf-8") as file:
            account = json.load(file)
        self.start_caption = account["startCaption"]
        self.calls = account["calls"]

    def following(self):
        """Each call with the one after it (None after the last)."""
        return zip(self.calls, self.calls[1:] + [None])

    @staticmethod
    def replaced_at_once(call, following):
        """A picture that the next call replaces never reaches the screen."""
        return call["call"] == "ShowPicture" and following is not None and following["call"] == "ShowPicture"

    def questions(self):
        return [call for call in self.calls if call["call"] == "AskYesNo"]

    def pictures(self):
        return [call["file"] for call in self.calls if call["call"] == "ShowPicture"]

    def description(self, file):
        return next(call["description"] for call in self.calls if call.get("file") == file)

    def boxes(self):
        return sum(call["call"] in Boxes for call in self.calls)

    def pauses_after_boxes(self):
        """The number of boxes opened before each pause."""
        boxes, pauses = 0, []
        for call in self.calls:
            boxes += call["call"] in Boxes
            if call["call"] == "PauseSeconds" and (not pauses or pauses[-1] != boxes):
                pauses.append(boxes)
        return pauses

    def shown_texts(self):
        """Every text the game puts on screen, in order: captions, box texts,
        and the descriptions of the pictures that reach the screen."""
        texts = []
        for call, following in self.following():
            kind = call["call"]
            if kind == "SetButtonCaption":
                texts.append(call["caption"])
            elif kind == "AskYesNo":
                texts.append(call["prompt"])
            elif kind == "ShowNotice":
                texts.append(call["text"])
            elif kind == "ShowPicture" and not self.replaced_at_once(call, following):
                texts.append(call["description"])
        return texts


class News:
    """What changed on screen since a screen reader was last told: the new
    picture's description and the new caption, told together when the next
    box opens or a pause begins."""

    def __init__(self):
        self.picture = ""
        self.caption = ""

    def take(self, call):
        """Notes a call's change; returns the news to be told now, if any."""
        kind = call["call"]
        if kind == "ShowPicture":
            self.picture = call["description"]
        elif kind == "SetButtonCaption":
            self.caption = call["caption"]
        elif kind in Boxes or kind in ("PauseSeconds", "EndProgram"):
            text = " ".join(part for part in (self.picture, self.caption) if part)
            self.picture = self.caption = ""
            return text
        return ""


def main():
    account = GameAccount(sys.argv[1])
    what = sys.argv[2]
    if what == "pictures":
        print(" ".join(file.removesuffix(".jpg") for file in account.pictures()))
    elif what == "boxes":
        print(account.boxes())
    elif what == "pauses":
        print(" ".join(map(str, account.pauses_after_boxes())))
    else:
        sys.exit(f"unknown question {what}")


if __name__ == "__main__":
    main()
