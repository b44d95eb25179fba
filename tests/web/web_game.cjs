// Plays the web build in a real browser, as a player does, with the keyboard
// and the mouse, and checks what the page shows and tells assistive
// technology at every step.
//   node web_game.cjs SITE ACCOUNT chromium|firefox|webkit fi|en game|offline|bad-pictures|sealed
// WebKit's language is the locale's, and its driver tells no requests and
// runs the test's scripts in a page only once it has loaded.
"use strict";

const fs = require("fs");
const path = require("path");
const { launchBrowser } = require("./browser.cjs");
const { launchWebKit } = require("./webkit_browser.cjs");
const { startServer } = require("./site_server.cjs");
const { PageLog, waitForOfflineCache } = require("./page_log.cjs");
const { GameAccount, News } = require("../account/game_account.cjs");
const { measure, windowProblems } = require("./fit_checks.cjs");

const [site, accountFile, browserName, language, mode] = process.argv.slice(2);
const account = new GameAccount(accountFile);
const Labels = language === "fi" ? { yes: "Kyllä", no: "Ei" } : { yes: "Yes", no: "No" };
// The page's own texts for the game's end.
const [GameOver, PlayAgain] = ["Peli on päättynyt.", "Pelaa uudestaan."];
// Whatever the pages requested from anywhere but the site's folder.
const strayRequests = [];
// What the browser said of the page's security policy on its console.
const policyMessages = [];
const watchedFromStart = browserName !== "webkit";

function check(condition, message) {
    if (!condition) {
        throw new Error(message);
    }
}

function same(actual, expected, what) {
    check(JSON.stringify(actual) === JSON.stringify(expected),
        `${what}: ${JSON.stringify(actual)}, not ${JSON.stringify(expected)}`);
}

// Opens the page and checks the window before the game: its design, the
// start button live and focused, no picture, nothing requested elsewhere.
async function openPage(browser, server) {
    const page = await browser.newPage();
    const requested = [];
    page.on("request", (request) => {
        requested.push(request.url());
        if (!request.url().startsWith(server.url) && !/^(blob|data):/.test(request.url())) {
            strayRequests.push(request.url());
        }
    });
    page.on("console", (message) => {
        if (/Content[- ]Security[- ]Policy/i.test(message.text())) {
            policyMessages.push(message.text());
        }
    });
    await page.evaluateOnNewDocument(watchPolicy);
    const log = await PageLog.install(page);
    await page.goto(server.url, { waitUntil: "load" });
    await checkStartWindow(page, log);
    check(!watchedFromStart || requested.some((url) => url.endsWith("/tassula.wasm")), `the requests seen: ${requested}`);
    return { page, log };
}

// Keeps, in the page, every breach of its security policy the browser
// reports, from the document's very start.
function watchPolicy() {
    window.__tassulaViolations = [];
    document.addEventListener("securitypolicyviolation", (event) => {
        window.__tassulaViolations.push({ directive: event.effectiveDirective, blocked: event.blockedURI,
            source: event.sourceFile });
    });
}

async function policyViolations(page) {
    return page.evaluate(() => window.__tassulaViolations ?? null);
}

async function checkStartWindow(page, log) {
    const start = await log.next("the start button to be live", (state) => !state.disabled);
    same(start.state.caption, account.startCaption, "the button before the game");
    same(start.state.alt, null, "the picture before the game");
    same(await page.title(), "Tassula", "the page's title");
    const design = await page.evaluate(async () => {
        await document.fonts.ready;
        const button = document.getElementById("command1");
        return {
            fontSize: getComputedStyle(button).fontSize,
            fontLoaded: document.fonts.check('23px "Tassula Sans"', "äöõ–…"),
            focused: document.activeElement === button,
        };
    });
    same(design, { fontSize: "23px", fontLoaded: true, focused: true }, "the window's design");
    await checkFits(page, "the start window");
}

// The window fits the screen whole: the button over the picture, as wide as
// it, the picture in its own proportions, no scroll bar, nothing cut or
// covered.
async function checkFits(page, what) {
    same(windowProblems(await page.evaluate(measure)), [], `how ${what} fits the screen`);
}

// The page's accessibility tree, where the browser gives it (Chromium):
// while a box is open, the box and its buttons, the only ones live;
// otherwise the window's button and its picture. A box answered stays a
// moment, unseen and nameless, with the focus until the next thing takes it:
// it is left out.
async function accessibleNodes(page) {
    const nodes = [];
    const walk = (node) => {
        if (node.role === "dialog" && !node.name) {
            return;
        }
        nodes.push(node);
        (node.children || []).forEach(walk);
    };
    walk(await page.accessibility.snapshot({ interestingOnly: true }));
    return nodes;
}

