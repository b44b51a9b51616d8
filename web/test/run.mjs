// The browser build in Debian's headless Chromium, as a player would meet it:
//   1. on a phone-sized touch screen the page boots to the first match;
//   2. a scripted tap starts the tutorial and a touch drag steers the player's fish;
//   3. a screenshot of the arena is written (build-web/test-output/);
//   4. a reload keeps the played count (the player's data is in local storage);
//   5. a seeded autoplay match at fixed frame times ends the same twice, and its
//      match_end is set beside the desktop build's headless run of that seed.
// Prints the figures of the page (load to first match frame, frame time, sizes).
//
// With the desktop's frame trace (--trace-frames) of that run, the page traces its run
// too and a difference names the first frame and field where the two part.
//
//   node run.mjs BUILD_WEB_DIR [--desktop-report FILE] [--desktop-trace FILE] [--seed N]
import { chromium } from 'playwright-core';
import { mkdir, readFile, readdir, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import { serve } from './server.mjs';

const args = process.argv.slice(2);
const root = resolve(args[0] || '../../build-web');
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const desktopReport = option('--desktop-report', '');
const desktopTrace = option('--desktop-trace', '');
const seed = Number(option('--seed', '7'));
const outDir = join(root, 'test-output');
const BROWSER = process.env.REEF_CHROMIUM || '/usr/bin/chromium';

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
}

// Collects the page's run report lines ("[report] {...}") and its errors.
function watch(page) {
  const lines = [];
  const errors = [];
  const text = [];
  const waiters = [];
  page.on('console', (msg) => {
    const t = msg.text();
    text.push(t);
    if (t.startsWith('[report] ')) {
      try {
        const line = JSON.parse(t.slice(9));
        line.at = Date.now();
        lines.push(line);
        for (const w of waiters.slice()) if (w.test(line)) { waiters.splice(waiters.indexOf(w), 1); w.ok(line); }
      } catch (e) { errors.push('bad report line: ' + t); }
    } else if (msg.type() === 'error') {
      errors.push(t);
    }
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  const next = (test, ms, what) => {
    const seen = lines.find(test);
    if (seen) return Promise.resolve(seen);
    return new Promise((ok, fail) => {
      const w = { test, ok: (l) => { clearTimeout(timer); ok(l); } };
      const timer = setTimeout(() => {
        waiters.splice(waiters.indexOf(w), 1);
        fail(new Error(`no ${what} within ${ms / 1000} s (errors: ${errors.slice(-5).join(' | ') || 'none'})`));
      }, ms);
      waiters.push(w);
    });
  };
  return { lines, errors, text, next, reset: () => lines.splice(0, lines.length) };
}

// Where a tap on the game's widget `name` lands, in canvas pixels, once it can be
// pressed (shown and not covered); null when it cannot within `ms`.
const widgetPoint = (page, name, ms) => page.waitForFunction((name) => {
  const text = Module.UTF8ToString(Module.ccall('reef_widget_point', 'number', ['string'], [name]));
  if (!text) return false;
  const [x, y] = text.split(',').map(Number);
  return { x, y };
}, name, { timeout: ms, polling: 'raf' }).then((h) => h.jsonValue()).catch(() => null);
const canvasWidth = (page) => page.evaluate(() => document.getElementById('canvas').width);
const canvasHeight = (page) => page.evaluate(() => document.getElementById('canvas').height);

const playerPosition = (page) => page.evaluate(() => {
  const text = Module.UTF8ToString(Module._reef_player_position());
  if (!text) return null;
  const [x, y] = text.split(',').map(Number);
  return { x, y };
});

// Puts a finger on the canvas, drags it by (dx, dy) CSS pixels, holds it there for `ms`.
async function drag(page, cdp, from, dx, dy, ms) {
  const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from.x, from.y) });
  const steps = 8;
  for (let i = 1; i <= steps; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(from.x + dx * i / steps, from.y + dy * i / steps) });
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function frameTimes(page, ms) {
  return page.evaluate((ms) => new Promise((ok) => {
    const times = [];
    let last = performance.now();
    const end = last + ms;
    function tick(now) {
      times.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick); else ok(times);
    }
    requestAnimationFrame(tick);
  }), ms);
}

async function sizes() {
  const out = {};
  for (const name of await readdir(root)) {
    if (!/^reefclash\.(wasm|data|js|html)$/.test(name)) continue;
    const body = await readFile(join(root, name));
    out[name] = { bytes: body.length, gzip: gzipSync(body, { level: 9 }).length };
  }
  return out;
}

// Listens to what the game sends to the speakers: the first script node the game's
// audio connects to the output gets an analyser beside it.
async function tapAudio(context) {
  await context.addInitScript(() => {
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (target, ...rest) {
      if (this instanceof ScriptProcessorNode && target === this.context.destination && !window.reefAudioTap) {
        const analyser = this.context.createAnalyser();
        analyser.fftSize = 2048;
        connect.call(this, analyser);
        window.reefAudioTap = analyser;
      }
      return connect.call(this, target, ...rest);
    };
  });
}

