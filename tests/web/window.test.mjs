// The window in the page as a person uses it: how it starts, a number
// becoming a color, a color chosen becoming a number on the clipboard, a
// system color, and what a screen reader is told.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {accessibilityTree, bounds, clipboard, css, expectClipboard, focused, key, lacks, launch, open, pixelAtMiddle,
  restart as restartPage, serve, setClipboard, settled, withPage} from './page.mjs';

let server, browser, page;

before(async () => {
  server = await serve();
  browser = await launch();
  page = await open(browser, server.url);
});

after(async () => {
  assert.deepEqual(page?.errors ?? [], []);
  await browser?.close();
  server?.close();
});

const restart = () => restartPage(page, server.url);

const swatch = () => pixelAtMiddle(page, '#Panel1');
const field = () => page.$eval('#Edit1', (e) => ({text: e.value, selected: e.value.substring(e.selectionStart, e.selectionEnd)}));

async function apply(text) {
  await page.$eval('#Edit1', (e, text) => { e.value = text; }, text);
  await page.click('#Button2');
  await settled(page);
}

// Opens the chooser with "Farbe wählen", picks the well of that name (or
// none) and confirms or cancels it.
async function choose(well, confirm = true) {
  await page.click('#Button1');
  await page.waitForSelector('dialog.vcl-chooser[open]');
  if (well)
    await page.click(`#vcl-basic-colors [aria-label="${well}"]`);
  await page.click(`dialog.vcl-chooser button[value="${confirm ? 'ok' : 'cancel'}"]`);
  await page.waitForFunction(() => !document.querySelector('dialog.vcl-chooser'));
}

describe('the start', () => {
  test('title, texts, the field, the white swatch, the focus and the default frame', async () => {
    await restart();
    assert.equal(await page.title(), 'Doverar');
    assert.equal(await page.$eval('meta[charset]', (m) => m.getAttribute('charset')), 'utf-8');
    assert.deepEqual(await page.$$eval('.vcl-form button, .vcl-form label', (es) => es.map((e) => e.textContent)),
      ['Farbe wählen', 'Wert:', 'Übernehmen']);
    assert.deepEqual(await field(), {text: '0', selected: ''});
    assert.equal(await swatch(), '#ffffff');
    assert.equal(await focused(page), 'Button1');
    assert.deepEqual(await page.$$eval('.vcl-default', (es) => es.map((e) => e.id)), ['Button1']);
  });

  test('the design\'s client size and places at 96 dpi', async () => {
    assert.deepEqual(await page.$eval('.vcl-form', (f) => [f.clientWidth, f.clientHeight]), [529, 229]);
    const design = {Button1: [351, 97, 145, 41], Button2: [40, 97, 129, 41], Panel1: [167, 33, 186, 41], Edit1: [167, 166, 186, 27]};
    for (const [id, [left, top, width, height]] of Object.entries(design))
      assert.deepEqual(await bounds(page, id), {left, top, width, height}, id);
    // Sized to its text in the page's font.
    const label = await bounds(page, 'Label1');
    assert.deepEqual([label.left, label.top], [98, 169]);
  });
});

describe('number to color', () => {
  for (const [text, value] of [['255', 255], ['$FF00', 0xff00], ['0xff0000', 0xff0000], ['x0000FF', 255],
    ['  -0', 0], ['16777215', 0xffffff], ['$00C0FFEE', 0xc0ffee]]) {
    test(`"${text}" paints the swatch ${css(value)} and stays as typed`, async () => {
      await restart();
      await apply(text);
      assert.equal(await swatch(), css(value));
      assert.equal((await field()).text, text);
      assert.equal(await focused(page), 'Button2');
    });
  }

  test('a text that is no number changes nothing', async () => {
    await restart();
    await apply('255');
    for (const text of ['', 'abc', '12 ', '2147483648', '$100000000']) {
      await apply(text);
      assert.equal(await swatch(), '#ff0000', text);
    }
    // The chooser still opens on the last value that was read.
    await page.click('#Button1');
    await page.waitForSelector('dialog.vcl-chooser[open]');
    assert.equal(await page.$eval('#vcl-basic-colors [aria-selected="true"]', (w) => w.getAttribute('aria-label')), 'Rot 255, Grün 0, Blau 0');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('dialog.vcl-chooser'));
  });
});

