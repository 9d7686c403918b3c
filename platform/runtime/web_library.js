// The browser's half of the web backend: the canvas and its drawing, pictures rasterised by the
// browser's SVG renderer, text in the shipped fonts, input, visibility, Web Audio, local storage and
// links. The C++ half (web_*.cpp) calls these; input goes the other way through exported functions.
mergeInto(LibraryManager.library, {
  $PW: {
    canvas: null,
    ctx: null,
    scale: 1,
    ready: false,
    failed: '',
    pictures: {},        // content path -> decoded <img>
    rasters: null,       // key -> canvas, least recently used first (a Map, made at start)
    rasterBytes: 0,
    rasterBudget: 96 << 20,
    fonts: {},           // content path of the font file -> CSS family
    audio: null,
    clips: {},           // content path ("audio/coin.wav") -> AudioBuffer
    music: {want: '', loop: false, volume: 1, node: null, gain: null, buffer: null, loading: false},
    drawn: 0,            // frames drawn, read by the tests and the benchmarks
    firstFrameAt: 0,
    afterFirstFrame: [], // what waits for the first frame to be drawn (the music's download)
    musicAskedAt: 0,

    // Content paths of the game keep their desktop names; the web build ships sounds as Ogg Opus.
    webName: function(path) { return path.replace(/\.wav$/, '.ogg').replace(/\.ttf$/, '.woff2'); },
    family: function(fontPath) { return 'puz-' + fontPath.replace(/[^A-Za-z0-9]/g, '-'); },

    walk: function(dir, out) {
      var FS = Module['FS'];
      var names = [];
      try { names = FS.readdir(dir); } catch (e) { return out; }
      names.forEach(function(n) {
        if (n === '.' || n === '..') return;
        var p = dir + '/' + n;
        if (FS.isDir(FS.stat(p).mode)) PW.walk(p, out); else out.push(p);
      });
      return out;
    },

    // Everything drawn before the first frame: pictures decoded, fonts loaded (the clips right
    // after it); what lies in the other games' folders is left out.
    preload: function(otherGames) {
      var FS = Module['FS'];
      var root = '/content/';
      var files = PW.walk('/content', []);
      var jobs = [];
      files.forEach(function(file) {
        var rel = file.substring(root.length);
        if (rel.split('/').some(function(part) { return otherGames.indexOf(part) >= 0; })) return;
        if (/\.(svg|png)$/.test(rel)) {
          var type = /\.svg$/.test(rel) ? 'image/svg+xml' : 'image/png';
          var url = URL.createObjectURL(new Blob([FS.readFile(file)], {type: type}));
          var img = new Image();
          img.src = url;
          jobs.push(img.decode().then(function() { PW.pictures[rel] = img; },
                                      function() { console.error('content/' + rel + ': cannot be decoded as a picture'); }));
        } else if (/\.woff2$/.test(rel)) {
          var ttf = rel.replace(/\.woff2$/, '.ttf');
          var face = new FontFace(PW.family(ttf), FS.readFile(file));
          jobs.push(face.load().then(function(f) { document.fonts.add(f); PW.fonts[ttf] = PW.family(ttf); },
                                     function() { console.error('content/' + rel + ': cannot be loaded as a font'); }));
        } else if (/^audio\/.*\.ogg$/.test(rel)) {
          // Sound cannot play before the first touch, which comes after the first frame: the clips
          // are decoded then, so the picture comes first.
          var ctx = PW.audioContext();
          if (!ctx) return;
          var wav = rel.replace(/\.ogg$/, '.wav');
          PW.afterFirstFrame.push(function() {
            var bytes = FS.readFile(file);
            ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
              .then(function(b) { PW.clips[wav] = b; },
                    function() { console.error('content/' + rel + ': cannot be decoded as sound'); });
          });
        }
      });
      return Promise.all(jobs);
    },

    audioContext: function() {
      if (PW.audio) return PW.audio;
      var C = window.AudioContext || window.webkitAudioContext;
      if (!C) return null;
      PW.audio = new C();
      // Browsers start sound only from a gesture: the first touch or key unlocks it.
      var unlock = function() {
        if (PW.audio.state !== 'running') PW.audio.resume();
        if (PW.audio.state === 'running') {
          ['pointerdown', 'touchend', 'keydown'].forEach(function(t) { window.removeEventListener(t, unlock, true); });
        }
      };
      ['pointerdown', 'touchend', 'keydown'].forEach(function(t) { window.addEventListener(t, unlock, true); });
      return PW.audio;
    },

    raster: function(path, w, h, tint) {
      var key = path + '@' + w + 'x' + h + (tint ? '#' + tint : '');
      var hit = PW.rasters.get(key);
      if (hit) {
        PW.rasters.delete(key);
        PW.rasters.set(key, hit);
        return hit;
      }
      var img = PW.pictures[path];
      if (!img) return null;
      var c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      var x = c.getContext('2d');
      x.drawImage(img, 0, 0, w, h);
      if (tint) {
        // Multiply by the tint, then keep the picture's own alpha.
        x.globalCompositeOperation = 'multiply';
        x.fillStyle = tint;
        x.fillRect(0, 0, w, h);
        x.globalCompositeOperation = 'destination-in';
        x.drawImage(img, 0, 0, w, h);
      }
      PW.rasters.set(key, c);
      PW.rasterBytes += w * h * 4;
      while (PW.rasterBytes > PW.rasterBudget && PW.rasters.size > 1) {
        var oldest = PW.rasters.keys().next().value;
        var o = PW.rasters.get(oldest);
        PW.rasterBytes -= o.width * o.height * 4;
        o.width = o.height = 0;
        PW.rasters.delete(oldest);
      }
      return c;
    },

    rgba: function(r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },

    fetchMusic: function(clip) {
      var m = PW.music, ctx = PW.audio;
      if (!PW.musicAskedAt) PW.musicAskedAt = performance.now();
      fetch(PW.webName(clip)).then(function(r) { if (!r.ok) throw new Error('HTTP ' + r.status); return r.arrayBuffer(); })
        .then(function(bytes) { return ctx.decodeAudioData(bytes); })
        .then(function(buffer) {
          m.loading = false;
          m.buffer = buffer;
          m.bufferClip = clip;
          if (m.want === clip) PW.startMusic();
        }, function(e) { m.loading = false; console.error(clip + ': the music cannot be loaded (' + e + ')'); });
    },

    startMusic: function() {
      var m = PW.music, ctx = PW.audio;
      if (!m.want || !m.buffer || m.node || !ctx) return;
      m.gain = ctx.createGain();
      m.gain.gain.value = m.volume;
      m.gain.connect(ctx.destination);
      m.node = ctx.createBufferSource();
      m.node.buffer = m.buffer;
      m.node.loop = m.loop;
      m.node.connect(m.gain);
      m.node.onended = function() { if (!m.loop) { m.node = null; } };
      m.node.start();
    },
  },

  // --- start-up ---------------------------------------------------------------------------------

  puz_preload__deps: ['$PW'],
  puz_preload: function(othersPtr) {
    var others = UTF8ToString(othersPtr).split('\n').filter(function(n) { return n; });
    PW.rasters = new Map();
    PW.canvas = document.getElementById('screen');
    PW.ctx = PW.canvas.getContext('2d', {alpha: false});
    PW.preloadStartedAt = performance.now();
    PW.preload(others).then(function() { PW.ready = true; PW.preloadEndedAt = performance.now(); }, function(e) { PW.failed = String(e); PW.ready = true; });
  },

  puz_ready__deps: ['$PW'],
  puz_ready: function() { return PW.ready ? 1 : 0; },

  // The game named by the page's address (?game=NAME), written into `out` (at most `size` bytes).
  puz_game_name: function(out, size) {
    var name = new URLSearchParams(location.search).get('game') || 'heistgrid';
    if (!/^[a-z]{1,32}$/.test(name)) name = '';
    stringToUTF8(name, out, size);
  },

  // "?frames=whole" in the page's address: every changed frame drawn whole (the benchmarks compare).
  puz_whole_frames: function() { return new URLSearchParams(location.search).get('frames') === 'whole' ? 1 : 0; },

  // Hooks the page's events to the exported input functions of the C++ half.
  puz_listen__deps: ['$PW', 'malloc', 'free'],
  puz_listen: function() {
    var c = PW.canvas;
    var at = function(e) {
      var r = c.getBoundingClientRect();
      return [e.clientX - r.left, e.clientY - r.top];
    };
    var down = {};
    var send = function(type, e) {
      var p = at(e);
      Module['_puz_touch'](type, e.pointerId, p[0], p[1], e.timeStamp / 1000);
    };
    c.addEventListener('pointerdown', function(e) {
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      e.preventDefault();
      down[e.pointerId] = true;
      try { c.setPointerCapture(e.pointerId); } catch (err) {}
      send(0, e);
    });
    c.addEventListener('pointermove', function(e) { if (down[e.pointerId]) { e.preventDefault(); send(1, e); } });
    var up = function(e) {
      if (!down[e.pointerId]) return;
      delete down[e.pointerId];
      send(2, e);
    };
    c.addEventListener('pointerup', up);
    c.addEventListener('pointercancel', up);
    // No context menu, no selection, no double-tap zoom on the game.
    c.addEventListener('contextmenu', function(e) { e.preventDefault(); });

    var keyName = function(e) {
      var k = e.code;
      var named = {Escape: 'Escape', ControlLeft: 'LeftControl', ControlRight: 'RightControl', ShiftLeft: 'LeftShift',
                   ShiftRight: 'RightShift', Space: 'Space', Enter: 'Return', ArrowLeft: 'Left', ArrowRight: 'Right',
                   ArrowUp: 'Up', ArrowDown: 'Down', BrowserBack: 'Back'};
      if (named[k]) return named[k];
      if (/^Key[A-Z]$/.test(k)) return k.substring(3);
      if (/^Digit[0-9]$/.test(k)) return k;
      return '';
    };
    var key = function(down) {
      return function(e) {
        var name = keyName(e);
        if (!name || (down && e.repeat)) return;  // a held key is one press
        if (name === 'S' && (e.ctrlKey || e.metaKey)) e.preventDefault();  // the screenshot key, not the page's save
        var n = lengthBytesUTF8(name) + 1, p = _malloc(n);
        stringToUTF8(name, p, n);
        Module['_puz_key'](down ? 1 : 0, p);
        _free(p);
      };
    };
    window.addEventListener('keydown', key(true));
    window.addEventListener('keyup', key(false));

    // The browser's back gesture is the game's back key: one history entry of our own takes it.
    history.pushState({puzzles: true}, '');
    window.addEventListener('popstate', function() {
      history.pushState({puzzles: true}, '');
      var p = _malloc(5);
      stringToUTF8('Back', p, 5);
      Module['_puz_key'](1, p);
      Module['_puz_key'](0, p);
      _free(p);
    });

    // For the browser tests and the benchmarks: the scene's objects, and how many frames were drawn.
    window.puzzles = {
      scene: function() { return JSON.parse(UTF8ToString(Module['_puz_scene']())); },
      framesDrawn: function() { return PW.drawn; },
      firstFrameAt: function() { return PW.firstFrameAt; },
      musicAskedAt: function() { return PW.musicAskedAt; },
      // When the module started loading the content, and when it was all ready (ms from navigation).
      preloadSpan: function() { return [PW.preloadStartedAt || 0, PW.preloadEndedAt || 0]; },
    };

    document.addEventListener('visibilitychange', function() {
      Module['_puz_visible'](document.visibilityState === 'visible' ? 1 : 0);
      if (PW.audio) { if (document.visibilityState === 'visible') PW.audio.resume(); else PW.audio.suspend(); }
    });
  },

  // --- the canvas -------------------------------------------------------------------------------

  // The canvas's CSS size and its device pixels (set here to match); returns 1 when they changed.
  puz_canvas_fit__deps: ['$PW'],
  puz_canvas_fit: function(out) {
    var c = PW.canvas;
    var w = c.clientWidth, h = c.clientHeight;
    var dpr = window.devicePixelRatio || 1;
    var pw = Math.max(1, Math.round(w * dpr)), ph = Math.max(1, Math.round(h * dpr));
    var changed = 0;
    if (c.width !== pw || c.height !== ph) {
      c.width = pw;
      c.height = ph;
      changed = 1;
    }
    HEAPF32[(out >> 2) + 0] = w;
    HEAPF32[(out >> 2) + 1] = h;
    HEAPF32[(out >> 2) + 2] = pw;
    HEAPF32[(out >> 2) + 3] = ph;
    return changed;
  },

  // Starts a frame: reference pixels to device pixels (scaled, then moved by the offset), drawing
  // kept inside the given device-pixel rectangle, which is cleared to the background.
  puz_frame_begin__deps: ['$PW'],
  puz_frame_begin: function(scale, ox, oy, cx, cy, cw, ch, r, g, b) {
    var x = PW.ctx;
    PW.scale = scale;
    x.save();
    x.setTransform(1, 0, 0, 1, 0, 0);
    x.beginPath();
    x.rect(cx, cy, cw, ch);
    x.clip();
    x.fillStyle = PW.rgba(r, g, b, 1);
    x.fillRect(cx, cy, cw, ch);
    x.setTransform(scale, 0, 0, scale, ox, oy);
    x.imageSmoothingQuality = 'medium';
  },

  puz_frame_end__deps: ['$PW'],
  puz_frame_end: function() {
    PW.ctx.restore();
    PW.drawn++;
    if (!PW.firstFrameAt) {
      PW.firstFrameAt = performance.now();
      var waiting = PW.afterFirstFrame;
      PW.afterFirstFrame = [];
      setTimeout(function() { waiting.forEach(function(f) { f(); }); }, 0);
    }
  },

  puz_fill__deps: ['$PW'],
  puz_fill: function(x, y, w, h, r, g, b, a) {
    var c = PW.ctx;
    c.fillStyle = PW.rgba(r, g, b, a);
    c.fillRect(x, y, w, h);
  },

  // A picture's region (fractions of it, from its top left) into (x, y, w, h) reference pixels:
  // turned `rot` degrees clockwise about the centre, mirrored, tinted, only the left `fill` of it
  // shown. Returns 0 when the picture is unknown.
  puz_image__deps: ['$PW'],
  puz_image: function(pathPtr, x, y, w, h, rot, flip, r, g, b, a, fill, rx, ry, rw, rh) {
    var path = UTF8ToString(pathPtr);
    var s = PW.scale;
    // The whole picture rasterised at the size it is shown at in device pixels, in steps of 4 so an
    // animated size reuses a few (and the pieces of one cut picture share one raster).
    var pw = Math.min(4096, Math.max(4, Math.ceil(w * s / rw / 4) * 4));
    var ph = Math.min(4096, Math.max(4, Math.ceil(h * s / rh / 4) * 4));
    var tint = (r < 1 || g < 1 || b < 1) ? PW.rgba(r, g, b, 1) : '';
    var src = PW.raster(path, pw, ph, tint);
    if (!src) return 0;
    var sx = rx * pw, sy = ry * ph, sw = Math.max(1, rw * pw * fill), sh = rh * ph;
    var c = PW.ctx;
    c.globalAlpha = a;
    if (rot === 0 && !flip) {
      c.drawImage(src, sx, sy, sw, sh, x, y, w * fill, h);
    } else {
      c.save();
      c.translate(x + w / 2, y + h / 2);
      c.rotate(rot * Math.PI / 180);
      if (flip) c.scale(-1, 1);
      c.drawImage(src, sx, sy, sw, sh, -w / 2, -h / 2, w * fill, h);
      c.restore();
    }
    c.globalAlpha = 1;
    return 1;
  },

  // Text in one of the shipped fonts, one line per "\n" (and, wrapped, broken between words to
  // the box's width), aligned in its box (it may spill out, as on the desktop); an outline is a wider
  // pen under the glyphs. Returns 0 when the font is unknown.
  puz_text__deps: ['$PW'],
  puz_text: function(textPtr, fontPtr, size, wrap, x, y, w, h, halign, valign, r, g, b, a, or, og, ob, oa, ow, rot) {
    var family = PW.fonts[UTF8ToString(fontPtr)];
    if (!family) return 0;
    var c = PW.ctx;
    c.save();
    c.font = size + 'px "' + family + '"';
    var lines = [];
    UTF8ToString(textPtr).split('\n').forEach(function(paragraph) {
      if (wrap !== 1) { lines.push(paragraph); return; }
      var line = '';
      paragraph.split(' ').forEach(function(word) {
        var next = line ? line + ' ' + word : word;
        if (line && c.measureText(next).width > w) { lines.push(line); line = word; } else { line = next; }
      });
      lines.push(line);
    });
    if (wrap === 2 && w > 0) {
      // A line wider than its box is drawn smaller, to fit the box's width.
      var widest = 0;
      lines.forEach(function(line) { widest = Math.max(widest, c.measureText(line).width + 2 * ow); });
      if (widest > w) {
        size = size * w / widest;
        c.font = size + 'px "' + family + '"';
      }
    }
    c.textBaseline = 'alphabetic';
    c.textAlign = halign === 0 ? 'left' : (halign === 2 ? 'right' : 'center');
    // The font's own line height (ascent 0.928 em, descent 0.236 em for the shipped faces).
    var ascent = 0.928 * size, lineH = 1.164 * size;
    var total = lines.length * lineH;
    var top = valign === 0 ? y : (valign === 2 ? y + h - total : y + (h - total) / 2);
    var ax = halign === 0 ? x : (halign === 2 ? x + w : x + w / 2);
    if (rot !== 0) {
      c.translate(x + w / 2, y + h / 2);
      c.rotate(rot * Math.PI / 180);
      c.translate(-(x + w / 2), -(y + h / 2));
    }
    c.globalAlpha = a;
    if (ow > 0 && oa > 0) {
      c.lineJoin = 'round';
      c.lineWidth = 2 * ow;
      c.strokeStyle = PW.rgba(or, og, ob, oa);
      for (var i = 0; i < lines.length; i++) c.strokeText(lines[i], ax, top + ascent + i * lineH);
    }
    c.fillStyle = PW.rgba(r, g, b, 1);
    for (var j = 0; j < lines.length; j++) c.fillText(lines[j], ax, top + ascent + j * lineH);
    c.restore();
    return 1;
  },

  // The canvas as a PNG file for the player to keep (the screenshot key).
  puz_save_png__deps: ['$PW'],
  puz_save_png: function(namePtr) {
    var name = UTF8ToString(namePtr).replace(/^.*\//, '');
    PW.canvas.toBlob(function(blob) {
      if (!blob) return;
      var a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = name;
      a.click();
      setTimeout(function() { URL.revokeObjectURL(a.href); }, 1000);
    }, 'image/png');
  },

  // --- sound ------------------------------------------------------------------------------------

  puz_play_once__deps: ['$PW'],
  puz_play_once: function(clipPtr, volume) {
    var ctx = PW.audio, buffer = PW.clips[UTF8ToString(clipPtr)];
    if (!ctx || !buffer || ctx.state !== 'running') return;
    var gain = ctx.createGain();
    gain.gain.value = volume;
    gain.connect(ctx.destination);
    var src = ctx.createBufferSource();
    src.buffer = buffer;
    src.connect(gain);
    src.start();
  },

  // Music is not in the first download: it is fetched (as a file of its own beside the page) the
  // first time it is asked for, after the first frame, and starts when it has arrived.
  puz_music_play__deps: ['$PW'],
  puz_music_play: function(clipPtr, loop, volume) {
    var m = PW.music, clip = UTF8ToString(clipPtr);
    if (m.want === clip && m.node) { m.gain.gain.value = volume; return; }
    if (m.node) { m.node.onended = null; m.node.stop(); m.node = null; }
    m.want = clip;
    m.loop = !!loop;
    m.volume = volume;
    if (m.buffer && m.bufferClip === clip) { PW.startMusic(); return; }
    var ctx = PW.audioContext();
    if (!ctx || m.loading) return;
    m.loading = true;
    // Not before the first frame is on the screen: the music must not delay it.
    if (PW.firstFrameAt) PW.fetchMusic(clip);
    else PW.afterFirstFrame.push(function() { PW.fetchMusic(clip); });
  },

  puz_music_stop__deps: ['$PW'],
  puz_music_stop: function() {
    var m = PW.music;
    m.want = '';
    if (m.node) { m.node.onended = null; m.node.stop(); m.node = null; }
  },

  // --- store ------------------------------------------------------------------------------------

  // The value under a key, or null; 0 (nothing returned) when local storage cannot be read.
  puz_store_get__deps: ['malloc'],
  puz_store_get: function(keyPtr) {
    var v = null;
    try { v = window.localStorage.getItem(UTF8ToString(keyPtr)); } catch (e) { v = null; }
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  },

  // Stored before it returns (local storage writes are synchronous); 0 when the browser refused it.
  puz_store_set: function(keyPtr, valuePtr) {
    try {
      window.localStorage.setItem(UTF8ToString(keyPtr), UTF8ToString(valuePtr));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // --- links and leaving ------------------------------------------------------------------------

  // With noopener the browser hands back no window even when it opened one: nothing to check.
  puz_open_url: function(urlPtr) {
    window.open(UTF8ToString(urlPtr), '_blank', 'noopener,noreferrer');
  },

  // A game that cannot start says why on the page.
  puz_fail: function(messagePtr) {
    var text = UTF8ToString(messagePtr);
    console.error(text);
    var el = document.getElementById('message');
    if (el) { el.textContent = text; el.hidden = false; }
  },

  // Quitting a game goes back to the start page.
  puz_leave: function() { location.href = './'; },
});
