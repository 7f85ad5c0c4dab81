// An exception that no handler catches, in the page: a window on the layer
// whose buttons throw (tests/windows/programs/thrower.cpp, its script
// THROWER.test.js) shows the program's message box as a modal dialog of the
// page, captioned with the program's title ("Thrower", from its script's
// name), the error sign, only OK, the message with a full stop appended
// unless its last character sorts before one; and the page goes on.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {accessibilityTree, focused, lacks, launch, open, serve} from './page.mjs';

let server, browser, page;

before(async () => {
  server = await serve();
  browser = await launch();
  page = await open(browser, server.url, {file: 'thrower.html'});
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The box as a screen reader finds it; where the engine tells no screen
// reader's tree, as the page's markup tells it one.
async function box() {
  await page.waitForSelector('dialog[open]');
  const sign = await page.$eval('dialog[open] .vcl-error-sign', (e) => getComputedStyle(e).backgroundColor);
  if (lacks.accessibility) {
    return {sign, ...await page.$eval('dialog[open]', (d) => ({
      role: d.getAttribute('role'),
      name: document.getElementById(d.getAttribute('aria-labelledby')).textContent,
      text: document.getElementById(d.getAttribute('aria-describedby')).textContent,
      modal: d.matches(':modal'),
      buttons: [...d.querySelectorAll('button')].map((b) => b.textContent),
    }))};
  }
  const tree = await accessibilityTree(page, 'dialog[open]');
  const buttons = [];
  const walk = (node) => {
    if (node.role === 'button') buttons.push(node.name);
    (node.children ?? []).forEach(walk);
  };
  walk(tree);
  return {role: tree.role, name: tree.name, text: tree.description, modal: tree.modal, buttons, sign};
}

test('the box, modal, and the page going on after OK', async () => {
  assert.equal(await page.title(), 'Thrower');
  await page.click('#Button1');
  const first = await box();
  assert.deepEqual({...first, sign: undefined},
    {role: 'alertdialog', name: 'Thrower', text: 'Etwas ging schief.', modal: true, buttons: ['OK'], sign: undefined});
  assert.match(first.sign, /^rgb\((2[0-9][0-9]|1[6-9][0-9]), [0-9]{1,2}, [0-9]{1,2}\)$/, 'the error sign is red');
  // Modal: the window behind takes no click while the box is open.
  const behind = await page.$eval('#Button2', (b) => { const r = b.getBoundingClientRect(); return [r.left + 5, r.top + 5]; });
  await page.mouse.click(...behind);
  assert.equal(await page.$$eval('dialog[open]', (d) => d.length), 1);

  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.querySelector('dialog'));
  assert.equal(await focused(page), 'Button1', 'the focus goes back');

  // The page goes on: the other button throws its own; "!" sorts before the full stop.
  await page.click('#Button2');
  assert.equal((await box()).text, 'Schon wieder!');
  await page.click('dialog[open] button');
  await page.waitForFunction(() => !document.querySelector('dialog'));
  assert.equal(await focused(page), 'Button2');
  await page.keyboard.press('Enter'); // the focused button throws again
  assert.equal((await box()).text, 'Schon wieder!');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('dialog'));
  assert.deepEqual(page.errors, []);
});
