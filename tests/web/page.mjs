// What the web tests share: the site served from 127.0.0.1 on a port of its
// own, a fresh headless Chromium (Debian's) driving it through the DevTools
// protocol, and reading what a person sees: the focus, the pixels, the
// clipboard, what a screen reader is told.
import {spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {createInterface} from 'node:readline';
import zlib from 'node:zlib';

const require = createRequire(path.join(process.env.DOVERAR_NODE_MODULES, 'index.js'));
const puppeteer = require('puppeteer-core');

export const source = process.env.DOVERAR_SOURCE;
export const site = process.env.DOVERAR_SITE;

// The flags of every run: no network of the browser's own, nothing kept between runs.
const flags = ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// tools/serve-web on the site; resolves once it prints its address.
export async function serve(folder = site) {
  const server = spawn(path.join(source, 'tools/serve-web'), [folder], {stdio: ['ignore', 'pipe', 'inherit']});
  const [line] = await Promise.race([
    createInterface({input: server.stdout})[Symbol.asyncIterator]().next().then((r) => [r.value]),
    new Promise((_, reject) => server.once('exit', (code) => reject(new Error(`serve-web ended with ${code}`)))),
  ]);
  return {url: line.trim(), close: () => server.kill()};
}

// A browser with a profile of its own, removed when it closes.
export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), 'doverar-web-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: false, pipe: true, args: flags, userDataDir: profile,
    defaultViewport: null,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A page of the site, its window shown; errors of the page fail the test.
export async function open(browser, url, {scale = 1, file = ''} = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport({width: 800, height: 500, deviceScaleFactor: scale});
  await page.goto(url + file);
  await page.waitForSelector('.vcl-form:not([hidden])');
  return page;
}

// Keys as the shared key table writes them ("Shift+Tab", "Return"; the keypad's "Enter").
const keyNames = {Return: 'Enter', Enter: 'NumpadEnter', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp',
  Down: 'ArrowDown', Space: 'Space', Tab: 'Tab', Escape: 'Escape'};
const modifierNames = {Shift: 'Shift', Ctrl: 'Control', Alt: 'Alt'};

export async function type(page, sequence) {
  if (sequence === '-' || sequence === '')
    return;
  for (const combination of sequence.split(', ')) {
    const parts = combination.split('+');
    const key = keyNames[parts.pop()];
    const modifiers = parts.map((m) => modifierNames[m]);
    for (const m of modifiers) await page.keyboard.down(m);
    await page.keyboard.press(key);
    for (const m of modifiers.reverse()) await page.keyboard.up(m);
  }
}

// The shared key table: its rows of one kind, without the kind.
export function keyRows(kind) {
  return readFileSync(path.join(source, 'tests/support/keys.txt'), 'utf8').split('\n')
    .filter((line) => !line.startsWith('#')).map((line) => line.split('\t'))
    .filter((fields) => fields.length > 1 && fields[0] === kind).map((fields) => fields.slice(1));
}

// Once the page has run what it had queued: a click that a key asked for among it.
export const settled = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));

export const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
export const chooserOpen = (page) => page.evaluate(() => !!document.querySelector('dialog.vcl-chooser[open]'));

// A control's rectangle in the form, in CSS pixels.
export const bounds = (page, id) => page.evaluate((id) => {
  const form = document.querySelector('.vcl-form').getBoundingClientRect();
  const r = document.getElementById(id).getBoundingClientRect();
  return {left: r.left - form.left, top: r.top - form.top, width: r.width, height: r.height};
}, id);

// The screen as the page shows it, in device pixels.
export async function screenshot(page) {
  return decodePng(Buffer.from(await page.screenshot({encoding: 'base64'}), 'base64'));
}

// The pixel at the middle of an element, "#rrggbb".
export async function pixelAtMiddle(page, selector) {
  const shot = await screenshot(page);
  const {x, y, scale} = await page.evaluate((selector) => {
    const r = document.querySelector(selector).getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2, scale: devicePixelRatio};
  }, selector);
  return shot.at(Math.floor(x * scale), Math.floor(y * scale));
}

// An 8-bit RGB or RGBA PNG, as Chromium writes its screenshots.
export function decodePng(data) {
  let at = 8, width = 0, height = 0, channels = 0;
  const chunks = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const kind = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6))
        throw new Error('a PNG of another kind than 8-bit RGB(A), not interlaced');
      channels = body[9] === 6 ? 4 : 3;
    } else if (kind === 'IDAT') {
      chunks.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      let p = 0;
      switch (filter) {
        case 0: p = 0; break;
        case 1: p = a; break;
        case 2: p = b; break;
        case 3: p = (a + b) >> 1; break;
        case 4: {
          const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
          p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
      }
      pixels[y * stride + i] = (x + p) & 0xff;
    }
  }
  const hex = (v) => v.toString(16).padStart(2, '0');
  return {
    width, height,
    at(x, y) {
      const i = (y * width + x) * channels;
      return '#' + hex(pixels[i]) + hex(pixels[i + 1]) + hex(pixels[i + 2]);
    },
  };
}

// A color value's RGB as the page writes it.
export const css = (value) => '#' + [value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff]
  .map((v) => v.toString(16).padStart(2, '0')).join('');
