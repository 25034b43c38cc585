// The web backend's side in the page: the canvas, the wait that suspends
// the program until an event or its time, Web Audio, the help page in a new
// tab, and the data folder's files in local storage. The program's own
// code calls these (platform/web/web_internal.h); nothing here knows the
// program: the page names the canvas "screen" and may define
// Module.programEnded.
mergeInto(LibraryManager.library, {
  $web: {
    canvas: null,
    context: null,
    wake: null,  // resumes the suspended wait, while there is one
    timer: 0,
    audio: null,  // made at the first sound, started at the player's first touch or key
    source: null,
    toBase64: function(bytes) {
      var text = '';
      for (var i = 0; i < bytes.length; i += 4096)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
      return btoa(text);
    },
    fromBase64: function(text) {
      var raw = atob(text);
      var bytes = new Uint8Array(raw.length);
      for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
      return bytes;
    },
    // An item that is not base64 (written by something else, or damaged)
    // comes back as its own text, so the program meets a damaged file and
    // sets it aside as it does on the desktop; the next keep would drop an
    // item left out, and the other files go on being restored.
    storedBytes: function(key, text) {
      try {
        return web.fromBase64(text);
      } catch (e) {
        console.warn('The stored file ' + key + ' is not base64; it is kept as its text');
        return new TextEncoder().encode(text);
      }
    },
    startAudio: function() {
      if (web.audio && web.audio.state === 'suspended') web.audio.resume();
    },
  },

  web_canvas_open__deps: ['$web'],
  web_canvas_open: function(width, height) {
    var canvas = document.getElementById('screen');
    if (!canvas) return 0;
    canvas.width = width;
    canvas.height = height;
    web.canvas = canvas;
    web.context = canvas.getContext('2d', {alpha: false});
    document.addEventListener('pointerdown', web.startAudio, true);
    document.addEventListener('keydown', web.startAudio, true);
    return web.context ? 1 : 0;
  },

  web_canvas_put__deps: ['$web'],
  web_canvas_put: function(rgba, x, y, w, h) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
    web.context.putImageData(new ImageData(pixels, w, h), x, y);
  },

  // Device pixels to CSS pixels: the picture lies on whole device pixels.
  web_canvas_place__deps: ['$web'],
  web_canvas_place: function(left, top, shownWidth, shownHeight, scale) {
    var ratio = window.devicePixelRatio || 1;
    var style = web.canvas.style;
    style.left = left / ratio + 'px';
    style.top = top / ratio + 'px';
    style.width = web.canvas.width * scale / ratio + 'px';
    style.height = web.canvas.height * scale / ratio + 'px';
  },

  web_tab_width: function() {
    return Math.round(window.innerWidth * (window.devicePixelRatio || 1));
  },
  web_tab_height: function() {
    return Math.round(window.innerHeight * (window.devicePixelRatio || 1));
  },
  web_device_ratio: function() {
    return window.devicePixelRatio || 1;
  },

  web_wait__deps: ['$web'],
  web_wait: function(timeout) {
    return Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var resume = function() {
        if (done) return;
        done = true;
        web.wake = null;
        clearTimeout(web.timer);
        wakeUp(0);
      };
      web.wake = resume;
      if (timeout >= 0) web.timer = setTimeout(resume, timeout);
    });
  },

  // Called from the program's own event handlers: the wait resumes once
  // the handler has returned.
  web_wake__deps: ['$web'],
  web_wake: function() {
    if (web.wake) Promise.resolve().then(web.wake);
  },

  web_set_title: function(title) {
    document.title = UTF8ToString(title);
  },

  web_open_page: function(path) {
    window.open(UTF8ToString(path), '_blank', 'noopener');
    return 1;
  },

  web_random: function() {
    return crypto.getRandomValues(new Uint32Array(1))[0] >>> 0;
  },

  web_play_sound__deps: ['$web', 'web_stop_sound'],
  web_play_sound: function(samples, frames, channels, rate) {
    try {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!web.audio) web.audio = new Context();
      _web_stop_sound();
      var buffer = web.audio.createBuffer(channels, frames, rate);
      var from = HEAPF32.subarray(samples >> 2, (samples >> 2) + frames * channels);
      for (var c = 0; c < channels; ++c) {
        var out = buffer.getChannelData(c);
        for (var i = 0; i < frames; ++i) out[i] = from[i * channels + c];
      }
      var source = web.audio.createBufferSource();
      source.buffer = buffer;
      source.connect(web.audio.destination);
      source.start();
      web.source = source;
    } catch (e) {
      // no audio: nothing is heard, as on a desktop without a sound device
    }
  },

  web_stop_sound__deps: ['$web'],
  web_stop_sound: function() {
    if (web.source) {
      try {
        web.source.stop();
      } catch (e) {
      }
      web.source = null;
    }
  },

  web_program_ended: function() {
    if (Module['programEnded']) Module['programEnded']();
  },

  // The files of the folder as the storage keeps them, by their path.
  web_storage_restore__deps: ['$web'],
  web_storage_restore: function(folder) {
    var prefix = 'file:' + UTF8ToString(folder) + '/';
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (key.indexOf(prefix) !== 0 || key.indexOf('/', prefix.length) >= 0) continue;
        FS.writeFile(key.substring(5), web.storedBytes(key, localStorage.getItem(key)));
      }
    } catch (e) {
      console.warn('The files kept in this tab\'s storage cannot be read: ' + e);
    }
  },

  // The folder's files as they are now: each kept one that changed is
  // written, and one that is gone is dropped. Hidden names (a save's
  // temporary file) are not kept. A refusal (the storage full or off) is
  // the save's failure, which the program tells once.
  web_storage_keep__deps: ['$web'],
  web_storage_keep: function(fd) {
    try {
      var folder = FS.getStream(fd).path;
      var prefix = 'file:' + folder + '/';
      var names = FS.readdir(folder);
      var kept = {};
      for (var i = 0; i < names.length; ++i) {
        var name = names[i];
        if (name.charAt(0) === '.') continue;
        var path = folder + '/' + name;
        if (!FS.isFile(FS.stat(path).mode)) continue;
        var text = web.toBase64(FS.readFile(path));
        kept[prefix + name] = true;
        if (localStorage.getItem(prefix + name) !== text) localStorage.setItem(prefix + name, text);
      }
      for (var k = localStorage.length - 1; k >= 0; --k) {
        var key = localStorage.key(k);
        if (key.indexOf(prefix) === 0 && key.indexOf('/', prefix.length) < 0 && !kept[key])
          localStorage.removeItem(key);
      }
      return 0;
    } catch (e) {
      return -1;
    }
  },
});