describe('color to number', () => {
  test('a confirmed color: its value in the field, selected, on the clipboard, and the swatch', async () => {
    await restart();
    await choose('Rot 0, Grün 0, Blau 255');
    assert.deepEqual(await field(), {text: '16711680', selected: '16711680'});
    assert.equal(await focused(page), 'Edit1');
    await expectClipboard('16711680');
    assert.equal(await swatch(), '#0000ff');
    // Typing replaces the value.
    await page.keyboard.type('65280');
    assert.equal((await field()).text, '65280');
  });

  test('confirmed unchanged right after the start: black, although the swatch was white', async () => {
    await restart();
    await choose(null);
    assert.deepEqual(await field(), {text: '0', selected: '0'});
    await expectClipboard('0');
    assert.equal(await swatch(), '#000000');
  });

  test('a cancelled chooser changes nothing, the clipboard neither', async () => {
    await restart();
    await apply('16777215');
    await setClipboard('was there');
    await choose('Rot 255, Grün 0, Blau 0', false);
    assert.deepEqual(await field(), {text: '16777215', selected: ''});
    await settled(page);
    assert.equal(await clipboard(), 'was there');
    assert.equal(await swatch(), '#ffffff');
  });

  test('where the page may not write the clipboard, the value stays in the field, selected, and nothing says otherwise', async () => {
    const refuse = () => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
    };
    await withPage(browser, server.url, {prepare: refuse}, async (refused) => {
      await refused.click('#Button1');
      await refused.waitForSelector('dialog.vcl-chooser[open]');
      await refused.click('#vcl-basic-colors [aria-label="Rot 0, Grün 255, Blau 0"]');
      await refused.keyboard.press('Enter');
      await refused.waitForFunction(() => !document.querySelector('dialog'));
      await settled(refused);
      assert.deepEqual(await refused.$eval('#Edit1', (e) => [e.value, e.value.substring(e.selectionStart, e.selectionEnd), document.activeElement === e]),
        ['65280', '65280', true]);
      assert.equal(await refused.$$eval('dialog', (d) => d.length), 0, 'no message');
    });
  });
});

describe('the chooser\'s keys, by its rules', () => {
  const marked = () => page.$eval('#vcl-basic-colors [aria-selected="true"]', (w) => w.getAttribute('aria-label'));
  const cursor = () => page.$eval('#vcl-basic-colors', (g) => document.getElementById(g.getAttribute('aria-activedescendant')).getAttribute('aria-label'));

  test('the arrows move the keyboard and stop at the edges; Enter after them chooses and confirms', async () => {
    await restart();
    await page.click('#Button1');
    await page.waitForSelector('dialog.vcl-chooser[open]');
    assert.equal(await focused(page), 'vcl-basic-colors');
    assert.equal(await marked(), 'Rot 0, Grün 0, Blau 0', 'the chooser opens on black');
    await page.keyboard.press('ArrowLeft');
    assert.equal(await cursor(), 'Rot 0, Grün 0, Blau 0', 'black stands at the left edge');
    await page.keyboard.press('ArrowUp');
    assert.equal(await cursor(), 'Rot 64, Grün 0, Blau 0');
    assert.equal(await marked(), 'Rot 0, Grün 0, Blau 0', 'the arrows alone choose nothing');
    // With Alt a key is the dialog's; Shift and Ctrl change nothing.
    for (const [modifier, key, at] of [['Alt', 'ArrowDown', 'Rot 64, Grün 0, Blau 0'],
      ['Shift', 'ArrowDown', 'Rot 0, Grün 0, Blau 0'], ['Control', 'ArrowUp', 'Rot 64, Grün 0, Blau 0']]) {
      await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      await page.keyboard.up(modifier);
      assert.equal(await cursor(), at, `${modifier}+${key}`);
    }
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.querySelector('dialog'));
    assert.deepEqual(await field(), {text: '64', selected: '64'});
    await expectClipboard('64', 'confirmed by Enter, the value is on the clipboard too');
    assert.equal(await swatch(), '#400000');
  });

  test('Space chooses the keyboard\'s well; Enter then confirms it', async () => {
    await restart();
    await page.click('#Button1');
    await page.waitForSelector('dialog.vcl-chooser[open]');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press(key('Space'));
    assert.equal(await marked(), 'Rot 128, Grün 128, Blau 0');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.querySelector('dialog'));
    assert.equal((await field()).text, String(0x008080));
  });
});

describe('"Vom Bildschirm", through the browser\'s EyeDropper', () => {
  // A page whose EyeDropper answers what the test gives it, or that has
  // none, its chooser open.
  function withPickPage(eyeDropper, body) {
    return withPage(browser, server.url, {prepare: eyeDropper}, async (p) => {
      await p.click('#Button1');
      await p.waitForSelector('dialog.vcl-chooser[open]');
      await body(p);
    });
  }
  // Each pick's answer is made when the pick asks for it: a refusal made
  // before would be a promise nobody handles yet, an error of the page.
  const standIn = () => {
    window.EyeDropper = class {
      open() { return window.picks.shift()(); }
    };
    window.picks = [];
  };
  const markedIn = (p) => p.$$eval('[aria-selected="true"]', (ws) => ws.map((w) => w.getAttribute('aria-label')));

  test('a color taken becomes the chooser\'s, as if defined there; a cancelled pick changes nothing', () => withPickPage(standIn, async (p) => {
    assert.equal(await p.$eval('#vcl-pick', (b) => [b.disabled, b.title].join(' ')), 'false Eine Farbe irgendwo auf dem Bildschirm aufnehmen');
    await p.evaluate(() => window.picks.push(() => Promise.reject(new DOMException('cancelled', 'AbortError'))));
    await p.click('#vcl-pick');
    await settled(p);
    assert.deepEqual(await markedIn(p), ['Rot 0, Grün 0, Blau 0']);
    await p.evaluate(() => window.picks.push(() => Promise.resolve({sRGBHex: '#c0ffee'})));
    await p.click('#vcl-pick');
    await p.waitForFunction(() => !document.querySelector('[aria-selected="true"]'));
    await p.click('dialog.vcl-chooser button[value="ok"]');
    await p.waitForFunction(() => !document.querySelector('dialog'));
    assert.equal(await p.$eval('#Edit1', (e) => e.value), String(0xeeffc0));
    assert.equal(await pixelAtMiddle(p, '#Panel1'), '#c0ffee');
  }));

  test('without an EyeDropper the button is greyed and says why', () => withPickPage(() => { delete window.EyeDropper; }, async (p) => {
    assert.deepEqual(await p.$eval('#vcl-pick', (b) => [b.disabled, b.title.startsWith('Nicht verfügbar')]), [true, true]);
  }));
});

