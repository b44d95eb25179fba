// What a whole game shows, from the sources the game is checked against
// elsewhere: the statements from the game tests' own table and each
// picture's description from its drawing.
"use strict";

const fs = require("fs");
const path = require("path");

function statementTable(header) {
    const rows = [...fs.readFileSync(header, "utf8")
        .matchAll(/\{(\d), (\d), (true|false), (\d+),\s*"((?:[^"\\]|\\.)*)"\}/g)];
    const table = new Map();
    for (const [, level, number, key, characters, escaped] of rows) {
        const text = escaped.replace(/\\u([0-9a-fA-F]{4})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
        if (text.includes("\\") || [...text].length !== Number(characters)) {
            throw new Error(`cannot read statement ${level}.${number} from ${header}`);
        }
        table.set(`${level}.${number}`, { text, key: key === "true" });
    }
    if (table.size !== 20) {
        throw new Error(`${header} holds ${table.size} statements, not 20`);
    }
    return table;
}

function pictureDescriptions(art) {
    const descriptions = new Map();
    for (const name of fs.readdirSync(art).filter((file) => file.endsWith(".svg"))) {
        const desc = /<desc[^>]*>([\s\S]*?)<\/desc>/.exec(fs.readFileSync(path.join(art, name), "utf8"));
        descriptions.set(`${name.slice(0, -4)}.jpg`, desc ? desc[1].split(/\s+/).filter(Boolean).join(" ") : "");
    }
    return descriptions;
}

// One game's answers, and the picture each answer brings: every score
// picture of both kinds, a repeated one among them.
const Answers = {
    1: ["No", "No", "No", "No", "No"],
    2: ["Yes", "Yes", "Yes", "Yes", "Yes"],
    3: ["Yes", "No", "No", "Yes", "No"],
    4: ["Yes", "Yes", "Yes", "Yes", "No"],
};
const Pictures = {
    1: ["6vv", "6vv", "5õv", "4õv", "5vv"],
    2: ["5õv", "4õv", "3õv", "2õv", "1õv"],
    3: ["5õv", "6vv", "5õv", "4õv", "5vv"],
    4: ["5õv", "4õv", "3õv", "2õv", "3vv"],
};

module.exports = { statementTable, pictureDescriptions, Answers, Pictures };
