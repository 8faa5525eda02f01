// Plays offline after the first visit: what the page needs to start is kept when the worker
// installs (the first visit's own fetches come before the worker takes the page over), and every
// file the page fetches from its own folder afterwards is kept too. The network's answer is
// preferred while there is one, so a new build is never hidden.
const CACHE = "haulmark";
const kPage = ["./", "index.html", "page.js", "haulmark.js", "haulmark.wasm", "haulmark.data", "manifest.webmanifest", "icon.svg"];
self.addEventListener("install", (event) =>
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(kPage)).then(() => self.skipWaiting())));
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())),
  );
});
