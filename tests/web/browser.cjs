// Starts Debian's Chromium or Firefox ESR, headless, with a profile and a
// home folder of its own and the given language first, through
// puppeteer-core (Chromium's DevTools protocol, Firefox's WebDriver BiDi).
// TASSULA_FIREFOX, if set, is the Firefox to start instead of the system's.
// The page gets a screen of about 800 x 600; Firefox may be given a window
// of its own size instead, in CSS pixels, and preferences of its own.
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const Languages = { fi: "fi-FI,fi", en: "en-GB,en" };

async function launchBrowser(name, language, { width = 800, height = 600, prefs = {} } = {}) {
    const home = fs.mkdtempSync(path.join(os.tmpdir(), `tassula-${name}-`));
    const profile = path.join(home, "profile");
    fs.mkdirSync(profile);
    const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, ".config"),
        XDG_CACHE_HOME: path.join(home, ".cache"), LANGUAGE: language, LANG: "C.UTF-8" };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const options = name === "chromium"
        ? {
            browser: "chrome",
            executablePath: "/usr/bin/chromium",
            userDataDir: profile,
            args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                `--lang=${Languages[language].split(",")[0]}`, `--accept-lang=${Languages[language]}`],
        }
        : {
            browser: "firefox",
            executablePath: process.env.TASSULA_FIREFOX || "/usr/bin/firefox-esr",
            userDataDir: profile,
            // The screen is the window's size from the start: puppeteer's
            // emulated one needs a command that Firefox ESR 140 lacks.
            defaultViewport: null,
            args: [`--width=${width}`, `--height=${height}`],
            extraPrefsFirefox: { "intl.accept_languages": Languages[language], "intl.locale.requested": language,
                ...prefs },
        };
    const browser = await puppeteer.launch({ headless: true, env, protocolTimeout: 60000, ...options });
    return {
        browser,
        close: async () => {
            await browser.close();
            fs.rmSync(home, { recursive: true, force: true });
        },
    };
}

module.exports = { launchBrowser };
