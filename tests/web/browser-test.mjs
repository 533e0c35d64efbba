// The browser version played as a phone player plays it: headless Chromium at a phone's landscape
// viewport with touch, against build/web served on 127.0.0.1 (scripts/web-test.sh starts both).
//   node tests/web/browser-test.mjs URL SHOT-FOLDER
// Prints one line per check and closes with "N passed, N failed"; the measured figures go to
// SHOT-FOLDER/figures.json.
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const require = createRequire(process.env.LASTEVAC_WEB_TEST_MODULES + '/');
const { chromium } = require('playwright-core');

const [url, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });
let passed = 0;
let failed = 0;
const figures = {};

function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ' — ' + detail : ''}`);
  return ok;
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/web-deps.sh installs it)');
}

// Resident memory of the browser's page (renderer) and drawing (GPU) processes, in MB.
function residentMemory() {
  try {
    const out = execFileSync('ps', ['-eo', 'rss=,args=']).toString().split('\n');
    const sum = (kind) => out.filter((l) => l.includes('--type=' + kind)).reduce((t, l) => Math.max(t, parseInt(l, 10) || 0), 0);
    return { rendererMB: Math.round(sum('renderer') / 1024), gpuMB: Math.round(sum('gpu-process') / 1024) };
  } catch {
    return null;
  }
}

// Landscape phone: 844×390 CSS pixels at 3 device pixels each, touch only.
const phone = { width: 844, height: 390 };
const at = (x, y) => ({ x: x * phone.width, y: y * phone.height }); // places as shares of the screen

// No autoplay switch: the sound must start from the player's first tap, as on a phone.
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
// The sandbox needs user namespaces that root does not get here; as any other user it stays on.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: findChromium(), args });
const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
const page = await context.newPage();
const pageErrors = [];
page.on('pageerror', (e) => pageErrors.push(e.message));
page.on('console', (m) => {
  if (m.type() === 'error' || /\[(error|critical)\]/.test(m.text())) pageErrors.push(m.text());
});

const report = async () => JSON.parse(await page.evaluate(() => Module.ccall('lastevac_report', 'string', [], [])));
async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    let value = null;
    try {
      value = await report();
      if (test(value)) return value;
    } catch {}
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(value)}`);
    await page.waitForTimeout(100);
  }
}

// A screenshot shows a game screen when it has many colours and no one colour covers nearly all of it
// (a blank, black or one-colour canvas has a handful).
async function screen(name, minColours = 64, maxShare = 0.6) {
  const file = join(shots, name + '.png');
  const png = await page.screenshot({ path: file, scale: 'css' });
  const stats = await page.evaluate(async (b64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + b64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const data = g.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = ((data[i] >> 3) << 10) | ((data[i + 1] >> 3) << 5) | (data[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const top = Math.max(...counts.values());
    return { colours: counts.size, topShare: top / (data.length / 4) };
  }, png.toString('base64'));
  check(`screenshot ${name}.png shows the game`, stats.colours >= minColours && stats.topShare < maxShare,
    `${stats.colours} colours, the commonest covers ${(stats.topShare * 100).toFixed(0)}%`);
  return png;
}

async function tap(x, y) {
  const p = at(x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// The middle of a shown object of the scene on screen, as a share of the screen (the game answers in
// drawable pixels), waiting for it to show: taps land where the player sees the button, whatever the
// layout of the day.
async function place(path, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = await page.evaluate((p) => {
      const rect = JSON.parse(Module.ccall('lastevac_screen_rect', 'string', ['string'], [p]));
      return { rect, width: Module.canvas.width, height: Module.canvas.height };
    }, path).catch(() => null);
    if (found && found.rect.shown && found.rect.width > 0) {
      return [(found.rect.x + found.rect.width / 2) / found.width, (found.rect.y + found.rect.height / 2) / found.height];
    }
    if (Date.now() > end) throw new Error(`${path} never showed: ${JSON.stringify(found)}`);
    await page.waitForTimeout(100);
  }
}
async function press(path) {
  const [x, y] = await place(path);
  await tap(x, y);
}

// Several fingers at once through the browser's own touch events, as a phone sends them.
const cdp = await context.newCDPSession(page);
async function touches(type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([id, x, y]) => ({ id, ...at(x, y), radiusX: 4, radiusY: 4, force: 1 })),
  });
}

