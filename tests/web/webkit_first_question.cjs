// The first question of a game in WebKitGTK (the engine family of Safari),
// driven through WebKitWebDriver's W3C WebDriver protocol: the page loads,
// the start button is live, the question box reads as it should with the
// browser language's labels, and Yes brings the notice and the picture.
// Runs in a desktop session of its own (an X server), with the locale's
// language as the browser's.
//   node webkit_first_question.cjs SITE ACCOUNT
"use strict";

const { spawn } = require("child_process");
const net = require("net");
const { startServer } = require("./site_server.cjs");
const { GameAccount } = require("../account/game_account.cjs");

const [site, accountFile] = process.argv.slice(2);
const MiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

function freePort() {
    return new Promise((resolve) => {
        const probe = net.createServer().listen(0, "127.0.0.1", () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

class WebDriver {
    static async start() {
        const port = await freePort();
        const process = spawn("/usr/bin/WebKitWebDriver", [`--port=${port}`], { stdio: "inherit" });
        const driver = new WebDriver(`http://127.0.0.1:${port}`, process);
        // The driver listens once it has started; until then, connections
        // are refused.
        for (let attempt = 0; ; ++attempt) {
            try {
                await driver.call("GET", "/status");
                return driver;
            } catch (error) {
                if (attempt === 100) {
                    throw error;
                }
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
        }
    }

    constructor(base, process) {
        this.base = base;
        this.process = process;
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

    async open() {
        const capabilities = { "webkitgtk:browserOptions": { binary: MiniBrowser, args: ["--automation"] } };
        this.session = (await this.call("POST", "/session", { capabilities: { alwaysMatch: capabilities } })).sessionId;
    }

    command(method, route, body) {
        return this.call(method, `/session/${this.session}${route}`, body);
    }

    // Runs the script in the page until it calls its callback with a value.
    waitInPage(script, ...args) {
        return this.command("POST", "/execute/async", { script, args });
    }

    keys(...values) {
        const actions = values.flatMap((value) => [{ type: "keyDown", value }, { type: "keyUp", value }]);
        return this.command("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
    }

    async quit() {
        if (this.session !== null) {
            await this.command("DELETE", "");
        }
        this.process.kill();
    }
}

// Calls back with the page's state once the condition (a function's source,
// given the state) holds, checking at every change of the page.
const WaitForState = `
const [condition, done] = [new Function("state", "return " + arguments[0]), arguments[arguments.length - 1]];
const state = () => {
    const box = document.getElementById("box");
    const picture = document.querySelector("#image1 img");
    return {
        caption: document.getElementById("command1").textContent,
        disabled: document.getElementById("command1").disabled,
        alt: picture ? picture.alt : null,
        box: box?.open ? { title: document.getElementById("box-title").textContent,
            text: document.getElementById("box-text").textContent, modal: box.getAttribute("aria-modal"),
            buttons: [...box.querySelectorAll("button")].filter((b) => !b.hidden).map((b) => b.textContent),
            focused: document.activeElement.textContent } : null,
    };
};
const check = () => { const now = state(); if (condition(now)) { observer.disconnect(); done(now); } };
const observer = new MutationObserver(check);
observer.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
check();`;

function check(condition, message) {
    if (!condition) {
        throw new Error(message);
    }
}

async function main() {
    // Yes to the first question, by Enter.
    const account = new GameAccount(accountFile);
    const statement = account.first("AskYesNo").prompt;
    const judgement = account.first("ShowNotice").text;
    const description = account.first("ShowPicture").description;
    const labels = (process.env.LC_ALL || "").startsWith("fi") ? ["Kyllä", "Ei"] : ["Yes", "No"];
    const server = await startServer(site);
    const driver = await WebDriver.start();
    try {
        await driver.open();
        await driver.command("POST", "/url", { url: server.url });
        check(await driver.command("GET", "/title") === "Tassula", "the page's title");
        const start = await driver.waitInPage(WaitForState, "!state.disabled");
        check(start.caption === account.startCaption && start.alt === null, `before the game: ${JSON.stringify(start)}`);
        await driver.keys("\uE007");
        const question = await driver.waitInPage(WaitForState, "state.box !== null");
        const expected = { title: account.first("AskYesNo").title, text: statement, modal: "true", buttons: labels, focused: labels[0] };
        const read = Object.fromEntries(Object.keys(expected).map((key) => [key, question.box[key]]));
        check(JSON.stringify(read) === JSON.stringify(expected) && question.disabled,
            `the first question: ${JSON.stringify(question)}`);
        await driver.keys("\uE00C");
        const stillOpen = await driver.waitInPage(WaitForState, "true");
        check(stillOpen.box !== null && stillOpen.box.text === statement, "Escape closed the question");
        await driver.keys("\uE007");
        const notice = await driver.waitInPage(WaitForState,
            `state.box !== null && state.box.text === ${JSON.stringify(judgement)}`);
        check(JSON.stringify(notice.box.buttons) === JSON.stringify(["OK"]), `the notice: ${JSON.stringify(notice)}`);
        await driver.keys("\uE007");
        // The picture stays while the next question opens, which may come
        // before this wait begins.
        await driver.waitInPage(WaitForState, `state.alt === ${JSON.stringify(description)}`);
    } finally {
        await driver.quit();
        await server.close();
    }
    console.log("WebKitGTK: the first question answered, its notice closed and its picture shown");
}

main().catch((error) => {
    console.error(error.stack || String(error));
    process.exit(1);
});
