// The window's keys and focus in the page, by the key table that the
// desktop's tests read too (tests/support/keys.txt); and what the mouse
// does with the field and the swatch.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {chooserOpen, focused, key, keyRows, launch, open, restart as restartPage, serve, settled, type} from './page.mjs';

let server, browser, page;

before(async () => {
  server = await serve();
  browser = await launch();
  page = await open(browser, server.url);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh window: the focus on Button1, "0" in the field, the swatch white.
const restart = () => restartPage(page, server.url);

// What the swatch tells a screen reader: its value, which apply changes.
const swatchValue = () => page.evaluate(() => document.getElementById('Panel1').getAttribute('aria-description'));
const frames = () => page.evaluate(() => [...document.querySelectorAll('.vcl-default')].map((e) => e.id));

async function closeChooser() {
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('dialog.vcl-chooser'));
}

describe('the key table', () => {
  for (const [keys, control] of keyRows('focus')) {
    test(`${keys} puts the focus on ${control}`, async () => {
      await restart();
      await type(page, keys);
      await settled(page);
      assert.equal(await focused(page), control);
      assert.equal(await chooserOpen(page), false, 'nothing is clicked');
      assert.equal(await swatchValue(), '16777215', 'nothing is applied');
    });
  }

  for (const [keys, key, clicked] of keyRows('enter')) {
    test(`${keys}, then ${key} clicks ${clicked}`, async () => {
      await restart();
      await type(page, keys);
      const target = await focused(page);
      await type(page, key);
      await settled(page);
      assert.equal(await chooserOpen(page), clicked === 'Button1', 'the chooser opens when Button1 is clicked');
      assert.equal(await swatchValue(), clicked === 'Button2' ? '0' : '16777215', 'the value is applied when Button2 is');
      if (clicked === 'Button1')
        await closeChooser();
      assert.equal(await focused(page), target);
      assert.equal(await page.$eval('#Edit1', (e) => e.value), '0');
    });
  }

  for (const [keys, button] of keyRows('frame')) {
    test(`${keys} leaves the default frame on ${button}`, async () => {
      await restart();
      await type(page, keys);
      assert.deepEqual(await frames(), [button]);
    });
  }
});

describe('keys and the mouse beside the table', () => {
  test('Space clicks the focused button', async () => {
    await restart();
    await page.keyboard.press(key('Space'));
    await page.waitForSelector('dialog.vcl-chooser[open]');
    await closeChooser();
    await type(page, 'Tab, Tab, Space');
    await page.waitForFunction(() => document.getElementById('Panel1').getAttribute('aria-description') === '0');
  });

  test('the keyboard selects the field\'s text, a click places the caret', async () => {
    await restart();
    await page.$eval('#Edit1', (e) => { e.value = '12345'; });
    await type(page, 'Tab');
    assert.deepEqual(await page.$eval('#Edit1', (e) => [e.selectionStart, e.selectionEnd]), [0, 5]);
    await type(page, 'Tab');
    const box = await page.$eval('#Edit1', (e) => { const r = e.getBoundingClientRect(); return [r.right - 4, r.top + r.height / 2]; });
    await page.mouse.click(box[0], box[1]);
    assert.equal(await focused(page), 'Edit1');
    assert.deepEqual(await page.$eval('#Edit1', (e) => [e.selectionStart, e.selectionEnd]), [5, 5]);
    assert.deepEqual(await frames(), ['Button1']);
  });

  test('a click on the swatch chooses; a double click once; a press released outside not at all', async () => {
    await restart();
    const r = await page.$eval('#Panel1', (e) => { const b = e.getBoundingClientRect(); return {x: b.left + b.width / 2, y: b.top + b.height / 2, bottom: b.bottom}; });
    await page.mouse.click(r.x, r.y);
    await page.waitForSelector('dialog.vcl-chooser[open]');
    assert.equal(await focused(page), 'vcl-basic-colors', 'the chooser has the keyboard');
    await closeChooser();
    assert.equal(await focused(page), 'Button1', 'a press on the swatch does not take the focus');

    await page.evaluate(() => {
      window.chooserOpenings = 0;
      new MutationObserver((changes) => {
        for (const c of changes)
          for (const n of c.addedNodes)
            if (n.classList?.contains('vcl-chooser')) ++window.chooserOpenings;
      }).observe(document.body, {childList: true});
    });
    // A click far from the swatch first: WebKit would count the click that
    // opened the chooser above as the first of this double click.
    const corner = await page.$eval('.vcl-form', (f) => { const b = f.getBoundingClientRect(); return [b.left + 4, b.top + 4]; });
    await page.mouse.click(...corner);
    await page.mouse.click(r.x, r.y, {count: 2});
    await page.waitForSelector('dialog.vcl-chooser[open]');
    // The chooser answers the swatch's click as it does the button's: the color confirmed is the value.
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.querySelector('dialog.vcl-chooser'));
    await settled(page);
    assert.equal(await page.evaluate(() => window.chooserOpenings), 1);
    const chosen = await page.$eval('#Edit1', (e) => e.value);
    assert.notEqual(chosen, '0');
    assert.equal(await swatchValue(), chosen);

    await page.mouse.move(r.x, r.y);
    await page.mouse.down();
    await page.mouse.move(r.x, r.bottom + 40);
    await page.mouse.up();
    await settled(page);
    assert.equal(await chooserOpen(page), false);
  });
});
