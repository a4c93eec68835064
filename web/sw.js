// The page's service worker: keeps every file of one build of the page in a
// cache of its own, so that the page starts and computes with no server. The
// build (tools/stamp-web-worker) writes in the cache's name, which changes with
// any byte of the page, and the list of the page's files; a new build is a new
// worker, which fills its cache, takes over and drops the caches of the builds
// before it.
const kCachePrefix = "zorvik-page-";
const kCacheName = kCachePrefix + "@PAGE_VERSION@";
const kPageFiles = [/* @PAGE_FILES@ */];

// The page's files straight from this build's cache, the worker neither
// started nor asked, which a start with no server would otherwise wait for.
// The page's folder and an address with a query are left to the fetch handler
// below, as is every request in a browser without static routes.
function staticRoutes() {
    const scope = new URL(self.registration.scope);
    const inScope = (pathname, search) => ({
        protocol: scope.protocol.slice(0, -1), hostname: scope.hostname, port: scope.port,
        pathname, search, hash: "*",
    });
    return [
        { condition: { urlPattern: inScope(scope.pathname, "*") }, source: "fetch-event" },
        { condition: { urlPattern: inScope(scope.pathname + "*", ""), requestMethod: "GET" },
          source: { cacheName: kCacheName } },
    ];
}

// Routes the browser refuses (an address it cannot match, say) leave every
// request to the fetch handler: the page still starts, only later.
function addStaticRoutes(event) {
    const refused = (error) => console.warn(`sw.js: no static routes: ${error.message || error}`);
    try {
        return event.addRoutes(staticRoutes()).catch(refused);
    } catch (error) {
        refused(error);
        return Promise.resolve();
    }
}

self.addEventListener("install", (event) => {
    const routed = event.addRoutes ? addStaticRoutes(event) : Promise.resolve();
    // Past the browser's HTTP cache, so that a new build is never mixed with
    // files of an old one.
    event.waitUntil(Promise.all([routed, caches.open(kCacheName)
        .then((cache) => cache.addAll(kPageFiles.map((file) => new Request(file, { cache: "reload" }))))])
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith(kCachePrefix) && name !== kCacheName)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The page's folder itself is its index.html.
function cachedRequest(request) {
    const url = new URL(request.url);
    if (url.pathname === new URL("./", self.registration.scope).pathname)
        return new URL("index.html", self.registration.scope).href;
    return request;
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
        return;
    event.respondWith(caches.open(kCacheName)
        .then((cache) => cache.match(cachedRequest(request), { ignoreSearch: true }))
        .then((cached) => cached || fetch(request)));
});
