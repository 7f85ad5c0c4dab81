// Nothing kept, nothing sent, and the page offline: the page asks only for
// its own files; it keeps no cookie and nothing in the page's storage; its
// worker keeps exactly its files, and once loaded the page starts again
// with the server gone and the browser offline. Also the hosts: one that
// serves the wasm under another type, and the download, the same files in
// Doverar-<version>-web.zip.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {asked, cookies, fetches, goOffline, lacks, launch, open, pixelAtMiddle, serve, settled, site} from './page.mjs';

// The site's files, as its worker lists them.
const files = ['', 'index.html', 'Doverar.js', 'Doverar.wasm', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

let server, browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('only its own files asked for, each once, nothing kept but them, and an offline start', async (t) => {
  const page = await open(browser, server.url);
  // The page's head asks for the wasm, as its policy allows, and that is
  // the program's only fetch of it.
  assert.equal(await page.evaluate(() => Module.wasm instanceof Promise), true, 'the wasm asked for from the head');
  const counted = await fetches(page);
  assert.deepEqual(['Doverar.js', 'Doverar.wasm'].map((f) => counted[new URL(f, server.url).href]), [1, 1],
    'the program fetched once');
  // The worker has kept the files once it controls the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);

  // A session: a value applied, a color chosen.
  await page.$eval('#Edit1', (e) => { e.value = '255'; });
  await page.click('#Button2');
  await page.click('#Button1');
  await page.waitForSelector('dialog.vcl-chooser[open]');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.querySelector('dialog'));
  await settled(page);

  const own = new Set([...files, 'sw.js'].map((f) => new URL(f, server.url).href));
  assert.deepEqual((await asked(page)).filter((url) => !own.has(url)), [], 'asked for nothing else');
  assert.deepEqual(await cookies(page), []);
  const kept = await page.evaluate(async () => ({
    local: localStorage.length,
    session: sessionStorage.length,
    databases: (await indexedDB.databases()).length,
    caches: await Promise.all((await caches.keys()).map(async (k) => (await (await caches.open(k)).keys()).map((r) => r.url))),
  }));
  assert.deepEqual({...kept, caches: kept.caches.map((urls) => urls.sort())},
    {local: 0, session: 0, databases: 0, caches: [files.map((f) => new URL(f, server.url).href).sort()]});

  // Offline, without the server: the page starts again.
  server.close();
  if (lacks.offline)
    t.diagnostic(lacks.offline);
  await goOffline(page);
  await page.reload();
  await page.waitForSelector('.vcl-form:not([hidden])');
  await page.waitForFunction(() => document.activeElement.id === 'Button1');
  assert.equal(await page.title(), 'Doverar');
  await page.close();
});

test('on a host that does not know the wasm\'s type the page starts and works all the same', async () => {
  const host = await serve(site, {wasmType: 'application/octet-stream'});
  try {
    const page = await open(browser, host.url);
    await page.$eval('#Edit1', (e) => { e.value = '255'; });
    await page.click('#Button2');
    await settled(page);
    assert.equal(await pixelAtMiddle(page, '#Panel1'), '#ff0000');
    assert.deepEqual(page.errors, []);
    await page.close();
  } finally {
    host.close();
  }
});

test('the download holds the site', () => {
  const version = readFileSync(path.join(process.env.DOVERAR_SOURCE, 'CMakeLists.txt'), 'utf8').match(/project\(Doverar VERSION (\S+)/)[1];
  // Packed into a folder of this test's own: each engine's runs at the same time.
  const packed = mkdtempSync(path.join(tmpdir(), 'doverar-zip-'));
  try {
    execFileSync('cpack', ['-G', 'ZIP', '-B', packed], {cwd: site, stdio: 'ignore'});
    const listing = execFileSync('unzip', ['-Z1', path.join(packed, `Doverar-${version}-web.zip`)], {encoding: 'utf8'});
    assert.deepEqual(listing.trim().split('\n').sort(), [...files.filter((f) => f), 'sw.js'].sort());
  } finally {
    rmSync(packed, {recursive: true, force: true});
  }
});
