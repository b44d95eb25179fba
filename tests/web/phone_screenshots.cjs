// Takes the README's pictures of the web page on a phone, upright: the
// first question box, and the first level's interlude. Answers Yes (Enter)
// to every box, as the account of Yes to every question has it.
//   node phone_screenshots.cjs SITE ACCOUNT OUT-FOLDER
"use strict";

const path = require("path");
const { launchBrowser } = require("./browser.cjs");
const { startServer } = require("./site_server.cjs");
const { PageLog } = require("./page_log.cjs");
const { GameAccount } = require("../account/game_account.cjs");

const [site, accountFile, out] = process.argv.slice(2);
const account = new GameAccount(accountFile);

async function main() {
    const server = await startServer(site);
    const { browser, close } = await launchBrowser("chromium", "fi");
    try {
        const page = await browser.newPage();
        await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
        const log = await PageLog.install(page);
        await page.goto(server.url, { waitUntil: "load" });
        await log.next("the start button to be live", (state) => !state.disabled);
        await page.evaluate(() => document.fonts.ready);
        await page.keyboard.press("Enter");
        const shot = async (name) => {
            const file = path.join(out, `web-${name}.png`);
            await page.screenshot({ path: file });
            console.log(file);
        };
        let boxes = 0;
        for (const call of account.calls) {
            if (call.call === "AskYesNo" || call.call === "ShowNotice") {
                const text = call.call === "AskYesNo" ? call.prompt : call.text;
                await log.next(`the box ${JSON.stringify(text)}`, (state) => state.box !== null && state.box.text === text);
                if (boxes++ === 0) {
                    await shot("question");
                }
                await page.keyboard.press("Enter");
            } else if (call.call === "PauseSeconds") {
                await log.next("the interlude", (state) => state.box === null && state.news !== "");
                // The picture painted.
                await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
                await shot("interlude");
                break;
            }
        }
    } finally {
        await close();
        await server.close();
    }
}

main().catch((error) => {
    console.error(error.stack || String(error));
    process.exit(1);
});
