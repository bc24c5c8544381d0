// The browser game in a real Chromium on an emulated phone (touch, 390x844, a top cut-out and a home bar): loads
// the page, starts, solves the first level by tapping the columns, goes on to level 2, finds the HUD's top row
// below the cut-out, taps a column with a second finger while the first rests on another, skips the reset's video, closes a video for coins in the shop early and watches the next to
// its end, buys a skin at random, reloads and finds the level, the cash and the skin kept. Along the way: the
// bytes really transferred, the manifest and icons, the browser's audio starts and the vibrations of a solved
// level, a hidden page's pause, sound and vibration switched off, the bottom buttons above the home bar and the
// console levels; then, in a fresh browser, the message without WebGL2, the first interactive frame on a
// throttled link, offline play after one visit, a clean update to a new build and two tabs that never take the
// stored progress back. Screenshots and a summary go
// to build/e2e/.
//   node tests/e2e/run.mjs [--site FOLDER] [--out FOLDER] [--chromium PATH]
// Exit status: 0 passed, 1 failed, 77 no Chromium to run.
import { spawn } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync, readFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { BROWSER_ARGS, PHONE, findChromium, serve } from './browser.mjs';
import { turnThePhone } from './turn.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const options = { site: join(repo, 'build/web/apps/web/site'), out: join(repo, 'build/e2e'), chromium: process.env.CHROMIUM || '' };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in options) || process.argv[i + 1] === undefined) {
    console.error(`e2e: unknown or incomplete option ${process.argv[i]}`);
    process.exit(2);
  }
  options[key] = resolve(process.argv[i + 1]);
}

const FLOW = 'Game.States.';
const CAPACITY = 4;
const STEP_TIMEOUT_MS = 15000;
const SAFE_AREA = { top: 47, bottom: 34 };
const BOTTOM_BUTTONS = ['GamePlayHudView/stepBackButton', 'GamePlayHudView/resetButton'];
const WIRE_BUDGET_BYTES = 600000;
const THROTTLE = { bitsPerSecond: 9000000, latencyMs: 170, budgetMs: 1200 };
const TOP_BUTTONS = ['GamePlayHudView/menuButton', 'GamePlayHudView/shopButton', 'GamePlayHudView/traditionalSetupButton'];
const AD_CLOSE = 'AdOverlay/CloseButton';
const AD_SKIP = 'AdOverlay/SkipButton';
// Seconds of the idle measurement on a level with nothing moving (0, the default, leaves it out of the run).
const IDLE_SECONDS = Number(process.env.E2E_IDLE_SECONDS || 0);

// Shortest move list for a board without hidden figures: lift the top run, put as many as fit onto an empty
// column or the same kind.
function solve(columns) {
  const key = (board) => board.map((c) => c.join(',')).join('|');
  const solved = (board) =>
    board.every((c) => c.length === 0 || (c.length === CAPACITY && c.every((k) => k === c[0])));
  const start = columns.map((c) => c.figures.map((f) => f.kind));
  const seen = new Map([[key(start), null]]);
  const queue = [start];
  while (queue.length > 0) {
    const board = queue.shift();
    if (solved(board)) {
      const moves = [];
      for (let at = key(board); seen.get(at) !== null; at = seen.get(at).from) {
        moves.unshift(seen.get(at).move);
      }
      return moves;
    }
    for (let from = 0; from < board.length; ++from) {
      const source = board[from];
      if (source.length === 0) {
        continue;
      }
      const kind = source[source.length - 1];
      let run = 0;
      while (run < source.length && source[source.length - 1 - run] === kind) {
        ++run;
      }
      for (let to = 0; to < board.length; ++to) {
        const target = board[to];
        if (to === from || target.length >= CAPACITY || (target.length > 0 && target[target.length - 1] !== kind)) {
          continue;
        }
        const carried = Math.min(run, CAPACITY - target.length);
        const next = board.map((c) => c.slice());
        next[to].push(...next[from].splice(next[from].length - carried, carried));
        const nextKey = key(next);
        if (!seen.has(nextKey)) {
          seen.set(nextKey, { from: key(board), move: [from, to] });
          queue.push(next);
        }
      }
    }
  }
  return null;
}

class Failure extends Error {}

// ---- What the player hears and feels, and a hidden page (each check its own function) ----

// From the page's first script on: the browser's audio starts (AudioBufferSourceNode.start) and vibrations.
async function installSenseProbes(context) {
  await context.addInitScript(() => {
    const senses = { audioStarts: 0, vibrations: [] };
    window.__senses = senses;
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      senses.audioStarts += 1;
      return start.apply(this, args);
    };
    Object.defineProperty(navigator, 'vibrate', {
      configurable: true,
      value: (pattern) => {
        senses.vibrations.push(pattern);
        return true;
      },
    });
  });
}

const senses = (page) =>
  page.evaluate(() => ({
    audioStarts: window.__senses.audioStarts,
    vibrations: window.__senses.vibrations.slice(),
    audio: typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none',
  }));

// Level 1 just solved by taps: the music, the lifts, the landings and the finish reached the browser's audio,
// unlocked by the first tap; the completed columns and the level vibrated.
async function checkLevelHeardAndFelt(page, before) {
  // The finish plays and vibrates once the level-complete effect has run.
  const until = Date.now() + STEP_TIMEOUT_MS;
  let after = await senses(page);
  while (!after.vibrations.includes(120) && Date.now() < until) {
    await page.waitForTimeout(100);
    after = await senses(page);
  }
  await page.waitForTimeout(300);
  after = await senses(page);
  if (before.audioStarts !== 0) {
    throw new Failure(`the page started ${before.audioStarts} sounds before the first tap`);
  }
  if (after.audio !== 'running') {
    throw new Failure(`the browser's audio is ${after.audio} after the first taps, not running`);
  }
  // The music, a lift, a landing and a completed column per move, and the finish.
  if (after.audioStarts < 5) {
    throw new Failure(`a solved level started ${after.audioStarts} sounds in the browser, fewer than 5`);
  }
  if (!after.vibrations.includes(40) || after.vibrations.filter((v) => v === 120).length !== 1) {
    throw new Failure(`a solved level vibrated ${JSON.stringify(after.vibrations)}: no column (40) or not one level (120)`);
  }
  return after;
}

