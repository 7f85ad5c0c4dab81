// The window at device scale factors 1, 1.25 and 2: a CSS pixel is the
// design's pixel at 96 dpi, so the design keeps its numbers in CSS pixels
// and the browser scales it whole; every control stays inside the window,
// apart from the others, its text fitting; and the swatch's fill covers its
// interior in device pixels, bevel and window around it.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {bounds, lacks, launch, open, screenshot, serve, settled} from './page.mjs';

let server, browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const controls = ['Button1', 'Label1', 'Edit1', 'Panel1', 'Button2'];
const design = {Button1: [351, 97, 145, 41], Button2: [40, 97, 129, 41], Panel1: [167, 33, 186, 41], Edit1: [167, 166, 186, 27]};
const overlap = (a, b) => a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;

describe('device scale factors', () => {
  for (const scale of [1, 1.25, 2]) {
    test(`at ${scale}`, {skip: scale !== 1 && lacks.scale}, async () => {
      const page = await open(browser, server.url, {scale});
      assert.equal(await page.evaluate(() => devicePixelRatio), scale);
      assert.deepEqual(await page.$eval('.vcl-form', (f) => [f.clientWidth, f.clientHeight]), [529, 229]);

      const rects = {};
      for (const id of controls) rects[id] = await bounds(page, id);
      for (const [id, [left, top, width, height]] of Object.entries(design))
        assert.deepEqual(rects[id], {left, top, width, height}, id);
      for (const [i, a] of controls.entries()) {
        const r = rects[a];
        assert.ok(r.left >= 0 && r.top >= 0 && r.left + r.width <= 529 && r.top + r.height <= 229, `${a} inside the window`);
        for (const b of controls.slice(i + 1))
          assert.ok(!overlap(r, rects[b]), `${a} apart from ${b}`);
      }
      const cut = await page.$$eval('.vcl-form > *', (es) => es.filter((e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight).map((e) => e.id));
      assert.deepEqual(cut, [], 'every text fits its control');

      // Red, so that the fill stands apart from the white page and the grey window.
      await page.$eval('#Edit1', (e) => { e.value = '255'; });
      await page.click('#Button2');
      await settled(page);
      const shot = await screenshot(page);
      const form = await page.$eval('.vcl-form', (f) => f.getBoundingClientRect().toJSON());
      const swatch = {left: form.left + 167, top: form.top + 33, right: form.left + 353, bottom: form.top + 74};
      assert.ok(Number.isInteger(form.left) && Number.isInteger(form.top), 'the window at whole CSS pixels');
      const at = (x, y) => shot.at(Math.floor(x * scale), Math.floor(y * scale));
      // Whole device pixels per CSS pixel: the interior begins exactly one
      // CSS pixel in, and the bevel is not the fill; else the browser
      // rounds edges, and two CSS pixels in are the fill.
      const inset = Number.isInteger(scale) ? 1 : 2;
      for (const [x, y] of [[swatch.left + inset, swatch.top + inset], [swatch.right - inset - 1 / scale, swatch.bottom - inset - 1 / scale]])
        assert.equal(at(x, y), '#ff0000', `the fill at ${x}, ${y}`);
      if (Number.isInteger(scale)) {
        assert.notEqual(at(swatch.left, swatch.top + 20), '#ff0000', 'the bevel');
        assert.notEqual(at(swatch.right - 1 / scale, swatch.top + 20), '#ff0000', 'the bevel');
      }
      assert.notEqual(at(swatch.left - 2, swatch.top + 20), '#ff0000', 'the window');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});
