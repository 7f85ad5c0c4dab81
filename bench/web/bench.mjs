// Time to the window shown, cold (a fresh profile for every load: no
// cache, no worker), from 127.0.0.1, for the page and for its floor,
// alternating, in the engine that DOVERAR_ENGINE names, driven through the
// web tests' seam (tests/web/page.mjs); in each page then the chooser's
// opening, from the click on "Farbe wählen" to the frame that shows it, the
// first and three more. The first opening is timed twice, in pages of their
// own: clicked as soon as the window shows, while the page still finishes
// its start (its worker keeps its files, the engine optimizes what ran), and
// clicked a second later, about as soon as a person can. Prints one row per
// measure, medians with quartiles and the ratios; figures from a shared
// machine: compare the ratios.
//   node bench.mjs SITE FLOOR RUNS       (the seam's variables set by bench/web/run)
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';

import {engine, launch, serve, until} from '../../tests/web/page.mjs';

const [site, floor, runs] = process.argv.slice(2);

// What each load measures, in the page itself so that every engine measures
// alike: put into a copy of each site as the head's first script.
function probe() {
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
}

const copies = mkdtempSync(path.join(tmpdir(), 'doverar-bench-'));
function probed(folder, name) {
  const copy = path.join(copies, name);
  cpSync(folder, copy, {recursive: true});
  writeFileSync(path.join(copy, 'bench-probe.js'), `(${probe})();\n`);
  const index = path.join(copy, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<script src="bench-probe.js"></script>'));
  return copy;
}

// Milliseconds from the navigation's start to the frame that first shows
// the window, its first focus given; for the page also from each click on
// "Farbe wählen" to the frame that first shows the chooser.
async function shown(url, openings = 0, wait = 0) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(url);
    const start = await page.evaluate(() => window.shownAt);
    if (wait)
      await page.evaluate((wait) => new Promise((resolve) => setTimeout(resolve, wait)), wait);
    for (let i = 0; i < openings; ++i) {
      await page.click('#Button1');
      await until(`the chooser's opening ${i + 1} to be timed`,
        () => page.evaluate((n) => window.chooserTimes.length === n, i + 1));
      await page.keyboard.press('Escape');
      await until('the chooser to close', () => page.evaluate(() => !document.querySelector('dialog.vcl-chooser')));
    }
    return {start, openings: await page.evaluate(() => window.chooserTimes)};
  } finally {
    await browser.close();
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
const spread = (values) => quartiles(values).map((v) => v.toFixed(1)).join(', ');

const pageServer = await serve(probed(site, 'page'));
const floorServer = await serve(probed(floor, 'floor')).catch((e) => { pageServer.close(); throw e; });
const times = {page: [], floor: []};
const atOnce = 'first opening, clicked at once', aSecondLater = 'first opening, clicked a second after the start';
const chooser = {[atOnce]: [], [aSecondLater]: [], 'later openings': []};
try {
  // One of each to warm the disk cache and the browser's own files.
  await shown(pageServer.url);
  await shown(floorServer.url);
  for (let i = 0; i < Number(runs); ++i) {
    const page = await shown(pageServer.url, 4);
    times.page.push(page.start);
    chooser[atOnce].push(page.openings[0]);
    chooser['later openings'].push(...page.openings.slice(1));
    times.floor.push((await shown(floorServer.url)).start);
    chooser[aSecondLater].push((await shown(pageServer.url, 1, 1000)).openings[0]);
  }
} finally {
  pageServer.close();
  floorServer.close();
  rmSync(copies, {recursive: true, force: true});
}

const name = engine.padEnd(8);
for (const [which, values] of Object.entries(times))
  console.log(`${name} ${which.padEnd(5)} window shown after ${median(values).toFixed(1)} ms (quartiles ${spread(values)}; ${values.length} cold loads)`);
// Of the medians, and paired: the median of the ratios within each round,
// which a machine busy for a while upsets less.
const ratio = median(times.page) / median(times.floor);
const paired = median(times.page.map((t, i) => t / times.floor[i]));
console.log(`${name} ratio page / floor: ${ratio.toFixed(2)}x, paired ${paired.toFixed(2)}x${engine === 'chromium' ? ' (goal <= 1.5x)' : ''}`);
for (const [which, values] of Object.entries(chooser))
  console.log(`${name} chooser shown after ${median(values).toFixed(1)} ms, ${which} (quartiles ${spread(values)}; ${values.length}${engine === 'chromium' ? '; goal <= 50 ms' : ''})`);