async function checkAccessibleBox(page, statement) {
    if (browserName !== "chromium") {
        return;
    }
    const nodes = await accessibleNodes(page);
    const dialog = nodes.find((node) => node.role === "dialog");
    check(dialog && dialog.name === "Tassula" && dialog.modal && dialog.description.endsWith(statement),
        `the box in the accessibility tree: ${JSON.stringify(dialog)}`);
    // The window stays beside the box, its button disabled, so that a
    // screen reader meets each box as a new one.
    same(nodes.filter((node) => node.role === "button" && !node.disabled).map((node) => node.name),
        [Labels.yes, Labels.no], "the buttons the accessibility tree offers while a box is open");
}

async function checkAccessibleWindow(page, caption, pictureDescription) {
    if (browserName !== "chromium") {
        return;
    }
    const nodes = await accessibleNodes(page);
    const button = nodes.find((node) => node.role === "button");
    same([button.name, button.disabled], [caption, true], "the button in the accessibility tree");
    const image = nodes.find((node) => node.role === "image");
    same(image && image.name, pictureDescription, "the picture in the accessibility tree");
}

// The button that plays again is told with the end's line before its
// caption, and has the focus.
async function checkAccessibleEnd(page) {
    if (browserName !== "chromium") {
        return;
    }
    const button = (await accessibleNodes(page)).find((node) => node.role === "button");
    same([button.name, button.focused, button.disabled], [`${GameOver} ${PlayAgain}`, true, undefined],
        "the button at the end in the accessibility tree");
}

class Game {
    constructor(page, log) {
        this.page = page;
        this.log = log;
        this.turn = 0;
        this.shownPicture = 0;
        this.pause = null;
    }

    async box(what, title, text, buttons) {
        const entry = await this.log.next(what, (state) => state.box !== null);
        const { box } = entry.state;
        same(box.title, title, `the title of ${what}`);
        same(box.text, text, `the text of ${what}`);
        same(box.shown, text, `the text ${what} shows`);
        same(box.modal, "true", `whether ${what} is modal`);
        same(box.buttons, buttons, `the buttons of ${what}`);
        same(box.focused, buttons[0], `the focused button of ${what}`);
        check(entry.state.disabled, `the window's button is live during ${what}`);
        return entry;
    }

    async closed(what) {
        await this.log.next(`${what} to close`, (state) => state.box === null);
    }

    // Neither Escape nor a click beside it closes a question.
    async tryToEscape(what) {
        await this.page.keyboard.press("Escape");
        await this.page.keyboard.press("Escape");
        await this.page.keyboard.press("Escape");
        await this.page.mouse.click(3, 3);
        const state = await this.log.now();
        check(state.box !== null, `${what} closed at Escape or a click outside it`);
    }

    async answer(yes) {
        const ways = yes
            ? [["Enter"], [" "], ["click", "#box button:first-of-type"]]
            : [["Tab", "Enter"], ["click", "#box button:last-of-type"], ["Tab", " "]];
        await this.press(ways[this.turn++ % ways.length]);
    }

    async dismissNotice() {
        await this.press([["Enter"], ["Escape"], ["click", "#box button:first-of-type"], [" "]][this.turn % 4]);
    }

    async press(keys) {
        if (keys[0] === "click") {
            await this.page.click(keys[1]);
            return;
        }
        for (const key of keys) {
            await this.page.keyboard.press(key);
        }
    }

    // Each picture the game shows reaches the page, one that the next
    // replaces at once too.
    async picture(call) {
        const entry = await this.log.next(`picture ${call.file}`, (state) => state.picture !== this.shownPicture);
        same(entry.state.alt, call.description, `the text alternative of ${call.file}`);
        same(entry.state.pictureWidth, 976, `the width of ${call.file} as decoded`);
        this.shownPicture = entry.state.picture;
        return entry;
    }

    // What comes after a pause comes no sooner than its length after the
    // picture before it, which is recorded before the pause begins.
    checkPaused(entry, what) {
        if (this.pause !== null) {
            const waited = entry.time - this.pause.since;
            check(waited >= this.pause.milliseconds, `${what} came ${waited} ms after the picture before its pause`);
            this.pause = null;
        }
    }