// The loudest sample the game played over `ms`, or -1 without an audio output.
const audioPeak = (page, ms) => page.evaluate((ms) => new Promise((ok) => {
  const tap = window.reefAudioTap;
  if (!tap) return ok(-1);
  const samples = new Float32Array(tap.fftSize);
  let peak = 0;
  const end = performance.now() + ms;
  const timer = setInterval(() => {
    tap.getFloatTimeDomainData(samples);
    for (const v of samples) peak = Math.max(peak, Math.abs(v));
    if (performance.now() >= end) { clearInterval(timer); ok(peak); }
  }, 40);
}), ms);

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * p))] : NaN; };

async function main() {
  await mkdir(outDir, { recursive: true });
  // The remote configuration comes from this server, through the browser's fetch.
  const { server, url, asked } = await serve(root, { '/remote-config.json': '{}' });
  const browser = await chromium.launch({
    executablePath: BROWSER,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=no-user-gesture-required'],
  });
  const figures = {};
  try {
    // --- A phone: boot, steer, screenshot, reload. ---
    const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true,
                                             deviceScaleFactor: 1 });
    await tapAudio(phone);
    const page = await phone.newPage();
    const log = watch(page);
    const cdp = await phone.newCDPSession(page);
    const started = Date.now();
    const remote = encodeURIComponent(`remote_config_url=${url}/remote-config.json`);
    await page.goto(`${url}/reefclash.html?seed=${seed}&name=Tester&set=${remote}`);
    const first = await log.next((l) => l.event === 'match_start', 120000, 'first match');
    // The first frame of the match: the player's fish is there.
    await page.waitForFunction(() => window.Module && Module._reef_player_position &&
                                     Module.UTF8ToString(Module._reef_player_position()) !== '', null,
                               { timeout: 30000, polling: 'raf' });
    figures.loadToFirstMatchMs = Date.now() - started;
    check(true, 'the page boots to the first match', `${first.fish} in ${first.map}, ${figures.loadToFirstMatchMs} ms`);
    check(asked['/remote-config.json'] >= 1 && log.text.some((t) => t.includes('[RemoteConfig] Fetch completed successfully')),
          'the remote configuration is fetched through the browser', `${asked['/remote-config.json'] || 0} request(s)`);
    await page.waitForTimeout(1500);

    // The first match opens on the tutorial's card: its button starts it (a finger on
    // the button where the game draws it); the fish waits until touched.
    const box = await page.locator('#canvas').boundingBox();
    const go = await widgetPoint(page, 'NextButton', 10000);
    check(go !== null, "the tutorial's button is on the phone's screen", go ? `at (${go.x}, ${go.y})` : 'not found');
    if (go) await page.touchscreen.tap(box.x + go.x * box.width / (await canvasWidth(page)),
                                       box.y + go.y * box.height / (await canvasHeight(page)));
    await page.waitForTimeout(1200);
    const p0 = await playerPosition(page);
    const centre = { x: box.x + box.width / 2, y: box.y + box.height * 0.7 };
    await drag(page, cdp, centre, 90, 0, 1200);
    const p1 = await playerPosition(page);
    const dx = p1 && p0 ? p1.x - p0.x : NaN;
    const dy = p1 && p0 ? p1.y - p0.y : NaN;
    check(dx > 0.5 && dx > 2 * Math.abs(dy), 'a touch drag to the right steers the fish to the right',
          `moved by (${dx.toFixed(2)}, ${dy.toFixed(2)})`);
    await page.screenshot({ path: join(outDir, 'phone-steer.png') });
    // (The browser here lets pages play sound without a tap first; a phone's browser
    // starts the page's audio at the first touch, which the steering above is.)
    const peak = await audioPeak(page, 2000);
    check(peak > 0.01, "the match's sound reaches the browser's audio output", `peak ${peak.toFixed(3)}`);
    // A browser that holds the sound back until a gesture (or suspends it later): the
    // next touch wakes it.
    const asleep = await page.evaluate(() => Module.SDL2.audioContext.suspend().then(() => Module.SDL2.audioContext.state));
    await page.touchscreen.tap(box.x + box.width * 0.5, box.y + box.height * 0.5);
    const awake = await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 })
      .then(() => true).catch(() => false);
    check(asleep === 'suspended' && awake, "a touch wakes the page's suspended sound",
          `${asleep}, then ${await page.evaluate(() => Module.SDL2.audioContext.state)}`);

    await page.evaluate(() => Module._reef_frame_cost());
    const times = await frameTimes(page, 3000);
    const [frames, totalMs, worstMs] = (await page.evaluate(() => Module.UTF8ToString(Module._reef_frame_cost())))
      .split(',').map(Number);
    figures.browserFrameIntervalMsMedian = median(times);
    figures.browserFrameIntervalMsP95 = pct(times, 0.95);
    figures.gameFrameMsMean = frames ? totalMs / frames : NaN;
    figures.gameFrameMsWorst = worstMs;
    const shot = join(outDir, 'phone-match.png');
    await page.screenshot({ path: shot });
    const shotInfo = await stat(shot);
    check(shotInfo.size > 10000, 'a screenshot shows the arena', `${shot} (${shotInfo.size} bytes)`);

    // The phone turns: the canvas and the game's screen take the new shape, and the
    // match goes on in it.
    await page.setViewportSize({ width: 844, height: 390 });
    const turned = await page.waitForFunction(() => {
      const size = Module.UTF8ToString(Module._reef_screen_size());
      const c = document.getElementById('canvas');
      return size === '844,390' && c.width === 844 && c.height === 390 ? size : false;
    }, null, { timeout: 10000, polling: 'raf' }).then((h) => h.jsonValue()).catch(() => null);
    await page.waitForTimeout(800);
    const turnedShot = join(outDir, 'phone-turned.png');
    await page.screenshot({ path: turnedShot });
    check(turned === '844,390' && (await playerPosition(page)) !== null,
          'a turned phone gives the game a landscape screen and the match goes on',
          turned ? `${turned}, ${turnedShot}` : `still ${await page.evaluate(() => Module.UTF8ToString(Module._reef_screen_size()))}`);
    await page.setViewportSize({ width: 390, height: 844 });

    log.reset();
    await page.reload();
    const again = await log.next((l) => l.event === 'match_start', 120000, 'match after the reload');
    check(again.played_count === first.played_count + 1, 'a reload keeps the played count',
          `${first.played_count} before, ${again.played_count} after`);
    check(log.errors.length === 0, 'no page errors', log.errors.slice(0, 3).join(' | '));
    await phone.close();

    // --- A seeded autoplay match at fixed frame times, twice: the same match_end each
    // time; and beside the desktop's headless run of that seed. ---
    const traces = {};
    const seeded = async (label, trace) => {
      const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 } });
      const p = await ctx.newPage();
      const l = watch(p);
      const traced = trace ? '&trace-frames=-' : '';
      await p.goto(`${url}/reefclash.html?seed=${seed}&autoplay=1&matches=1&headless=1&width=1280&height=720${traced}`);
      const end = await l.next((x) => x.event === 'match_end', 240000, `match_end of the autoplay run (${label})`);
      await p.screenshot({ path: join(outDir, `seeded-end-${label}.png`) });
      await ctx.close();
      if (trace) traces[label] = l.text.filter((t) => t.startsWith('[trace] ')).map((t) => t.slice(8));
      return end;
    };
    // The first line where two traces part, field by field.
    const firstParting = (a, b) => {
      const n = Math.min(a.length, b.length);
      for (let i = 0; i < n; i++) {
        if (a[i] === b[i]) continue;
        const fa = a[i].split(' '), fb = b[i].split(' ');
        const fields = [];
        for (let j = 0; j < Math.max(fa.length, fb.length) && fields.length < 4; j++)
          if (fa[j] !== fb[j]) fields.push(`${fa[j] ?? '-'} vs ${fb[j] ?? '-'}`);
        return `line ${i + 1} (${fa[0]}): ${fields.join(', ')}`;
      }
      return n > 0 ? '' : 'an empty trace';
    };
    const figuresOf = (line) => Object.fromEntries(Object.entries(line).filter(([k]) => k !== 'event' && k !== 'at'));
    const differences = (a, b) => Object.keys(a).filter((k) => JSON.stringify(a[k]) !== JSON.stringify(b[k]))
      .map((k) => `${k}: ${JSON.stringify(a[k])} vs ${JSON.stringify(b[k])}`);
    const end1 = figuresOf(await seeded('first', desktopTrace !== ''));
    const end2 = figuresOf(await seeded('again'));
    const replayed = differences(end1, end2);
    check(replayed.length === 0, `seed ${seed} replays the same match in the page`,
          replayed.length ? replayed.join(', ') : Object.entries(end1).map(([k, v]) => `${k}=${JSON.stringify(v)}`).join(' '));
    if (desktopReport) {
      const text = await readFile(desktopReport, 'utf8');
      const want = text.split('\n').filter(Boolean).map((l) => JSON.parse(l)).find((l) => l.event === 'match_end');
      const differ = want ? differences(figuresOf(want), end1) : ['no match_end in the desktop report'];
      if (desktopTrace && traces.first) {
        // The page is left once its match_end is in, so its trace is compared as far as
        // it goes (through the match's last frame).
        const theirs = (await readFile(desktopTrace, 'utf8')).split('\n').filter(Boolean);
        const parting = firstParting(theirs, traces.first);
        if (parting) differ.push(`frame traces part at ${parting} (desktop vs web)`);
        else console.log(`ok   the page's frame trace equals the desktop's (${Math.min(theirs.length, traces.first.length)} frames)`);
      }
      // Both builds run the match on the game's own math (reef::math) and meet the host's
      // answers on the same frames, so the page replays the desktop's match bit for bit.
      check(differ.length === 0, `match_end with seed ${seed} as on the desktop`, differ.join(', '));
      figures.desktopMatchEnd = want ? figuresOf(want) : null;
      figures.webMatchEnd = end1;
    }
  } finally {
    await browser.close();
    server.close();
  }
  figures.files = await sizes();
  console.log('web figures: ' + JSON.stringify(figures));
  if (failures) {
    console.log(`${failures} check(s) failed`);
    process.exit(1);
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
