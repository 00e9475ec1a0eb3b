// The page for keyboard and screen reader users: axe-core's audit at load,
// after a Draw and with each error box open, on a desktop and on a phone; the
// Tab order; a visible focus outline on every control; the picture's name;
// the announcement of each Draw; Czech texts marked as Czech.
//
//   node Access.test.mjs SITE_DIR GRAPH2D_RENDER BROWSER ARTIFACT_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import { Audit, NewPage, OpenSite, OpenSiteSession, SetPanel, TestArguments } from './WebFixture.mjs';

const { site, browser, artifacts } = TestArguments();

let session, page;

before(async () => {
  ({ session, page } = await OpenSiteSession(browser, site));
});

after(async () => {
  await session?.close();
});

// A fresh start at the site's plain address. Every Draw leaves its plot link
// in the address, and a reload of that link would draw the plot again.
async function Reload() {
  await OpenSite(page, `${session.origin}/index.html`);
}

const kDefaultPlot = 'f(x) = sqrt(4.1-x^2)*abs(sin(15*x)), x from -2 to 2, y from -0.5 to 2.5, 500 segments, axes on';

// ---- axe-core ----------------------------------------------------------------

// The states audited, in turn on one page of each screen: [name, what to do
// from the state before].
const kStates = [
  ['at load', async () => {}],
  ['after a Draw', async (onPage) => onPage.click('#Button1')],
  ['with the "Error" box open', async (onPage) => {
    await SetPanel(onPage, { function: '2x' });
    await onPage.click('#Button1');
  }],
  ['with the "graph2d" box open', async (onPage) => {
    await onPage.keyboard.press('Enter');
    await SetPanel(onPage, { function: '0^(-1)' });
    await onPage.click('#Button1');
  }],
];
const kScreens = [
  ['desktop', { width: 960, height: 620 }],
  ['phone', { width: 390, height: 844, ratio: 3, mobile: true }],
];

const audits = [];
for (const [screen, viewport] of kScreens) {
  test(`axe-core finds no violation on a ${screen}: at load, after a Draw, with each box open`, async () => {
    const found = [];
    const { page: audited } = await NewPage(session, viewport);
    await OpenSite(audited, `${session.origin}/index.html`);
    for (const [state, reach] of kStates) {
      await reach(audited);
      const box = await audited.$eval('#MessageBox', (shown) => ({ open: shown.open, caption: document.getElementById('MessageCaption').textContent }));
      assert.deepEqual(box, { open: state.includes('box'), caption: state.match(/"(.*)" box/)?.[1] ?? box.caption }, state);
      const result = await Audit(audited);
      audits.push(`${screen}, ${state}: ${result.violations.length} violations, ${result.passes} rules passed, ` +
                  `left for review: ${result.incomplete.join(', ') || 'none'}`);
      found.push(...result.violations.map((line) => `${state}: ${line}`));
    }
    await audited.close();
    assert.deepEqual(found, []);
  });
}

test('one main landmark, one level-1 heading, no positive tab index', async () => {
  const found = await page.evaluate(() => ({
    main: document.querySelectorAll('main, [role="main"]').length,
    h1: document.querySelectorAll('h1').length,
    heading: document.querySelector('h1')?.textContent.trim() ?? '',
    positive: [...document.querySelectorAll('[tabindex]')].filter((element) => element.tabIndex > 0).map((element) => element.id),
  }));
  assert.deepEqual(found, { main: 1, h1: 1, heading: 'graph2d: plotter of y = f(x)', positive: [] });
});

// ---- the keyboard ----------------------------------------------------------

const kTabOrder = ['Button1', 'Button2', 'EditX1', 'EditX2', 'EditY1', 'EditY2', 'CheckBox1', 'EditFunction', 'EditSeg'];

test('Tab from the top of the page walks the controls in document order, Shift+Tab back', async () => {
  await Reload();
  const forward = [];
  for (let i = 0; i < kTabOrder.length; i++) {
    await page.keyboard.press('Tab');
    forward.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(forward, kTabOrder);
  // The document order is the same, and the close boxes are not in it.
  const inOrder = await page.evaluate(() =>
    [...document.querySelectorAll('button, input')].filter((element) => element.tabIndex >= 0 && !element.closest('dialog'))
      .map((element) => element.id));
  assert.deepEqual(inOrder, kTabOrder);
  const backward = [];
  for (let i = 1; i < kTabOrder.length; i++) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    backward.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(backward, kTabOrder.slice(0, -1).reverse());
});

// The pixels of a rectangle of the page, around an element.
async function Around(selector) {
  const box = await page.$eval(selector, (element) => element.getBoundingClientRect().toJSON());
  const clip = { x: Math.floor(box.left) - 4, y: Math.floor(box.top) - 4, width: Math.ceil(box.width) + 8, height: Math.ceil(box.height) + 8 };
  return PNG.sync.read(await page.screenshot({ clip })).data;
}

test('every control shows a focus outline when Tab reaches it', async () => {
  await Reload();
  const unmarked = [];
  for (const id of kTabOrder) {
    // The check box's outline is around its caption: its frame is the control.
    const selector = id === 'CheckBox1' ? '#CheckBox1Frame' : `#${id}`;
    await page.evaluate(() => document.activeElement?.blur());
    const before = await Around(selector);
    await page.keyboard.press('Tab');
    while ((await page.evaluate(() => document.activeElement.id)) !== id) await page.keyboard.press('Tab');
    const focused = await Around(selector);
    if (Buffer.compare(before, focused) === 0) unmarked.push(id);
  }
  // OK in a box opened by the keyboard: focused, then without focus.
  await SetPanel(page, { function: '2x' });
  await page.focus('#Button1');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'MessageOK');
  await page.screenshot({ path: join(artifacts, 'access-focus.png') });
  const focused = await Around('#MessageOK');
  await page.evaluate(() => document.activeElement.blur());
  if (Buffer.compare(focused, await Around('#MessageOK')) === 0) unmarked.push('MessageOK');
  await page.keyboard.press('Escape');
  await page.evaluate(() => document.getElementById('MessageBox').close());
  assert.deepEqual(unmarked, []);
});

