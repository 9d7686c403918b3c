// The browser's half of the web backend: the canvas and its drawing, pictures rasterised by the
// browser's SVG renderer, text in the shipped fonts, input, visibility, Web Audio, local storage and
// links. The C++ half (web_*.cpp) calls these; input goes the other way through exported functions.
mergeInto(LibraryManager.library, {
  $PW__postset: 'addOnPreRun(function() { PW.loadContent(); });',
  $PW: {
    canvas: null,
    ctx: null,
    scale: 1,
    ready: false,
    failed: '',
    pictures: {},        // content path -> decoded <img>
    sources: {},         // content path -> file in the module's file system, of a picture not decoded yet
    decoding: {},        // content path -> the promise of its decoding
    missed: {},          // content path -> true: a frame wanted it before it was decoded
    incomplete: false,   // a picture of the frame being drawn was not decoded yet
    checking: false,     // the end of this drawing task is to be looked at (until the first frame)
    redraw: false,       // a missed picture has arrived: the next frame is drawn whole
    rasters: null,       // key -> canvas, least recently used first (a Map, made at start)
    rasterBytes: 0,
    rasterBudget: 96 << 20,
    fonts: {},           // content path of the font file -> CSS family
    audio: null,
    clips: {},           // content path ("audio/coin.wav") -> AudioBuffer
    music: {want: '', loop: false, volume: 1, node: null, gain: null, buffer: null, loading: false},
    drawn: 0,            // frames drawn, read by the tests and the benchmarks
    firstFrameAt: 0,
    afterFirstFrame: [], // what waits for the first frame to be drawn (sounds, music, the other pictures)
    musicAskedAt: 0,
    times: {},           // when each step of the start was done (ms from navigation), for the benchmarks

    // Content paths of the game keep their desktop names; the web build ships sounds as Ogg Opus.
    webName: function(path) { return path.replace(/\.wav$/, '.ogg').replace(/\.ttf$/, '.woff2'); },
    family: function(fontPath) { return 'puz-' + fontPath.replace(/[^A-Za-z0-9]/g, '-'); },

    // The game named by the page's address (?game=NAME), or '' for a name that cannot be one.
    gameName: function() {
      var name = new URLSearchParams(location.search).get('game') || 'heistgrid';
      return /^[a-z]{1,32}$/.test(name) ? name : '';
    },

    fail: function(text) {
      console.error(text);
      var el = document.getElementById('message');
      if (el) { el.textContent = text; el.hidden = false; }
    },

    // A content pack (web/pack_content.py): "PZPK", format 1, the length of a JSON index of
    // [path, size] pairs, the index, then the files' bytes in its order. Returns [[path, bytes]].
    unpack: function(bytes, name) {
      var bad = function(why) { return new Error(name + ': ' + why); };
      if (bytes.length < 12 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== 'PZPK') throw bad('not a content pack');
      var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
      if (view.getUint32(4, true) !== 1) throw bad('a content pack of another format (' + view.getUint32(4, true) + ')');
      var length = view.getUint32(8, true);
      if (12 + length > bytes.length) throw bad('cut short in its index');
      var index;
      try { index = JSON.parse(new TextDecoder().decode(bytes.subarray(12, 12 + length))); } catch (e) { throw bad('its index cannot be read'); }
      if (!index || !Array.isArray(index.files)) throw bad('its index lists no files');
      var at = 12 + length, out = [];
      index.files.forEach(function(entry) {
        var path = entry && entry[0], size = entry && entry[1];
        if (typeof path !== 'string' || !path || path.split('/').some(function(part) { return !part || part === '.' || part === '..'; }))
          throw bad('a file with an unusable name (' + JSON.stringify(path) + ')');
        if (!Number.isInteger(size) || size < 0 || at + size > bytes.length) throw bad('cut short in ' + path);
        out.push([path, bytes.subarray(at, at + size)]);
        at += size;
      });
      return out;
    },

    // Before main: the game's pack into /content. The page began its download in its head
    // (Module.puzzlesContent); without that it is fetched here. A page naming no game of the build
    // finds no pack and goes on without content: main says what is wrong.
    loadContent: function() {
      var game = PW.gameName();
      if (!game) return;
      var url = 'content/' + game + '.pack';
      Module['addRunDependency']('puzzles-content');
      (Module['puzzlesContent'] || fetch(url, {credentials: 'same-origin'})).then(function(r) {
        if (r.status === 404) return null;
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(function(bytes) {
        PW.times.contentAt = performance.now();
        if (bytes) {
          var FS = Module['FS'], made = {};
          PW.unpack(new Uint8Array(bytes), url).forEach(function(f) {
            var dir = ('content/' + f[0]).replace(/\/[^\/]*$/, '');
            if (!made[dir]) made[dir] = FS.createPath('/', dir, true, true) || true;
            FS.writeFile('/content/' + f[0], f[1]);
          });
        }
        Module['removeRunDependency']('puzzles-content');
      }).catch(function(e) {
        var why = String(e && e.message || e);
        PW.fail('The game cannot start: ' + (why.indexOf(url) === 0 ? why : url + ': ' + why));
      });
    },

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

    // What the first frame needs before it can be drawn: the fonts. Pictures are decoded when a
    // frame first wants them (the first frame waits for its own), the rest one by one after the
    // first frame; what lies in the other games' folders is left out.
    preload: function(otherGames) {
      var FS = Module['FS'];
      var root = '/content/';
      var jobs = [];
      PW.walk('/content', []).forEach(function(file) {
        var rel = file.substring(root.length);
        if (rel.split('/').some(function(part) { return otherGames.indexOf(part) >= 0; })) return;
        if (/\.(svg|png)$/.test(rel)) {
          PW.sources[rel] = file;
        } else if (/\.woff2$/.test(rel)) {
          var ttf = rel.replace(/\.woff2$/, '.ttf');
          var face = new FontFace(PW.family(ttf), FS.readFile(file));
          jobs.push(face.load().then(function(f) { document.fonts.add(f); PW.fonts[ttf] = PW.family(ttf); },
                                     function() { console.error('content/' + rel + ': cannot be loaded as a font'); }));
        }
      });
      PW.afterFirstFrame.push(PW.decodeRest, PW.loadSounds);
      return Promise.all(jobs);
    },

    // Decodes a picture of the content once; a frame that missed it is drawn again when it is here.
    decode: function(rel) {
      if (PW.decoding[rel]) return PW.decoding[rel];
      var FS = Module['FS'];
      var type = /\.svg$/.test(rel) ? 'image/svg+xml' : 'image/png';
      var url = URL.createObjectURL(new Blob([FS.readFile(PW.sources[rel])], {type: type}));
      var img = new Image();
      img.src = url;
      PW.decoding[rel] = img.decode().then(function() {
        PW.pictures[rel] = img;
      }, function() {
        console.error('content/' + rel + ': cannot be decoded as a picture');
      }).then(function() {
        delete PW.sources[rel];
        URL.revokeObjectURL(url);
        if (PW.missed[rel]) { delete PW.missed[rel]; PW.redraw = true; }
      });
      return PW.decoding[rel];
    },

    // The pictures no frame asked for yet, one at a time, so frames go on between them.
    decodeRest: function() {
      var next = Object.keys(PW.sources).find(function(rel) { return !PW.decoding[rel]; });
      if (next) PW.decode(next).then(function() { setTimeout(PW.decodeRest, 0); });
    },

    // The game's sound clips, after the first frame: a pack of their own, decoded for Web Audio.
    // Sound starts only with the player's first touch, which comes later still.
    loadSounds: function() {
      var ctx = PW.decoder(), game = PW.gameName();
      if (!ctx || !game) return;
      var url = 'content/' + game + '.sounds.pack';
      fetch(url, {credentials: 'same-origin'}).then(function(r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(function(bytes) {
        PW.unpack(new Uint8Array(bytes), url).forEach(function(f) {
          var rel = f[0], b = f[1];
          ctx.decodeAudioData(b.buffer.slice(b.byteOffset, b.byteOffset + b.byteLength))
            .then(function(buffer) { PW.clips[rel.replace(/\.ogg$/, '.wav')] = buffer; },
                  function() { console.error('content/' + rel + ': cannot be decoded as sound'); });
        });
      }).catch(function(e) { console.error(url + ': the sounds cannot be loaded (' + (e && e.message || e) + ')'); });
    },

    // The end of a drawing task (both of a frame's calls, when there are bars around it): the first
    // frame is the first one that drew every picture it wanted. The canvas is shown from then on.
    frameDone: function() {
      PW.checking = false;
      var complete = !PW.incomplete;
      PW.incomplete = false;
      if (PW.firstFrameAt || !complete) return;
      PW.firstFrameAt = performance.now();
      PW.canvas.style.visibility = '';
      var waiting = PW.afterFirstFrame;
      PW.afterFirstFrame = [];
      setTimeout(function() { waiting.forEach(function(f) { f(); }); }, 0);
    },

    // Sound is decoded without the sound device, whose opening takes a while (over 200 ms in a
    // headless browser) and would hold up the first frame: the device is opened by the player's
    // first touch or key, which browsers ask for before any sound anyway.
    decoder: function() {
      if (PW.offline === undefined) {
        var C = window.OfflineAudioContext || window.webkitOfflineAudioContext;
        PW.offline = C ? new C(1, 1, 48000) : null;
      }
      return PW.offline;
    },

    soundOnGesture: function() {
      var C = window.AudioContext || window.webkitAudioContext;
      if (!C) return;
      var events = ['pointerdown', 'touchend', 'keydown'];
      var unlock = function() {
        if (!PW.audio) PW.audio = new C();
        var ctx = PW.audio;
        var started = function() {
          if (ctx.state !== 'running') return;
          events.forEach(function(t) { window.removeEventListener(t, unlock, true); });
          PW.startMusic();
        };
        if (ctx.state === 'running') started(); else ctx.resume().then(started, function() {});
      };
      events.forEach(function(t) { window.addEventListener(t, unlock, true); });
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
      if (!img) {
        if (!PW.sources[path]) return null;
        // Not decoded yet: left out of this frame, which is drawn again when it is.
        PW.missed[path] = true;
        PW.incomplete = true;
        PW.decode(path);
        return 'later';
      }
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
      var m = PW.music, ctx = PW.decoder();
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
    // Hidden until a frame has every picture it wants; the page's background stands in.
    PW.canvas.style.visibility = 'hidden';
    if (Module['onFirstFrame']) PW.afterFirstFrame.push(Module['onFirstFrame']);
    PW.soundOnGesture();
    PW.times.mainAt = performance.now();
    PW.preload(others).then(function() { PW.ready = true; PW.times.readyAt = performance.now(); }, function(e) { PW.failed = String(e); PW.ready = true; });
  },

  puz_ready__deps: ['$PW'],
  puz_ready: function() { return PW.ready ? 1 : 0; },

  // The game named by the page's address (?game=NAME), written into `out` (at most `size` bytes).
  puz_game_name__deps: ['$PW'],
  puz_game_name: function(out, size) {
    stringToUTF8(PW.gameName(), out, size);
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
                   ArrowUp: 'Up', ArrowDown: 'Down', Tab: 'Tab', BrowserBack: 'Back'};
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
        // Tab, the arrows and Space move and press the game's own focus, not the page's focus or scroll.
        if (/^(Tab|Left|Right|Up|Down|Space)$/.test(name)) e.preventDefault();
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
      // The frames drawn since `since` (ms from navigation): [when, share of the canvas drawn].
      framesShown: function(since) { return (PW.shown || []).filter(function(f) { return f[0] >= (since || 0); }); },
      firstFrameAt: function() { return PW.firstFrameAt; },
      musicAskedAt: function() { return PW.musicAskedAt; },
      // When each step of the start was done, in ms from navigation: the content arrived (contentAt),
      // main ran (mainAt), the fonts were ready (readyAt), a frame was first drawn (firstDrawAt;
      // the first frame is the first with all its pictures).
      times: function() { return Object.assign({firstFrameAt: PW.firstFrameAt}, PW.times); },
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
    var changed = PW.redraw ? 1 : 0;
    PW.redraw = false;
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
    PW.ox = ox;
    PW.oy = oy;
    x.save();
    x.setTransform(1, 0, 0, 1, 0, 0);
    x.beginPath();
    // A negative width or height would reach the other way, into the bars beside the frame.
    cw = Math.max(0, cw);
    ch = Math.max(0, ch);
    x.rect(cx, cy, cw, ch);
    x.clip();
    x.fillStyle = PW.rgba(r, g, b, 1);
    x.fillRect(cx, cy, cw, ch);
    x.setTransform(scale, 0, 0, scale, ox, oy);
    // Pictures are rasterised at the size they are shown at: plain bilinear filtering is all a draw
    // needs, where a better quality builds and samples a picture's mipmaps on every draw (a whole
    // backdrop's, in software, for each small area drawn over it).
    x.imageSmoothingQuality = 'low';
  },

  puz_frame_end__deps: ['$PW'],
  puz_frame_end: function() {
    PW.ctx.restore();
  },

  // A frame drew something (in one or more areas), covering `share` of the canvas.
  puz_frame_shown__deps: ['$PW'],
  puz_frame_shown: function(share) {
    PW.drawn++;
    // The last frames' times and shares, for the benchmarks.
    if (!PW.shown) PW.shown = [];
    PW.shown.push([performance.now(), share]);
    if (PW.shown.length > 2000) PW.shown.splice(0, 1000);
    if (!PW.times.firstDrawAt) PW.times.firstDrawAt = performance.now();
    if (!PW.firstFrameAt && !PW.checking) {
      PW.checking = true;
      Promise.resolve().then(PW.frameDone);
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
    if (src === 'later') return 1;
    var sx = rx * pw, sy = ry * ph, sw = Math.max(1, rw * pw * fill), sh = rh * ph;
    var c = PW.ctx;
    c.globalAlpha = a;
    var whole = rx === 0 && ry === 0 && rw === 1 && rh === 1 && fill >= 1;
    var overW = pw - w * s, overH = ph - h * s;  // negative for a raster held to the largest size
    if (rot === 0 && !flip && whole && pw >= 256 && ph >= 256 && overW >= 0 && overW < 4 && overH >= 0 && overH < 4) {
      // A large picture (a backdrop) whose raster is its shown size to within the step: drawn pixel
      // for pixel about its centre, a plain copy instead of a filtered one (at most 3 pixels larger).
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.drawImage(src, Math.round((x + w / 2) * s + PW.ox - pw / 2), Math.round((y + h / 2) * s + PW.oy - ph / 2));
      c.setTransform(s, 0, 0, s, PW.ox, PW.oy);
    } else if (rot === 0 && !flip) {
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
    if (!PW.decoder() || m.loading) return;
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

  // --- the player's settings ------------------------------------------------------------------

  // The system's wish for less motion, for a player who has not chosen in the settings.
  puz_prefers_reduced_motion: function() {
    try {
      return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  // Vibration is offered only where the browser can vibrate and the device is a touch one: a
  // desktop browser has the call but nothing that shakes.
  puz_can_vibrate: function() {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
    return (navigator.maxTouchPoints || 0) > 0 ? 1 : 0;
  },

  puz_vibrate: function(milliseconds) {
    try {
      navigator.vibrate(milliseconds);
    } catch (e) {
      // a page the browser does not let vibrate (not yet touched, or in a frame) stays still
    }
  },

  // --- links and leaving ------------------------------------------------------------------------

  // With noopener the browser hands back no window even when it opened one: nothing to check.
  puz_open_url: function(urlPtr) {
    window.open(UTF8ToString(urlPtr), '_blank', 'noopener,noreferrer');
  },

  // A game that cannot start says why on the page.
  puz_fail__deps: ['$PW'],
  puz_fail: function(messagePtr) { PW.fail(UTF8ToString(messagePtr)); },

  // For a screen reader: the canvas is named after the screen ("Heistgrid, level 3, 2 steps of 5"),
  // and what changed is put in the page's polite live region, which reads it out.
  puz_describe: function(namePtr, saidPtr) {
    var name = UTF8ToString(namePtr), said = UTF8ToString(saidPtr);
    var canvas = document.getElementById('screen');
    if (canvas && name && canvas.getAttribute('aria-label') !== name) canvas.setAttribute('aria-label', name);
    var region = document.getElementById('said');
    if (!region || !said) return;
    // The same words twice (a second loss) are a change too: the region is emptied first.
    if (region.textContent === said) region.textContent = '';
    region.textContent = said;
  },

  // Quitting a game goes back to the start page.
  puz_leave: function() { location.href = './'; },
});
