// A static web server for the site, as any school's server is: files by
// their percent-decoded names, each with its type, "not modified" for a
// request that has it already, and text compressed with gzip. It counts the
// bytes it sends. A test may replace a file's content, or have a request for
// it never answered.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const Types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".jpg": "image/jpeg",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".woff2": "font/woff2",
    ".txt": "text/plain; charset=utf-8",
};
const Compressed = new Set([".html", ".js", ".css", ".wasm", ".webmanifest", ".svg", ".txt"]);

// overrides: file name -> Buffer (its content instead), "missing" (not
// found) or "never" (no answer).
function startServer(site, overrides = {}) {
    const stats = { bytes: 0, requests: [] };
    const pending = new Set();
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, "http://localhost");
        let name = decodeURIComponent(url.pathname).replace(/^\/+/, "");
        if (name === "") {
            name = "index.html";
        }
        stats.requests.push(name);
        const send = (status, headers, body = Buffer.alloc(0)) => {
            response.writeHead(status, { ...headers, "Content-Length": body.length });
            response.end(body);
            stats.bytes += body.length;
        };
        if (overrides[name] === "never") {
            pending.add(response);
            return;
        }
        const file = path.join(site, name);
        if (overrides[name] === "missing" || name.includes("..") || !(name in overrides || (fs.existsSync(file) && fs.statSync(file).isFile()))) {
            send(404, { "Content-Type": "text/plain" }, Buffer.from("Not found"));
            return;
        }
        const modified = name in overrides ? new Date(0) : fs.statSync(file).mtime;
        modified.setMilliseconds(0);
        const since = request.headers["if-modified-since"];
        if (since && new Date(since) >= modified) {
            send(304, { "Last-Modified": modified.toUTCString() });
            return;
        }
        let body = name in overrides ? overrides[name] : fs.readFileSync(file);
        const extension = path.extname(name);
        const headers = { "Content-Type": Types[extension] || "application/octet-stream",
            "Last-Modified": modified.toUTCString(), "Cache-Control": "no-cache" };
        if (Compressed.has(extension) && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
            body = zlib.gzipSync(body, { level: 9 });
            headers["Content-Encoding"] = "gzip";
        }
        send(200, headers, body);
    });
    return new Promise((resolve) => {
        server.listen(0, "127.0.0.1", () => {
            resolve({
                url: `http://127.0.0.1:${server.address().port}/`,
                stats,
                close: () => new Promise((done) => {
                    for (const response of pending) {
                        response.destroy();
                    }
                    server.closeAllConnections();
                    server.close(done);
                }),
            });
        });
    });
}

module.exports = { startServer };
