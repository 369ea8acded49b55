import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shownDropdown } from './harness/dialog.mjs';
import { ACCOUNTS, useConsole } from './harness/fixture.mjs';
import { readUntil } from './harness/readUntil.mjs';

// The push channel's back-off never waits longer than 30 s between attempts.
const RECONNECT_MS = 35_000;

const MENU_RU = [
  'Дашборд',
  'Станции',
  'Сессии',
  'Игроки',
  'Бар',
  'Бронирования',
  'Тарифы',
  'Группы ПК',
  'Игры',
  'Подписки',
  'Аналитика',
  'Касса',
  'Настройки',
];
const MENU_EN = [
  'Dashboard',
  'Stations',
  'Sessions',
  'Players',
  'Bar',
  'Reservations',
  'Tariffs',
  'PC Groups',
  'Games',
  'Memberships',
  'Аналитика',
  'Cash Desk',
  'Settings',
];
const GROUP_TITLES = ['УПРАВЛЕНИЕ', 'НАСТРОЙКИ', 'ОТЧЁТЫ'];

const station = (id, status) => ({ id, name: id.toUpperCase(), host: `${id}.local`, status });

/** The count a side-menu item's badge shows, or null while it has none. */
async function badgeOf(page, label) {
  // Read in one go: the badge may go away between two separate looks.
  const badges = page.getByRole('menuitem').filter({ hasText: label }).locator('.ant-badge-count');
  const [count = null] = await badges.evaluateAll((nodes) => nodes.map((node) => node.getAttribute('title')));
  return count;
}

/** Waits until the item's badge shows the count (null: no badge). */
async function waitForBadge(page, label, count, timeout = 15_000) {
  assert.equal(await readUntil(() => badgeOf(page, label), count, timeout), count, `the ${label} badge`);
}

const statusDot = (page) => page.locator('.ant-layout-header .anticon-api');

/** Waits until the header's dot is in the badge state ("success" or "error"). */
function waitForDot(page, state, timeout) {
  return page.locator(`.ant-layout-header .ant-badge-status-${state}`).waitFor({ timeout });
}

function siderWidth(page) {
  return page.locator('.ant-layout-sider').evaluate((sider) => sider.getBoundingClientRect().width);
}

/** Points at the target and waits for its tooltip to read the text (a pattern where it runs on into a badge). */
async function waitForTooltip(page, target, text) {
  await page.mouse.move(0, 400);
  await target.hover();
  const pattern = typeof text === 'string' ? new RegExp(`^${text}$`) : text;
  await page
    .locator('.ant-tooltip:not(.ant-tooltip-hidden)')
    .getByRole('tooltip')
    .filter({ hasText: pattern })
    .waitFor();
}

