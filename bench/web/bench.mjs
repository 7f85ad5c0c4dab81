// Time to the window shown, cold (a fresh profile for every load: no
// cache, no worker), from 127.0.0.1, for the page and for its floor,
// alternating; in each page then the chooser's opening, from the click on
// "Farbe wählen" to the frame that shows it, the first and three more;
// and the page's transfer size, gzipped. Prints medians and the ratio;
// figures from a shared machine: compare the ratios.
//   node bench.mjs NODE_MODULES SERVE SITE FLOOR RUNS
import {spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {createInterface} from 'node:readline';
import zlib from 'node:zlib';

const [modules, serveWeb, site, floor, runs] = process.argv.slice(2);
const puppeteer = createRequire(path.join(modules, 'index.js'))('puppeteer-core');

async function serve(folder) {
  const server = spawn(serveWeb, [folder], {stdio: ['ignore', 'pipe', 'inherit']});
  const line = (await createInterface({input: server.stdout})[Symbol.asyncIterator]().next()).value;
  if (!line)
    throw new Error(`serve-web could not serve ${folder}`);
  return {url: line.trim(), close: () => server.kill()};
}

// Milliseconds from the navigation's start to the frame that first shows
// the window, its first focus given; for the page also from each click on
// "Farbe wählen" to the frame that first shows the chooser.
async function shown(url, openings = 0) {
  const profile = mkdtempSync(path.join(tmpdir(), 'doverar-bench-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: false, pipe: true, userDataDir: profile, defaultViewport: null,
    args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.shownAt = new Promise((resolve) => {
        const check = () => {
          if (document.querySelector('.vcl-form:not([hidden])') && document.activeElement?.id === 'Button1')
            requestAnimationFrame(() => resolve(performance.now()));
          else
            requestAnimationFrame(check);
        };
        requestAnimationFrame(check);
      });
      window.chooserTimes = [];
      addEventListener('click', (e) => {
        if (e.target.id !== 'Button1')
          return;
        const check = () => {
          if (document.querySelector('dialog.vcl-chooser[open]'))
            requestAnimationFrame(() => window.chooserTimes.push(performance.now() - e.timeStamp));
          else
            requestAnimationFrame(check);
        };
        requestAnimationFrame(check);
      }, true);
    });
    await page.goto(url, {waitUntil: 'domcontentloaded'});
    const start = await page.evaluate(() => window.shownAt);
    for (let i = 0; i < openings; ++i) {
      await page.click('#Button1');
      await page.waitForFunction((n) => window.chooserTimes.length === n, {}, i + 1);
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.querySelector('dialog.vcl-chooser'));
    }
    return {start, openings: await page.evaluate(() => window.chooserTimes)};
  } finally {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const quartiles = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return [sorted[Math.floor((sorted.length - 1) / 4)], sorted[Math.ceil(3 * (sorted.length - 1) / 4)]];
};

const pageServer = await serve(site);
const floorServer = await serve(floor).catch((e) => { pageServer.close(); throw e; });
const times = {page: [], floor: []};
const chooser = {first: [], later: []};
try {
  // One of each to warm the disk cache and the browser's own files.
  await shown(pageServer.url);
  await shown(floorServer.url);
  for (let i = 0; i < Number(runs); ++i) {
    const page = await shown(pageServer.url, 4);
    times.page.push(page.start);
    chooser.first.push(page.openings[0]);
    chooser.later.push(...page.openings.slice(1));
    times.floor.push((await shown(floorServer.url)).start);
  }
} finally {
  pageServer.close();
  floorServer.close();
}

for (const [name, values] of Object.entries(times)) {
  const [q1, q3] = quartiles(values);
  console.log(`${name.padEnd(6)} window shown after ${median(values).toFixed(1)} ms (quartiles ${q1.toFixed(1)}, ${q3.toFixed(1)}; ${values.length} cold loads)`);
}
// Of the medians, and paired: the median of the ratios within each round,
// which a machine busy for a while upsets less.
const ratio = median(times.page) / median(times.floor);
const paired = median(times.page.map((t, i) => t / times.floor[i]));
console.log(`ratio  page / floor: ${ratio.toFixed(2)}x, paired ${paired.toFixed(2)}x (goal <= 1.5x)`);
for (const [name, values] of Object.entries(chooser)) {
  const [q1, q3] = quartiles(values);
  console.log(`chooser shown after ${median(values).toFixed(1)} ms, ${name} opening in a page (quartiles ${q1.toFixed(1)}, ${q3.toFixed(1)}; ${values.length}; goal <= 50 ms)`);
}

// What a first visit transfers: every file of the site, gzipped as a server would send it.
const files = ['index.html', 'Doverar.js', 'Doverar.wasm', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'sw.js'];
let raw = 0, gzipped = 0;
for (const file of files) {
  const data = readFileSync(path.join(site, file));
  raw += data.length;
  gzipped += zlib.gzipSync(data, {level: 9}).length;
}
console.log(`size   ${(raw / 1024).toFixed(1)} KB, gzipped ${(gzipped / 1024).toFixed(1)} KB (goal <= 200 KB)`);
