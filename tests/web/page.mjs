// What the web tests share, and the one place that knows which engine runs
// them (DOVERAR_ENGINE): the site served from 127.0.0.1 on a port of its
// own; a fresh browser with a profile of its own, each with its window on
// the X server that on-xvfb.sh starts (Debian's Chromium through the
// DevTools protocol, Firefox ESR through WebDriver BiDi, both with
// puppeteer-core; WebKitGTK's MiniBrowser through WebKitWebDriver in W3C
// WebDriver);
// a page of it that a test opens, types into, clicks and reads as a person
// does: the focus, the pixels, the clipboard, what a screen reader is told.
//
// Every step that waits has a limit of its own and says what it waited
// for; an error of the page fails the step that is running at once.
import {execFile, spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createServer} from 'node:net';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {createInterface} from 'node:readline';
import {promisify} from 'node:util';
import zlib from 'node:zlib';

const require = createRequire(path.join(process.env.DOVERAR_NODE_MODULES, 'index.js'));
const puppeteer = require('puppeteer-core');

export const source = process.env.DOVERAR_SOURCE;
export const site = process.env.DOVERAR_SITE;
export const engine = process.env.DOVERAR_ENGINE || 'chromium';

// How long a step may wait for what it needs; a machine with two busy cores
// answers within a second or two.
const limit = 15000;

// What an engine cannot do over its protocol, by name: a test that needs it
// does the nearest thing a person would, or says why it is skipped.
export const lacks = {
  chromium: {},
  firefox: {
    accessibility: 'WebDriver BiDi gives no accessibility tree',
    colorScheme: 'WebDriver BiDi cannot change the color scheme',
    offline: 'Firefox has no offline emulation over WebDriver BiDi: the server is stopped instead',
  },
  webkit: {
    accessibility: 'WebDriver gives no accessibility tree',
    colorScheme: 'WebDriver cannot change the color scheme',
    offline: 'WebDriver has no offline emulation: the server is stopped instead',
    scale: 'WebDriver cannot set the device scale factor',
    requests: 'WebDriver shows no requests: the page\'s own resource timing lists them',
  },
}[engine];

// tools/serve-web on the site; resolves once it prints its address.
// `wasmType` is the type the program is served as. The server ends with
// this process, also when it fails: left behind, it would hold the test's
// output open, and the test runner would wait for it.
export async function serve(folder = site, {wasmType} = {}) {
  const server = spawn(path.join(source, 'tools/serve-web'),
    ['--with-parent', ...(wasmType ? ['--wasm-type', wasmType] : []), folder], {stdio: ['pipe', 'pipe', 'inherit']});
  const [line] = await Promise.race([
    createInterface({input: server.stdout})[Symbol.asyncIterator]().next().then((r) => [r.value]),
    new Promise((_, reject) => server.once('exit', (code) => reject(new Error(`serve-web ended with ${code}`)))),
  ]);
  return {url: line.trim(), close: () => server.kill()};
}