describe('signed-in frame: live badges, push-channel status, width and language', () => {
  const env = useConsole();

  test('the stations badge appears with the first pushed list and follows every later push', async () => {
    const { page, club } = env;
    await club.control('/refuse', { ms: 60_000 });
    await env.signInAtFrame(ACCOUNTS.admin);
    // The orders badge shows once the menu has loaded; no push has arrived yet.
    await waitForBadge(page, 'Бар', '2');
    assert.equal(await badgeOf(page, 'Станции'), null);

    await club.control('/refuse', { ms: 0 });
    await waitForBadge(page, 'Станции', '2', RECONNECT_MS);

    await club.control('/state', {
      stations: [
        station('st-a', 'pending'),
        station('st-b', 'online'),
        station('st-c', 'pending'),
        station('st-d', 'pending'),
      ],
    });
    await waitForBadge(page, 'Станции', '3');
    await club.control('/state', { stations: [station('st-a', 'online'), station('st-b', 'offline')] });
    await waitForBadge(page, 'Станции', null);
  });

  test("the orders badge counts today's pending orders, and is absent when there are none", async () => {
    const { page, club } = env;
    await env.signInAtFrame(ACCOUNTS.admin);
    await waitForBadge(page, 'Бар', '2');

    const token = await page.evaluate(() => localStorage.getItem('zuno_club_auth_token'));
    for (const order of ['ord-1049', 'ord-1050']) {
      const reply = await fetch(`${club.apiOrigin}/api/v1/orders/${order}/status`, {
        method: 'PUT',
        headers: { Authorization: `Bearer ${token}`, 'X-Tenant-Id': 'zuno-arena', 'Content-Type': 'application/json' },
        body: JSON.stringify({ status: 'cancelled' }),
      });
      assert.equal(reply.status, 200, order);
    }
    // A fresh page asks again at once instead of waiting for the next minute's refetch.
    const asked = page.waitForResponse((response) => response.url().includes('/api/v1/orders?'));
    await page.reload();
    assert.equal((await asked).status(), 200);
    await page.getByRole('heading', { name: 'Панель управления', level: 4 }).waitFor();
    await waitForBadge(page, 'Бар', null);
  });

  test("the header's dot turns red when the channel drops and green again after the reconnect", async () => {
    const { page, club } = env;
    await env.signInAtFrame(ACCOUNTS.admin);
    await waitForDot(page, 'success', RECONNECT_MS);
    await club.control('/drop');
    await waitForDot(page, 'error', 10_000);
    await waitForTooltip(page, statusDot(page), 'Отключено');
    await waitForDot(page, 'success', RECONNECT_MS);
    await waitForTooltip(page, statusDot(page), 'Подключено');
  });

  test('a window narrower than 992 px collapses the menu to 64 px with one letter; widening expands it', async () => {
    const { page } = env;
    await env.signInAtFrame(ACCOUNTS.admin);
    const brand = page.locator('.ant-layout-sider-children > div').first();
    assert.equal(await siderWidth(page), 240);
    assert.equal(await brand.innerText(), 'ZUNO');

    await page.setViewportSize({ width: 900, height: 800 });
    await page.waitForFunction(() => document.querySelector('.ant-layout-sider').getBoundingClientRect().width === 64);
    assert.equal(await brand.innerText(), 'Z');
    for (const title of GROUP_TITLES) assert.equal(await page.getByText(title, { exact: true }).count(), 0, title);
    await waitForTooltip(page, page.getByRole('menuitem').nth(1), /^Станции\s*2$/);

    await page.setViewportSize({ width: 1280, height: 800 });
    await page.waitForFunction(() => document.querySelector('.ant-layout-sider').getBoundingClientRect().width === 240);
    assert.equal(await brand.innerText(), 'ZUNO');
    for (const title of GROUP_TITLES) await page.getByText(title, { exact: true }).waitFor();
  });

  test('English changes every menu label, the title and the tooltips; group titles, "Аналитика" and the dashboard stay Russian', async () => {
    const { page } = env;
    await env.openSignedIn('/', page.getByRole('heading', { name: 'Панель управления', level: 4 }));
    const labels = () =>
      page
        .locator('.ant-layout-sider .ant-menu-title-content')
        .evaluateAll((items) => items.map((item) => item.firstChild?.textContent));
    assert.deepEqual(await labels(), MENU_RU);
    await waitForDot(page, 'success', RECONNECT_MS);

    await page.locator('.ant-layout-header .anticon-global').click();
    const choices = shownDropdown(page).locator('.ant-dropdown-menu-item');
    await choices.first().waitFor();
    assert.deepEqual(await choices.allInnerTexts(), ['Русский', 'English']);
    await choices.filter({ hasText: 'English' }).click();

    await page.getByRole('heading', { name: 'ZUNO Club Console', level: 4 }).waitFor();
    assert.deepEqual(await labels(), MENU_EN);
    for (const title of GROUP_TITLES) await page.getByText(title, { exact: true }).waitFor();
    await page.getByRole('button', { name: 'Sign out' }).waitFor();
    // The dashboard's own texts are Russian in every language.
    await page.getByRole('heading', { name: 'Панель управления', level: 4 }).waitFor();
    await waitForTooltip(page, statusDot(page), 'Connected');

    await page.setViewportSize({ width: 900, height: 800 });
    await page.waitForFunction(() => document.querySelector('.ant-layout-sider').getBoundingClientRect().width === 64);
    await waitForTooltip(page, page.getByRole('menuitem').first(), 'Dashboard');
    await waitForTooltip(page, page.getByRole('menuitem').last(), 'Settings');
  });
});
