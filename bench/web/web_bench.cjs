// Measures the web build in Debian's Chromium against its yardsticks, and
// prints one table, each figure the median of several runs beside its
// target:
// - page ready (the start button live) against a bare page with one button;
// - bytes sent by the server for a whole first game (the page, the offline
//   cache and the game) against the pictures alone;
// - ShowPicture (fetch, checks, decode, show) against the browser's own
//   fetch and img.decode() of the same file;
// - the page's CPU time (its renderer's main thread) during the game's
//   pauses against the time measured.
// The game is played as its account of Yes to every question has it.
//   node web_bench.cjs SITE ACCOUNT [LOADS]
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { launchBrowser } = require("../../tests/web/browser.cjs");
const { startServer } = require("../../tests/web/site_server.cjs");
const { PageLog, waitForOfflineCache } = require("../../tests/web/page_log.cjs");
const { GameAccount } = require("../../tests/account/game_account.cjs");

const [site, accountFile, loadsArgument] = process.argv.slice(2);
const account = new GameAccount(accountFile);
const loads = Number(loadsArgument || 15);
const MeasuredPauseMs = 4000;
const PictureNames = fs.readdirSync(site).filter((name) => name.endsWith(".jpg"));

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The CPU time the page's renderer has spent on its main thread, in ms.
async function pageCpuMs(page) {
    const metrics = await page.metrics();
    return metrics.TaskDuration * 1000;
}

// Milliseconds from navigation to a live start button, each load in a new
// page of a new browser, so that nothing is cached but by the server.
async function pageReady(server, page) {
    const times = [];
    for (let i = 0; i < loads; ++i) {
        const { browser, close } = await launchBrowser("chromium", "fi");
        const tab = await browser.newPage();
        const log = await PageLog.install(tab);
        await tab.goto(server.url + page, { waitUntil: "load" });
        const live = await log.next("a live button", (state) => !state.disabled);
        times.push(live.time);
        await close();
    }
    return median(times);
}

async function measureGame(server, browser) {
    const page = await browser.newPage();
    const log = await PageLog.install(page);
    await page.goto(server.url, { waitUntil: "load" });
    await log.next("a live button", (state) => !state.disabled);
    await waitForOfflineCache(page);
    await page.keyboard.press("Enter");
    let pauseCpuMs = 0;
    let pauseMs = 0;
    let shown = null;
    // The driver acts only while a box is open, so that it takes no time
    // from the page while a picture is being shown.
    for (const [call, following] of account.following()) {
        if (call.call === "AskYesNo" || call.call === "ShowNotice") {
            const text = call.call === "AskYesNo" ? call.prompt : call.text;
            await log.next(`the box ${JSON.stringify(text)}`, (state) => state.box !== null && state.box.text === text);
            await page.keyboard.press("Enter");
        } else if (call.call === "ShowPicture") {
            shown = call;
        } else if (call.call === "PauseSeconds" && following.call !== "ShowPicture") {
            // The interlude's second pause, from its picture to the next
            // level or the end.
            await log.next(`the picture ${shown.file}`, (state) => state.alt === shown.description);
            // Once the picture is painted, four of the pause's five seconds,
            // with nothing of the driver waiting in the page meanwhile (a
            // pending evaluation costs the page more than the pause does).
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
            const before = await pageCpuMs(page);
            const started = Date.now();
            await new Promise((resolve) => setTimeout(resolve, MeasuredPauseMs));
            pauseCpuMs += (await pageCpuMs(page)) - before;
            pauseMs += Date.now() - started;
            await log.next("what follows the pause", (state) => state.box !== null || state.over !== "");
            log.putBack();
        }
    }
    // Each ShowPicture from the start of its file's fetch to the picture on
    // screen: the game's fetches of pictures, in order, are its calls.
    const fetchStarts = await page.evaluate(() => performance.getEntriesByType("resource")
        .filter((entry) => entry.name.endsWith(".jpg")).map((entry) => entry.startTime));
    const shownTimes = [];
    let number = 0;
    for (const entry of log.entries) {
        if (entry.state.picture !== number) {
            number = entry.state.picture;
            shownTimes.push(entry.time);
        }
    }
    const showTimes = shownTimes.map((time, i) => time - fetchStarts[i]);
    if (showTimes.length !== fetchStarts.length) {
        throw new Error(`${showTimes.length} pictures shown, ${fetchStarts.length} fetched`);
    }
    // The same files, fetched and decoded by the browser alone, in the same
    // page, each as the game shows a picture: as a box closes.
    const reference = await page.evaluate(async (names) => {
        const box = document.body.appendChild(document.createElement("dialog"));
        const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
        const times = [];
        for (let round = 0; round < 2; ++round) {
            for (const name of names) {
                box.show();
                await frame();
                await frame();
                box.close();
                const start = performance.now();
                const response = await fetch(encodeURIComponent(name));
                const url = URL.createObjectURL(await response.blob());
                const picture = new Image();
                picture.src = url;
                await picture.decode();
                document.getElementById("image1").replaceChildren(picture);
                times.push(performance.now() - start);
                URL.revokeObjectURL(url);
            }
        }
        return times;
    }, PictureNames);
    await page.close();
    return {
        showPicture: median(showTimes),
        decode: median(reference),
        pauseShare: pauseCpuMs / pauseMs,
    };
}

