// What the browser programs share: finding Debian's Chromium, its launch flags and the project's own server.
import { spawn, execFileSync } from 'node:child_process';
import { createServer } from 'node:net';
import { join } from 'node:path';

// Software WebGL2 headless, without the browser's own background traffic.
export const BROWSER_ARGS = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
];

// A phone held upright: 390x844 CSS pixels at twice the density, with touch.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

export function findChromium(given) {
  if (given) {
    return given;
  }
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  return '';
}

function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// The project's own server, so the page is tested with the MIME types players get.
export async function serve(repo, site) {
  const port = await freePort();
  const server = spawn('python3', [join(repo, 'scripts/serve.py'), site, '--host', '127.0.0.1', '--port', String(port)], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  await new Promise((done, fail) => {
    const timer = setTimeout(() => fail(new Error('serve.py did not start within 10 s')), 10000);
    server.stdout.on('data', (chunk) => {
      if (String(chunk).includes('Serving')) {
        clearTimeout(timer);
        done();
      }
    });
    server.once('exit', (code) => fail(new Error(`serve.py exited with ${code}`)));
  });
  return { server, url: `http://127.0.0.1:${port}/` };
}