    async play() {
        await this.page.keyboard.press("Enter");
        const news = new News();
        let caption = account.startCaption;
        let shown = null;
        let questions = 0;
        let pauses = 0;
        for (const call of account.calls) {
            const told = news.take(call);
            if (call.call === "SetButtonCaption") {
                caption = call.caption;
            } else if (call.call === "ShowPicture") {
                shown = await this.picture(call);
                this.checkPaused(shown, `the picture ${call.file}`);
            } else if (call.call === "AskYesNo") {
                const what = `the question ${JSON.stringify(call.prompt)}`;
                const question = await this.box(what, call.title, call.prompt, [Labels.yes, Labels.no]);
                this.checkPaused(question, what);
                same(question.state.caption, caption, `the caption at ${what}`);
                same(question.state.box.news, told, `what ${what} tells first`);
                if (questions++ < 2) {
                    await checkAccessibleBox(this.page, call.prompt);
                    await this.tryToEscape(what);
                }
                await this.answer(call.answer === "Yes");
                await this.closed(what);
            } else if (call.call === "ShowNotice") {
                const what = `the notice ${JSON.stringify(call.text)}`;
                await this.box(what, call.title, call.text, ["OK"]);
                await this.dismissNotice();
                await this.closed(what);
            } else if (call.call === "PauseSeconds") {
                // The pause tells its news in the live region as it begins.
                const begun = await this.log.next(`the news ${JSON.stringify(told)}`,
                    (state) => state.news === told && state.caption === caption);
                same(begun.state.disabled, true, "the button in a pause");
                if (pauses++ === 0) {
                    await checkAccessibleWindow(this.page, caption, shown.state.alt);
                }
                this.pause = { since: shown.time, milliseconds: call.seconds * 1000 };
            }
        }
        const end = await this.log.next("the end of the game", (state) => state.over !== "");
        this.checkPaused(end, "the end of the game");
        same([end.state.over, end.state.news, end.state.caption, end.state.disabled, end.state.alt],
            [GameOver, "", PlayAgain, false, shown.state.alt], "the window at the end");
        await checkAccessibleEnd(this.page);
        await checkFits(this.page, "the end");
        same(await policyViolations(this.page), [], "the breaches of the page's security policy in a game");
        // The button plays again: the page loads anew, a new run.
        const navigation = this.page.waitForNavigation({ waitUntil: "load" });
        await this.page.keyboard.press("Enter");
        await navigation;
        this.log.restart();
        await checkStartWindow(this.page, this.log);
    }
}

// The bad pictures a game may meet in place of its first picture, and what
// the report must say of each.
function badPictures() {
    const good = fs.readFileSync(path.join(site, account.first("ShowPicture").file));
    const huge = Buffer.from(good);
    const frame = huge.indexOf(Buffer.from([0xff, 0xc0]));
    huge.writeUInt16BE(60000, frame + 5);
    huge.writeUInt16BE(60000, frame + 7);
    // Whole in its structure, but no decoder can build its Huffman table.
    const undecodable = Buffer.from(good);
    undecodable.fill(0xff, undecodable.indexOf(Buffer.from([0xff, 0xc4])) + 5,
        undecodable.indexOf(Buffer.from([0xff, 0xc4])) + 21);
    const noise = Buffer.alloc(4096, 0);
    noise.forEach((_, i) => { noise[i] = (i * 7919 + 13) % 251; });
    return [
        ["missing", "missing", "tiedostoa ei löydy"],
        ["truncated", good.subarray(0, good.length / 2), "ei ole ehjä JPEG-kuva"],
        ["random bytes", noise, "ei ole ehjä JPEG-kuva"],
        ["PNG", fs.readFileSync(path.join(site, "icon-192.png")), "ei ole ehjä JPEG-kuva"],
        ["huge", huge, "kuva on liian suuri (60000x60000"],
        ["undecodable", undecodable, "selain ei voinut purkaa kuvaa"],
        ["never sent", "never", "ei tullut 15 sekunnissa"],
    ];
}

