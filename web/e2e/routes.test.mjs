import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ACCOUNTS, useConsole } from './harness/fixture.mjs';

// Every route loads its own page script from the built console and renders inside the frame. Each
// page is named by its own heading, not by the side menu, whose labels gain count badges while
// the page loads.
const ROUTES = [
  ['/', 'heading', 'Панель управления'],
  ['/stations', 'heading', 'Stations'],
  ['/pc-groups', 'heading', 'PC Groups'],
  ['/players', 'heading', 'Players'],
  ['/sessions', 'heading', 'Сессии'],
  ['/reservations', 'heading', 'Reservations'],
  ['/memberships', 'heading', 'Memberships'],
  ['/cash', 'text', 'New cash operation'],
  ['/tariffs', 'heading', 'Управление тарифами'],
  ['/bar', 'heading', 'Управление баром'],
  ['/games', 'heading', 'Библиотека игр'],
  ['/settings', 'heading', 'Настройки'],
  ['/analytics', 'heading', 'Аналитика и отчёты'],
  ['/sessions/new', 'heading', 'Новая сессия'],
  ['/sessions/old', 'text', '404'],
];

describe('routes', () => {
  const env = useConsole();

  test('every route of the frame opens by deep link without a script error', async () => {
    const { page } = env;
    const failures = [];
    page.on('pageerror', (error) => failures.push(error.message));
    await env.signInAtFrame(ACCOUNTS.admin);
    for (const [path, kind, name] of ROUTES) {
      await page.goto(env.url(path));
      // A heading's icon adds its label to the accessible name but nothing to the text.
      const text = new RegExp(`^\\s*${name}\\s*$`);
      const own =
        kind === 'heading'
          ? page.getByRole('heading').filter({ hasText: text })
          : page.getByText(name, { exact: true });
      await own.waitFor();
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