// A hidden page holds the game still (time scale 0, the browser's audio suspended) and goes on when shown.
async function checkPauseWhenHidden(page, h) {
  const setHidden = (hidden) =>
    page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await setHidden(true);
  const hidden = await h.state();
  const audioHidden = (await senses(page)).audio;
  await page.waitForTimeout(300);
  if (!hidden.paused || hidden.timeScale !== 0 || !['suspended', 'none'].includes(audioHidden)) {
    throw new Failure(`a hidden page is not paused: paused ${hidden.paused}, time scale ${hidden.timeScale}, audio ${audioHidden}`);
  }
  await setHidden(false);
  const shown = await h.waitFor('the game to go on once shown', (s) => !s.paused && s.timeScale === 1);
  if (shown.level !== hidden.level || shown.flow !== hidden.flow) {
    throw new Failure(`shown again the game is at ${shown.flow} level ${shown.level}, not where it was`);
  }
  const until = Date.now() + STEP_TIMEOUT_MS;
  while ((await senses(page)).audio !== 'running' && Date.now() < until) {
    await page.waitForTimeout(50);
  }
  return { hidden: { paused: hidden.paused, timeScale: hidden.timeScale, audio: audioHidden }, shownAudio: (await senses(page)).audio };
}

// Two fingers on the touch screen: the first rests on one column while the second taps another; the second
// finger's tap acts on its own column. Then the first slides onto that column and is lifted there, which puts the
// figure back: the board is as it was.
// The board in play, once nothing is lifted and no panel lies over it, and the solver's first move on it.
async function firstMove(h, what) {
  // The level-complete panel stays over the new board until its coins land, and takes the taps till then.
  const playing = await h.waitFor(`play for ${what}`, (s) =>
    s.flow === `${FLOW}GamePlayState` && s.lifted === null && !(s.panels || []).includes('LevelCompleteHudView'));
  const moves = solve(playing.columns);
  if (!moves || moves.length === 0) {
    throw new Failure(`no move for ${what} on ${JSON.stringify(playing.columns)}`);
  }
  const [from, to] = moves[0];
  return { playing, from, to };
}

async function checkTwoFingers(page, h) {
  const { playing, from, to } = await firstMove(h, 'two fingers');
  const points = await page.evaluate(() => window.glimmerstack.columnScreenPoints());
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, fingers) =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: fingers.map(([id, at]) => ({ id, x: points[at][0], y: points[at][1] })),
    });
  // A start lists every finger down, an end the fingers lifted.
  await touch('touchStart', [[1, to]]);
  await touch('touchStart', [[1, to], [2, from]]);
  await touch('touchEnd', [[2, from]]);
  const lifted = await h.waitFor(`the second finger's lift from column ${from}`, (s) => s.lifted !== null);
  if (lifted.lifted.from !== from) {
    throw new Failure(`the second finger was lifted on column ${from}, but column ${lifted.lifted.from} acted`);
  }
  await touch('touchMove', [[1, from]]);
  await touch('touchEnd', [[1, from]]);
  const back = await h.waitFor('the first finger to put the figure back', (s) => s.lifted === null);
  if (JSON.stringify(back.columns) !== JSON.stringify(playing.columns)) {
    throw new Failure(`two fingers changed the board: ${JSON.stringify(playing.columns)} became ${JSON.stringify(back.columns)}`);
  }
  await cdp.detach();
  return { first: to, second: from };
}

// Level 2 in play: a refused move vibrates; with sound and vibration switched off in the settings a lift and a
// refused move start no sound in the browser and vibrate nothing.
async function checkSoundAndVibrationOff(page, h) {
  // The level-complete panel stays over the new level until its coins have flown to the counter; till then it
  // takes the taps, as a player sees it still up.
  const playing = await h.waitFor('level 2 in play with the level-complete panel gone', (s) =>
    s.flow === `${FLOW}GamePlayState` && s.lifted === null && !(s.panels || []).includes('LevelCompleteHudView'));
  const top = (c) => (c.figures.length ? c.figures[c.figures.length - 1].kind : null);
  const refusal = () => {
    for (const from of playing.columns) {
      for (const to of playing.columns) {
        if (from !== to && top(from) !== null && top(to) !== null && top(from) !== top(to)) {
          return [from.index, to.index];
        }
      }
    }
    throw new Failure(`level 2 offers no refused move: ${JSON.stringify(playing.columns)}`);
  };
  const [from, to] = refusal();
  const refuse = async () => {
    await h.tapColumn(from);
    await h.waitFor(`a figure lifted from column ${from}`, (s) => s.lifted && s.lifted.from === from, 2000);
    await h.tapColumn(to);
    await h.waitFor('the refused figure back', (s) => s.lifted === null);
    await page.waitForTimeout(300);
  };
  const before = await senses(page);
  await refuse();
  const refused = await senses(page);
  if (refused.vibrations.length !== before.vibrations.length + 1 || refused.vibrations.at(-1) !== 25) {
    throw new Failure(`a refused move vibrated ${JSON.stringify(refused.vibrations.slice(before.vibrations.length))}, not [25]`);
  }
  if (refused.audioStarts <= before.audioStarts) {
    throw new Failure('a lift and a put-back started no sound in the browser');
  }
  await h.tapButton('GamePlayHudView/traditionalSetupButton');
  await h.waitFor('the settings', (s) => (s.panels || []).includes('TraditionalSettingsHudView'));
  for (const toggle of ['TraditionalSettingsHudView/Panel/Sound/Switch', 'TraditionalSettingsHudView/Panel/Vibration/Switch']) {
    await h.tapButton(toggle);
    await page.waitForTimeout(200);
  }
  await h.tapButton('TraditionalSettingsHudView/Panel/closeButton');
  await h.waitFor('the settings closed', (s) => !(s.panels || []).includes('TraditionalSettingsHudView'));
  const off = await senses(page);
  await refuse();
  const after = await senses(page);
  if (after.audioStarts !== off.audioStarts || after.vibrations.length !== off.vibrations.length) {
    throw new Failure(`with sound and vibration off a lift and a refused move started ${after.audioStarts - off.audioStarts} sounds and vibrated ${after.vibrations.length - off.vibrations.length} times`);
  }
  return { refusedVibration: refused.vibrations.at(-1), startsWhileOff: after.audioStarts - off.audioStarts };
}