// Waits until `check` answers something true, at most `limit`; else fails
// saying what it waited for.
export async function until(what, check, within = limit) {
  const end = Date.now() + within;
  for (;;) {
    const answer = await check();
    if (answer)
      return answer;
    if (Date.now() > end)
      throw new Error(`waited ${within / 1000} s for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// A promise that fails after the limit, saying what it was.
function limited(what, promise, within = limit) {
  let timer;
  return Promise.race([promise, new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`waited ${within / 1000} s for ${what}`)), within);
  })]).finally(() => clearTimeout(timer));
}

// ---- Chromium and Firefox, through puppeteer-core ----

// The flags of every Chromium run: no network of the browser's own, nothing
// kept between runs. It runs with a window, as a person's does: the page's
// clipboard is then the system's.
const chromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

async function launchPuppeteer() {
  const profile = mkdtempSync(path.join(tmpdir(), 'doverar-web-'));
  const options = engine === 'firefox'
    ? {browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false,
      extraPrefsFirefox: {'browser.shell.checkDefaultBrowser': false}}
    : {executablePath: '/usr/bin/chromium', headless: false, pipe: true, args: chromiumFlags};
  const browser = await puppeteer.launch({...options, userDataDir: profile, defaultViewport: null,
    // A call that the browser never answers fails the step, not the whole
    // test's time; starting a browser on two busy cores takes longer than a step.
    protocolTimeout: 4 * limit});
  return {
    async newPage({scale = 1, prepare} = {}) {
      const page = await browser.newPage();
      await page.setViewport({width: 800, height: 500, deviceScaleFactor: scale});
      if (prepare)
        await page.evaluateOnNewDocument(prepare);
      page.setDefaultTimeout(limit);
      return guarded(page);
    },
    async close() {
      await browser.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Firefox rounds a pointer at x.5 up, Chromium down: the pointer stands on
// whole CSS pixels, as a person's does.
const onPixel = {click: [0, 1], move: [0, 1]};

// The page, each of its steps (and its keyboard's and mouse's) failing at
// once when the page reports an error.
function guarded(page) {
  page.errors = [];
  page.asked = new Set();
  page.on('request', (r) => page.asked.add(r.url()));
  let fail;
  const failed = new Promise((_, reject) => { fail = reject; });
  failed.catch(() => {});
  page.on('pageerror', (e) => {
    page.errors.push(e.message);
    fail(new Error(`the page: ${e.message}`));
  });
  const wrap = (target) => new Proxy(target, {
    get(object, name) {
      const value = Reflect.get(object, name, object);
      if (name === 'keyboard' || name === 'mouse')
        return wrap(value);
      if (typeof value !== 'function' || name === 'on' || name === 'once' || name === 'off')
        return value;
      return (...args) => {
        if (object === page.mouse && onPixel[name])
          for (const i of onPixel[name]) args[i] = Math.floor(args[i]);
        const result = value.apply(object, args);
        return result instanceof Promise ? Promise.race([result, failed]) : result;
      };
    },
  });
  return wrap(page);
}

// ---- WebKit, through WebKitWebDriver ----

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// A port that was free a moment ago, for the driver to listen on.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    }).on('error', reject);
  });
}

// W3C WebDriver over HTTP: one session, its commands in order.
class WebDriverSession {
  static async start() {
    const port = await freePort();
    // In a process group of its own, with the MiniBrowser it starts: ended
    // together, also when the session no longer answers.
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], {stdio: ['ignore', 'ignore', 'inherit'], detached: true});
    const endGroup = () => { try { process.kill(-driver.pid, 'SIGKILL'); } catch {} };
    process.once('exit', endGroup);
    const base = `http://127.0.0.1:${port}`;
    await until(`WebKitWebDriver on port ${port}`, () => {
      if (driver.exitCode !== null)
        throw new Error(`WebKitWebDriver ended with ${driver.exitCode}`);
      return fetch(`${base}/status`).then((r) => r.ok, () => false);
    });
    const session = new WebDriverSession(base, endGroup);
    const {sessionId} = await session.command('POST', '/session', {capabilities: {alwaysMatch: {
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': {binary: miniBrowser, args: ['--automation']},
    }}});
    session.prefix = `/session/${sessionId}`;
    return session;
  }

  constructor(base, endGroup) {
    this.base = base;
    this.endGroup = endGroup;
    this.prefix = '';
    this.queue = Promise.resolve();
  }

  // One command, after the ones before it: the driver takes one at a time.
  command(method, where, body) {
    const run = async () => {
      const answer = await limited(`WebDriver to answer ${method} ${where}`,
        fetch(this.base + this.prefix + where, {method, headers: {'Content-Type': 'application/json'},
          body: body === undefined ? undefined : JSON.stringify(body)}).then((r) => r.json()));
      if (answer.value?.error)
        throw new Error(`WebDriver ${method} ${where}: ${answer.value.error}: ${answer.value.message}`);
      return answer.value;
    };
    const result = this.queue.then(run, run);
    this.queue = result.catch(() => {});
    return result;
  }

  async end() {
    await this.command('DELETE', '').catch(() => {});
    this.endGroup();
    process.off('exit', this.endGroup);
  }
}

// Keys as puppeteer names them, in WebDriver's code points.
const webDriverKeys = {Enter: '\ue006', NumpadEnter: '\ue007', Tab: '\ue004', Escape: '\ue00c', Backspace: '\ue003',
  ArrowLeft: '\ue012', ArrowUp: '\ue013', ArrowRight: '\ue014', ArrowDown: '\ue015', Space: ' ', ' ': ' ',
  Shift: '\ue008', Control: '\ue009', Alt: '\ue00a', KeyA: 'a'};
const webDriverKey = (name) => webDriverKeys[name] ?? name;

// Run in the page after each load: its errors, kept for the test to see.
function collectErrors() {
  if (window.doverarErrors)
    return;
  window.doverarErrors = [];
  addEventListener('error', (e) => window.doverarErrors.push(e.message));
  addEventListener('unhandledrejection', (e) => window.doverarErrors.push(String(e.reason)));
}

class WebKitPage {
  constructor(session, handle, prepare) {
    this.session = session;
    this.handle = handle;
    this.prepare = prepare;
    this.errors = [];
    const actions = (type, id, steps) => this.command('POST', '/actions',
      {actions: [{type, id, ...(type === 'pointer' ? {parameters: {pointerType: 'mouse'}} : {}), actions: steps}]});
    this.keyboard = {
      down: (key) => actions('key', 'keyboard', [{type: 'keyDown', value: webDriverKey(key)}]),
      up: (key) => actions('key', 'keyboard', [{type: 'keyUp', value: webDriverKey(key)}]),
      press: (key) => actions('key', 'keyboard',
        [{type: 'keyDown', value: webDriverKey(key)}, {type: 'keyUp', value: webDriverKey(key)}]),
      type: (text) => actions('key', 'keyboard',
        [...text].flatMap((c) => [{type: 'keyDown', value: c}, {type: 'keyUp', value: c}])),
    };
    // WebDriver's pointer stands on whole CSS pixels.
    const to = (x, y) => ({type: 'pointerMove', origin: 'viewport', x: Math.floor(x), y: Math.floor(y)});
    this.mouse = {
      move: (x, y) => actions('pointer', 'mouse', [to(x, y)]),
      down: () => actions('pointer', 'mouse', [{type: 'pointerDown', button: 0}]),
      up: () => actions('pointer', 'mouse', [{type: 'pointerUp', button: 0}]),
      click: (x, y, {count = 1} = {}) => actions('pointer', 'mouse', [to(x, y),
        ...Array.from({length: count}, () => [{type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}]).flat()]),
    };
  }

  // A command to this page's window.
  async command(method, where, body) {
    if (this.session.current !== this.handle) {
      await this.session.command('POST', '/window', {handle: this.handle});
      this.session.current = this.handle;
    }
    return this.session.command(method, where, body);
  }

  // The function run in the page with those arguments; its promise awaited.
  async evaluate(fn, ...args) {
    const answer = await this.command('POST', '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
          .then((value) => done({value, errors: window.doverarErrors || []}),
            (e) => done({thrown: String(e && e.stack || e), errors: window.doverarErrors || []}));`,
      args,
    });
    if (answer.errors.length > this.errors.length) {
      this.errors = answer.errors;
      throw new Error(`the page: ${answer.errors.at(-1)}`);
    }
    if (answer.thrown)
      throw new Error(`in the page: ${answer.thrown}`);
    return answer.value;
  }

  $eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...args) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error('no element ' + selector);
      return (${fn})(element, ...args);
    }`, selector, ...args);
  }

  $$eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...args) => (${fn})([...document.querySelectorAll(selector)], ...args)`,
      selector, ...args);
  }

  async goto(url) {
    this.url = url;
    await this.command('POST', '/url', {url});
    await this.evaluate(collectErrors);
    this.errors = [];
    if (this.prepare)
      await this.evaluate(this.prepare);
  }

  reload() { return this.goto(this.url); }
  title() { return this.command('GET', '/title'); }

  waitForSelector(selector) {
    return until(`${selector} in the page`, () => this.evaluate((s) => !!document.querySelector(s), selector));
  }

  waitForFunction(fn, options = {}, ...args) {
    return until(`${String(fn).replace(/\s+/g, ' ')} to hold`, () => this.evaluate(fn, ...args));
  }

  async click(selector) {
    await this.waitForSelector(selector);
    const {x, y} = await this.$eval(selector, (e) => {
      e.scrollIntoView({block: 'nearest'});
      const r = e.getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    });
    await this.mouse.click(x, y);
  }

  // What the screen shows once the page has drawn its last change: WebKit's
  // screenshot takes the frame shown, which may be one behind.
  async screenshot() {
    await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
  }

  // Whether an element is there.
  $(selector) {
    return this.evaluate((s) => !!document.querySelector(s) || null, selector);
  }

  // Closes the window; the driver then needs another to stand on. The
  // last one stays, empty, or the session would end with it.
  async close() {
    const handles = await this.command('GET', '/window/handles');
    if (handles.length === 1) {
      await this.command('POST', '/url', {url: 'about:blank'});
      this.session.spare = this.handle;
      return;
    }
    const [other] = await this.command('DELETE', '/window');
    await this.session.command('POST', '/window', {handle: other});
    this.session.current = other;
  }
}

async function launchWebKit() {
  const session = await WebDriverSession.start();
  session.spare = (await session.command('GET', '/window/handles'))[0];
  return {
    async newPage({scale = 1, prepare} = {}) {
      if (scale !== 1)
        throw new Error(lacks.scale);
      // The window that the session opened with, or the last one closed, serves first.
      const handle = session.spare ?? (await session.command('POST', '/window/new', {type: 'window'})).handle;
      session.spare = null;
      const page = new WebKitPage(session, handle, prepare);
      await page.command('POST', '/window/rect', {width: 800, height: 560});
      return page;
    },
    async close() {
      await session.end();
    },
  };
}

// ---- What the tests call ----

// A browser of the engine with a profile of its own, removed when it closes.
export function launch() {
  return engine === 'webkit' ? launchWebKit() : launchPuppeteer();
}

// A page of the site, its window shown; `prepare` runs in it before the
// program (in WebKit, which cannot, right after the page has loaded).
export async function open(browser, url, {scale = 1, file = '', prepare} = {}) {
  const page = await browser.newPage({scale, prepare});
  await page.goto(url + file);
  await page.waitForSelector('.vcl-form:not([hidden])');
  return page;
}

// A page of its own for the body, closed after it whatever happens: a page
// left open in front of the test's first one would hold back its timers.
export async function withPage(browser, url, options, body) {
  const page = await open(browser, url, options);
  try {
    return await body(page);
  } finally {
    await page.close();
  }
}

// The page anew, its window shown.
export async function restart(page, url) {
  await page.bringToFront?.();
  await page.goto(url);
  await page.waitForSelector('.vcl-form:not([hidden])');
}

// The system's clipboard as another program reads it: the X server's,
// where every engine's window stands.
const run = promisify(execFile);
export async function clipboard() {
  return (await run('xclip', ['-o', '-selection', 'clipboard'], {timeout: limit}).catch(() => ({stdout: ''}))).stdout;
}

// Waits until the clipboard holds the text: the page writes it after the
// chooser has gone, and the X server hands it on when another program asks.
export async function expectClipboard(text, why = '') {
  let held;
  await until(`the clipboard to hold "${text}"${why ? ` (${why})` : ''}`,
    async () => (held = await clipboard()) === text).catch((e) => {
    throw new Error(`${e.message}; it holds "${held}"`);
  });
}

export async function setClipboard(text) {
  // xclip stays in the background, owning the clipboard, until another
  // program takes it or the X server ends: it must hold no output of the
  // test's, or the test runner waits for it.
  const owner = spawn('xclip', ['-i', '-selection', 'clipboard'], {stdio: ['pipe', 'ignore', 'ignore'], detached: true});
  owner.stdin.end(text);
  owner.unref();
  await expectClipboard(text);
}

// The addresses the page has asked for: since it opened where the engine
// shows its requests, else those of its present document.
export async function asked(page) {
  if (!lacks.requests)
    return [...page.asked];
  return page.evaluate(() => [location.href, ...performance.getEntriesByType('resource').map((r) => r.name)]);
}

// How often the present document fetched each of its files, as the page's
// own resource timing counts them: in every engine alike.
export const fetches = (page) => page.evaluate(() => {
  const counted = {};
  for (const r of performance.getEntriesByType('resource')) counted[r.name] = (counted[r.name] ?? 0) + 1;
  return counted;
});

// The cookies that the browser keeps.
export async function cookies(page) {
  if (engine === 'chromium')
    return (await (await page.createCDPSession()).send('Network.getAllCookies')).cookies;
  if (engine === 'firefox')
    return page.cookies();
  return page.command('GET', '/cookie');
}

// The browser offline, where the engine can say so; the test stops the
// server besides, as a network gone does.
export async function goOffline(page) {
  if (!lacks.offline)
    await page.setOfflineMode(true);
}

// Keys as the shared key table writes them ("Shift+Tab", "Return"; the
// keypad's "Enter", which puppeteer names for Firefox only by WebDriver's code).
const keyNames = {Return: 'Enter', Enter: engine === 'firefox' ? '\ue007' : 'NumpadEnter', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp',
  Down: 'ArrowDown', Space: engine === 'firefox' ? ' ' : 'Space', Tab: 'Tab', Escape: 'Escape'};
const modifierNames = {Shift: 'Shift', Ctrl: 'Control', Alt: 'Alt'};
export const key = (name) => keyNames[name] ?? name;

export async function type(page, sequence) {
  if (sequence === '-' || sequence === '')
    return;
  for (const combination of sequence.split(', ')) {
    const parts = combination.split('+');
    const pressed = key(parts.pop());
    const modifiers = parts.map((m) => modifierNames[m]);
    for (const m of modifiers) await page.keyboard.down(m);
    await page.keyboard.press(pressed);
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
  const shot = await page.screenshot();
  return decodePng(Buffer.isBuffer(shot) ? shot : Buffer.from(shot));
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

// What a screen reader is told of an element and what it holds: the tree
// of roles, names, descriptions and states. Only Chromium tells it.
export async function accessibilityTree(page, selector) {
  return page.accessibility.snapshot({root: await page.$(selector)});
}

// An 8-bit RGB or RGBA PNG, as the engines write their screenshots.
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
