// Starts the module of the game this page's address names, with the downloads the page began in
// its head, and, once the first frame is on the screen, the service worker that keeps the build
// for playing without a network.
'use strict';

(function () {
  var message = document.getElementById('message');
  var early = window.puzzlesEarly || {};

  function fail(text) {
    console.error(text);
    message.textContent = text;
    message.hidden = false;
  }

  // Compiled while it downloads when the server names it application/wasm; otherwise (a server
  // that does not know the type) from its bytes, still without a second download.
  function instantiateWasm(imports, receive) {
    (early.wasm || fetch('puzzles.wasm', {credentials: 'same-origin'})).then(function (response) {
      if (!response.ok) throw new Error('puzzles.wasm: HTTP ' + response.status);
      var type = response.headers.get('Content-Type') || '';
      if (WebAssembly.instantiateStreaming && /^application\/wasm\b/.test(type))
        return WebAssembly.instantiateStreaming(response, imports);
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (result) {
      receive(result.instance, result.module);
    }, function (e) {
      fail('The game cannot start: ' + e);
    });
    return {};
  }

  // The worker comes after the first frame: by then the page has fetched its files, and the worker
  // takes them from the browser's cache instead of downloading them again. A page a worker already
  // serves asks for a new version, so a deploy reaches the player on the next load.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).then(function (registration) {
      if (navigator.serviceWorker.controller) registration.update().catch(function () {});
      return navigator.serviceWorker.ready;
    }).then(function (registration) {
      // What this page fetched before the worker was there, and what it fetches from now on.
      var tell = function (entries) {
        var urls = entries.map(function (e) { return e.name; });
        if (registration.active && urls.length) registration.active.postMessage({keep: urls});
      };
      tell(performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource')));
      if (window.PerformanceObserver) new PerformanceObserver(function (list) { tell(list.getEntries()); }).observe({type: 'resource'});
    }).catch(function (e) { console.error('no offline copy: ' + e); });
  }

  window.puzzlesStart = function () {
    Puzzles({
      // The content is unpacked at /content of the module's file system.
      preRun: [function (m) { m.ENV.PUZZLES_CONTENT_DIR = '/content'; }],
      instantiateWasm: instantiateWasm,
      puzzlesContent: early.content,
      onFirstFrame: keepOffline,
      print: function (text) { console.log(text); },
      // The engine's log: its error lines start with "error: "; the rest is its debug log.
      printErr: function (text) { if (/^error: /.test(text)) console.error(text); else console.log(text); },
    }).catch(function (e) { fail('The game cannot start: ' + e); });
  };
})();