// Keys of the bought figure skins and ground styles in the preference store.
function ownedItems(prefs) {
  return Object.keys(prefs || {}).filter((key) => /^\d+Player(Ground)?BeenBought$/.test(key) && prefs[key] === 1);
}

// Taps a button until the game shows the effect, at most three times: right after a panel or video closes the
// browser has been seen to drop a first tap. Returns the number of taps.
async function tapUntil(path, tapButton, waitFor, what, test) {
  for (let taps = 1; ; ++taps) {
    await tapButton(path);
    try {
      await waitFor(what, test, taps === 3 ? STEP_TIMEOUT_MS : 2000);
      return taps;
    } catch (error) {
      if (taps === 3) {
        throw error;
      }
    }
  }
}

// The bottom buttons end above the home bar, as the top row starts below the cut-out.
async function checkBottomButtonsClearOfHomeBar(page, buttonPoint) {
  const height = PHONE.viewport.height;
  const lowest = {};
  for (const path of BOTTOM_BUTTONS) {
    const point = await buttonPoint(path);
    if (!point) {
      throw new Failure(`the HUD shows no ${path}`);
    }
    lowest[path] = point[1] + point[3] / 2;
    if (lowest[path] > height - SAFE_AREA.bottom) {
      throw new Failure(`${path} reaches down to ${lowest[path]} px, into the ${SAFE_AREA.bottom} px home bar of a ${height} px screen`);
    }
  }
  return lowest;
}

// Engine information lines reach the console as information, not as warnings.
function checkConsoleLevels(lines) {
  const info = lines.filter(([, text]) => text.startsWith('加载音频'));
  if (info.length === 0) {
    throw new Failure('no "加载音频" information line reached the console');
  }
  const misfiled = info.filter(([type]) => type !== 'info' && type !== 'log');
  if (misfiled.length > 0) {
    throw new Failure(`information lines reached the console as ${misfiled[0][0]}: ${misfiled[0][1]}`);
  }
  return { infoLines: lines.filter(([type]) => type === 'info').length, warnings: lines.filter(([type]) => type === 'warning').length };
}

// What a phone's browser looks for: the page's language, the manifest with its icons, the home-screen icon.
async function checkInstallablePage(page) {
  const found = await page.evaluate(async () => {
    const link = (rel) => document.querySelector(`link[rel="${rel}"]`)?.href ?? null;
    const manifest = link('manifest') ? await (await fetch(link('manifest'))).json() : null;
    const icons = [];
    for (const href of [link('icon'), link('apple-touch-icon'), ...(manifest?.icons ?? []).map((i) => new URL(i.src, location.href).href)]) {
      const response = href ? await fetch(href) : null;
      icons.push({ href, ok: !!response && response.ok, type: response?.headers.get('Content-Type') });
    }
    return { lang: document.documentElement.lang, manifest, icons };
  });
  if (!/^zh\b/.test(found.lang)) {
    throw new Failure(`the page's language is "${found.lang}", not Chinese`);
  }
  const m = found.manifest;
  if (!m || m.display !== 'standalone' || m.orientation !== 'portrait' || !m.theme_color || !m.name ||
      !m.icons.some((i) => i.purpose === 'maskable')) {
    throw new Failure(`the manifest lacks what an installable game needs: ${JSON.stringify(m)}`);
  }
  const bad = found.icons.filter((i) => !i.ok || i.type !== 'image/png');
  if (found.icons.length < 5 || bad.length > 0) {
    throw new Failure(`icons missing or not PNG: ${JSON.stringify(bad.length ? bad : found.icons)}`);
  }
  return { lang: found.lang, icons: found.icons.length };
}

// Bytes really transferred for the first load, from the browser's own resource timing. The later content (the
// glimmerstack-more files, asked for at the first screen) is counted apart: it must arrive, but after the first frame.
async function measureTransfer(page) {
  await page.waitForFunction(() => window.glimmerstack.phases.laterContent || window.glimmerstack.phases.laterContentFailed,
    null, { timeout: 60000 });
  const phases = await page.evaluate(() => window.glimmerstack.phases);
  if (!phases.laterContent) {
    throw new Failure('the later content download failed');
  }
  const entries = await page.evaluate(() =>
    [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')].map((e) => ({
      name: new URL(e.name).pathname.slice(1) || 'index.html',
      transfer: e.transferSize,
      encoded: e.encodedBodySize,
      decoded: e.decodedBodySize,
      start: e.startTime,
    })),
  );
  const later = entries.filter((e) => /^glimmerstack-more\./.test(e.name));
  const first = entries.filter((e) => !later.includes(e));
  const bytesOnWire = first.reduce((sum, e) => sum + e.transfer, 0);
  const decodedBytes = first.reduce((sum, e) => sum + e.decoded, 0);
  const laterBytesOnWire = later.reduce((sum, e) => sum + e.transfer, 0);
  const program = entries.filter((e) => /^glimmerstack[.-]/.test(e.name));
  if (program.length < 5 || program.some((e) => e.encoded >= e.decoded)) {
    throw new Failure(`the program was not sent compressed: ${JSON.stringify(program)}`);
  }
  if (later.some((e) => e.start < phases.interactive)) {
    throw new Failure(`the later content was asked for before the first screen: ${JSON.stringify(later)}`);
  }
  if (bytesOnWire > WIRE_BUDGET_BYTES) {
    throw new Failure(`the first load moved ${bytesOnWire} bytes, over the ${WIRE_BUDGET_BYTES} byte budget`);
  }
  return { bytesOnWire, decodedBytes, laterBytesOnWire, files: entries.length };
}

