// The page's service worker: the build's files are kept in a cache named after the
// build, so the installed game starts without a network. The page itself is asked of
// the network first (the cache when there is none): a new build's page names its new
// files (?v=BUILD), which come from the network once and from the cache after, and the
// caches of older builds are deleted. Caches of other games on the same site are left alone.
"use strict";

const BUILD = "@BUILD@";
const CACHE = "centurion-" + BUILD;
const FILES = [
  "./",
  "shell.js?v=" + BUILD,
  "centurion.js?v=" + BUILD,
  "centurion.wasm?v=" + BUILD,
  "centurion.data?v=" + BUILD,
  "manifest.webmanifest",
  "icons/centurion-192.png",
  "icons/centurion-512.png",
  "icons/centurion.svg",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("centurion-") && n !== CACHE)
                                         .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(
      fetch(request)
        .then((response) => {
          if (response.ok) {
            const copy = response.clone();
            caches.open(CACHE).then((cache) => cache.put("./", copy));
          }
          return response;
        })
        .catch(() => caches.match("./")));
    return;
  }
  event.respondWith(
    caches.match(request).then((cached) => cached || fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(request, copy));
      }
      return response;
    })));
});
