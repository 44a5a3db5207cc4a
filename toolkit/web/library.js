// The page's side of the web backend: thin glue from the C++ side to the
// canvas, the one timeout, the About panel, the menu lists and input. It
// holds no game state and makes no decision of the game's; every event goes
// to an entry of loop.cpp (ws_web_*), which paints what it changed.
var WsPage = {
  $wsPage: {
    ended: false,
    canvas: null,
    ctx: null,
    timer: 0,
    menu: null,
    menuId: 0,
    lineHeight: 16,
    sjis: null,
    fillRgb: -1,  // the context's fill colour, -1 when not known

    // Every call into the game. exit() unwinds to here as the runtime's
    // ExitStatus: the game has ended, as the process would.
    call: function(f) {
      if (wsPage.ended) return;
      try {
        f();
      } catch (e) {
        if (e instanceof ExitStatus) wsPage.end();
        else throw e;
      }
    },

    // An application string: Shift-JIS (code page 932, which is what the
    // browsers' "shift_jis" decodes) or UTF-8.
    str: function(ptr, len, enc) {
      var bytes = HEAPU8.subarray(ptr, ptr + len);
      if (enc == 1) {
        if (!wsPage.sjis) wsPage.sjis = new TextDecoder('shift_jis');
        return wsPage.sjis.decode(bytes);
      }
      return UTF8ArrayToString(bytes, 0, len);
    },

    colour: function(rgb) {
      return '#' + (rgb | 0x1000000).toString(16).slice(1);
    },

    el: function(id) {
      return document.getElementById(id);
    },

    end: function() {
      if (wsPage.ended) return;
      wsPage.ended = true;
      clearTimeout(wsPage.timer);
      wsPage.closeMenu();
      wsPage.el('about').hidden = true;
      wsPage.canvas.classList.add('ended');
      wsPage.canvas.dataset.game = 'ended';
      var notice = wsPage.el('ended');
      notice.hidden = false;
      var again = wsPage.el('again');
      if (again) again.focus();
      // An installed app's window may close itself, as the game's window
      // does on the desktop; a tab stays, with the notice.
      if (window.matchMedia('(display-mode: standalone), (display-mode: minimal-ui)').matches) window.close();
    },

    closeMenu: function() {
      var m = wsPage.menu;
      if (!m) return -1;
      wsPage.menu = null;
      m.remove();
      return wsPage.menuId;
    },

    // A menu list is open: a press outside it closes it and goes no further.
    pressOutside: function(e) {
      if (!wsPage.menu || wsPage.menu.contains(e.target)) return;
      e.preventDefault();
      e.stopPropagation();
      var id = wsPage.closeMenu();
      wsPage.call(function() { _ws_web_menu_closed(id, -1); });
    },

    // The point of a pointer event in the canvas's device pixels.
    at: function(e) {
      var r = wsPage.canvas.getBoundingClientRect();
      var sx = r.width > 0 ? wsPage.canvas.width / r.width : 1;
      var sy = r.height > 0 ? wsPage.canvas.height / r.height : 1;
      return [Math.floor((e.clientX - r.left) * sx), Math.floor((e.clientY - r.top) * sy)];
    },

    // Dragging: the panel's title bar moves it (here alone: its place is
    // not the model's), its corner resizes it (through the model).
    drag: function(handle, move) {
      handle.addEventListener('pointerdown', function(e) {
        if (e.button !== 0 || e.target.closest('button')) return;
        e.preventDefault();
        handle.setPointerCapture(e.pointerId);
        var panel = wsPage.el('about');
        var start = {x: e.clientX, y: e.clientY, left: panel.offsetLeft, top: panel.offsetTop,
                     w: wsPage.el('about-body').clientWidth, h: wsPage.el('about-body').clientHeight};
        var onMove = function(m) { move(start, m.clientX - start.x, m.clientY - start.y); };
        var onUp = function() {
          handle.removeEventListener('pointermove', onMove);
          handle.removeEventListener('pointerup', onUp);
          handle.removeEventListener('pointercancel', onUp);
        };
        handle.addEventListener('pointermove', onMove);
        handle.addEventListener('pointerup', onUp);
        handle.addEventListener('pointercancel', onUp);
      });
    },

    clampPanel: function(panel) {
      var maxX = Math.max(0, window.innerWidth - panel.offsetWidth);
      var maxY = Math.max(0, window.innerHeight - panel.offsetHeight);
      panel.style.left = Math.min(Math.max(0, panel.offsetLeft), maxX) + 'px';
      panel.style.top = Math.min(Math.max(0, panel.offsetTop), maxY) + 'px';
    },
  },

  ws_page_init__deps: ['$wsPage'],
  ws_page_init: function() {
    var canvas = wsPage.el('game');
    wsPage.canvas = canvas;
    wsPage.ctx = canvas.getContext('2d', {alpha: false});
    // Every press is the game's: no scrolling, zooming, selecting or
    // long-press menu on the board. One pointer event a touch, so a tap is
    // one press; each finger is its own pointer.
    canvas.addEventListener('pointerdown', function(e) {
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      e.preventDefault();
      // Its release comes here wherever it happens.
      try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
      var p = wsPage.at(e);
      wsPage.call(function() { _ws_web_press(e.pointerId, p[0], p[1]); });
    });
    var up = function(e) { wsPage.call(function() { _ws_web_release(e.pointerId); }); };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('lostpointercapture', up);
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    document.addEventListener('pointerdown', wsPage.pressOutside, true);
    document.addEventListener('keydown', function(e) {
      if (e.key !== 'Escape') return;
      if (wsPage.menu) {
        var id = wsPage.closeMenu();
        wsPage.call(function() { _ws_web_menu_closed(id, -1); });
      } else if (!wsPage.el('about').hidden && wsPage.el('about').contains(document.activeElement)) {
        wsPage.call(function() { _ws_web_panel_closed(); });
      }
    });
    var resized = function() {
      if (wsPage.menu) {
        var id = wsPage.closeMenu();
        wsPage.call(function() { _ws_web_menu_closed(id, -1); });
      }
      wsPage.call(function() { _ws_web_resized(); });
    };
    window.addEventListener('resize', resized);
    // A new pixel ratio (zoom, another monitor) without a new viewport size.
    var watchRatio = function() {
      var q = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
      q.addEventListener('change', function() { resized(); watchRatio(); }, {once: true});
    };
    watchRatio();

    wsPage.el('about-close').addEventListener('click', function() {
      wsPage.call(function() { _ws_web_panel_closed(); });
    });
    var text = wsPage.el('about-text');
    text.addEventListener('scroll', function() {
      var line = Math.round(text.scrollTop / wsPage.lineHeight);
      wsPage.call(function() { _ws_web_text_scrolled(line); });
    });
    wsPage.drag(wsPage.el('about-bar'), function(s, dx, dy) {
      var panel = wsPage.el('about');
      panel.style.left = (s.left + dx) + 'px';
      panel.style.top = (s.top + dy) + 'px';
      wsPage.clampPanel(panel);
    });
    wsPage.drag(wsPage.el('about-grip'), function(s, dx, dy) {
      var w = Math.max(1, s.w + dx), h = Math.max(1, s.h + dy);
      wsPage.call(function() { _ws_web_panel_resized(w, h); });
    });
    wsPage.el('again').addEventListener('click', function() { location.reload(); });

    // Offline after the first visit; a new version is taken when deployed.
    // Registered once the page has loaded: the worker's install fetches
    // every file again, which the first frame need not wait for.
    if ('serviceWorker' in navigator && window.isSecureContext) {
      var register = function() { navigator.serviceWorker.register('sw.js').catch(function() {}); };
      if (document.readyState === 'complete') register();
      else window.addEventListener('load', register, {once: true});
    }
  },

  ws_viewport: function(w, h, ratio) {
    HEAPF64[w >> 3] = document.documentElement.clientWidth || window.innerWidth;
    HEAPF64[h >> 3] = document.documentElement.clientHeight || window.innerHeight;
    HEAPF64[ratio >> 3] = window.devicePixelRatio || 1;
  },

  ws_canvas_place: function(w, h, x, y, cssW, cssH) {
    var c = wsPage.canvas || wsPage.el('game');
    // A new size clears the canvas and its context's state.
    if (c.width !== w || c.height !== h) wsPage.fillRgb = -1;
    if (c.width !== w) c.width = w;
    if (c.height !== h) c.height = h;
    c.style.left = x + 'px';
    c.style.top = y + 'px';
    c.style.width = cssW + 'px';
    c.style.height = cssH + 'px';
  },

  ws_canvas_fill: function(x, y, w, h, rgb) {
    var ctx = wsPage.ctx;
    // A face is a fill a row, mostly of one colour: parse it once.
    if (rgb !== wsPage.fillRgb) {
      ctx.fillStyle = wsPage.colour(rgb);
      wsPage.fillRgb = rgb;
    }
    ctx.fillRect(x, y, w, h);
  },

  ws_canvas_clip: function(x, y, w, h) {
    var ctx = wsPage.ctx;
    wsPage.fillRgb = -1;
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  },

  ws_canvas_unclip: function() {
    wsPage.ctx.restore();
    wsPage.fillRgb = -1;
  },

  ws_canvas_font: function(css) {
    wsPage.ctx.font = UTF8ToString(css);
  },

  ws_canvas_font_metrics: function(ascent, descent) {
    // Browsers round a font's metrics to whole pixels at its size: measured
    // a hundred times larger, they keep their fractions.
    var ctx = wsPage.ctx, font = ctx.font;
    var size = parseFloat(font) || 13;
    ctx.font = font.replace(/^[^ ]*px/, (size * 100) + 'px');
    var m = ctx.measureText('Mg');
    ctx.font = font;
    var a = m.fontBoundingBoxAscent / 100, d = m.fontBoundingBoxDescent / 100;
    if (!(a > 0)) a = size * 0.88;
    if (!(d >= 0)) d = size * 0.12;
    HEAPF64[ascent >> 3] = a;
    HEAPF64[descent >> 3] = d;
  },

  ws_canvas_measure: function(text, len, enc) {
    return wsPage.ctx.measureText(wsPage.str(text, len, enc)).width;
  },

  ws_canvas_text: function(text, len, enc, x, baseline, rgb) {
    var ctx = wsPage.ctx;
    ctx.fillStyle = wsPage.colour(rgb);
    wsPage.fillRgb = rgb;
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(wsPage.str(text, len, enc), x, baseline);
  },

  ws_page_title: function(text, len, enc) {
    document.title = wsPage.str(text, len, enc);
  },

  ws_timer_arm: function(ms) {
    clearTimeout(wsPage.timer);
    wsPage.timer = setTimeout(function() { wsPage.call(function() { _ws_web_wake(); }); }, ms);
  },

  ws_panel_place: function(x, y, w, h) {
    var panel = wsPage.el('about'), body = wsPage.el('about-body');
    body.style.width = w + 'px';
    body.style.height = h + 'px';
    if (x >= 0) {
      panel.style.left = x + 'px';
      panel.style.top = y + 'px';
    }
    if (!panel.hidden) wsPage.clampPanel(panel);
  },

  ws_panel_show: function(on, raise) {
    var panel = wsPage.el('about');
    panel.hidden = !on;
    if (on) wsPage.clampPanel(panel);
    if (on && raise) wsPage.el('about-text').focus({preventScroll: true});
  },

  ws_panel_title: function(text, len, enc) {
    var s = wsPage.str(text, len, enc);
    wsPage.el('about-title').textContent = s;
    wsPage.el('about').setAttribute('aria-label', s);
  },

  ws_panel_button: function(text, len, enc, x, y, w, h) {
    var b = wsPage.el('about-close');
    b.textContent = wsPage.str(text, len, enc);
    b.style.left = x + 'px';
    b.style.top = y + 'px';
    b.style.width = w + 'px';
    b.style.height = h + 'px';
  },

  ws_panel_text: function(text, len, enc) {
    wsPage.el('about-text').textContent = wsPage.str(text, len, enc);
  },

  ws_panel_text_box: function(x, y, w, h) {
    var t = wsPage.el('about-text');
    t.style.left = x + 'px';
    t.style.top = y + 'px';
    t.style.width = w + 'px';
    t.style.height = h + 'px';
  },

  ws_panel_text_font: function(css, lineHeight) {
    var t = wsPage.el('about-text');
    t.style.font = UTF8ToString(css);
    t.style.lineHeight = lineHeight + 'px';
    wsPage.lineHeight = lineHeight;
  },

  ws_panel_text_top: function(line) {
    wsPage.el('about-text').scrollTop = line * wsPage.lineHeight;
  },

  ws_panel_frame: function(w, h) {
    // From the stylesheet, so that it holds while the panel is hidden too.
    var panel = getComputedStyle(wsPage.el('about')), bar = getComputedStyle(wsPage.el('about-bar'));
    var px = function(v) { return parseFloat(v) || 0; };
    HEAPF64[w >> 3] = px(panel.borderLeftWidth) + px(panel.borderRightWidth);
    HEAPF64[h >> 3] = px(panel.borderTopWidth) + px(panel.borderBottomWidth) + px(bar.height);
  },

  ws_menu_open: function(id, x, y, w, h, items, len, enc, font) {
    if (wsPage.menu) {
      var was = wsPage.closeMenu();
      wsPage.call(function() { _ws_web_menu_closed(was, -1); });
    }
    var c = wsPage.canvas, r = c.getBoundingClientRect();
    var k = r.width / c.width;
    var list = document.createElement('div');
    list.className = 'menu';
    list.setAttribute('role', 'menu');
    list.style.left = (r.left + x * k) + 'px';
    list.style.top = (r.top + (y + h) * k) + 'px';
    list.style.minWidth = (w * k) + 'px';
    list.style.font = UTF8ToString(font);
    wsPage.str(items, len, enc).split('\n').forEach(function(label, i) {
      var item = document.createElement('button');
      item.type = 'button';
      item.setAttribute('role', 'menuitem');
      item.textContent = label;
      item.addEventListener('click', function() {
        if (wsPage.menu !== list) return;
        var at = wsPage.closeMenu();
        wsPage.call(function() { _ws_web_menu_closed(at, i); });
      });
      list.appendChild(item);
    });
    document.body.appendChild(list);
    wsPage.menu = list;
    wsPage.menuId = id;
    list.firstChild.focus({preventScroll: true});
  },

  ws_menu_close: function() {
    wsPage.closeMenu();
  },

  ws_page_end: function() {
    wsPage.end();
  },

  ws_page_ready: function() {
    wsPage.canvas.dataset.game = 'running';
  },
};

autoAddDeps(WsPage, '$wsPage');
mergeInto(LibraryManager.library, WsPage);
