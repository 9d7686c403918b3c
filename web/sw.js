// Keeps the game for playing without a network, without downloading anything twice. Each file of
// this version is known by the hash of its bytes (written in by web/finish_site.py), so a copy
// found elsewhere is taken only when it is this version's: from an older version's cache, from
// the browser's own cache (what the page fetched before this worker was there), and only then
// from the network. The page tells the worker what it fetched; what passes through the worker is
// kept as it passes. Any change of any file of the site makes a new version, which replaces this
// one on the page's next load.
'use strict';
var VERSION = '__VERSION__';
var FILES = __FILES__;
// Kept at install: what the start page and any game's page need. A game's content, its sounds
// and the music are kept once a page has used them.
var SHELL = ["index.html", "play.html", "play.js", "start.js", "style.css", "manifest.webmanifest", "puzzles.js", "puzzles.wasm"];
var PREFIX = 'puzzles-';
var CACHE = PREFIX + VERSION;

// The site's path of a URL inside the worker's scope (the query left out: every game's page is the
// one play.html), or null for a URL outside it.
function pathOf(url) {
  var u = new URL(url);
  u.search = '';
  u.hash = '';
  var scope = self.registration.scope;
  if (u.href.indexOf(scope) !== 0) return null;
  var p;
  try {
    p = decodeURIComponent(u.href.substring(scope.length));
  } catch (e) {
    return null;
  }
  if (p === '' || p.slice(-1) === '/') p += 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, p) ? p : null;
}

function keyOf(path) {
  return new URL(path === 'index.html' ? './' : path, self.registration.scope).href;
}

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return (b < 16 ? '0' : '') + b.toString(16); }).join('');
}

// A response holding exactly this version's bytes of `path`, made afresh (no redirect, no coding
// left over) with the headers a page needs; null when the bytes are others.
function verified(response, path) {
  if (!response || !response.ok) return Promise.resolve(null);
  return response.arrayBuffer().then(function (bytes) {
    return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
      if (hex(digest) !== FILES[path]) return null;
      var headers = {};
      ['Content-Type', 'ETag', 'Last-Modified'].forEach(function (h) {
        var v = response.headers.get(h);
        if (v) headers[h] = v;
      });
      return new Response(bytes, {status: 200, headers: headers});
    });
  });
}

function olderCaches() {
  return caches.keys().then(function (names) {
    return names.filter(function (n) { return n.indexOf(PREFIX) === 0 && n !== CACHE; });
  });
}

// The first of `tries` (functions giving a promise of a response or null) to give this version's
// bytes of `path`.
function first(path, tries) {
  if (!tries.length) return Promise.resolve(null);
  return Promise.resolve().then(tries[0]).catch(function () { return null; }).then(function (r) {
    return verified(r, path);
  }).then(function (r) {
    return r || first(path, tries.slice(1));
  });
}

function fromOlder(path) {
  return function () {
    return olderCaches().then(function (names) {
      return names.reduce(function (found, name) {
        return found.then(function (r) {
          return r || caches.open(name).then(function (c) { return c.match(keyOf(path)); });
        });
      }, Promise.resolve(null));
    });
  };
}

// The browser's cache holds a page under the address it was opened with (play.html?game=...):
// the open pages' own addresses are tried too.
function fromBrowserCache(path) {
  return function () {
    return self.clients.matchAll({type: 'window', includeUncontrolled: true}).then(function (pages) {
      var urls = [keyOf(path)];
      pages.forEach(function (c) { if (pathOf(c.url) === path && urls.indexOf(c.url) < 0) urls.push(c.url); });
      return urls.reduce(function (found, url) {
        return found.then(function (r) {
          return r && r.ok ? r : fetch(url, {cache: 'only-if-cached', mode: 'same-origin'}).catch(function () { return null; });
        });
      }, Promise.resolve(null));
    });
  };
}

function fromNetwork(path) {
  return function () { return fetch(keyOf(path), {cache: 'no-cache'}); };
}

// Keeps `path` in this version's cache unless it is there; `network` allows a download when no
// copy of this version is at hand. Resolves to whether it is kept.
function keep(cache, path, network) {
  return cache.match(keyOf(path)).then(function (hit) {
    if (hit) return true;
    var tries = [fromOlder(path), fromBrowserCache(path)];
    if (network) tries.push(fromNetwork(path));
    return first(path, tries).then(function (r) {
      if (!r) return false;
      return cache.put(keyOf(path), r).then(function () { return true; });
    });
  });
}

// The shell, and whatever an older version kept (a game played before stays playable offline).
// A file the network gives with other bytes than this version's means the site is being
// deployed: the install fails and is tried again on a later load.
self.addEventListener('install', function (event) {
  event.waitUntil(Promise.all([caches.open(CACHE), olderCaches()]).then(function (opened) {
    var cache = opened[0];
    return Promise.all(opened[1].map(function (name) {
      return caches.open(name).then(function (c) { return c.keys(); });
    })).then(function (lists) {
      var wanted = SHELL.slice();
      lists.forEach(function (requests) {
        requests.forEach(function (r) {
          var p = pathOf(r.url);
          if (p && wanted.indexOf(p) < 0) wanted.push(p);
        });
      });
      return Promise.all(wanted.map(function (p) {
        return keep(cache, p, true).then(function (kept) {
          if (!kept) throw new Error(p + ': the site does not give this version of it');
        });
      }));
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(olderCaches().then(function (names) {
    return Promise.all(names.map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// What the page fetched before the worker controlled it: kept from the browser's cache, never
// downloaded again (what is not there is kept when it next passes through the worker).
self.addEventListener('message', function (event) {
  var urls = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(urls.map(function (u) {
      var p = typeof u === 'string' ? pathOf(u) : null;
      return p ? keep(cache, p, false) : null;
    }));
  }));
});

// This version's files from the cache; the others, and range requests, as the network gives them.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || request.headers.has('range')) return;
  var path = pathOf(request.url);
  if (!path) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(keyOf(path)).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (response.status === 200) {
          event.waitUntil(verified(response.clone(), path).then(function (r) {
            return r && cache.put(keyOf(path), r);
          }));
        }
        return response;
      });
    });
  }));
});