// CPU seconds so far of every browser process this run started (descendants of this node process), by kind:
// the renderer (the page), the GPU process (SwiftShader's WebGL here) and the rest. Linux /proc only.
function browserCpu() {
  const tick = 100; // USER_HZ on Linux
  const parents = new Map();
  const info = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry)) {
      continue;
    }
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      const cmdline = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      const kind = cmdline.includes('--type=renderer') ? 'renderer' : cmdline.includes('--type=gpu-process') ? 'gpu' : 'other';
      info.set(Number(entry), { kind, seconds: (Number(fields[11]) + Number(fields[12])) / tick });
    } catch {
      // Gone meanwhile.
    }
  }
  const ours = (pid) => {
    for (let at = parents.get(pid); at !== undefined && at > 1; at = parents.get(at)) {
      if (at === process.pid) {
        return true;
      }
    }
    return false;
  };
  const totals = { renderer: 0, gpu: 0, other: 0 };
  for (const [pid, { kind, seconds }] of info) {
    if (ours(pid)) {
      totals[kind] += seconds;
    }
  }
  return totals;
}

// Over `seconds` of a level at rest: the CPU of the page's renderer and of the GPU process as a share of one core,
// the page's main-thread busy time (Chromium's TaskDuration), and the frames the game drew meanwhile.
async function measureIdle(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const drawn = () => page.evaluate(() => (window.glimmerstack.framesDrawn ? window.glimmerstack.framesDrawn() : null));
  // The level's opening settles first.
  await page.waitForTimeout(3000);
  const [busyBefore, drawnBefore, cpuBefore, start] = [await busy(), await drawn(), browserCpu(), Date.now()];
  await page.waitForTimeout(seconds * 1000);
  const [busyAfter, drawnAfter, cpuAfter, end] = [await busy(), await drawn(), browserCpu(), Date.now()];
  await cdp.detach();
  const wall = (end - start) / 1000;
  const percent = (value) => Math.round((value / wall) * 1000) / 10;
  return {
    seconds: wall,
    rendererPercent: percent(cpuAfter.renderer - cpuBefore.renderer),
    gpuProcessPercent: percent(cpuAfter.gpu - cpuBefore.gpu),
    mainThreadPercent: percent(busyAfter - busyBefore),
    framesDrawn: drawnBefore === null ? null : drawnAfter - drawnBefore,
  };
}

// The first interactive frame on a phone's link: Chromium's network emulation at 9 Mbit/s down and up, 170 ms.
async function measureThrottledStart(browser, url) {
  const context = await browser.newContext({ ...PHONE });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false,
      latency: THROTTLE.latencyMs,
      downloadThroughput: THROTTLE.bitsPerSecond / 8,
      uploadThroughput: THROTTLE.bitsPerSecond / 8,
    });
    await page.goto(url);
    await page.waitForFunction(() => window.glimmerstack && window.glimmerstack.interactiveAt !== null, null, { timeout: 60000 });
    const interactiveMs = Math.round(await page.evaluate(() => window.glimmerstack.interactiveAt));
    return { ...THROTTLE, interactiveMs, withinBudget: interactiveMs <= THROTTLE.budgetMs };
  } finally {
    await context.close();
  }
}

// A browser without WebGL2 says so on the page, in the game's language.
async function checkNoWebgl2Message(browser, url) {
  const context = await browser.newContext({ ...PHONE });
  try {
    await context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => /WebGL2/.test(document.getElementById('message').textContent), null, { timeout: 20000 })
      .catch(() => {});
    const text = await page.evaluate(() => document.getElementById('message').textContent);
    if (!/WebGL2/.test(text) || !/[\u4e00-\u9fff]/.test(text)) {
      throw new Failure(`without WebGL2 the page says "${text}", not a Chinese message naming WebGL2`);
    }
    return text;
  } finally {
    await context.close();
  }
}