describe('a system color', () => {
  const buttonFace = () => page.evaluate(() => {
    const probe = document.createElement('span');
    probe.style.color = 'ButtonFace';
    document.body.append(probe);
    const rgb = getComputedStyle(probe).color.match(/\d+/g).map(Number);
    probe.remove();
    return '#' + rgb.slice(0, 3).map((v) => v.toString(16).padStart(2, '0')).join('');
  });

  test('-16777201 is the button face, the window\'s own background', async () => {
    await restart();
    await apply('-16777201');
    const background = await buttonFace();
    assert.equal(await swatch(), background);
    assert.equal(await pixelAtMiddle(page, '.vcl-form'), background, 'the window\'s background');
  });

  test('-16777201 follows the page into a dark color scheme, with the window', {skip: lacks.colorScheme}, async () => {
    await restart();
    await apply('-16777201');
    const background = await buttonFace();
    const light = await page.$eval('.vcl-form', (f) => getComputedStyle(f).backgroundColor);
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}]);
    await page.waitForFunction((light) => getComputedStyle(document.querySelector('.vcl-form')).backgroundColor !== light,
      {}, light);
    const dark = await pixelAtMiddle(page, '.vcl-form');
    assert.notEqual(dark, background);
    assert.equal(await swatch(), dark);
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'light'}]);
  });
});

describe('system colors the page has no keyword for', () => {
  // 25 is unused by the desktop, 255 beyond its table: black, as on the other platforms.
  for (const value of [-16777191, -1]) {
    test(`${value} paints black`, async () => {
      await restart();
      await apply(String(value));
      assert.equal(await swatch(), '#000000');
    });
  }
});

describe('what a screen reader is told', {skip: lacks.accessibility}, () => {
  const names = (node, found = []) => {
    if (node.role !== 'none' && node.role !== 'generic' && node.name !== undefined)
      found.push(`${node.role} ${node.name}`);
    for (const child of node.children ?? []) names(child, found);
    return found;
  };

  test('the window, named by its caption, and each control by its label', async () => {
    await restart();
    const tree = await accessibilityTree(page, '.vcl-form');
    assert.equal(`${tree.role} ${tree.name}`, 'region Doverar');
    assert.deepEqual(names(tree).slice(1), ['button Farbe wählen', 'StaticText Wert:', 'textbox Wert:', 'image Farbe', 'button Übernehmen']);
    const panel = tree.children.find((c) => c.role === 'image');
    assert.equal(panel.description, '16777215', 'the swatch tells its value');
  });

  test('the chooser: a modal dialog "Farbe", its grids of wells named by their colors, the chosen one selected', async () => {
    await restart();
    await apply('255');
    await page.click('#Button1');
    await page.waitForSelector('dialog.vcl-chooser[open]');
    const tree = await accessibilityTree(page, 'dialog.vcl-chooser');
    assert.equal(`${tree.role} ${tree.name}`, 'dialog Farbe');
    assert.equal(tree.modal, true);
    const grids = [];
    const walk = (node) => {
      if (node.role === 'grid') grids.push({name: node.name, cells: [], selected: []});
      if (node.role === 'gridcell') {
        grids.at(-1).cells.push(node.name);
        if (node.selected) grids.at(-1).selected.push(node.name);
      }
      (node.children ?? []).forEach(walk);
    };
    walk(tree);
    assert.deepEqual(grids.map((g) => [g.name, g.cells.length, g.selected]),
      [['Grundfarben:', 48, ['Rot 255, Grün 0, Blau 0']], ['Benutzerdefinierte Farben:', 16, []]]);
    assert.ok(grids[0].cells.includes('Rot 128, Grün 128, Blau 64'));
    assert.ok(names(tree).includes('button OK') && names(tree).includes('button Abbrechen'));
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('dialog'));
  });
});
