// The page's chooser as a person uses it: a color by the defining part (a
// click in the field and the bar, a number typed) and by "Hex:", custom
// colors kept only when confirmed, cancelling, and what a screen reader is
// told of the defining part. The wells and the keys in them are window.test's.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {accessibilityTree, css, lacks, launch, open, pixelAtMiddle, restart, serve, source} from './page.mjs';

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

const value = () => page.$eval('#Edit1', (e) => e.value);
const gone = () => page.waitForFunction(() => !document.querySelector('dialog.vcl-chooser'));

// A fresh page whose value is `start`, its chooser open.
async function chooserOn(start = '0') {
  await restart(page, server.url);
  await page.$eval('#Edit1', (e, start) => { e.value = start; }, start);
  await page.click('#Button2');
  await openChooser();
}

async function openChooser() {
  await page.click('#Button1');
  await page.waitForSelector('dialog.vcl-chooser[open]');
}

async function openDefining() {
  await page.click('#vcl-define-button');
  await page.waitForSelector('#vcl-hue-sat');
}

// A click on a plane's scales, across and down by parts of their span: the
// pixel whose centre is nearest, first to last.
async function clickPlane(id, across, down) {
  const r = await page.$eval(`#${id} canvas`, (c) => c.getBoundingClientRect().toJSON());
  await page.mouse.click(r.left + Math.round(across * (r.width - 1)) + 0.5, r.top + Math.round(down * (r.height - 1)) + 0.5);
}

// Into a box as a person types: click, select all, type.
async function typeInto(id, text) {
  await page.click(`#${id}`);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type(text);
}

const customWell = (slot) => page.$eval(`#vcl-custom-colors-${slot}`, (w) => w.getAttribute('aria-label'));

describe('color to number through the defining part', () => {
  // Points of the planes' scales as parts of their spans, measured as shown:
  // the field hue across, saturation up; the bar luminance up. Hue 80 of 0..239.
  const cases = [
    ['the field\'s top left at middle luminance: red', [['type', 'vcl-box-lum', '120'], ['field', 0, 0]], 'OK', 255],
    ['the field a third across: green, Enter on the field confirms', [['type', 'vcl-box-lum', '120'], ['field', 80 / 239, 0]], 'Enter', 0x00ff00],
    ['the bar\'s top: white', [['type', 'vcl-box-lum', '120'], ['field', 0, 0], ['bar', 0.5, 0]], 'OK', 0xffffff],
    ['the bar\'s foot: black again', [['type', 'vcl-box-red', '255'], ['bar', 0.5, 1]], 'OK', 0],
    ['red, green and blue typed; Enter in a box confirms', [['type', 'vcl-box-red', '18'], ['type', 'vcl-box-green', '52'], ['type', 'vcl-box-blue', '86']], 'Enter', 0x563412],
    ['hue, saturation and luminance typed: blue', [['type', 'vcl-box-hue', '160'], ['type', 'vcl-box-sat', '240'], ['type', 'vcl-box-lum', '120']], 'OK', 0xff0000],
    ['a number beyond the scale counts as its top', [['type', 'vcl-box-lum', '999']], 'OK', 0xffffff],
  ];
  for (const [name, steps, confirm, expected] of cases) {
    test(name, async () => {
      await chooserOn();
      await openDefining();
      for (const [kind, ...args] of steps) {
        if (kind === 'type') await typeInto(...args);
        else await clickPlane(kind === 'field' ? 'vcl-hue-sat' : 'vcl-lum', ...args);
      }
      if (confirm === 'OK') await page.click('dialog.vcl-chooser button[value="ok"]');
      else await page.keyboard.press('Enter');
      await gone();
      assert.equal(await value(), String(expected));
      assert.equal(await pixelAtMiddle(page, '#Panel1'), css(expected));
    });
  }
});

