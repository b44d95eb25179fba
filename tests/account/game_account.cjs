// One whole game as the game's view sees it, written by tassula_game_account
// for a standard answer script (game_account.py tells more). The browser
// drivers read it instead of tables of their own.
"use strict";

const fs = require("fs");

const Boxes = new Set(["AskYesNo", "ShowNotice"]);

class GameAccount {
    constructor(file) {
        const account = JSON.parse(fs.readFileSync(file, "utf8"));
        this.startCaption = account.startCaption;
        this.calls = account.calls;
    }

    // Each call with the one after it (null after the last).
    following() {
        return this.calls.map((call, index) => [call, this.calls[index + 1] ?? null]);
    }

    // A picture that the next call replaces never reaches the screen.
    static replacedAtOnce(call, following) {
        return call.call === "ShowPicture" && following !== null && following.call === "ShowPicture";
    }

    first(kind) {
        return this.calls.find((call) => call.call === kind);
    }

    questions() {
        return this.calls.filter((call) => call.call === "AskYesNo");
    }
}

// What changed on screen since a screen reader was last told: the new
// picture's description and the new caption, told together when the next
// box opens or a pause begins.
class News {
    constructor() {
        this.picture = "";
        this.caption = "";
    }

    // Notes a call's change; returns the news to be told now, if any.
    take(call) {
        if (call.call === "ShowPicture") {
            this.picture = call.description;
        } else if (call.call === "SetButtonCaption") {
            this.caption = call.caption;
        } else if (Boxes.has(call.call) || call.call === "PauseSeconds" || call.call === "EndProgram") {
            const text = [this.picture, this.caption].filter((part) => part !== "").join(" ");
            this.picture = "";
            this.caption = "";
            return text;
        }
        return "";
    }
}

module.exports = { GameAccount, News };
