// WebKitGTK (the engine family of Safari) through WebKitWebDriver's W3C
// WebDriver protocol, behind the little of puppeteer's page that the web
// tests use, so that the same game plays in it as in Chromium and Firefox.
// WebDriver has no script for a new document: one given to
// evaluateOnNewDocument runs as soon as each page has loaded. Needs an X
// server; the browser's language is the locale's.
"use strict";

const { spawn } = require("child_process");
const net = require("net");

const MiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const ElementKey = "element-6066-11e4-a52e-4f735466cecf";
// WebDriver's codes for the keys the tests press.
const Keys = { Enter: "\uE007", Escape: "\uE00C", Tab: "\uE004", " ": " " };
// A script calls its callback with the value of the given function, which
// may be a promise; the page's own security policy lets no string become
// a function in it, so each function travels as the script's own source.
const CallFunction = (source) => `const done = arguments[arguments.length - 1];
Promise.resolve((${source}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
    .then((value) => done(value === undefined ? null : value), (error) => done({ __error: String(error) }));`;

function freePort() {
    return new Promise((resolve) => {
        const probe = net.createServer().listen(0, "127.0.0.1", () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class WebDriver {
    static async start() {
        const port = await freePort();
        const child = spawn("/usr/bin/WebKitWebDriver", [`--port=${port}`], { stdio: "inherit" });
        const driver = new WebDriver(`http://127.0.0.1:${port}`, child);
        // The driver listens once it has started; until then, connections
        // are refused.
        for (let attempt = 0; ; ++attempt) {
            try {
                await driver.call("GET", "/status");
                break;
            } catch (error) {
                if (attempt === 100) {
                    throw error;
                }
                await pause(100);
            }
        }
        const capabilities = { "webkitgtk:browserOptions": { binary: MiniBrowser, args: ["--automation"] } };
        driver.session = (await driver.call("POST", "/session",
            { capabilities: { alwaysMatch: capabilities } })).sessionId;
        await driver.command("POST", "/timeouts", { script: 120000 });
        return driver;
    }

    constructor(base, child) {
        this.base = base;
        this.child = child;
        this.session = null;
    }

    async call(method, route, body) {
        const response = await fetch(`${this.base}${route}`, {
            method,
            headers: { "Content-Type": "application/json" },
            body: body === undefined ? undefined : JSON.stringify(body),
        });
        const answer = await response.json();
        if (!response.ok) {
            throw new Error(`${method} ${route}: ${JSON.stringify(answer.value)}`);
        }
        return answer.value;
    }

    command(method, route, body) {
        return this.call(method, `/session/${this.session}${route}`, body);
    }

    async quit() {
        if (this.session !== null) {
            await this.command("DELETE", "");
        }
        this.child.kill();
    }
}

class WebKitPage {
    constructor(driver) {
        this.driver = driver;
        this.newDocumentScripts = [];
        this.keyboard = { press: (key) => this.keys(Keys[key] ?? key) };
        this.mouse = { click: (x, y) => this.clickAt(x, y) };
    }

    on() {
        // WebDriver tells no requests or console messages.
    }

    async evaluateOnNewDocument(fn) {
        this.newDocumentScripts.push(fn);
    }

    async evaluate(fn, ...args) {
        const value = await this.driver.command("POST", "/execute/async",
            { script: CallFunction(fn.toString()), args });
        if (value && value.__error) {
            throw new Error(`in the page: ${value.__error}`);
        }
        return value;
    }

    async goto(url) {
        await this.driver.command("POST", "/url", { url });
        await this.loaded();
    }

    // The page the last action started to load, once loaded; the old one
    // still has the record its scripts began.
    async waitForNavigation() {
        const deadline = Date.now() + 30000;
        while (Date.now() < deadline) {
            const replaced = await this.evaluate(() => window.__tassulaLog === undefined &&
                document.readyState === "complete").catch(() => false);
            if (replaced) {
                await this.loaded();
                return;
            }
            await pause(50);
        }
        throw new Error("no new page loaded within 30 s");
    }

    async loaded() {
        for (const fn of this.newDocumentScripts) {
            await this.evaluate(fn);
        }
    }

    title() {
        return this.driver.command("GET", "/title");
    }

    async click(selector) {
        const element = await this.driver.command("POST", "/element", { using: "css selector", value: selector });
        await this.driver.command("POST", `/element/${element[ElementKey]}/click`, {});
    }

    keys(value) {
        return this.driver.command("POST", "/actions", { actions: [{ type: "key", id: "keyboard",
            actions: [{ type: "keyDown", value }, { type: "keyUp", value }] }] });
    }

    clickAt(x, y) {
        return this.driver.command("POST", "/actions", { actions: [{ type: "pointer", id: "mouse",
            parameters: { pointerType: "mouse" }, actions: [{ type: "pointerMove", x, y, origin: "viewport" },
                { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }] });
    }

    async close() {
        // One page a session: the next test's page takes the same window.
    }
}

async function launchWebKit() {
    const driver = await WebDriver.start();
    return {
        browser: { newPage: async () => new WebKitPage(driver) },
        close: () => driver.quit(),
    };
}

module.exports = { launchWebKit };