function startServer(site, port) {
  const server = spawn('python3', [join(repo, 'scripts/serve.py'), site, '--host', '127.0.0.1', '--port', String(port)], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return new Promise((done, fail) => {
    const timer = setTimeout(() => fail(new Error('serve.py did not start within 10 s')), 10000);
    server.stdout.on('data', (chunk) => {
      if (String(chunk).includes('Serving')) {
        clearTimeout(timer);
        done(server);
      }
    });
    server.once('exit', (code) => fail(new Error(`serve.py exited with ${code}`)));
  });
}

function stopServer(server) {
  return new Promise((done) => {
    if (server.exitCode !== null || server.signalCode !== null) {
      done();
      return;
    }
    server.once('exit', () => done());
    server.kill();
  });
}

// After one visit the service worker plays the game with the network gone (server stopped, browser offline),
// and a new build on the server replaces the kept one cleanly: its page and files, one cache, still offline.
async function checkOfflineAndUpdate(browser) {
  const port = 20000 + Math.floor(Math.random() * 20000);
  const url = `http://127.0.0.1:${port}/`;
  const next = mkdtempSync(join(tmpdir(), 'glimmerstack-next-'));
  const context = await browser.newContext({ ...PHONE });
  let server = await startServer(options.site, port);
  const result = {};
  try {
    const page = await context.newPage();
    const interactive = () =>
      page.waitForFunction(() => window.glimmerstack && window.glimmerstack.interactiveAt !== null, null, { timeout: 30000 });
    const controlled = () =>
      page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    const state = () => page.evaluate(() => window.glimmerstack.state());
    const waitFor = async (what, test) => {
      const until = Date.now() + STEP_TIMEOUT_MS;
      let last;
      while (Date.now() < until) {
        last = await state().catch(() => null);
        if (last && test(last)) {
          return last;
        }
        await page.waitForTimeout(50);
      }
      throw new Failure(`offline: timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
    };
    await page.goto(url);
    await interactive();
    await controlled();
    const first = await page.evaluate(() => window.glimmerstack.build);
    // Every level is kept after one visit: the worker's cache holds the later content too.
    const kept = await page.evaluate(async (build) =>
      (await (await caches.open(`glimmerstack-${build}`)).keys()).map((r) => new URL(r.url).pathname), first);
    if (!kept.some((path) => /glimmerstack-more\.[0-9a-f]+\.data$/.test(path))) {
      throw new Failure(`the worker did not keep the later content: ${JSON.stringify(kept)}`);
    }

    await stopServer(server);
    await context.setOffline(true);
    await page.reload();
    await interactive();
    await waitFor('the start screen offline', (s) => s.flow === `${FLOW}GameWaitPlayState`);
    const start = await page.evaluate(() => window.glimmerstack.buttonScreenPoint('startBtn'));
    await page.touchscreen.tap(start[0], start[1]);
    const playing = await waitFor('play offline', (s) => s.flow === `${FLOW}GamePlayState`);
    const [from, to] = solve(playing.columns)[0];
    const points = await page.evaluate(() => window.glimmerstack.columnScreenPoints());
    await page.touchscreen.tap(points[from][0], points[from][1]);
    await waitFor('a lift offline', (s) => s.lifted && s.lifted.from === from);
    await page.touchscreen.tap(points[to][0], points[to][1]);
    // Level 1's tutorial takes the first move and records no step back: the board itself shows the move.
    const before = JSON.stringify(playing.columns);
    await waitFor('a move offline', (s) => s.lifted === null && JSON.stringify(s.columns) !== before);
    result.offlineMove = [from, to];

    // The next build: another worker and page (as a rebuild gives), on the same address.
    cpSync(options.site, next, { recursive: true });
    for (const file of ['sw.js', 'index.html']) {
      const text = readFileSync(join(next, file), 'utf8').replaceAll(first, `${first}n`);
      writeFileSync(join(next, file), text);
      rmSync(join(next, `${file}.br`), { force: true });
      rmSync(join(next, `${file}.gz`), { force: true });
    }
    await context.setOffline(false);
    server = await startServer(next, port);
    await page.reload();
    await interactive();
    const until = Date.now() + STEP_TIMEOUT_MS;
    let caches = [];
    while (Date.now() < until) {
      caches = await page.evaluate(async () => (await window.caches.keys()).filter((k) => k.startsWith('glimmerstack-')));
      if (caches.length === 1 && caches[0] === `glimmerstack-${first}n`) {
        break;
      }
      await page.waitForTimeout(100);
    }
    const updated = await page.evaluate(() => window.glimmerstack.build);
    if (updated !== `${first}n` || caches.length !== 1 || caches[0] !== `glimmerstack-${first}n`) {
      throw new Failure(`the update left build ${updated} with caches ${JSON.stringify(caches)}`);
    }
    await stopServer(server);
    await context.setOffline(true);
    await page.reload();
    await interactive();
    if ((await page.evaluate(() => window.glimmerstack.build)) !== `${first}n`) {
      throw new Failure('offline after the update the old build came back');
    }
    result.updated = { from: first, to: updated, caches };
    return result;
  } finally {
    await context.close().catch(() => {});
    await stopServer(server);
    rmSync(next, { recursive: true, force: true });
  }
}

// ---- Two tabs of the game on one browser storage ----

const STORE_KEY = 'glimmerstack.prefs';
const HELD_ELSEWHERE = '游戏已在别处打开，这里的进度不会保存';

// The page's hooks on one tab, as the main flow has them on its page.
function tabHelpers(page) {
  const state = () => page.evaluate(() => window.glimmerstack.state());
  const waitFor = async (what, test, timeout = STEP_TIMEOUT_MS) => {
    const until = Date.now() + timeout;
    let last;
    while (Date.now() < until) {
      last = await state().catch(() => null);
      if (last && test(last)) {
        return last;
      }
      await page.waitForTimeout(50);
    }
    throw new Failure(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
  };
  const tapColumn = async (index) => {
    const points = await page.evaluate(() => window.glimmerstack.columnScreenPoints());
    if (!points[index]) {
      throw new Failure(`column ${index} has no screen point (points: ${JSON.stringify(points)})`);
    }
    await page.touchscreen.tap(points[index][0], points[index][1]);
  };
  const tapButton = async (path) => {
    const point = await page.evaluate((p) => window.glimmerstack.buttonScreenPoint(p), path);
    if (point) {
      await page.touchscreen.tap(point[0], point[1]);
    } else if (!(await page.evaluate((p) => window.glimmerstack.click(p), path))) {
      throw new Failure(`no button at ${path}`);
    }
  };
  const move = async (from, to, board) => {
    await tapColumn(from);
    await waitFor(`a figure lifted from column ${from}`, (s) => s.lifted && s.lifted.from === from);
    await tapColumn(to);
    return waitFor(`the move ${from} to ${to} to land`, (s) => s.lifted === null && JSON.stringify(s.columns) !== board);
  };
  const open = async (url) => {
    await page.goto(url);
    await page.waitForFunction(() => window.glimmerstack && window.glimmerstack.interactiveAt !== null, null, { timeout: 20000 });
    return waitFor('the start screen', (s) => s.flow === `${FLOW}GameWaitPlayState`);
  };
  const stored = () => page.evaluate((key) => {
    const text = localStorage.getItem(key);
    return text === null ? null : JSON.parse(JSON.parse(text).strings.model);
  }, STORE_KEY);
  return { state, waitFor, tapColumn, tapButton, move, open, stored };
}

// Tab B is opened first, then tab A; A finishes level 3 and B then makes a move and switches the sound off (a save).
// The stored level and coins never go back, and a tab that does not save says so on screen. With Web Locks the
// tab opened first holds the game and the other saves nothing; without them (an insecure origin) the tab that
// finds the store changed by the other stops saving.
async function checkTwoTabs(browser, url, withLocks) {
  const context = await browser.newContext({ ...PHONE });
  const seed = JSON.stringify({ version: 1, strings: { model: JSON.stringify({ Level: 3, TrulyLevel: 3, Cash: 350, firstGameDate: 20240101 }) } });
  await context.addInitScript(([key, value, locks]) => {
    if (localStorage.getItem(key) === null) {
      localStorage.setItem(key, value);
    }
    if (!locks) {
      Object.defineProperty(Navigator.prototype, 'locks', { configurable: true, get: () => undefined });
    }
  }, [STORE_KEY, seed, withLocks]);
  const errors = [];
  const track = (page, name) => page.on('pageerror', (error) => errors.push(`${name}: ${error.message}`));
  try {
    const pageB = await context.newPage();
    track(pageB, 'tab B');
    const b = tabHelpers(pageB);
    await b.open(url);
    const pageA = await context.newPage();
    track(pageA, 'tab A');
    const a = tabHelpers(pageA);
    await a.open(url);
    const levels = [(await a.stored()).Level];
    const result = { withLocks };
    if (withLocks) {
      await a.waitFor('tab A to say another tab holds the game', (s) => s.playerNotice === HELD_ELSEWHERE);
      await pageA.screenshot({ path: join(options.out, 'tabs-held-elsewhere.png') });
    }
    // The tab played is the one in front, as a player's is (a hidden page pauses the game).
    await pageA.bringToFront();
    await a.tapButton('startBtn');
    const playing = await a.waitFor('play in tab A', (s) => s.flow === `${FLOW}GamePlayState` && s.level === 3);
    let board = JSON.stringify(playing.columns);
    for (const [from, to] of solve(playing.columns)) {
      board = JSON.stringify((await a.move(from, to, board)).columns);
    }
    await a.waitFor('level 3 complete in tab A', (s) => s.flow === `${FLOW}GameLevelCompleteState`);
    const until = Date.now() + STEP_TIMEOUT_MS;
    while ((await pageA.evaluate(() => window.glimmerstack.buttonScreenPoint('LevelCompleteHudView/closeBtn'))) === null && Date.now() < until) {
      await pageA.waitForTimeout(100);
    }
    await a.tapButton('LevelCompleteHudView/closeBtn');
    const finished = await a.waitFor('level 4 in tab A', (s) => s.level === 4);
    levels.push((await a.stored()).Level);

    await pageB.bringToFront();
    await b.tapButton('startBtn');
    const playingB = await b.waitFor('play in tab B', (s) => s.flow === `${FLOW}GamePlayState` && s.level === 3);
    const [from, to] = solve(playingB.columns)[0];
    await b.move(from, to, JSON.stringify(playingB.columns));
    // Sound off in the settings: a change of the saved game, so a save.
    await b.tapButton('GamePlayHudView/traditionalSetupButton');
    await b.waitFor('the settings in tab B', (s) => (s.panels || []).includes('TraditionalSettingsHudView'));
    await b.tapButton('TraditionalSettingsHudView/Panel/Sound/Switch');
    const untilSaved = Date.now() + STEP_TIMEOUT_MS;
    while (!(await pageB.evaluate(() => JSON.parse(window.glimmerstack.prefs().model).isSound === false)) && Date.now() < untilSaved) {
      await pageB.waitForTimeout(100);
    }
    await b.tapButton('TraditionalSettingsHudView/Panel/closeButton');
    if (!withLocks) {
      await b.waitFor('tab B to say another tab holds the game', (s) => s.playerNotice === HELD_ELSEWHERE);
      await pageB.screenshot({ path: join(options.out, 'tabs-behind.png') });
    }
    const kept = await b.stored();
    levels.push(kept.Level);
    await pageA.close();
    await pageB.reload();
    await pageB.waitForFunction(() => window.glimmerstack && window.glimmerstack.interactiveAt !== null, null, { timeout: 20000 });
    const reloaded = await b.waitFor('the game after the reload', (s) => s.started && typeof s.level === 'number');
    levels.push(reloaded.level);
    result.levels = levels;
    result.cash = { tabA: finished.cash, stored: kept.Cash, reloaded: reloaded.cash };
    for (let i = 1; i < levels.length; ++i) {
      if (levels[i] < levels[i - 1]) {
        throw new Failure(`two tabs${withLocks ? '' : ' without Web Locks'}: the level went back, ${JSON.stringify(levels)}`);
      }
    }
    // Which tab's progress is kept: the holder's with locks (A saved nothing), else the one that saved first.
    const expected = withLocks ? { level: 3, cash: 350 } : { level: 4, cash: finished.cash };
    if (reloaded.level !== expected.level || reloaded.cash !== expected.cash) {
      throw new Failure(`two tabs${withLocks ? '' : ' without Web Locks'}: after a reload level ${reloaded.level} and ${reloaded.cash} coins, not level ${expected.level} and ${expected.cash}`);
    }
    if (errors.length > 0) {
      throw new Failure(errors.join('; '));
    }
    return result;
  } finally {
    await context.close().catch(() => {});
  }
}

// Keyboard play on the page: a column's key lifts from it and another's drops there, Z steps back; the mouse over a
// column shows the hand and over nothing of the game the arrow.
async function checkKeyboard(page, h) {
  const LABELS = '1234567890ABCDEFGIJKLMNOPQSTUVWXY';
  const { playing, from, to } = await firstMove(h, 'the keyboard');
  await page.keyboard.press(LABELS[from]);
  const lifted = await h.waitFor(`key ${LABELS[from]} to lift from column ${from}`, (s) => s.lifted !== null);
  if (lifted.lifted.from !== from) {
    throw new Failure(`key ${LABELS[from]} lifted from column ${lifted.lifted.from}, not ${from}`);
  }
  await page.keyboard.press(LABELS[to]);
  const moved = await h.waitFor(`key ${LABELS[to]} to drop on column ${to}`,
    (s) => s.lifted === null && s.undoDepth === playing.undoDepth + 1);
  await page.keyboard.press('z');
  const back = await h.waitFor('key Z to step back', (s) => s.undoDepth === playing.undoDepth);
  if (JSON.stringify(back.columns) !== JSON.stringify(playing.columns)) {
    throw new Failure(`key Z did not restore the board: ${JSON.stringify(back.columns)}`);
  }
  const points = await page.evaluate(() => window.glimmerstack.columnScreenPoints());
  const cursorAt = async (x, y) => {
    await page.mouse.move(x, y);
    return page.evaluate(() => document.getElementById('canvas').style.cursor);
  };
  const overColumn = await cursorAt(points[from][0], points[from][1]);
  if (overColumn !== 'pointer') {
    throw new Failure(`the mouse over column ${from} shows the cursor "${overColumn}", not the hand`);
  }
  return { from, to, undoAfterMove: moved.undoDepth, cursorOverColumn: overColumn };
}

async function main() {
  const executablePath = findChromium(options.chromium);
  if (!executablePath) {
    console.log('e2e: SKIPPED: no chromium on PATH (install Debian\'s chromium or set CHROMIUM)');
    return 77;
  }
  for (const file of ['index.html', 'sw.js', 'manifest.webmanifest']) {
    try {
      statSync(join(options.site, file));
    } catch {
      console.error(`e2e: ${join(options.site, file)} is missing: build the web preset first`);
      return 1;
    }
  }
  mkdirSync(options.out, { recursive: true });
  const profile = mkdtempSync(join(tmpdir(), 'glimmerstack-e2e-'));
  const { server, url } = await serve(repo, options.site);
  const problems = [];
  const consoleLines = [];
  let context;
  const summary = { url };
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath,
      headless: true,
      ...PHONE,
      args: BROWSER_ARGS,
    });
    await installSenseProbes(context);
    const page = context.pages()[0] ?? (await context.newPage());
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      consoleLines.push([message.type(), message.text()]);
      if (process.env.E2E_CONSOLE) {
        console.log(`  page: ${message.text()}`);
      }
      if (message.type() === 'error') {
        problems.push(`console error: ${message.text()}`);
      }
    });

    // The main flow reads, waits and taps columns as every tab does; its button taps report how they landed.
    const { state, waitFor, tapColumn } = tabHelpers(page);
    const load = async (label) => {
      await page.waitForFunction(() => window.glimmerstack && window.glimmerstack.interactiveAt !== null, null, {
        timeout: 20000,
      }).catch(() => {
        throw new Failure(`${label}: the page never reached its first interactive frame`);
      });
      return page.evaluate(() => window.glimmerstack.interactiveAt);
    };
    const buttonPoint = (path) => page.evaluate((p) => window.glimmerstack.buttonScreenPoint(p), path);
    const tapButton = async (path) => {
      const point = await buttonPoint(path);
      if (point) {
        await page.touchscreen.tap(point[0], point[1]);
        return 'tap';
      }
      if (!(await page.evaluate((p) => window.glimmerstack.click(p), path))) {
        throw new Failure(`no button at ${path}`);
      }
      return 'hook';
    };

    // A phone with a top cut-out and a home bar, as the page sees them through env(safe-area-inset-*).
    await context.addInitScript((insets) => {
      const add = () => {
        const style = document.createElement('style');
        style.textContent = `:root { --safe-top: ${insets.top}px !important; --safe-bottom: ${insets.bottom}px !important; }`;
        document.head.appendChild(style);
      };
      if (document.head) {
        add();
      } else {
        document.addEventListener('DOMContentLoaded', add);
      }
    }, SAFE_AREA);
    await page.goto(url);
    summary.firstInteractiveMs = Math.round(await load('first load'));
    summary.runtimeReadyMs = Math.round(await page.evaluate(() => window.glimmerstack.runtimeReadyAt));
    summary.framesToInteractive = await page.evaluate(() => window.glimmerstack.interactiveFrame);
    summary.phasesMs = await page.evaluate(() =>
      Object.fromEntries(Object.entries(window.glimmerstack.phases).map(([name, at]) => [name, Math.round(at)])),
    );
    summary.transfer = await measureTransfer(page);
    summary.page = await checkInstallablePage(page);
    await page.screenshot({ path: join(options.out, '1-loaded.png') });
    const waiting = await waitFor('the start screen', (s) => s.flow === `${FLOW}GameWaitPlayState`);
    if (waiting.level !== 1) {
      throw new Failure(`a fresh profile starts at level ${waiting.level}, not 1`);
    }

    const silentBefore = await senses(page);
    summary.start = await tapButton('startBtn');
    const playing = await waitFor('play to begin', (s) => s.flow === `${FLOW}GamePlayState`);
    const moves = solve(playing.columns);
    if (!moves) {
      throw new Failure(`level 1 has no solution from ${JSON.stringify(playing.columns)}`);
    }
    summary.moves = moves;
    // The first level's tutorial takes the taps on the columns its hand points at: its move records no step,
    // so a move is seen landed by the board changing.
    let board = JSON.stringify(playing.columns);
    for (const [n, [from, to]] of moves.entries()) {
      await tapColumn(from);
      await waitFor(`a figure lifted from column ${from}`, (s) => s.lifted && s.lifted.from === from);
      await tapColumn(to);
      const landed = await waitFor(`move ${n + 1} (${from} to ${to}) to land`,
        (s) => s.lifted === null && JSON.stringify(s.columns) !== board);
      board = JSON.stringify(landed.columns);
      if (n === 0) {
        await page.screenshot({ path: join(options.out, '2-first-move.png') });
      }
    }
    await waitFor('level completion', (s) => s.flow === `${FLOW}GameLevelCompleteState`);
    await page.waitForTimeout(300);
    summary.level1Senses = await checkLevelHeardAndFelt(page, silentBefore);
    await page.screenshot({ path: join(options.out, '3-level-complete.png') });

    const closeButton = 'LevelCompleteHudView/closeBtn';
    const until = Date.now() + STEP_TIMEOUT_MS;
    let offered = false;
    while (!offered && Date.now() < until) {
      offered = (await page.evaluate((p) => window.glimmerstack.buttonScreenPoint(p), closeButton)) !== null;
      if (!offered) {
        await page.waitForTimeout(100);
      }
    }
    if (!offered) {
      throw new Failure(`the level-complete panel offers no next-level button (${closeButton}) within ${STEP_TIMEOUT_MS} ms`);
    }
    summary.next = await tapButton(closeButton);
    await waitFor('level 2 to begin', (s) => s.level === 2 && [`${FLOW}GamePlayState`, `${FLOW}GameWaitPlayState`].includes(s.flow));
    await page.screenshot({ path: join(options.out, '4-level-2.png') });

    for (const path of TOP_BUTTONS) {
      const point = await buttonPoint(path);
      if (!point) {
        throw new Failure(`the HUD shows no ${path}`);
      }
      if (point[1] - point[3] / 2 < SAFE_AREA.top) {
        throw new Failure(`${path} reaches up to ${point[1] - point[3] / 2} px, into the ${SAFE_AREA.top} px top cut-out`);
      }
    }
    const senseHelpers = { state, waitFor, tapColumn, tapButton };
    summary.twoFingers = await checkTwoFingers(page, senseHelpers);
    summary.bottomButtons = await checkBottomButtonsClearOfHomeBar(page, buttonPoint);
    summary.soundOff = await checkSoundAndVibrationOff(page, senseHelpers);
    summary.pause = await checkPauseWhenHidden(page, senseHelpers);

    await page.reload();
    summary.reloadInteractiveMs = Math.round(await load('reload'));
    const reloaded = await waitFor('the game to start after the reload', (s) => s.started && typeof s.level === 'number');
    if (reloaded.level !== 2) {
      throw new Failure(`after a reload the game is at level ${reloaded.level}, not 2: progress was not kept`);
    }
    await page.screenshot({ path: join(options.out, '5-reloaded.png') });
    await waitFor('the start screen after the reload', (s) => s.flow === `${FLOW}GameWaitPlayState`);
    await tapButton('startBtn');
    await waitFor('level 2 to be played after the reload', (s) => s.flow === `${FLOW}GamePlayState`);
    if (IDLE_SECONDS > 0) {
      summary.idle = await measureIdle(page, IDLE_SECONDS);
      console.log(`e2e: idle on level 2 for ${summary.idle.seconds} s: renderer ${summary.idle.rendererPercent}%, GPU process ${summary.idle.gpuProcessPercent}% of one core, ${summary.idle.framesDrawn} frames drawn`);
    }
    summary.keyboard = await checkKeyboard(page, { state, waitFor });
    summary.turn = await turnThePhone(page, { state, waitFor, tapColumn, fail: (text) => { throw new Failure(text); } },
      (label) => join(options.out, `turn-${label}.png`));

    // The videos, through the on-screen ad player, as a player taps them.
    const adPlayer = async (what, shown) => {
      const until = Date.now() + STEP_TIMEOUT_MS;
      while (Date.now() < until) {
        if (((await buttonPoint(AD_CLOSE)) !== null) === shown) {
          return;
        }
        await page.waitForTimeout(50);
      }
      throw new Failure(`the ad player was ${shown ? 'not shown' : 'still shown'} ${what}`);
    };
    // The reset's full-screen video, skipped once skipping is offered.
    await tapButton('GamePlayHudView/resetButton');
    await adPlayer('for a reset', true);
    if ((await buttonPoint(AD_SKIP)) !== null) {
      throw new Failure('skip was offered as soon as the video showed');
    }
    const skipUntil = Date.now() + STEP_TIMEOUT_MS;
    while ((await buttonPoint(AD_SKIP)) === null && Date.now() < skipUntil) {
      await page.waitForTimeout(100);
    }
    await page.screenshot({ path: join(options.out, '6-video.png') });
    await tapButton(AD_SKIP);
    await adPlayer('after its skip', false);
    await waitFor('level 2 again after the reset', (s) => s.level === 2 && s.flow === `${FLOW}GamePlayState`);

    // The menu button opens the menu with its skin shop.
    await tapButton('GamePlayHudView/menuButton');
    await waitFor('the skin shop', (s) => (s.panels || []).includes('PlayersHudView'));
    const cashBefore = (await state()).cash;
    await tapButton('PlayersHudView/AdGetCashButton');
    await adPlayer('for coins', true);
    await tapButton(AD_CLOSE);
    await adPlayer('after its close', false);
    await page.waitForTimeout(500);
    if ((await state()).cash !== cashBefore) {
      throw new Failure('a video closed early paid its coins');
    }
    await tapButton('PlayersHudView/AdGetCashButton');
    await adPlayer('for coins again', true);
    const shownAt = Date.now();
    await adPlayer('at the end of its countdown', false);
    summary.videoCountdownMs = Date.now() - shownAt;
    const paid = await waitFor('coins for the watched video', (s) => s.cash === cashBefore + 500);
    const ownedBefore = ownedItems(await page.evaluate(() => window.glimmerstack.prefs()));
    summary.randomBuyTaps = await tapUntil('PlayersHudView/RandomBuyButton', tapButton, waitFor, 'a random buy to be paid', (s) => s.cash < paid.cash);
    const prefs = await page.evaluate(() => window.glimmerstack.prefs());
    const bought = ownedItems(prefs).filter((key) => !ownedBefore.includes(key));
    if (bought.length !== 1) {
      throw new Failure(`a random buy owns ${JSON.stringify(bought)}, not one new item`);
    }
    const kept = { cash: (await state()).cash, owned: bought[0] };
    summary.kept = kept;
    await page.screenshot({ path: join(options.out, '7-shop.png') });

    await page.reload();
    await load('second reload');
    const again = await waitFor('the game to start after the second reload', (s) => s.started && typeof s.level === 'number');
    if (again.cash !== kept.cash) {
      throw new Failure(`after a reload the cash is ${again.cash}, not ${kept.cash}`);
    }
    if (!ownedItems(await page.evaluate(() => window.glimmerstack.prefs())).includes(kept.owned)) {
      throw new Failure(`after a reload ${kept.owned} is no longer owned`);
    }
    await page.screenshot({ path: join(options.out, '8-reloaded-again.png') });
    summary.console = checkConsoleLevels(consoleLines);
    await context.close();
    context = null;
    const browser = await chromium.launch({ executablePath, headless: true, args: BROWSER_ARGS });
    try {
      console.log('e2e: a browser without WebGL2');
      summary.noWebgl2 = await checkNoWebgl2Message(browser, url);
      console.log('e2e: the first interactive frame on a throttled link');
      summary.throttled = await measureThrottledStart(browser, url);
      console.log('e2e: offline after one visit, then a new build');
      summary.offline = await checkOfflineAndUpdate(browser);
      console.log('e2e: two tabs on one storage, with and without Web Locks');
      summary.twoTabs = [await checkTwoTabs(browser, url, true), await checkTwoTabs(browser, url, false)];
    } finally {
      await browser.close();
    }
  } catch (error) {
    problems.unshift(error instanceof Failure ? error.message : `unexpected: ${error.stack || error}`);
  } finally {
    if (context) {
      const page = context.pages()[0];
      if (page && problems.length > 0) {
        await page.screenshot({ path: join(options.out, 'failure.png') }).catch(() => {});
      }
      await context.close().catch(() => {});
    }
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }

  summary.problems = problems;
  writeFileSync(join(options.out, 'summary.json'), JSON.stringify(summary, null, 2) + '\n');
  console.log(JSON.stringify(summary));
  if (problems.length > 0) {
    console.error(`e2e: FAILED\n  ${problems.join('\n  ')}`);
    return 1;
  }
  console.log(`e2e: passed (first interactive frame ${summary.firstInteractiveMs} ms locally, ${summary.throttled.interactiveMs} ms at 9 Mbit/s and 170 ms; ${summary.transfer.bytesOnWire} bytes on the wire)`);
  return 0;
}

process.exitCode = await main();
