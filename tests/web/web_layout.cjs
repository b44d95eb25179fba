// The page on phones, tablets and desktops, zoomed, with a larger text and
// in forced colours: the whole window and the whole box on every screen,
// buttons a finger can hit, text that grows with the zoom and the reader's
// text size, and a focused button plainly marked. Prints the figures it
// checks. Chromium by its device emulation; Firefox by the size of its
// window, its device pixels per CSS pixel and its text size, as a child's
// computer sets them, and by its viewport only for a screen narrower than
// its narrowest window.
//   node web_layout.cjs SITE ACCOUNT chromium|firefox
"use strict";

const { launchBrowser } = require("./browser.cjs");
const { startServer } = require("./site_server.cjs");
const { GameAccount } = require("../account/game_account.cjs");
const { measure, windowProblems, boxProblems } = require("./fit_checks.cjs");

const [site, accountFile, browserName] = process.argv.slice(2);
const statements = new GameAccount(accountFile).questions().map((question) => question.prompt);
const longest = statements.reduce((a, b) => ([...b].length > [...a].length ? b : a));

// Screens, in CSS pixels; a zoom of the browser is a screen of fewer CSS
// pixels, each drawn with more device pixels.
const Screens = [
    { name: "phone portrait", width: 360, height: 640, scale: 3, mobile: true },
    { name: "phone landscape", width: 640, height: 360, scale: 3, mobile: true },
    { name: "small phone (reflow)", width: 320, height: 568, scale: 2, mobile: true },
    { name: "tablet portrait", width: 768, height: 1024, scale: 2, mobile: true },
    { name: "tablet landscape", width: 1024, height: 768, scale: 2, mobile: true },
    { name: "desktop", width: 1280, height: 800, scale: 1 },
    { name: "desktop, zoom 200 %", width: 640, height: 400, scale: 2, zoom: 2 },
    // Here the page may scroll down, never sideways: all the text at four
    // times its size cannot fit 200 CSS pixels of height.
    { name: "desktop, zoom 400 %", width: 320, height: 200, scale: 4, zoom: 4, scrollsDown: true },
    { name: "desktop, text size 32", width: 1280, height: 800, scale: 1, textSize: 32 },
];

const failures = [];
function check(condition, message) {
    if (!condition) {
        failures.push(message);
    }
}

function same(actual, expected, what) {
    check(JSON.stringify(actual) === JSON.stringify(expected),
        `${what}: ${JSON.stringify(actual)}, not ${JSON.stringify(expected)}`);
}

// Chromium: one browser, each screen emulated in a page of its own.
class ChromiumScreens {
    async start() {
        ({ browser: this.browser, close: this.close } = await launchBrowser("chromium", "fi"));
    }

    async open(server, screen, colours = null) {
        const page = await this.browser.newPage();
        await page.setViewport({ width: screen.width, height: screen.height, deviceScaleFactor: screen.scale,
            isMobile: Boolean(screen.mobile), hasTouch: Boolean(screen.mobile) });
        const session = await page.createCDPSession();
        if (screen.textSize) {
            await session.send("Page.setFontSizes", { fontSizes: { standard: screen.textSize } });
        }
        if (colours) {
            // Puppeteer knows no forced colours; the protocol does.
            await session.send("Emulation.setEmulatedMedia", { features: [{ name: "forced-colors", value: "active" },
                { name: "prefers-color-scheme", value: colours }] });
        }
        return loaded(page, server);
    }

    async done(page) {
        await page.close();
    }
}

// Firefox: a browser for each screen, its window the screen's size, its
// device pixels per CSS pixel the screen's and the zoom's.
class FirefoxScreens {
    // Firefox keeps a window at least this wide, in CSS pixels.
    static Narrowest = 500;

    constructor() {
        // What the window's own bars take of its height, in CSS pixels, for
        // each number of device pixels per CSS pixel.
        this.bars = new Map();
    }

    async start() {
        // Each screen starts a browser of its own.
    }

    async open(server, screen) {
        const prefs = { "layout.css.devPixelsPerPx": String(screen.scale) };
        if (screen.textSize) {
            prefs["font.size.variable.x-western"] = screen.textSize;
        }
        const width = Math.max(screen.width, FirefoxScreens.Narrowest);
        for (;;) {
            const bars = this.bars.get(screen.scale) ?? 0;
            this.launched = await launchBrowser("firefox", "fi", { width, height: screen.height + bars, prefs });
            const [page] = await this.launched.browser.pages();
            const height = await page.evaluate(() => innerHeight);
            if (height === screen.height || width > screen.width) {
                if (screen.width < FirefoxScreens.Narrowest) {
                    await page.setViewport({ width: screen.width, height: screen.height, deviceScaleFactor: screen.scale });
                }
                return loaded(page, server);
            }
            await this.launched.close();
            if (this.bars.has(screen.scale)) {
                throw new Error(`${screen.name}: a window ${height} high, not ${screen.height}`);
            }
            this.bars.set(screen.scale, screen.height + bars - height);
        }
    }