test('the close boxes are hidden from assistive technology and from the keyboard', async () => {
  const closes = await page.$$eval('.titlebar .close', (buttons) =>
    buttons.map((button) => [button.getAttribute('aria-hidden'), button.tabIndex]));
  assert.deepEqual(closes, [['true', -1], ['true', -1]]);
  const tree = await page.accessibility.snapshot();
  const names = [];
  const walk = (node) => {
    if (node.role === 'button') names.push(node.name);
    node.children?.forEach(walk);
  };
  walk(tree);
  assert.deepEqual(names, ['Draw', 'Exit']);
});

// ---- the picture's name and the announcements ----------------------------

async function PictureName() {
  const node = await page.accessibility.snapshot({ root: await page.$('#Image1'), interestingOnly: false });
  return { role: node.role, name: node.name };
}

async function Status() {
  return page.$eval('#Status', (status) => ({
    role: status.getAttribute('role'),
    text: status.textContent,
    czech: [...status.querySelectorAll('[lang="cs"]')].map((part) => part.textContent),
  }));
}

test('the picture is an image named after what it shows: empty, then each Draw', async () => {
  await Reload();
  const empty = await PictureName();
  assert.equal(empty.role, 'image');
  assert.match(empty.name, /empty/i);
  assert.deepEqual(await Status(), { role: 'status', text: '', czech: [] });

  // Each row: the panel's texts, the picture's name after Draw, the status line.
  const kDraws = [
    [{}, `Plot of ${kDefaultPlot}`, { text: `Drawn: ${kDefaultPlot}`, czech: [] }],
    [{ function: 'x^2', y1: '0', y2: '4', seg: '40', showAxes: false },
     'Plot of f(x) = x^2, x from -2 to 2, y from 0 to 4, 40 segments, axes off',
     { text: 'Drawn: f(x) = x^2, x from -2 to 2, y from 0 to 4, 40 segments, axes off', czech: [] }],
    [{ function: 'ln(x)', x1: '-1', x2: '1' },
     'Plot of f(x) = ln(x), x from -1 to 1, y from -0.5 to 2.5, 500 segments, axes on, not completed: Nepřípustný argument logaritmu',
     { text: 'Nepřípustný argument logaritmu', czech: ['Nepřípustný argument logaritmu'] }],
    [{ function: '0^(-1)' },
     'Plot of f(x) = 0^(-1), x from -2 to 2, y from -0.5 to 2.5, 500 segments, axes on, not completed: Floating point division by zero.',
     { text: 'Floating point division by zero.', czech: [] }],
  ];
  for (const [texts, name, status] of kDraws) {
    await SetPanel(page, texts);
    await page.click('#Button1');
    assert.deepEqual(await Status(), { role: 'status', ...status });
    // An open box leaves the rest of the page inert: the name is read after it.
    if (await page.$eval('#MessageBox', (box) => box.open)) await page.keyboard.press('Enter');
    assert.deepEqual(await PictureName(), { role: 'image', name });
  }
});

test('Czech texts carry lang="cs": the "Error" box, its announcement, the picture\'s name', async () => {
  await Reload();
  await SetPanel(page, { seg: '801' });
  await page.click('#Button1');
  // Every text with Czech letters stands in an element marked Czech.
  const unmarked = await page.evaluate(() => {
    const found = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode())
      if (/[áčďéěíňóřšťúůýž]/i.test(node.data) && node.parentElement.closest('[lang]')?.lang !== 'cs') found.push(node.data);
    return found;
  });
  assert.deepEqual(unmarked, []);
  assert.deepEqual(await page.$eval('#MessageText', (text) => [text.lang, text.textContent]),
    ['cs', 'Počet segmentů musí být mezi 0 a 800: "801"']);
  await page.keyboard.press('Enter');
  // The application's box is English.
  await SetPanel(page, { function: '0^(-1)' });
  await page.click('#Button1');
  assert.equal(await page.$eval('#MessageText', (text) => text.lang), '');
  await page.keyboard.press('Enter');
});

test('the audits (printed), no other host, no error', () => {
  writeFileSync(join(artifacts, 'access.txt'), audits.join('\n') + '\n');
  console.log(audits.map((line) => `axe-core: ${line}`).join('\n'));
  assert.deepEqual(session.seen.foreign, []);
  assert.deepEqual(session.seen.failed, []);
  assert.deepEqual(session.seen.errors, []);
});
