// Fits the window to the screen, and keeps the game for playing offline.
"use strict";

(() => {
    const form = document.getElementById("form1");
    const [Width, Height] = [504, 448];
    const fit = () => {
        const scale = Math.min(window.innerWidth / Width, window.innerHeight / Height);
        form.style.setProperty("--scale", String(scale));
    };
    window.addEventListener("resize", fit);
    fit();

    if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("service-worker.js").catch(() => {
            // Without it the game still plays; it only cannot be kept offline.
        });
    }
})();