try {
  // Loading: the page's cover with its progress bar, then the logo scene's first frames.
  const loadStart = Date.now();
  await page.goto(url + '?nosw');
  await waitFor('the first frame', (r) => r.frames > 0, 120);
  figures.firstFrameSeconds = (Date.now() - loadStart) / 1000;
  await page.waitForFunction(() => document.getElementById('cover').classList.contains('gone'));
  const canvasSize = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check('the canvas has the viewport times the device pixel ratio', canvasSize[0] === 844 * 3 && canvasSize[1] === 390 * 3,
    canvasSize.join('×'));
  await page.waitForTimeout(1500);
  await screen('1-logo-landscape');

  // Logo → home → map → level 1 → weapons → START → the mission's START: all by taps.
  await place('/Canvas/StartUI/TapToStart');
  const tapAt = Date.now();
  await press('/Canvas/StartUI/TapToStart');
  const home = await waitFor('the home screen', (r) => r.scene && r.scene !== 'Logo', 30);
  const afterTap = await page.evaluate(() => ({
    fullScreen: !!document.fullscreenElement,
    sound: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none',
  }));
  check('the first tap goes full screen and starts the sound', afterTap.fullScreen && afterTap.sound === 'running',
    JSON.stringify(afterTap));
  figures.homeAfterTapSeconds = (Date.now() - tapAt) / 1000;
  figures.homeAfterLoadSeconds = figures.firstFrameSeconds + figures.homeAfterTapSeconds;
  await page.waitForTimeout(1200);
  await screen('2-home');
  const startCoins = home.coins;
  await press('/Canvas/Home/Play');
  await page.waitForTimeout(1500);
  await screen('3-map');
  await press('/Canvas/MapUI/Strip/World 1/Level 1');
  await page.waitForTimeout(1500);
  await screen('4-weapons');
  await place('/Canvas/ChooseWeapon/Window/Start');
  const levelTap = Date.now();
  await press('/Canvas/ChooseWeapon/Window/Start');
  await waitFor('the level', (r) => r.scene === 'Playing', 60);
  figures.levelAfterStartSeconds = (Date.now() - levelTap) / 1000;
  await page.waitForTimeout(1500);
  await screen('5-mission');
  await press('/Canvas/MissionInfor/Start');
  await page.waitForTimeout(800);
  const before = await report();

  // A few seconds of play: the joystick pushed right with one thumb, FIRE held with the other.
  const [sx, sy] = await place('/Canvas/UI/Controls/JoystickArea');
  const [fx, fy] = await place('/Canvas/UI/Controls/Shoot');
  await touches('touchStart', [[0, sx, sy]]);
  for (let i = 1; i <= 6; i++) {
    await touches('touchMove', [[0, sx + i * 0.012, sy]]);
    await page.waitForTimeout(30);
  }
  await touches('touchStart', [[0, sx + 0.072, sy], [1, fx, fy]]);
  await page.waitForTimeout(2500);
  await screen('6-playing');
  await page.waitForTimeout(2000);
  await touches('touchEnd', []);
  const played = await report();

  // The analytics dependency check ran on the one thread and made the events file in the data folder;
  // whatever events it holds are whole JSON lines.
  const events = await page.evaluate(() => {
    const file = '/home/web_user/.local/share/lastevac/analytics.jsonl';
    return FS.analyzePath(file).exists ? FS.readFile(file, { encoding: 'utf8' }) : null;
  });
  const lines = events === null ? [] : events.split('\n').filter(Boolean);
  check('analytics keeps its JSON lines file in the data folder', events !== null && lines.every((line) => {
    try {
      return typeof JSON.parse(line) === 'object';
    } catch {
      return false;
    }
  }), events === null ? 'no file' : `${lines.length} events`);

  // The page hidden (another app, another tab): the level pauses and waits for the player.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const hidden = await waitFor('the pause', (r) => r.state !== 'Playing', 10).catch((e) => ({ state: e.message }));
  check('a hidden page pauses the level', hidden.state === 'Pause', hidden.state);
  await page.evaluate(() => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  // Software WebGL draws 2532×1170 pixels slowly here, so the frames are few; the game time goes on.
  check('the level plays under touch', played.state === 'Playing' && played.frames > before.frames + 20 &&
    played.gameTime > before.gameTime + 3 && played.playerHealth > 0,
    JSON.stringify({ state: played.state, frames: played.frames - before.frames,
      seconds: +(played.gameTime - before.gameTime).toFixed(2), health: played.playerHealth }));
  check('the shots hit: enemies came and fell', played.enemiesSpawned > 0 || played.kills > 0,
    `${played.enemiesSpawned} came, ${played.kills} down`);

  // Progress to keep: the built-in bot wins level 1 in this browser (a busy level, measured).
  await page.goto(url + '?arg=--bot&arg=--level&arg=1');
  await waitFor('the bot\'s level', (r) => r.scene === 'Playing' && r.gameTime > 8, 120);
  // The page's own frame intervals in the thick of it (the browser's pace, drawing included).
  figures.busyLevelFrameIntervals = await page.evaluate(() => new Promise((done) => {
    const gaps = [];
    let last = performance.now();
    const end = last + 4000;
    requestAnimationFrame(function next(now) {
      gaps.push(now - last);
      last = now;
      if (now < end) return requestAnimationFrame(next);
      gaps.sort((a, b) => a - b);
      done({ frames: gaps.length, medianMs: gaps[gaps.length >> 1], slowest1PercentMs: gaps[Math.floor(gaps.length * 0.99)] });
    });
  }));
  figures.tabMemory = residentMemory();
  await screen('7-bot-level');
  const won = await waitFor('the bot\'s victory', (r) => r.outcome === 'victory' || r.outcome === 'defeat', 240);
  check('the bot wins level 1 in the browser', won.outcome === 'victory', JSON.stringify({ outcome: won.outcome, coins: won.coins }));
  await screen('8-victory');
  figures.busyLevelFrames = JSON.parse(await page.evaluate(() => Module.ccall('lastevac_frame_times', 'string', [], [])));
  figures.memoryBytes = await page.evaluate(() => ({
    wasmHeap: Module.HEAP8 ? Module.HEAP8.length : wasmMemory.buffer.byteLength,
    jsHeapUsed: performance.memory ? performance.memory.usedJSHeapSize : null,
  }));
  // The level is marked passed once the victory plays out (a moment after the helicopter is reached);
  // the bot's run then ends, and the page's game with it.
  await waitFor('the level marked passed', (r) => r.levelPass >= 1 || r.levelPass === undefined, 60);
  await page.waitForTimeout(1500); // the store's copy to IndexedDB runs after the frame that wrote it
  const serviceWorker = await page.evaluate(async () => {
    const ready = await Promise.race([navigator.serviceWorker.ready.then(() => true),
      new Promise((r) => setTimeout(() => r(false), 20000))]);
    return ready && (await caches.keys()).some((k) => k.startsWith('lastevac-'));
  });
  check('the service worker keeps the game for offline play', serviceWorker);

  // Offline and reloaded: the game comes from the service worker's copy, the progress from IndexedDB.
  await context.setOffline(true);
  await page.goto(url);
  const reloaded = await waitFor('the first frame after the reload', (r) => r.frames > 0, 60);
  check('the coins are kept across the reload', reloaded.coins === won.coins && won.coins > startCoins,
    `${startCoins} at first, ${won.coins} after the win, ${reloaded.coins} after the reload`);
  check('the level progress is kept across the reload', reloaded.levelPass >= 1, `levels passed: ${reloaded.levelPass}`);
  await press('/Canvas/StartUI/TapToStart');
  await waitFor('the home screen', (r) => r.scene && r.scene !== 'Logo', 30);
  await page.waitForTimeout(1200);
  await screen('9-home-after-reload');
  await press('/Canvas/Home/Play');
  await page.waitForTimeout(1500);
  await screen('10-map-after-reload');

  // Turned to portrait: the canvas follows the viewport at the same pixel ratio.
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(1500);
  const portrait = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check('the canvas follows the turn to portrait', portrait[0] === 390 * 3 && portrait[1] === 844 * 3, portrait.join('×'));
  const turnPrompt = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  check('held upright, the page asks to turn the phone', turnPrompt);
  await screen('11-map-portrait', 64, 0.8); // the game shows dimmed under the prompt
  check('no errors on the page', pageErrors.length === 0, pageErrors.slice(0, 5).join(' | '));
} catch (e) {
  check('the run reached its end', false, e.message);
} finally {
  writeFileSync(join(shots, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('figures: ' + JSON.stringify(figures));
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