async function chromiumVersion() {
    const { browser, close } = await launchBrowser("chromium", "fi");
    const version = (await browser.version()).replace(/^[^/]*\//, "");
    await close();
    return version;
}

async function main() {
    const bare = fs.mkdtempSync(path.join(os.tmpdir(), "tassula-bare-"));
    fs.writeFileSync(path.join(bare, "index.html"), "<!DOCTYPE html>\n<html lang=\"fi\"><head><meta charset=\"utf-8\">" +
        "<title>Tassula</title></head><body><main><button id=\"command1\" type=\"button\">Aloita peli.</button>" +
        "<div id=\"image1\"></div></main><p id=\"over\" hidden></p><div id=\"news\"></div><dialog id=\"box\"></dialog></body></html>\n");
    const bareServer = await startServer(bare);
    const server = await startServer(site);
    const bareReady = await pageReady(bareServer, "");
    const ready = await pageReady(server, "");

    const gameServer = await startServer(site);
    const { browser, close } = await launchBrowser("chromium", "fi");
    const game = await measureGame(gameServer, browser);
    await close();
    const pictureBytes = PictureNames.reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
    const sent = gameServer.stats.bytes;
    await Promise.all([bareServer.close(), server.close(), gameServer.close()]);
    fs.rmSync(bare, { recursive: true, force: true });

    const rows = [
        ["Page ready (start button live)", `${ready.toFixed(0)} ms`, `bare page ${bareReady.toFixed(0)} ms`,
            ready / bareReady, "≤ 1.10 × bare page", ready / bareReady <= 1.1],
        ["Bytes for a whole first game", `${(sent / 1024).toFixed(0)} KiB`, `pictures ${(pictureBytes / 1024).toFixed(0)} KiB`,
            sent / pictureBytes, "≤ 1.05 × the pictures", sent / pictureBytes <= 1.05],
        ["ShowPicture", `${game.showPicture.toFixed(1)} ms`, `img.decode() ${game.decode.toFixed(1)} ms`,
            game.showPicture / game.decode, "≤ 1.3 × the browser's own", game.showPicture / game.decode <= 1.3],
        ["CPU time of the pauses", `${(game.pauseShare * 100).toFixed(2)} %`, "of their length", null, "< 1 % of the pauses",
            game.pauseShare < 0.01],
    ];
    console.log("");
    console.log("| Measure (the web build in Chromium) | Tassula | Yardstick | Ratio | Target | Verdict |");
    console.log("| --- | ---: | ---: | ---: | --- | --- |");
    for (const [measure, figure, yardstick, ratio, target, met] of rows) {
        console.log(`| ${measure} | ${figure} | ${yardstick} | ${ratio === null ? "" : ratio.toFixed(2)} | ${target} | ${met ? "met" : "MISSED"} |`);
    }
    console.log(`\nMedians of ${loads} page loads of each and of the 20 pictures of one game, in Chromium ${await chromiumVersion()}.`);
}

main().catch((error) => {
    console.error(error.stack || String(error));
    process.exit(1);
});
