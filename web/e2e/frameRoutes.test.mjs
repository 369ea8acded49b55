import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ACCOUNTS, useConsole } from './harness/fixture.mjs';
import { readUntil } from './harness/readUntil.mjs';

const PLAYER = { email: 'player@zuno.club', password: 'ZunoPlayer2026' };

// Side-menu label, the route it opens, and for some pages the heading that shows it has rendered.
const MENU = [
  ['Станции', '/stations', 'Stations'],
  ['Сессии', '/sessions'],
  ['Игроки', '/players', 'Players'],
  ['Бар', '/bar'],
  ['Бронирования', '/reservations'],
  ['Тарифы', '/tariffs'],
  ['Группы ПК', '/pc-groups'],
  ['Игры', '/games'],
  ['Подписки', '/memberships'],
  ['Аналитика', '/analytics', 'line-chart Аналитика и отчёты'],
  ['Касса', '/cash'],
  ['Настройки', '/settings'],
  ['Дашборд', '/', 'Панель управления'],
];

// An item's text is its label, then the digits of its badge if it has one.
const menuItem = (page, label) => page.getByRole('menuitem').filter({ hasText: new RegExp(`^${label}\\d*$`) });

/** The labels of the selected side-menu items (the badges' digits cut off). */
function selectedItems(page) {
  return page
    .locator('.ant-layout-sider .ant-menu-item-selected .ant-menu-title-content')
    .evaluateAll((items) => items.map((item) => item.firstChild?.textContent ?? ''));
}

/** Records every history change the console makes, so that "new entry" and "replaced" can be told apart. */
async function recordHistory(page) {
  await page.addInitScript(() => {
    window.historyCalls = [];
    for (const method of ['pushState', 'replaceState']) {
      const original = history[method].bind(history);
      history[method] = (state, unused, url) => {
        // The router's own first call only tags the entry it starts on.
        if (url !== undefined) window.historyCalls.push([method === 'pushState' ? 'push' : 'replace', String(url)]);
        return original(state, unused, url);
      };
    }
  });
  return () => page.evaluate(() => window.historyCalls);
}

describe('signed-in frame: routes and menu', () => {
  const env = useConsole();

  test('sign-in lands on the dashboard; every menu item opens its page as a new entry and is the one selected', async () => {
    const { page } = env;
    const historyCalls = await recordHistory(page);
    await env.openSignedIn('/', page.getByRole('heading', { name: 'Панель управления', level: 4 }));
    assert.deepEqual(await selectedItems(page), ['Дашборд']);

    for (const [label, path, heading] of MENU) {
      const before = (await historyCalls()).length;
      await menuItem(page, label).click();
      await page.waitForURL(env.url(path));
      if (heading) await page.getByRole('heading', { name: heading, exact: true }).waitFor();
      // The menu marks its item once the page's route has rendered.
      assert.deepEqual(await readUntil(() => selectedItems(page), [label]), [label], path);
      assert.deepEqual((await historyCalls()).slice(before), [['push', path]], path);
    }
  });

  test('"/stations/pending" is replaced by the pending filter of the stations page', async () => {
    const { page } = env;
    await env.signInAtFrame(ACCOUNTS.admin);
    const historyCalls = await recordHistory(page);
    await page.goto(env.url('/stations/pending'));
    await page.waitForURL(env.url('/stations?status=pending'));
    await page.getByRole('heading', { name: 'Stations', exact: true }).waitFor();
    assert.deepEqual(await selectedItems(page), ['Станции']);
    assert.deepEqual(await historyCalls(), [['replace', '/stations?status=pending']]);
  });

  test('unknown paths show the not-found page inside the frame; its button goes home', async () => {
    const { page } = env;
    await env.signInAtFrame(ACCOUNTS.admin);
    for (const [path, selected] of [
      ['/sessions/old', ['Сессии']],
      ['/no-such-page', []],
    ]) {
      await page.goto(env.url(path));
      await page.getByText('Страница не найдена', { exact: true }).waitFor();
      await page.getByText('404', { exact: true }).waitFor();
      await page.getByRole('button', { name: 'Выйти' }).waitFor();
      assert.deepEqual(await selectedItems(page), selected, path);
      assert.equal(new URL(page.url()).pathname, path);
    }
    await page.getByRole('button', { name: 'На главную' }).click();
    await page.waitForURL(env.url('/'));
    await page.getByRole('heading', { name: 'Панель управления', level: 4 }).waitFor();
  });

  test('a signed-out user is sent to start-up: as a new entry from a frame path, replacing "/"', async () => {
    const { page } = env;
    const historyCalls = await recordHistory(page);
    for (const [path, expected] of [
      ['/stations', ['push', '/startup']],
      ['/no-such-page', ['push', '/startup']],
      ['/', ['replace', '/startup']],
    ]) {
      await page.goto(env.url(path));
      // The start-up page then goes on to sign-in by itself.
      await page.waitForURL(env.url('/login'));
      assert.deepEqual((await historyCalls())[0], expected, path);
    }
  });

  test('signing out from the header leaves the frame for start-up and sign-in', async () => {
    const { page } = env;
    await env.signInAtFrame(ACCOUNTS.admin);
    const historyCalls = await recordHistory(page);
    await page.goto(env.url('/players'));
    await page.getByRole('heading', { name: 'Players', level: 4 }).waitFor();
    await page.getByRole('button', { name: 'Выйти' }).click();
    await page.waitForURL(env.url('/login'));
    assert.deepEqual((await historyCalls())[0], ['push', '/startup']);
    assert.equal(await page.evaluate(() => localStorage.getItem('zuno_club_auth_token')), null);
  });

  test('a signed-in user without a staff role sees the not-authorized page in place of the frame, and may sign out there', async () => {
    const { page } = env;
    await env.signInAtFrame(PLAYER);
    for (const path of ['/', '/stations']) {
      await page.goto(env.url(path));
      await page.getByText('У вас нет доступа к этому разделу.', { exact: true }).waitFor();
      await page.getByText('Обратитесь к администратору для получения доступа.', { exact: true }).waitFor();
      assert.equal(await page.locator('.ant-layout-sider').count(), 0, path);
      assert.equal(await page.locator('.ant-layout-header').count(), 0, path);
    }
    await page.getByRole('button', { name: 'На главную' }).click();
    await page.waitForURL(env.url('/'));
    await page.getByText('У вас нет доступа к этому разделу.', { exact: true }).waitFor();

    // The stored token would bring the page back on every start; signing out leaves it for good.
    await page.getByRole('button', { name: 'Выйти' }).click();
    await page.waitForURL(env.url('/login'));
    await page.getByRole('heading', { name: 'Панель управления клубом' }).waitFor();
    assert.equal(await page.evaluate(() => localStorage.getItem('zuno_club_auth_token')), null);
    await page.reload();
    await page.getByRole('heading', { name: 'Панель управления клубом' }).waitFor();
  });
});
