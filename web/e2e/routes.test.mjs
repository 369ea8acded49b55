import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ACCOUNTS, useConsole } from './harness/fixture.mjs';

// Every route loads its own page script from the built console and renders inside the frame.
const ROUTES = [
  ['/', 'Дашборд'],
  ['/stations', 'Stations'],
  ['/pc-groups', 'Группы ПК'],
  ['/players', 'Игроки'],
  ['/sessions', 'Сессии'],
  ['/reservations', 'Бронирования'],
  ['/memberships', 'Подписки'],
  ['/cash', 'Касса'],
  ['/tariffs', 'Тарифы'],
  ['/bar', 'Бар'],
  ['/games', 'Игры'],
  ['/settings', 'Настройки'],
  ['/analytics', 'Аналитика'],
  ['/sessions/new', '404'],
];

describe('routes', () => {
  const env = useConsole();

  test('every route of the frame opens by deep link without a script error', async () => {
    const { page } = env;
    const failures = [];
    page.on('pageerror', (error) => failures.push(error.message));
    await env.signInAtFrame(ACCOUNTS.admin);
    for (const [path, heading] of ROUTES) {
      await page.goto(env.url(path));
      await page.getByText(heading, { exact: true }).first().waitFor();
      assert.equal(new URL(page.url()).pathname, path);
    }
    await page.goto(env.url('/stations/pending'));
    await page.waitForURL(env.url('/stations?status=pending'));
    await page.getByRole('heading', { name: 'Stations', exact: true }).waitFor();
    assert.deepEqual(failures, []);
  });

  test('a signed-out deep link goes through start-up to sign-in', async () => {
    const { page } = env;
    await page.goto(env.url('/stations'));
    await page.waitForURL(env.url('/login'));
    await page.getByRole('heading', { name: 'Панель управления клубом' }).waitFor();
  });
});
