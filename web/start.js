// The start page's settings panel: the same switches, under the same keys and in the same form as
// the games' own panel (platform/services/app_settings.cpp through the web store: "settings.<key>"
// holding "i:1" or "i:0"), so what is chosen here is what every game reads at its start.
(function () {
  'use strict';
  var button = document.getElementById('SettingsBtn');
  var panel = document.getElementById('SettingsPopup');
  if (!button || !panel) return;

  function systemWantsLessMotion() {
    return !!(window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches);
  }
  function canVibrate() {
    return typeof navigator.vibrate === 'function' && (navigator.maxTouchPoints || 0) > 0;
  }
  var switches = [
    {id: 'SoundSwitch', key: 'sound', label: 'SOUND', fallback: function () { return true; }},
    {id: 'MusicSwitch', key: 'music', label: 'MUSIC', fallback: function () { return true; }},
    {id: 'MotionSwitch', key: 'reduced_motion', label: 'REDUCED MOTION', fallback: systemWantsLessMotion},
    {id: 'VibrationSwitch', key: 'vibration', label: 'VIBRATION', fallback: function () { return true; }, offered: canVibrate},
  ];

  function read(s) {
    var v = null;
    try { v = localStorage.getItem('settings.' + s.key); } catch (e) { /* storage refused: the default */ }
    if (v === 'i:1') return true;
    if (v === 'i:0') return false;
    return s.fallback();
  }
  function show(s, el) {
    var on = read(s);
    el.textContent = s.label + ': ' + (on ? 'ON' : 'OFF');
    el.setAttribute('aria-pressed', on ? 'true' : 'false');
  }

  var list = panel.querySelector('.switches');
  switches.forEach(function (s) {
    if (s.offered && !s.offered()) return;
    var el = document.createElement('button');
    el.type = 'button';
    el.id = s.id;
    show(s, el);
    el.addEventListener('click', function () {
      try {
        localStorage.setItem('settings.' + s.key, read(s) ? 'i:0' : 'i:1');
      } catch (e) {
        var note = panel.querySelector('.note');
        note.textContent = 'This browser does not keep the settings: ' + e.name + '.';
        note.hidden = false;
      }
      show(s, el);
    });
    list.appendChild(el);
  });

  function open(yes) {
    panel.hidden = !yes;
    button.setAttribute('aria-expanded', yes ? 'true' : 'false');
    if (yes) list.querySelector('button').focus();
    else button.focus();
  }
  button.addEventListener('click', function () { open(panel.hidden); });
  document.getElementById('SettingsClose').addEventListener('click', function () { open(false); });
  document.addEventListener('keydown', function (e) {
    if (e.key === 'Escape' && !panel.hidden) open(false);
  });
})();
