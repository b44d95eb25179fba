// The page's side of the game's view: the button, the picture area, the
// boxes and the pauses. The game (tassula.js, from C++) calls TassulaView and
// gives every text the page shows; the page hands back what happened, as
// values and codes.
"use strict";

const TassulaView = (() => {
    const byId = (id) => document.getElementById(id);
    let button = byId("command1");
    const area = byId("image1");
    // Two lines for the news of pauses, taking turns.
    let newsLine = byId("news");
    let otherNewsLine = newsLine.cloneNode(false);
    otherNewsLine.removeAttribute("id");
    newsLine.after(otherNewsLine);
    const over = byId("over");
    const boxTemplate = byId("box-template");

    // Why a picture's file could not be had; the game words the report
    // (FetchFailure in Form1.cpp).
    const Failure = { Missing: 1, ServerStatus: 2, TooLarge: 3, TooLargeOver: 4, NotArrived: 5, NoConnection: 6 };
    class FetchError extends Error {
        constructor(code, detail = 0) {
            super(`fetch failure ${code}`);
            this.code = code;
            this.detail = detail;
        }
    }

    // The box buttons' labels are the browser's language's, as a platform's
    // own message box has them.
    const Finnish = (navigator.languages || [navigator.language]).some((l) => /^fi\b/i.test(l));
    const Labels = { yes: Finnish ? "Kyllä" : "Yes", no: Finnish ? "Ei" : "No", ok: "OK" };

    let gameStarted = false;
    let gameOver = false;
    let fetched = null;   // the picture last fetched, as a Blob
    let shownUrl = null;  // the object URL of the picture on screen
    // What changed on screen since a screen reader was last told: a new
    // picture's description and a new caption. It is told with the next
    // box, as the start of its description, or on a line of its own when a
    // pause comes first.
    let news = { picture: "", caption: "" };

    const takeNews = () => {
        const text = [news.picture, news.caption].filter((part) => part !== "").join(" ");
        news = { picture: "", caption: "" };
        return text;
    };
    // What the pauses since the last box told, which the next box carries
    // on the braille line: a braille reader reads far slower than a pause
    // lasts, and speech, which has said it, does not say it again.
    let toldInPauses = [];
    // The news of a pause takes the focus, unseen, as a picture named by
    // it (the news is a picture's, and its caption): a screen reader says it
    // as it comes, and keeps it on the braille line, where the display
    // starts, for as long as the pause lasts, where a live region's news
    // would only flash there and give way to whatever was there before.
    // Each piece of news comes on the other line, as a new focus; neither
    // goes, since a screen reader whose focus goes moves on silently.
    const announce = () => {
        const text = takeNews();
        if (text !== "") {
            toldInPauses.push(text);
            [newsLine, otherNewsLine] = [otherNewsLine, newsLine];
            otherNewsLine.removeAttribute("id");
            newsLine.id = "news";
            newsLine.setAttribute("aria-label", text);
            focusNext(newsLine);
        }
    };

    // Old news would be read again when the page behind comes back, as a
    // box closes or the game ends.
    const forgetNews = () => {
        newsLine.removeAttribute("aria-label");
        otherNewsLine.removeAttribute("aria-label");
    };

    // What has done its part (a box answered, the button of a game over)
    // keeps the focus, unseen, until the next thing to tell takes it.
    // Closing a dialog would hand the focus back to what had it before
    // (Firefox 140 does so even with the focus moved out first), and a focus
    // left to the page makes a screen reader name the document, which,
    // coming as the next box opens, takes that box's place. What is left
    // goes a second after: a screen reader still holding it as the focus
    // would move on, silently, to what follows it, which may be the next
    // box's button, whose box then goes unsaid. The browser tells of a
    // change after it has laid the page out; a second is ample.
    let leaving = [];
    const focusNext = (element) => {
        element.focus();
        const gone = leaving;
        leaving = [];
        setTimeout(() => gone.forEach((each) => each.remove()), 1000);
    };

    const utf8 = new TextEncoder();
    const newUtf8 = (text) => {
        const bytes = utf8.encode(text);
        const memory = Module._malloc(bytes.length + 1);
        HEAPU8.set(bytes, memory);
        HEAPU8[memory + bytes.length] = 0;
        return memory;
    };

    // The response's content, refused as soon as it passes maxBytes. One of
    // a length known and within the bound is taken whole, as the browser
    // keeps it; one of no length is read piece by piece.
    const contentWithin = async (response, maxBytes) => {
        const length = response.headers.get("Content-Length");
        if (length !== null && !response.headers.has("Content-Encoding")) {
            if (Number(length) > maxBytes) {
                throw new FetchError(Failure.TooLarge, Number(length));
            }
            return response.blob();
        }
        const reader = response.body.getReader();
        const chunks = [];
        let total = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) {
                return new Blob(chunks);
            }
            total += value.length;
            if (total > maxBytes) {
                await reader.cancel();
                throw new FetchError(Failure.TooLargeOver);
            }
            chunks.push(value);
        }
    };

    const fetchFile = async (name, maxBytes, timeoutMs) => {
        const abort = new AbortController();
        const timer = setTimeout(() => abort.abort(), timeoutMs);
        try {
            // The bare name, relative to the page, in UTF-8 and composed
            // form, as the server keeps it.
            const response = await fetch(encodeURIComponent(name.normalize("NFC")), { signal: abort.signal });
            if (response.status === 404 || response.status === 410) {
                throw new FetchError(Failure.Missing);
            }
            if (!response.ok) {
                throw new FetchError(Failure.ServerStatus, response.status);
            }
            return await contentWithin(response, maxBytes);
        } catch (error) {
            if (abort.signal.aborted) {
                throw new FetchError(Failure.NotArrived);
            }
            if (error instanceof FetchError) {
                throw error;
            }
            throw new FetchError(Failure.NoConnection);
        } finally {
            clearTimeout(timer);
        }
    };

    // A box, modal to the page; resolves with the label of the button that
    // closed it. Each box is a new dialog, opened once, while the window's
    // button stays where the focus was: a screen reader meets it as a new
    // dialog beside the window, and reads its title and text (its
    // description), then the focused button. The browser's own modal
    // dialog would take the window out of the accessibility tree, and a
    // screen reader then finds itself inside the box before its button
    // takes the focus, and reads only the button. The page behind has
    // nothing to focus while the game runs, so the box's shade, which
    // takes every click beside it, is all the modality it needs.
    const openBox = (title, text, labels, isQuestion) =>
        new Promise((resolve) => {
            forgetNews();
            const shade = boxTemplate.content.firstElementChild.cloneNode(true);
            const box = shade.querySelector("dialog");
            const part = (name) => box.querySelector(`.${name}`);
            part("title").textContent = title;
            const news = takeNews();
            part("news").textContent = news;
            part("text").textContent = text;
            const buttons = labels.map((label) => {
                const each = document.createElement("button");
                each.type = "button";
                each.textContent = label;
                part("buttons").append(each);
                return each;
            });
            let answered = false;
            const close = (answer) => {
                if (answered) {
                    return;
                }
                answered = true;
                // Out of sight and out of reach, and no longer the box the
                // page's ids and a screen reader's references name.
                shade.classList.add("answered");
                for (const each of [box, ...box.querySelectorAll("[id]")]) {
                    each.removeAttribute("id");
                }
                box.removeAttribute("aria-labelledby");
                box.removeAttribute("aria-describedby");
                leaving.push(shade);
                resolve(answer);
            };
            // Escape closes a notice as its OK does, and never a question.
            box.addEventListener("keydown", (event) => {
                if (event.key === "Escape") {
                    event.preventDefault();
                    if (!isQuestion) {
                        close(labels[0]);
                    }
                }
            });
            // A click beside a box, or on its empty parts, leaves the focus
            // on its button, so that Enter still answers as the box proposes.
            shade.addEventListener("mousedown", (event) => {
                if (!(event.target instanceof HTMLButtonElement)) {
                    event.preventDefault();
                }
            });
            buttons.forEach((each, index) => each.addEventListener("click", () => close(labels[index])));
            // A braille display starts at the focused button, and a screen
            // reader shows no context in a page: the button's braille label
            // brings the news (the pauses' too) and the text there, before
            // its own label. Its name, which speech uses, stays its label.
            const brailled = [...toldInPauses, news, text, labels[0]];
            toldInPauses = [];
            buttons[0].setAttribute("aria-braillelabel", brailled.filter((part) => part !== "").join(" "));
            document.body.append(shade);
            box.show();
            focusNext(buttons[0]);
        });

    // The press of the window's button: the game once, and after its end a
    // new run of the program.
    const press = () => {
        if (gameOver) {
            location.reload();
        } else if (!gameStarted) {
            gameStarted = true;
            Module.ccall("StartGame", null, [], [], { async: true });
        }
    };

    const loaded = () => new Promise((resolve) => {
        if (document.readyState === "complete") {
            resolve();
        } else {
            window.addEventListener("load", resolve, { once: true });
        }
    });

    return {
        // The page's folder, where the pictures are fetched from.
        pageFolder: () => newUtf8(new URL(".", location.href).href),

        async ready(startCaption) {
            button.textContent = startCaption;
            button.addEventListener("click", press);
            button.disabled = false;
            // A screen reader hears a focus change only once the page has
            // loaded; one before is taken silently.
            await loaded();
            button.focus();
        },

        setButtonCaption(caption) {
            if (caption !== button.textContent) {
                button.textContent = caption;
                news.caption = caption;
            }
        },

        setButtonEnabled(enabled) {
            // A disabled button keeps the focus until the browser notices,
            // and Firefox then hands it to the page, after the first box
            // has taken it: the focus leaves the button now.
            if (!enabled && document.activeElement === button) {
                button.blur();
            }
            button.disabled = !enabled;
        },

        // The picture's file as bytes in the game's memory, or null with
        // why (a Failure code and its detail).
        async fetchPicture(name, maxBytes, timeoutMs, sizeOut, failureOut, detailOut) {
            let bytes;
            try {
                fetched = await fetchFile(name, maxBytes, timeoutMs);
                bytes = new Uint8Array(await fetched.arrayBuffer());
            } catch (error) {
                fetched = null;
                HEAP32[failureOut >> 2] = error instanceof FetchError ? error.code : Failure.NoConnection;
                HEAPF64[detailOut >> 3] = error instanceof FetchError ? error.detail : 0;
                return 0;
            }
            const memory = Module._malloc(Math.max(bytes.length, 1));
            HEAPU8.set(bytes, memory);
            HEAPU32[sizeOut >> 2] = bytes.length;
            return memory;
        },

        // Shows the picture last fetched once the browser has decoded it;
        // false if it could not.
        async showPicture(description) {
            const url = URL.createObjectURL(fetched);
            fetched = null;
            const picture = new Image();
            picture.src = url;
            picture.alt = description;
            try {
                await picture.decode();
            } catch {
                URL.revokeObjectURL(url);
                return false;
            }
            area.replaceChildren(picture);
            if (shownUrl !== null) {
                URL.revokeObjectURL(shownUrl);
            }
            shownUrl = url;
            news.picture = description;
            return true;
        },

        async askYesNo(title, prompt) {
            return (await openBox(title, prompt, [Labels.yes, Labels.no], true)) === Labels.yes;
        },

        async showNotice(title, text) {
            await openBox(title, text, [Labels.ok], false);
        },

        async pause(milliseconds) {
            announce();
            // A timer may fire a little early in some browsers; the pause
            // lasts at least its length.
            const end = performance.now() + milliseconds;
            for (let left = milliseconds; left > 0; left = end - performance.now()) {
                await new Promise((resolve) => setTimeout(resolve, left));
            }
        },

        // The game is over: shown under the picture, and told as the
        // button, live again, takes the focus to play anew: it is named by
        // the end's line and its caption, so that a screen reader says and
        // brailles both, in order, and the braille line keeps them. It is a
        // new button, which a screen reader meets as a new focus; the old
        // one leaves as an answered box does.
        async endGame(overText, playAgainCaption) {
            gameOver = true;
            over.textContent = overText;
            over.parentElement.classList.add("over");
            const told = [takeNews(), overText, playAgainCaption].filter((part) => part !== "").join(" ");
            const again = button.cloneNode(false);
            button.removeAttribute("id");
            again.textContent = playAgainCaption;
            again.disabled = false;
            // A label rather than a reference to the end's line: a screen
            // reader reads what labels a button besides its name.
            again.setAttribute("aria-label", told);
            again.addEventListener("click", press);
            forgetNews();
            const old = button;
            old.classList.add("unseen");
            old.before(again);
            leaving.push(old);
            focusNext(again);
            button = again;
            await new Promise(() => {});
        },
    };
})();

// The runtime of the game (tassula.js) finds its WebAssembly beside the page.
var Module = { noExitRuntime: true };
