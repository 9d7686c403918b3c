// Starts the module of the game this page's address names, and the service worker that keeps the
// build for playing without a network.
'use strict';

window.puzzlesStart = function () {
  var message = document.getElementById('message');
  Puzzles({
    // The content is packed at /content of the module's file system.
    preRun: [function (m) { m.ENV.PUZZLES_CONTENT_DIR = '/content'; }],
    print: function (text) { console.log(text); },
    // The engine's log: its error lines start with "error: "; the rest is its debug log.
    printErr: function (text) { if (/^error: /.test(text)) console.error(text); else console.log(text); },
  }).catch(function (e) {
    message.textContent = 'The game cannot start: ' + e;
    message.hidden = false;
  });
};

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(function (e) { console.error('no offline copy: ' + e); });
}
