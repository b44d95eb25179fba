// How the page fits its screen, as the web tests check it: what the page
// shows, measured inside it, and what is wrong with that.
"use strict";

// The smallest button a finger can hit, in CSS pixels.
const Touch = 44;

// What the page shows: the window's parts and, with a box open, the box.
// Runs in the page.
function measure() {
    const rect = (element) => element && element.getBoundingClientRect().toJSON();
    const box = document.getElementById("box");
    // The buttons a player sees: neither hidden nor kept unseen for a
    // screen reader's sake.
    const buttons = [...document.querySelectorAll("button")]
        .filter((b) => b.offsetParent !== null && !b.classList.contains("unseen"));
    const css = (element, property) => parseFloat(getComputedStyle(element)[property]);
    return {
        viewport: { width: innerWidth, height: innerHeight },
        scroll: { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight },
        button: rect(document.getElementById("command1")),
        picture: rect(document.getElementById("image1")),
        over: document.getElementById("over").textContent ? rect(document.getElementById("over")) : null,
        buttonText: css(document.getElementById("command1"), "fontSize"),
        buttons: buttons.map((b) => ({ name: b.textContent, ...rect(b) })),
        box: box ? {
            ...rect(box),
            text: css(document.getElementById("box-text"), "fontSize"),
            scrollWidth: box.scrollWidth,
            clientWidth: box.clientWidth,
        } : null,
    };
}

const within = (r, viewport) => r.left >= 0 && r.top >= 0 && r.right <= viewport.width + 0.5
    && r.bottom <= viewport.height + 0.5;
const withinSideways = (r, viewport) => r.left >= 0 && r.right <= viewport.width + 0.5;
const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// What is wrong with the window as measured: scrolling, anything cut, the
// button not over the picture as wide as it, the picture out of
// proportion, the end's line over the picture, a button too small for a
// finger. With scrollsDown, the page may scroll down, never sideways.
function windowProblems(shown, { scrollsDown = false } = {}) {
    const { viewport, scroll } = shown;
    const inView = scrollsDown ? withinSideways : within;
    const problems = [];
    const expect = (condition, problem) => condition || problems.push(problem);
    expect(scroll.width <= viewport.width && (scrollsDown || scroll.height <= viewport.height),
        `the page scrolls (${scroll.width} x ${scroll.height} in ${viewport.width} x ${viewport.height})`);
    expect(inView(shown.button, viewport) && inView(shown.picture, viewport), "the window is cut");
    expect(shown.button.bottom <= shown.picture.top && Math.abs(shown.button.width - shown.picture.width) < 1,
        "the button is not over the picture, as wide as it");
    expect(Math.abs(shown.picture.width / shown.picture.height - 488 / 376) < 0.01, "the picture is out of proportion");
    expect(!shown.over || !overlaps(shown.over, shown.picture), "the end's line covers the picture");
    for (const button of shown.buttons) {
        expect(button.width >= Touch && button.height >= Touch,
            `the button "${button.name}" is ${button.width} x ${button.height}`);
    }
    return problems;
}

// What is wrong with the window and its open box: the box cut or scrolling
// sideways, or its text not the size of the window's.
function boxProblems(shown, options) {
    const { box, viewport } = shown;
    const problems = windowProblems(shown, options);
    const expect = (condition, problem) => condition || problems.push(problem);
    expect(within(box, viewport), "the box is cut");
    expect(box.scrollWidth <= box.clientWidth, "the box scrolls sideways");
    expect(box.text === shown.buttonText, `the box's text is ${box.text} px beside the button's ${shown.buttonText}`);
    return problems;
}

module.exports = { measure, windowProblems, boxProblems };
