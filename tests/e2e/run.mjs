// The browser game in a real Chromium on an emulated phone (touch, 390x844, a top cut-out and a home bar): loads
// the page, starts, solves the first level by tapping the columns, goes on to level 2, finds the HUD's top row
// below the cut-out, skips the reset's video, closes a video for coins in the shop early and watches the next to
// its end, buys a skin at random, reloads and finds the level, the cash and the skin kept. Screenshots and a
// summary go to build/e2e/.
//   node tests/e2e/run.mjs [--site FOLDER] [--out FOLDER] [--chromium PATH]
// Exit status: 0 passed, 1 failed, 77 no Chromium to run.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync, readFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { BROWSER_ARGS, PHONE, findChromium, serve } from './browser.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const options = { site: join(repo, 'build/web/apps/web'), out: join(repo, 'build/e2e'), chromium: process.env.CHROMIUM || '' };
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
const TOP_BUTTONS = ['GamePlayHudView/menuButton', 'GamePlayHudView/shopButton', 'GamePlayHudView/traditionalSetupButton'];
const AD_CLOSE = 'AdOverlay/CloseButton';
const AD_SKIP = 'AdOverlay/SkipButton';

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

// Keys of the bought figure skins and ground styles in the preference store.
function ownedItems(prefs) {
  return Object.keys(prefs || {}).filter((key) => /^\d+Player(Ground)?BeenBought$/.test(key) && prefs[key] === 1);
}

async function main() {
  const executablePath = findChromium(options.chromium);
  if (!executablePath) {
    console.log('e2e: SKIPPED: no chromium on PATH (install Debian\'s chromium or set CHROMIUM)');
    return 77;
  }
  for (const file of ['index.html', 'glimmerstack.js', 'glimmerstack.wasm', 'glimmerstack.data']) {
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
  let context;
  const summary = { url };
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath,
      headless: true,
      ...PHONE,
      args: BROWSER_ARGS,
    });
    const page = context.pages()[0] ?? (await context.newPage());
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (process.env.E2E_CONSOLE) {
        console.log(`  page: ${message.text()}`);
      }
      if (message.type() === 'error') {
        problems.push(`console error: ${message.text()}`);
      }
    });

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
    const load = async (label) => {
      await page.waitForFunction(() => window.glimmerstack && window.glimmerstack.interactiveAt !== null, null, {
        timeout: 20000,
      }).catch(() => {
        throw new Failure(`${label}: the page never reached its first interactive frame`);
      });
      return page.evaluate(() => window.glimmerstack.interactiveAt);
    };
    const tapColumn = async (index) => {
      const points = await page.evaluate(() => window.glimmerstack.columnScreenPoints());
      if (!points[index]) {
        throw new Failure(`column ${index} has no screen point (points: ${JSON.stringify(points)})`);
      }
      await page.touchscreen.tap(points[index][0], points[index][1]);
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
    await page.screenshot({ path: join(options.out, '1-loaded.png') });
    const waiting = await waitFor('the start screen', (s) => s.flow === `${FLOW}GameWaitPlayState`);
    if (waiting.level !== 1) {
      throw new Failure(`a fresh profile starts at level ${waiting.level}, not 1`);
    }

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
    await tapButton('PlayersHudView/RandomBuyButton');
    await waitFor('a random buy to be paid', (s) => s.cash < paid.cash);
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

  summary.downloadGzipBytes = ['glimmerstack.wasm', 'glimmerstack.js', 'glimmerstack.data'].reduce(
    (sum, file) => sum + gzipSync(readFileSync(join(options.site, file)), { level: 9 }).length,
    0,
  );
  summary.problems = problems;
  writeFileSync(join(options.out, 'summary.json'), JSON.stringify(summary, null, 2) + '\n');
  console.log(JSON.stringify(summary));
  if (problems.length > 0) {
    console.error(`e2e: FAILED\n  ${problems.join('\n  ')}`);
    return 1;
  }
  console.log(`e2e: passed (first interactive frame ${summary.firstInteractiveMs} ms, download ${summary.downloadGzipBytes} bytes gzip)`);
  return 0;
}

process.exitCode = await main();
