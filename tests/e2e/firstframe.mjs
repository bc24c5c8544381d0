// Loads the web game several times in fresh browser profiles and prints when each start-up step ended
// (milliseconds from navigation): the figures behind the first-interactive-frame row of docs/PERFORMANCE.md.
//   node tests/e2e/firstframe.mjs [--site FOLDER] [--runs N]      (FIRSTFRAME_CONSOLE=1 echoes the page's console)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { BROWSER_ARGS, PHONE, findChromium, serve } from './browser.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
let site = join(repo, 'build/web/apps/web/site');
let runs = 5;
for (let i = 2; i < process.argv.length; i += 2) {
  if (process.argv[i] === '--site') {
    site = resolve(process.argv[i + 1]);
  } else if (process.argv[i] === '--runs') {
    runs = Number(process.argv[i + 1]);
  } else {
    console.error(`firstframe: unknown option ${process.argv[i]}`);
    process.exit(2);
  }
}

const executablePath = findChromium(process.env.CHROMIUM);
if (!executablePath) {
  console.error('firstframe: no chromium on PATH');
  process.exit(77);
}
const { server, url } = await serve(repo, site);
const rows = [];
try {
  for (let run = 0; run < runs; ++run) {
    const profile = mkdtempSync(join(tmpdir(), 'glimmerstack-firstframe-'));
    const context = await chromium.launchPersistentContext(profile, { executablePath, headless: true, ...PHONE, args: BROWSER_ARGS });
    try {
      const page = context.pages()[0] ?? (await context.newPage());
      if (process.env.FIRSTFRAME_CONSOLE) {
        // The page's console too, for instrumenting a start by hand.
        page.on('console', (message) => console.log(`  ${message.text()}`));
      }
      await page.goto(url);
      await page.waitForFunction(() => window.glimmerstack && window.glimmerstack.interactiveAt !== null, null, { timeout: 30000 });
      const phases = await page.evaluate(() => {
        const g = window.glimmerstack;
        return g.phases || { runtimeReady: g.runtimeReadyAt, interactive: g.interactiveAt };
      });
      const row = Object.fromEntries(Object.entries(phases).sort((a, b) => a[1] - b[1]).map(([k, v]) => [k, Math.round(v)]));
      rows.push(row);
      console.log(JSON.stringify(row));
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  server.kill();
}
const interactive = rows.map((r) => r.interactive).sort((a, b) => a - b);
console.log(`interactive: min ${interactive[0]} ms, median ${interactive[Math.floor(interactive.length / 2)]} ms, max ${interactive[interactive.length - 1]} ms over ${rows.length} loads`);