    async done() {
        await this.launched.close();
    }

    async close() {
        // Each screen's browser is closed with it.
    }
}

async function loaded(page, server) {
    await page.goto(server.url, { waitUntil: "load" });
    await page.waitForFunction(() => !document.getElementById("command1").disabled);
    await page.evaluate(() => document.fonts.ready);
    return page;
}

function checkWindow(what, shown, screen) {
    failures.push(...windowProblems(shown, screen).map((problem) => `${what}: ${problem}`));
}

function checkBox(what, shown, screen) {
    failures.push(...boxProblems(shown, screen).map((problem) => `${what}: ${problem}`));
}

const size = (r) => `${Math.round(r.width)} x ${Math.round(r.height)}`;

async function main() {
    const screens = browserName === "firefox" ? new FirefoxScreens() : new ChromiumScreens();
    await screens.start();
    const server = await startServer(site);
    const text = {};
    try {
        for (const screen of Screens) {
            const page = await screens.open(server, screen);
            same(await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio]),
                [screen.width, screen.height, screen.scale], `${screen.name}: the screen`);
            const start = await page.evaluate(measure);
            checkWindow(`${screen.name}, at the start`, start, screen);
            // The longest statement, asked as the game asks it.
            page.evaluate((statement) => { TassulaView.askYesNo("Tassula", statement); }, longest);
            await page.waitForSelector("#box[open]");
            const asked = await page.evaluate(measure);
            checkBox(`${screen.name}, the longest question`, asked, screen);
            const end = await page.evaluate(() => {
                document.getElementById("box").parentElement.remove();
                TassulaView.endGame("Peli on päättynyt.", "Pelaa uudestaan.");
                return new Promise((resolve) => requestAnimationFrame(resolve));
            }).then(() => page.evaluate(measure));
            checkWindow(`${screen.name}, at the end`, end, screen);
            text[screen.name] = { button: start.buttonText * screen.scale, box: asked.box.text * screen.scale };
            console.log(`${screen.name}: window ${size(start.button)} + ${size(start.picture)}, `
                + `box ${size(asked.box)}, its buttons ${asked.buttons.slice(1).map(size).join(", ")}, `
                + `text ${start.buttonText} CSS px (${start.buttonText * screen.scale} device px), box text ${asked.box.text} CSS px`);
            await screens.done(page);
        }
        // The zoom enlarges the text on the screen as much as the page.
        const base = text.desktop;
        for (const zoom of [2, 4]) {
            const zoomed = text[`desktop, zoom ${zoom * 100} %`];
            check(zoomed.button === base.button * zoom && zoomed.box === base.box * zoom,
                `at zoom ${zoom * 100} % the text is ${zoomed.button} and ${zoomed.box} device px, not ${zoom} x ${base.button}`);
        }
        check(text["desktop, text size 32"].button === base.button * 2, "the page ignores the reader's text size");
        // Headless Firefox gives no page the system's focus, so that no
        // focused button there is marked as focused.
        if (browserName === "chromium") {
            await checkFocusMarks(screens, server);
        }
    } finally {
        await screens.close();
        await server.close();
    }
    if (failures.length) {
        console.error(failures.join("\n"));
        process.exit(1);
    }
    console.log("the window and its boxes fit every screen, and the text follows the zoom and the text size");
}

// In forced colours, light and dark, the focused box button is marked by a
// solid outline of at least 2 CSS px in a colour other than the box's.
async function checkFocusMarks(screens, server) {
    for (const scheme of ["light", "dark"]) {
        const page = await screens.open(server, Screens.find((screen) => screen.name === "desktop"), scheme);
        page.evaluate(() => { TassulaView.askYesNo("Tassula", "?"); });
        await page.waitForSelector("#box[open]");
        const mark = await page.evaluate(() => {
            const focused = getComputedStyle(document.activeElement);
            return { style: focused.outlineStyle, width: parseFloat(focused.outlineWidth), colour: focused.outlineColor,
                box: getComputedStyle(document.getElementById("box")).backgroundColor,
                forced: matchMedia("(forced-colors: active)").matches };
        });
        console.log(`forced colours, ${scheme}: the focused button's outline ${mark.style} ${mark.width} px ${mark.colour} on ${mark.box}`);
        check(mark.forced && mark.style === "solid" && mark.width >= 2 && mark.colour !== mark.box,
            `forced colours, ${scheme}: the focused button is not plainly marked: ${JSON.stringify(mark)}`);
        await screens.done(page);
    }
}

main().catch((error) => {
    console.error(error.stack || String(error));
    process.exit(1);
});
