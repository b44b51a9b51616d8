// The page around the game: the game's options from the address's query, the host
// functions the game calls by name (storage of the player's data in local storage, the
// display name, and "not available" for shortcuts, invitations, the messenger bot and
// the container's ads, so the game falls back to its own ad network), and the canvas.
'use strict';

(function () {
  var STRING_CACHE_KEY = 'reefclash.stringCache';
  var USER_DATA_KEY = 'reefclash.userData';
  var NAME_KEY = 'reefclash.displayName';
  var OWN_KEYS = [STRING_CACHE_KEY, USER_DATA_KEY, NAME_KEY, 'reefclash.preferences', 'reefclash.installation'];
  // Options that take no value: "?autoplay=1" or "?autoplay" passes "--autoplay".
  var FLAGS = { headless: 1, autoplay: 1, realtime: 1, 'no-vsync': 1, demo: 1, gallery: 1, 'no-loading': 1 };
  // Query members that are the page's own, not the game's.
  var PAGE_ONLY = { name: 1 };

  var query = new URLSearchParams(window.location.search);

  function gameArguments() {
    var args = [];
    var sized = false;
    query.forEach(function (value, key) {
      if (PAGE_ONLY[key] || !/^[a-z][a-z0-9-]*$/.test(key)) return;
      if (key === 'width' || key === 'height') sized = true;
      if (FLAGS[key]) {
        if (value === '' || value === '1' || value === 'true') args.push('--' + key);
      } else {
        args.push('--' + key + '=' + value);
      }
    });
    fillsPage = !sized;
    if (fillsPage) {
      // The canvas fills the page: a phone gets a portrait-sized game.
      var size = viewport();
      args.push('--width=' + size.w, '--height=' + size.h);
    }
    return args;
  }

  function viewport() {
    return { w: Math.max(320, Math.min(7680, Math.floor(window.innerWidth))),
             h: Math.max(240, Math.min(4320, Math.floor(window.innerHeight))) };
  }

  // A canvas that fills the page follows it when a phone turns or the window is
  // resized: once per animation frame at most, after the game has started.
  var fillsPage = false;
  var resizeQueued = false;
  function onResize() {
    if (!fillsPage || resizeQueued) return;
    resizeQueued = true;
    requestAnimationFrame(function () {
      resizeQueued = false;
      if (!window.reefReady || !Module._reef_resize) return;
      var size = viewport();
      Module._reef_resize(size.w, size.h);
    });
  }
  // Browsers keep a page's audio suspended until the player touches, clicks or types
  // (and may suspend it again later, after a call or in the background); every such
  // gesture wakes the game's sound if it sleeps.
  function wakeAudio() {
    var audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended' && audio.resume) {
      audio.resume().catch(function (e) { console.warn('[host] the sound did not start: ' + e); });
    }
  }
  ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, wakeAudio, { capture: true, passive: true });
  });

  window.addEventListener('resize', onResize);
  window.addEventListener('orientationchange', onResize);

  function storage() {
    try { return window.localStorage; } catch (e) { return null; }
  }
  function read(key) {
    var s = storage();
    try { return s ? (s.getItem(key) || '') : ''; } catch (e) { return ''; }
  }
  function write(key, value) {
    var s = storage();
    try { if (s) s.setItem(key, value); } catch (e) { console.warn('[host] storage refused ' + key + ': ' + e); }
  }

  function displayName() {
    var fromQuery = (query.get('name') || '').trim().slice(0, 24);
    if (fromQuery) { write(NAME_KEY, fromQuery); return fromQuery; }
    var stored = read(NAME_KEY);
    if (stored) return stored;
    var made = 'Guest' + (1000 + Math.floor(Math.random() * 9000));
    write(NAME_KEY, made);
    return made;
  }

  function isMobile() {
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) return true;
    return /Mobi|Android|iPhone|iPad/.test(navigator.userAgent);
  }

  // The game's answers arrive between frames; a page answer is never given inside the
  // call that asked for it.
  // Answered inside the game's call: the game queues the answer and hands it over when
  // the call returns (never inside the page's own code), as the local host does.
  function answer(method, text) {
    Module.ccall('reef_host_answer', null, ['string', 'string'], [method, text || '']);
  }

  var functions = {
    JSInit: function () {},
    JSLibRequestDataFromFacebook: function () {
      answer('OnStringCacheResponse', read(STRING_CACHE_KEY));
      answer('OnUserDataResponse', read(USER_DATA_KEY));
    },
    JSLibWriteUserData: function (text) { write(USER_DATA_KEY, text); },
    JSLibWriteStringCache: function (text) { write(STRING_CACHE_KEY, text); },
    JSLibFacebookName: function () { return displayName(); },
    JSCreateShortcut: function () { answer('OnShortcutCreated', ''); },
    JSCanCreateShortcut: function () { return 'false'; },
    JSClearData: function () {
      var s = storage();
      if (s) OWN_KEYS.forEach(function (k) { try { s.removeItem(k); } catch (e) {} });
    },
    JSIsMobile: function () { return isMobile() ? 'true' : 'false'; },
    JSLog: function (text) { console.log('[game] ' + text); },
    JSCanInviteFriend: function () { return 'false'; },
    JSFacebookInstantInviteFriend: function () { answer('OnFacebookInstantInviteFriendFail', ''); },
    JSSubcribeBot: function () {},
    JSPreloadFacebookInstantInterstitialAds: function () {},
    JSShowFacebookInstantInterstitial: function () { answer('OnFacebookInstantInterstitialAdsFail', ''); },
    JSShowFacebookInstantRewardedVideo: function () { answer('OnFacebookInstantRewardVideoFail', ''); },
    JSLoadFacebookInstantBannerAds: function () {},
    JSHideFacebookInstantBannerAds: function () {}
  };

  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', function (e) {
    status.textContent = 'The graphics were lost; reload the page.';
    e.preventDefault();
  }, false);

  window.Module = {
    arguments: gameArguments(),
    canvas: canvas,
    reefHost: {
      has: function (name) { return Object.prototype.hasOwnProperty.call(functions, name); },
      call: function (name, argument) { return functions[name](argument); }
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) { status.textContent = text || ''; },
    // The text stays up until the game's first frame (the game bakes its art first).
    monitorRunDependencies: function (left) {
      if (left) status.textContent = 'Loading the reef…';
    },
    onRuntimeInitialized: function () {
      window.reefReady = true;
      requestAnimationFrame(function () {
        requestAnimationFrame(function () { status.textContent = ''; onResize(); });
      });
    },
    onAbort: function (what) { status.textContent = 'The game stopped: ' + what; }
  };
})();
