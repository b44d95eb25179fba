// The page's side of the game's view: the button, the picture area, the
// boxes and the pauses. The game (tassula.js, from C++) calls TassulaView.
"use strict";

const TassulaView = (() => {
    const byId = (id) => document.getElementById(id);
    const button = byId("command1");
    const area = byId("image1");
    const liveNews = byId("news");
    const box = byId("box");
    const boxTitle = byId("box-title");
    const boxNews = byId("box-news");
    const boxText = byId("box-text");
    const [yes, no, ok] = ["box-yes", "box-no", "box-ok"].map(byId);

    // A picture that has not come in this time is reported as missing.
    const PictureTimeoutMs = 15000;
    const Finnish = (navigator.languages || [navigator.language]).some((l) => /^fi\b/i.test(l));
    yes.textContent = Finnish ? "Kyllä" : "Yes";
    no.textContent = Finnish ? "Ei" : "No";
    ok.textContent = "OK";

    // A click beside a box, or on its empty parts, leaves the focus on its
    // button, so that Enter still answers as the box proposes.
    box.addEventListener("mousedown", (event) => {
        if (!(event.target instanceof HTMLButtonElement)) {
            event.preventDefault();
        }
    });

    let gameStarted = false;
    let fetched = null;   // the picture last fetched, as a Blob
    let shownUrl = null;  // the object URL of the picture on screen
    // What changed on screen since a screen reader was last told: a new
    // picture's description and a new caption. It is told with the next
    // box, as its description, or in a live region when a pause comes first.
    let news = { picture: "", caption: "" };

    const takeNews = () => {
        const text = [news.picture, news.caption].filter((part) => part !== "").join(" ");
        news = { picture: "", caption: "" };
        return text;
    };
    const announce = () => {
        const text = takeNews();
        if (text !== "") {
            liveNews.textContent = text;
        }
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
                throw new RangeError(`tiedosto on liian suuri (${length} tavua)`);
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
                throw new RangeError(`tiedosto on liian suuri (yli ${maxBytes} tavua)`);
            }
            chunks.push(value);
        }
    };

    const fetchFile = async (name, maxBytes) => {
        const abort = new AbortController();
        const timer = setTimeout(() => abort.abort(), PictureTimeoutMs);
        try {
            // The bare name, relative to the page, in UTF-8 and composed
            // form, as the server keeps it.
            const response = await fetch(encodeURIComponent(name.normalize("NFC")), { signal: abort.signal });
            if (response.status === 404 || response.status === 410) {
                throw new Error("tiedostoa ei löydy");
            }
            if (!response.ok) {
                throw new Error(`tiedostoa ei voi lukea (palvelin vastasi ${response.status})`);
            }
            return await contentWithin(response, maxBytes);
        } catch (error) {
            if (abort.signal.aborted) {
                throw new Error(`tiedosto ei tullut ${PictureTimeoutMs / 1000} sekunnissa`);
            }
            if (error instanceof TypeError) {
                throw new Error("tiedostoa ei voi lukea (yhteys palvelimeen ei toimi)");
            }
            throw error;
        } finally {
            clearTimeout(timer);
        }
    };

    // A modal box; resolves with the button that closed it.
    const openBox = (title, text, buttons, isQuestion) =>
        new Promise((resolve) => {
            boxTitle.textContent = title;
            boxNews.textContent = takeNews();
            boxText.textContent = text;
            for (const each of [yes, no, ok]) {
                each.hidden = !buttons.includes(each);
            }
            const close = (answer) => {
                box.removeEventListener("cancel", onCancel);
                for (const each of buttons) {
                    each.onclick = null;
                }
                box.close();
                resolve(answer);
            };
            // Escape closes a notice as its OK does, and never a question.
            const onCancel = (event) => {
                event.preventDefault();
                if (!isQuestion) {
                    close(ok);
                }
            };
            box.addEventListener("cancel", onCancel);
            // Where the browser knows it, nothing but its buttons closes a
            // question; a notice Escape does too.
            box.setAttribute("closedby", isQuestion ? "none" : "closerequest");
            for (const each of buttons) {
                each.onclick = () => close(each);
            }
            box.showModal();
            buttons[0].focus();
        });

    const pageFolder = () => newUtf8(new URL(".", location.href).href);

    return {
        ready() {
            button.disabled = false;
            button.focus();
            button.addEventListener("click", () => {
                if (!gameStarted) {
                    gameStarted = true;
                    Module.ccall("StartGame", null, [], [], { async: true });
                }
            });
        },

        setButtonCaption(caption) {
            if (caption !== button.textContent) {
                button.textContent = caption;
                news.caption = caption;
            }
        },

        setButtonEnabled(enabled) {
            button.disabled = !enabled;
        },

        async fetchPicture(name, maxBytes, sizeOut, reasonOut) {
            let bytes;
            try {
                fetched = await fetchFile(name, maxBytes);
                bytes = new Uint8Array(await fetched.arrayBuffer());
            } catch (error) {
                fetched = null;
                HEAPU32[reasonOut >> 2] = newUtf8(error.message);
                return 0;
            }
            const memory = Module._malloc(Math.max(bytes.length, 1));
            HEAPU8.set(bytes, memory);
            HEAPU32[sizeOut >> 2] = bytes.length;
            return memory;
        },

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
                return newUtf8("selain ei voinut purkaa kuvaa");
            }
            area.replaceChildren(picture);
            if (shownUrl !== null) {
                URL.revokeObjectURL(shownUrl);
            }
            shownUrl = url;
            news.picture = description;
            return 0;
        },

        async askYesNo(title, prompt) {
            return (await openBox(title, prompt, [yes, no], true)) === yes ? 1 : 0;
        },

        async showNotice(title, text) {
            await openBox(title, text, [ok], false);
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

        pageFolder,

        async endGame() {
            announce();
            button.disabled = true;
            byId("over").hidden = false;
            await new Promise(() => {});
        },
    };
})();

// The runtime of the game (tassula.js) finds its WebAssembly beside the page.
var Module = { noExitRuntime: true };