// As the desktop's test types them (colordialog_test): a number past a
// box's scale counts as its top, which the box then shows.
describe('a number past a box\'s scale', () => {
  for (const [id, typed, shown, expected] of [['vcl-box-lum', '999', '240', 0xffffff], ['vcl-box-red', '300', '255', 0x0000ff]]) {
    test(`${typed} in ${id} shows ${shown}`, async () => {
      await chooserOn();
      await openDefining();
      await typeInto(id, typed);
      assert.equal(await page.$eval(`#${id}`, (e) => e.value), shown);
      await page.click('dialog.vcl-chooser button[value="ok"]');
      await gone();
      assert.equal(await value(), String(expected));
    });
  }
});

// The table of "Hex:" that every platform's test reads (tests/support/hex.txt).
describe('the table of "Hex:"', () => {
  const rows = readFileSync(path.join(source, 'tests/support/hex.txt'), 'utf8').split('\n')
    .filter((line) => !line.startsWith('#') || line.includes('\t')).map((line) => line.split('\t'))
    .filter((fields) => fields.length === 7);
  // "#RRGGBB" as the value the window shows, red in the lowest byte.
  const valueOf = (web) => String(parseInt(web.slice(5, 7) + web.slice(3, 5) + web.slice(1, 3), 16));
  const shown = () => page.evaluate(() => {
    const e = document.getElementById('vcl-hex');
    const box = (id) => Number(document.getElementById(id).value).toString(16).toUpperCase().padStart(2, '0');
    return {text: e.value, selected: document.activeElement === e && e.selectionStart === 0 && e.selectionEnd === e.value.length,
      color: '#' + box('vcl-box-red') + box('vcl-box-green') + box('vcl-box-blue')};
  });
  assert.ok(rows.length > 0);
  for (const [from, typed, whileTyped, key, afterKey, selected, confirmed] of rows) {
    test(`"${typed}" from ${from}, then ${key}`, async () => {
      await chooserOn(valueOf(from));
      await openDefining();
      await typeInto('vcl-hex', typed);
      assert.deepEqual(await shown(), {text: typed, selected: false, color: whileTyped});
      if (key !== '-') await page.keyboard.press(key === 'Tab' ? 'Tab' : 'Enter');
      if (afterKey !== 'confirmed') {
        assert.deepEqual(await shown(), {text: afterKey, selected: selected === 'yes', color: confirmed});
        await page.click('dialog.vcl-chooser button[value="ok"]');
      }
      await gone();
      assert.equal(await value(), valueOf(confirmed));
    });
  }
});

describe('"Hex:"', () => {
  const hex = () => page.$eval('#vcl-hex', (e) => ({text: e.value, selected: e.value.substring(e.selectionStart, e.selectionEnd)}));
  const red = () => page.$eval('#vcl-box-red', (e) => e.value);

  test('six digits count as they are typed, with or without "#", in any case', async () => {
    for (const [typed, expected] of [['#c0ffee', 0xeeffc0], ['C0FfEe', 0xeeffc0]]) {
      await chooserOn();
      await openDefining();
      await typeInto('vcl-hex', typed);
      assert.equal(await red(), '192', typed);
      await page.click('dialog.vcl-chooser button[value="ok"]');
      await gone();
      assert.equal(await value(), String(expected), typed);
    }
  });

  test('three digits count only on Enter, which then confirms', async () => {
    await chooserOn();
    await openDefining();
    await typeInto('vcl-hex', '#abc');
    assert.equal(await red(), '0', 'not yet');
    await page.keyboard.press('Enter');
    await gone();
    assert.equal(await value(), String(0xccbbaa));
  });

  test('a text that is no color changes nothing: Enter shows the color again, selected, and a second Enter confirms it', async () => {
    await chooserOn('255');
    await openDefining();
    await typeInto('vcl-hex', 'xyz');
    await page.keyboard.press('Enter');
    assert.deepEqual(await hex(), {text: '#FF0000', selected: '#FF0000'});
    assert.ok(await page.$('dialog.vcl-chooser[open]'), 'still open');
    await page.keyboard.press('Enter');
    await gone();
    assert.equal(await value(), '255');
  });
});

