// What the player sees, recorded inside the page at every change, with the
// page's own clock, and read by the test as assistive technology reads the
// page: the button's text and state, the picture's text alternative, the
// live region, and an open box with its title, text, description, buttons
// and focus.
"use strict";

function recordPage() {
    const log = [];
    window.__tassulaLog = log;
    window.__tassulaLogOf = document;
    const numbers = new WeakMap();
    let pictures = 0;
    const pictureNumber = (picture) => {
        if (picture && !numbers.has(picture)) {
            numbers.set(picture, ++pictures);
        }
        return picture ? numbers.get(picture) : 0;
    };
    const text = (id) => document.getElementById(id)?.textContent ?? "";
    const snapshot = () => {
        const button = document.getElementById("command1");
        const picture = document.querySelector("#image1 img");
        // Each box is a dialog of its own, gone once closed.
        const box = document.getElementById("box");
        return {
            caption: button.textContent,
            disabled: button.disabled,
            // Each picture shown is a new image, the same file again too.
            picture: pictureNumber(picture),
            alt: picture ? picture.alt : null,
            pictureWidth: picture ? picture.naturalWidth : 0,
            news: document.getElementById("news")?.getAttribute("aria-label") ?? "",
            over: text("over"),
            box: box?.open
                ? {
                    title: text("box-title"),
                    text: text("box-text"),
                    // The text as the box shows it, its blanks as laid out.
                    shown: document.getElementById("box-text").innerText,
                    news: text("box-news"),
                    modal: box.getAttribute("aria-modal"),
                    buttons: [...box.querySelectorAll("button")].map((b) => b.textContent),
                    focused: document.activeElement?.textContent ?? "",
                }
                : null,
        };
    };
    const record = () => {
        const state = snapshot();
        const last = log.length ? log[log.length - 1].state : null;
        if (JSON.stringify(state) !== JSON.stringify(last)) {
            log.push({ time: performance.now(), state });
            // A change the test's wait sees at once.
            document.documentElement.dataset.changes = String(log.length);
        }
    };
    const start = () => {
        new MutationObserver(record).observe(document.body,
            { subtree: true, childList: true, attributes: true, characterData: true });
        document.addEventListener("focusin", record);
        record();
    };
    // A browser runs this as the document begins, or, on a busy machine,
    // perhaps once it is parsed: either way it starts once.
    if (document.readyState === "loading") {
        document.addEventListener("DOMContentLoaded", start);
    } else {
        start();
    }
}

function recordsThisDocument() {
    try {
        return window.__tassulaLogOf === document && Array.isArray(window.__tassulaLog);
    } catch {
        return false;
    }
}

// Resolves once the log has more than count entries, or another document
// took the page, or after timeout ms. A promise of the test's own rather
// than the driver's wait for a function: a driver may build that function
// from a string, which the page's security policy refuses.
function nextChange(count, timeout) {
    return new Promise((resolve) => {
        const changed = () => {
            try {
                return window.__tassulaLogOf !== document || window.__tassulaLog.length > count;
            } catch {
                return true;
            }
        };
        if (changed()) {
            resolve();
            return;
        }
        const observer = new MutationObserver(() => {
            if (changed()) {
                observer.disconnect();
                clearTimeout(timer);
                resolve();
            }
        });
        observer.observe(document.documentElement, { attributes: true, attributeFilter: ["data-changes"] });
        const timer = setTimeout(() => {
            observer.disconnect();
            resolve();
        }, timeout);
    });
}

// Follows the log from where the test last looked.
class PageLog {
    constructor(page) {
        this.page = page;
        this.seen = 0;
        this.entries = [];
    }

    static async install(page) {
        await page.evaluateOnNewDocument(recordPage);
        return new PageLog(page);
    }

    restart() {
        this.seen = 0;
        this.entries = [];
    }

    // The first new entry that matches, after those already taken.
    async next(what, matches, timeout = 30000) {
        const deadline = Date.now() + timeout;
        for (;;) {
            while (this.seen < this.entries.length) {
                const entry = this.entries[this.seen++];
                if (matches(entry.state)) {
                    return entry;
                }
            }
            const left = deadline - Date.now();
            if (left <= 0) {
                throw new Error(`timed out after ${timeout / 1000} s waiting for ${what}; last seen: ` +
                    JSON.stringify(this.entries[this.entries.length - 1]));
            }
            await this.page.evaluate(nextChange, this.entries.length, left).catch(() => {});
            await this.fetchNew();
        }
    }

    async fetchNew() {
        await this.recordHere();
        const more = await this.page.evaluate((from) => window.__tassulaLog.slice(from), this.entries.length);
        this.entries.push(...more);
    }

    // Firefox ESR 140 now and then runs the script for a reloaded page in
    // the page it replaces: the record then follows the old document, and
    // the new one has none. The record is started here instead.
    async recordHere() {
        if (!await this.page.evaluate(recordsThisDocument)) {
            await this.page.evaluate(recordPage);
        }
    }

    // Leaves the entry last taken for the next wait to take again.
    putBack() {
        this.seen -= 1;
    }

    // The state now, once the page has handled what came before.
    async now() {
        await this.page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
        await this.fetchNew();
        return this.entries[this.entries.length - 1].state;
    }
}

// Waits until the page's service worker has the whole game and answers
// the page's requests.
async function waitForOfflineCache(page) {
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
            await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
        }
    });
}

module.exports = { PageLog, waitForOfflineCache };
