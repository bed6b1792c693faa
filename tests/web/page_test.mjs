// The browser game played as on a phone: headless Chromium opens the page at a phone's size and pixel density,
// served compressed as a deployment serves it, waits for the first frame, taps the start button, drives the
// joystick with one finger while another taps, plays on into the boss fight and reads the game's state from the
// page; then reloads and finds the saved progress where it was. A second tab waits while the first plays and takes
// over on its saves; with the network cut the installed page starts and plays from its offline copy. A download
// that fails or stalls is shown as such. With the native game at hand, a run it recorded plays again in the page
// to the same state. Pictures and recordings go to WEB_DIR-test, never into the folder that is deployed.
//   node tests/web/page_test.mjs WEB_DIR NODE_MODULES_DIR [NATIVE_MELTFIRE]
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { pageHandler } from '../../app/web/serve.mjs';

const [webDir, modulesDir, nativeGame] = process.argv.slice(2);
const puppeteer = createRequire(path.join(modulesDir, 'x.js'))('puppeteer-core');
const shotsDir = path.resolve(webDir) + '-test';
const kLoadTimeout = 90000; // software WebGL compiles the shaders and the wasm on the CPU
const kStepTimeout = 30000;
const kStageTimeout = 300000; // the melting phase's timer runs out in game time, at the software renderer's pace

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failures.push(what);
}

// The build folder on the loopback address as the game's own server serves it, the test's files under /test/, and
// the faults a page asks for in its address (?fault=...): the data file missing, or stopping halfway.
const served = pageHandler(webDir);
const testFiles = pageHandler(shotsDir);
function handle(request, response) {
  const fault = new URL(request.headers.referer || 'http://x/', 'http://x').searchParams.get('fault');
  if (request.url.endsWith('/meltfire.data') && fault === 'missing-data') return response.writeHead(404).end();
  if (request.url.endsWith('/meltfire.data') && fault === 'stalled-data') {
    const size = fs.statSync(path.join(webDir, 'meltfire.data')).size;
    response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': size });
    return response.write(Buffer.alloc(size >> 1));
  }
  if (request.url.startsWith('/test/')) {
    request.url = request.url.slice('/test'.length);
    return testFiles(request, response);
  }
  served(request, response);
}
function listen(server, port) {
  return new Promise(resolve => server.listen(port, '127.0.0.1', resolve));
}

// Distinct colours of an 8-bit RGB or RGBA PNG, so a blank or single-colour frame shows as such.
function colourCount(png) {
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * stride + x] = (line[x] + predicted) & 255;
    }
  }
  const colours = new Set();
  for (let i = 0; i < rows.length; i += channels) colours.add((rows[i] << 16) | (rows[i + 1] << 8) | rows[i + 2]);
  return colours.size;
}

async function gameState(page) {
  return page.evaluate(() => JSON.parse(UTF8ToString(Module._meltfire_state())));
}

// Waits, frame by frame in the page, until the game clock has run `seconds` past `since`.
async function playFor(page, since, seconds) {
  await page.waitForFunction(
    (until) => JSON.parse(UTF8ToString(Module._meltfire_state())).time >= until,
    { polling: 'raf', timeout: kStepTimeout }, since + seconds);
}

async function shot(page, name) {
  fs.mkdirSync(shotsDir, { recursive: true });
  const png = Buffer.from(await page.screenshot({ path: path.join(shotsDir, name) }));
  return colourCount(png);
}

async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.meltfirePage && (window.meltfirePage.firstFrameMs !== null ||
    window.meltfirePage.failed), { polling: 100, timeout: kLoadTimeout });
  return page.evaluate(() => window.meltfirePage);
}