describe('custom colors and cancelling', () => {
  test('"Farben hinzufügen" fills a custom slot, kept in the next opening after OK, not after Abbrechen', async () => {
    await chooserOn('255');
    await openDefining();
    await page.click('#vcl-add');
    assert.equal(await customWell(0), 'Rot 255, Grün 0, Blau 0');
    await page.click('dialog.vcl-chooser button[value="ok"]');
    await gone();

    await openChooser();
    assert.equal(await customWell(0), 'Rot 255, Grün 0, Blau 0', 'kept after OK');
    await openDefining();
    await typeInto('vcl-hex', '#00ff00');
    await page.click('#vcl-add');
    assert.equal(await customWell(0), 'Rot 0, Grün 255, Blau 0');
    await page.click('dialog.vcl-chooser button[value="cancel"]');
    await gone();

    await openChooser();
    assert.equal(await customWell(0), 'Rot 255, Grün 0, Blau 0', 'not kept after Abbrechen');
    await page.keyboard.press('Escape');
    await gone();
  });

  test('Escape with Shift, Ctrl or Alt leaves the chooser open, as on the desktop', async () => {
    await chooserOn('255');
    for (const modifier of ['Shift', 'Control', 'Alt']) {
      await page.keyboard.down(modifier);
      await page.keyboard.press('Escape');
      await page.keyboard.up(modifier);
    }
    await page.keyboard.press('Enter');
    await gone();
    assert.equal(await value(), '255', 'Enter still confirms the chooser it opened');
  });

  for (const close of ['Abbrechen', 'Escape']) {
    test(`${close} after a color defined changes nothing`, async () => {
      await chooserOn('255');
      await openDefining();
      await typeInto('vcl-hex', '#00ff00');
      if (close === 'Escape') await page.keyboard.press('Escape');
      else await page.click('dialog.vcl-chooser button[value="cancel"]');
      await gone();
      assert.equal(await value(), '255');
      assert.equal(await pixelAtMiddle(page, '#Panel1'), '#ff0000');
      await openChooser();
      assert.equal(await page.$eval('#vcl-basic-colors [aria-selected="true"]', (w) => w.getAttribute('aria-label')),
        'Rot 255, Grün 0, Blau 0', 'opens on the value again');
      await page.keyboard.press('Escape');
      await gone();
    });
  }
});

describe('what a screen reader is told of the defining part', {skip: lacks.accessibility}, () => {
  test('sliders with values, the preview by its color, every box by its label, the buttons', async () => {
    await chooserOn('255');
    assert.equal(await page.$eval('#vcl-define-button', (b) => b.textContent), 'Farben definieren >>');
    await openDefining();
    assert.equal(await page.$eval('#vcl-define-button', (b) => b.disabled), true);
    const tree = await accessibilityTree(page, 'dialog.vcl-chooser');
    const found = [];
    const walk = (node) => {
      if (!['none', 'generic', 'StaticText', 'LabelText'].includes(node.role))
        found.push([node.role, node.name, node.value ?? node.description ?? ''].join(' | '));
      (node.children ?? []).forEach(walk);
    };
    walk(tree);
    assert.deepEqual(found.slice(found.findIndex((n) => n.startsWith('slider'))), [
      'slider | Farbton und Sättigung | 0',
      'slider | Helligkeit | 120',
      'image | Farbe|Basis | Rot 255, Grün 0, Blau 0',
      'spinbutton | Farbton: | 0',
      'spinbutton | Sätt.: | 240',
      'spinbutton | Hell.: | 120',
      'spinbutton | Rot: | 255',
      'spinbutton | Grün: | 0',
      'spinbutton | Blau: | 0',
      'textbox | Hex: | #FF0000',
      'button | Farben hinzufügen | ',
    ]);
    assert.equal(await page.$eval('#vcl-hue-sat', (e) => e.getAttribute('aria-valuetext')), 'Farbton 0, Sättigung 240');
    assert.equal(await page.$eval('#vcl-hex', (e) => e.accessKey), 'x');
    await page.keyboard.press('Escape');
    await gone();
  });
});