async function playToBadPicture(browser, [kind, content, reason]) {
    const [question, notice, picture] = ["AskYesNo", "ShowNotice", "ShowPicture"].map((call) => account.first(call));
    const server = await startServer(site, { [picture.file]: content });
    try {
        const { page, log } = await openPage(browser, server);
        const game = new Game(page, log);
        await page.keyboard.press("Enter");
        await game.box("the first question", question.title, question.prompt, [Labels.yes, Labels.no]);
        await game.answer(question.answer === "Yes");
        await game.closed("the first question");
        await game.box("the first notice", notice.title, notice.text, ["OK"]);
        await page.keyboard.press("Enter");
        await game.closed("the first notice");
        const report = await log.next(`the report of the ${kind} picture`, (state) => state.box !== null);
        same(report.state.box.title, "Tassula – virhe", `the report's title (${kind})`);
        same(report.state.box.buttons, ["OK"], `the report's buttons (${kind})`);
        const expected = `Kuvaa ei voitu näyttää.\n\nTiedosto: ${picture.file}\nKansio: ${server.url}\nSyy: `;
        check(report.state.box.text.startsWith(expected) && report.state.box.text.includes(reason),
            `the report of the ${kind} picture reads ${JSON.stringify(report.state.box.text)}`);
        same(report.state.alt, null, `the picture area at the report (${kind})`);
        await page.keyboard.press("Enter");
        const end = await log.next("the end after the report", (state) => state.over !== "");
        same([end.state.box, end.state.over, end.state.caption], [null, GameOver, PlayAgain],
            `the page after the report (${kind})`);
        same(await policyViolations(page), [], `the breaches of the page's security policy (${kind})`);
        await page.close();
    } finally {
        await server.close();
    }
}

// The page as a school's server might come to serve it, with an inline
// script and style and a picture from another site planted in it: the
// page's own policy refuses all three, and the game still starts.
async function playPlantedPage(browser) {
    const elsewhere = await startServer(site);
    const foreign = `${elsewhere.url}icon-192.png`;
    const planted = fs.readFileSync(path.join(site, "index.html"), "utf8").replace("</body>",
        '<script>window.__planted = true;</script>\n' +
        '<p id="planted" style="color: rgb(255, 0, 0)">Planted</p>\n' +
        `<img id="foreign" src="${foreign}" alt="">\n</body>`);
    const server = await startServer(site, { "index.html": Buffer.from(planted) });
    try {
        const { page } = await openPage(browser, server);
        const found = await page.evaluate(() => [window.__planted === true,
            getComputedStyle(document.getElementById("planted")).color === "rgb(255, 0, 0)",
            document.getElementById("foreign").naturalWidth > 0]);
        same(found, [false, false, false], "whether the planted page ran its script, took its style and showed the picture");
        same(elsewhere.stats.requests, [], "what the planted page asked of the other site");
        const violations = await policyViolations(page);
        const refused = (directive, blocked) => violations.some((v) => v.directive.startsWith(directive) &&
            v.blocked === blocked);
        check(!watchedFromStart || (refused("script-src", "inline") && refused("style-src", "inline") &&
            refused("img-src", foreign)), `the breaches reported: ${JSON.stringify(violations)}`);
        await page.close();
    } finally {
        await server.close();
        await elsewhere.close();
    }
    // The test's own planting is not the page's doing.
    strayRequests.splice(0, strayRequests.length, ...strayRequests.filter((url) => url !== foreign));
    policyMessages.length = 0;
}

async function main() {
    const { browser, close } = browserName === "webkit"
        ? await launchWebKit() : await launchBrowser(browserName, language);
    try {
        if (mode === "game") {
            const server = await startServer(site);
            const { page, log } = await openPage(browser, server);
            await new Game(page, log).play();
            await server.close();
        } else if (mode === "offline") {
            const server = await startServer(site);
            const { page, log } = await openPage(browser, server);
            await waitForOfflineCache(page);
            await server.close();
            log.restart();
            await page.reload({ waitUntil: "load" });
            await checkStartWindow(page, log);
            const online = await page.evaluate(() => fetch("not-kept.txt").then(() => true, () => false));
            check(!online, "the server still answers: the test is not offline");
            await new Game(page, log).play();
        } else if (mode === "sealed") {
            await playPlantedPage(browser);
        } else if (mode === "bad-pictures") {
            for (const bad of badPictures()) {
                await playToBadPicture(browser, bad);
            }
        } else {
            throw new Error(`unknown mode ${mode}`);
        }
    } finally {
        await close();
    }
    same(strayRequests, [], "what the pages requested from elsewhere");
    same(policyMessages, [], "what the browser said of the page's security policy");
    console.log(`${browserName} ${language} ${mode}: passed`);
}

main().catch((error) => {
    console.error(error.stack || String(error));
    process.exit(1);
});