fs.mkdirSync(shotsDir, { recursive: true });
const server = http.createServer(handle);
await listen(server, 0);
const port = server.address().port;
const url = `http://127.0.0.1:${port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'meltfire-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || 'chromium', headless: true, userDataDir: profile,
  // As on a phone, sound waits for the player's first touch.
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
});
try {
  check(!fs.existsSync(path.join(webDir, 'test')), 'nothing of the test is in the folder that is deployed');
  const page = await browser.newPage();
  const log = [];
  page.on('console', message => log.push(message.text()));
  page.on('pageerror', error => log.push(`page error: ${error.message}`));
  const encodings = {};
  page.on('response', response => {
    const name = new URL(response.url()).pathname.slice(1);
    if (/^meltfire\.(wasm|data|js)$/.test(name)) encodings[name] = response.headers()['content-encoding'] || 'none';
  });
  await page.setViewport({ width: 360, height: 780, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(url);

  const loaded = await waitForFirstFrame(page);
  check(!loaded.failed, `the page starts the game${loaded.failed ? ': ' + loaded.failed : ''}`);
  if (loaded.failed) throw new Error(log.join('\n'));
  console.log(`first frame after ${Math.round(loaded.firstFrameMs)} ms`);
  check(['meltfire.wasm', 'meltfire.data', 'meltfire.js'].every(name => ['br', 'gzip'].includes(encodings[name])),
    `the game's files arrive compressed (${JSON.stringify(encodings)})`);
  const start = await gameState(page);
  check(start.objects.length > 0, `the game scene is loaded (${start.objects.length} objects)`);
  check(await shot(page, 'start.png') > 16, 'the first frames are drawn, not blank');
  const fit = await page.evaluate(() => ({
    scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
    view: [innerWidth, innerHeight],
    canvas: [Module.canvas.width, Module.canvas.height],
  }));
  check(fit.scroll[0] <= fit.view[0] && fit.scroll[1] <= fit.view[1], `the page fits the screen without scrolling (${fit.scroll})`);
  check(fit.canvas[0] === 1080 && fit.canvas[1] === 2340, `the canvas fills the screen in device pixels (${fit.canvas})`);

  // A phone's browser holds sound back until the first touch; headless Chromium may not, so it is held here.
  const silent = await page.evaluate(async () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context) await context.suspend();
    return context ? context.state : 'no sound device';
  });

  const touch = await page.createCDPSession();
  const fingers = (...points) => points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 }));
  // A tap on the start button, found where the game lays it out (device pixels, y up), starts the level.
  const button = start.buttons.find(b => b.name === 'Start Button');
  check(!!button && start.gameState === 'Idle', `the level waits on its start button (${start.gameState})`);
  if (!button) throw new Error(JSON.stringify(start.buttons));
  const scale = await page.evaluate(() => [devicePixelRatio, Module.canvas.height]);
  // A tap on a button where the game lays it out, in the page's pixels; returns where it landed.
  const tapButton = async (state, name) => {
    const rect = state.buttons.find(b => b.name === name).rect;
    const at = [(rect[0] + rect[2] / 2) / scale[0], (scale[1] - rect[1] - rect[3] / 2) / scale[0]];
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(at) });
    await playFor(page, state.time, 0.1);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await playFor(page, (await gameState(page)).time, 0.2);
    return at;
  };
  const tapAt = await tapButton(start, 'Start Button');
  check((await gameState(page)).gameState === 'Playing', `a tap on the start button at ${tapAt.map(Math.round)} starts the level`);
  // The browser keeps sound shut until the player first touches the page; that touch opens it.
  const heard = await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running',
    { polling: 50, timeout: kStepTimeout }).then(() => 'running', () => 'still suspended');
  check(silent === 'suspended' && heard === 'running', `the sound opens on the first touch (${silent} then ${heard})`);

  // The joystick under the left thumb pushed forward and round, while a second finger taps near the top.
  const before = await gameState(page);
  let stick = [120, 620];
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(stick) });
  for (let step = 1; step <= 10; ++step) {
    stick = [120 + 4 * step, 620 - 8 * step];
    const points = step === 5 ? fingers(stick, [300, 120]) : fingers(stick);
    await touch.send('Input.dispatchTouchEvent', { type: step === 5 ? 'touchStart' : 'touchMove', touchPoints: points });
    await playFor(page, (await gameState(page)).time, 0.1);
    if (step === 5) {
      const both = (await gameState(page)).touches;
      const at = (t, [x, y]) => Math.abs(t.position[0] - 3 * x) < 3 && Math.abs(t.position[1] - (2340 - 3 * y)) < 3;
      check(both.length === 2 && at(both[0], stick) && at(both[1], [300, 120]),
        `two fingers at once reach the game where they are (${JSON.stringify(both)})`);
      await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: fingers(stick) });
    }
  }
  await playFor(page, (await gameState(page)).time, 1.0);
  const driven = await gameState(page);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  check(driven.time > before.time, `the game plays on under the fingers (${before.time.toFixed(2)} s to ${driven.time.toFixed(2)} s)`);
  if (driven.joystick) {
    const moved = driven.objects.filter((o, i) => before.objects[i] && o.name === before.objects[i].name &&
      Math.hypot(...o.position.map((v, k) => v - before.objects[i].position[k])) > 0.1);
    check(moved.some(o => o.name === 'Machine'), `the joystick moves the machine (${moved.map(o => o.name).join(', ') || 'nothing moved'})`);
  } else {
    console.log('skip: the scene has no joystick yet, so nothing is driven');
  }
  check(await shot(page, 'melting.png') > 16, 'the melting phase is drawn, not blank');

  // The frame time at a phone's size and density while the level plays, with the render scale finding its level.
  const frameTimes = await page.evaluate((count) => new Promise(resolve => {
    const times = [];
    let last = null;
    const tick = (now) => {
      if (last !== null) times.push(now - last);
      last = now;
      if (times.length < count) requestAnimationFrame(tick); else resolve(times);
    };
    requestAnimationFrame(tick);
  }), 90);
  frameTimes.sort((a, b) => a - b);
  const scaled = await gameState(page);
  const shaded = Math.round(scaled.renderScale * 1080) * Math.round(scaled.renderScale * 2340);
  console.log(`frame time at 360 x 780 x 3: median ${frameTimes[45].toFixed(1)} ms, slowest tenth from ` +
    `${frameTimes[81].toFixed(1)} ms; render scale ${scaled.renderScale.toFixed(3)}, ${shaded} of 2527200 pixels shaded`);
  check(scaled.renderScale > 0 && shaded <= 1.0e6 + 4000, `a phone's canvas is shaded at no more than a million pixels (${shaded})`);

  // Once the stage timer runs out the camera turns to the wave and the fight begins.
  await page.waitForFunction(
    () => JSON.parse(UTF8ToString(Module._meltfire_state())).objects.some(o => o.name === 'Boss Fight UI' && o.active),
    { polling: 500, timeout: kStageTimeout });
  await playFor(page, (await gameState(page)).time, 1.0);
  check(await shot(page, 'bossfight.png') > 16, 'the boss fight is drawn, not blank');

  // Hidden behind another tab, or out of focus, the game stands still like a phone game sent to the background.
  const framesPass = (count) => page.evaluate((n) => new Promise(resolve => {
    const tick = () => (--n > 0 ? requestAnimationFrame(tick) : resolve());
    requestAnimationFrame(tick);
  }), count);
  for (const [away, back] of [['hidden', 'visible'], ['blur', 'focus']]) {
    await page.evaluate((state) => {
      if (state === 'blur' || state === 'focus') return window.dispatchEvent(new FocusEvent(state));
      Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
      Object.defineProperty(document, 'hidden', { value: state === 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, away);
    await framesPass(2);
    const paused = (await gameState(page)).time;
    await framesPass(10);
    const still = (await gameState(page)).time;
    await page.evaluate((state) => {
      if (state === 'focus') return window.dispatchEvent(new FocusEvent(state));
      Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
      Object.defineProperty(document, 'hidden', { value: false, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, back);
    await playFor(page, still, 0.1);
    check(still === paused, `${away === 'blur' ? 'out of focus' : 'hidden'}, the game waits (${paused.toFixed(2)} s then ${still.toFixed(2)} s) and comes back`);
  }

  // Frame time in the page, measured over the browser's own frames.
  const frameMs = await page.evaluate(() => new Promise(resolve => {
    const times = [];
    const tick = (t) => { times.push(t); if (times.length < 61) requestAnimationFrame(tick); else resolve((times[60] - times[0]) / 60); };
    requestAnimationFrame(tick);
  }));
  console.log(`frame time ${frameMs.toFixed(1)} ms`);

  // Whatever was committed so far survives a reload.
  await page.waitForFunction(() => !Module.saves.copying, { polling: 50, timeout: kStepTimeout });
  const saved = await gameState(page);
  await page.reload();
  const reloaded = await waitForFirstFrame(page);
  check(!reloaded.failed, 'the game starts again after a reload');
  const after = await gameState(page);
  check(after.savedLevel === saved.savedLevel, `the saved level is kept across a reload (${saved.savedLevel} then ${after.savedLevel})`);
  // Each visit records its session start; the first visit's must have come back from the browser's storage.
  const sessions = await page.evaluate(() => {
    const log = FS.readdir('/saves').find(name => name.startsWith('analytics'));
    return log ? FS.readFile('/saves/' + log, { encoding: 'utf8' }).split('session_start').length - 1 : 0;
  });
  check(sessions === 2, `the first visit's writes survive the reload (${sessions} session starts on record, 2 expected)`);

  // A phone keeps the game: the page can be installed, and once its worker holds the files it starts and plays
  // with the network gone.
  const cdp = await page.createCDPSession();
  const installable = await cdp.send('Page.getInstallabilityErrors').then(r => r.installabilityErrors.map(e => e.errorId),
    error => [`cannot ask: ${error.message}`]);
  check(installable.length === 0, `the page can be installed (${installable.join(', ') || 'no objections'})`);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.waitForFunction(() => !Module.saves.copying, { polling: 50, timeout: kStepTimeout });
  server.closeAllConnections();
  await new Promise(resolve => server.close(resolve));
  await page.reload();
  const offline = await waitForFirstFrame(page);
  check(!offline.failed, `with the network cut the page starts from its offline copy${offline.failed ? ': ' + offline.failed : ''}`);
  const idle = await gameState(page);
  if (!offline.failed) await tapButton(idle, 'Start Button');
  const played = await gameState(page);
  check(played.gameState === 'Playing' && played.time > idle.time,
    `offline, a tap on start plays the level (${played.gameState}, ${idle.time.toFixed(2)} s to ${played.time.toFixed(2)} s)`);
  await listen(server, port);
  await page.waitForFunction(() => !Module.saves.copying, { polling: 50, timeout: kStepTimeout });

  // One tab plays at a time: a second one says the game is open elsewhere and waits, then takes over on the saves
  // the first one left once it is closed.
  const second = await browser.newPage();
  await second.setViewport({ width: 360, height: 780, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await second.goto(url);
  await second.waitForFunction(() => window.meltfirePage && (window.meltfirePage.elsewhere || window.meltfirePage.firstFrameMs !== null),
    { polling: 100, timeout: kLoadTimeout });
  const waiting = await second.evaluate(() => ({ page: window.meltfirePage, text: document.getElementById('message').textContent }));
  check(waiting.page.elsewhere && waiting.page.firstFrameMs === null && /open in another tab/.test(waiting.text),
    `a second tab waits while the first plays: "${waiting.text}"`);
  await page.close();
  const tookOver = await waitForFirstFrame(second);
  const onSaves = await second.evaluate(() => {
    const log = FS.readdir('/saves').find(name => name.startsWith('analytics'));
    return log ? FS.readFile('/saves/' + log, { encoding: 'utf8' }).split('session_start').length - 1 : 0;
  });
  check(!tookOver.failed && onSaves === 4,
    `closed, the first tab hands over its saves to the second (${onSaves} session starts on record, 4 expected)`);

  // The largest level's frame time in the page.
  // Each of the pages below is a player of its own, with saves of its own, so none waits for another tab.
  const player = async () => (await browser.createBrowserContext()).newPage();
  const largest = await player();
  await largest.setViewport({ width: 360, height: 780, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const biggest = await second.evaluate(() => FS.readdir('/content/levels').filter(n => /^Level\d+\.json$/.test(n))
    .sort((a, b) => FS.stat('/content/levels/' + b).size - FS.stat('/content/levels/' + a).size)[0]);
  await largest.goto(url + '?level=' + biggest.match(/\d+/)[0]);
  check(!(await waitForFirstFrame(largest)).failed, `the largest level, ${biggest}, starts`);
  const largestMs = await largest.evaluate(() => new Promise(resolve => {
    const times = [];
    const tick = (t) => { times.push(t); if (times.length < 61) requestAnimationFrame(tick); else resolve((times[60] - times[0]) / 60); };
    requestAnimationFrame(tick);
  }));
  console.log(`frame time of ${biggest} ${largestMs.toFixed(1)} ms`);
  await largest.close();
  await second.close();

  // A level the native game played and recorded, headless, plays again in the page to the same state: melting,
  // physics, the boss fight and the saves, bit for bit. A small page, so drawing does not set the pace.
  if (nativeGame && fs.existsSync(nativeGame)) {
    const saves = fs.mkdtempSync(path.join(os.tmpdir(), 'meltfire-record-'));
    const recorded = execFileSync(nativeGame, ['--headless', '--autoplay', '--seed', '7', '--level', '3', '--levels', '1',
      '--data-dir', saves, '--record', path.join(shotsDir, 'native.replay')], { encoding: 'utf8' });
    fs.rmSync(saves, { recursive: true, force: true });
    const replayed = await player();
    await replayed.setViewport({ width: 180, height: 390, deviceScaleFactor: 1 });
    const started = Date.now();
    await replayed.goto(url + '?replay=test/native.replay');
    await replayed.waitForFunction(() => window.meltfirePage.ended || window.meltfirePage.failed,
      { polling: 250, timeout: kStageTimeout });
    const end = await replayed.evaluate(() => window.meltfirePage);
    const stateOf = (line) => (/state ([0-9a-f]{16})/.exec(line || '') || [])[1];
    check(!end.failed && stateOf(end.ended) !== undefined && stateOf(end.ended) === stateOf(recorded),
      `a level played natively replays in the page to its state in ${((Date.now() - started) / 1000).toFixed(0)} s ` +
      `(${stateOf(recorded)} native, ${stateOf(end.ended)} in the page${end.failed ? ': ' + end.failed : ''})`);
    await replayed.close();
  } else {
    console.log('skip: no native game given, so no native recording is replayed');
  }

  // An option from the address reaches the game; a bad one is shown, not a page stuck loading.
  const asked = await player();
  await asked.goto(url + '?level=0');
  const refusal = await waitForFirstFrame(asked);
  check(/level/.test(refusal.failed || ''), `a bad option from the address is shown: "${refusal.failed}"`);

  // Without WebGL2 the page says why instead of loading a game it cannot draw.
  // A data file that is missing says so and the message stays; one that stops arriving is called stalled, its bar
  // where the download stopped.
  const missing = await player();
  await missing.goto(url + '?fault=missing-data');
  const lost = await waitForFirstFrame(missing);
  await missing.waitForNetworkIdle({ idleTime: 1000, timeout: kStepTimeout });
  const shown = await missing.evaluate(() => document.getElementById('message').textContent);
  check(/meltfire\.data answered 404/.test(lost.failed || '') && shown === lost.failed,
    `a data file that cannot be downloaded is shown, and stays: "${shown}"`);
  const stalled = await player();
  await stalled.goto(url + '?fault=stalled-data');
  await stalled.waitForFunction(() => window.meltfirePage.stalled || window.meltfirePage.failed,
    { polling: 250, timeout: kStepTimeout });
  const stall = await stalled.evaluate(() => ({ text: document.getElementById('message').textContent,
    bar: parseFloat(document.getElementById('fill').style.width) }));
  check(/stalled/.test(stall.text) && stall.bar < 100, `a download that stops is called stalled: "${stall.text}" (bar at ${stall.bar}%)`);
  await stalled.close();

  const bare = await player();
  await bare.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  await bare.goto(url);
  const refused = await bare.evaluate(() => ({
    text: document.getElementById('message').textContent,
    loading: !!document.querySelector('script[src="meltfire.js"]'),
  }));
  check(/WebGL2/.test(refused.text) && !refused.loading, `without WebGL2 the page says so: "${refused.text}"`);
  if (failures.length) console.log(log.join('\n'));
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures.length) {
  console.log(`web: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('web: every check passed');
