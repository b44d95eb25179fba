// Keeps the game for playing offline.
"use strict";

if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js").catch(() => {
        // Without it the game still plays; it only cannot be kept offline.
    });
}
