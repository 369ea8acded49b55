import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ACCOUNTS, useConsole } from './harness/fixture.mjs';

describe('error page', () => {
  const env = useConsole();

  test('a page script that cannot load shows the error page; retry fails again, reload recovers', async () => {
    const { page } = env;
    await env.signInAtFrame(ACCOUNTS.admin);

    const blocked = /\/assets\/js\/StationsPage-[^/]+\.js$/;
    await page.route(blocked, (route) => route.abort());
    await page.goto(env.url('/stations'));
    await page.getByText('Произошла ошибка').waitFor();
    await page.getByText('Что-то пошло не так. Попробуйте перезагрузить страницу.').waitFor();

    // The failed script stays failed for this page's life, so rendering again fails again.
    await page.getByRole('button', { name: 'Попробовать снова' }).click();
    await page.getByText('Произошла ошибка').waitFor();

    await page.unroute(blocked);
    const reloaded = page.waitForEvent('load');
    await page.getByRole('button', { name: 'Перезагрузить' }).click();
    await reloaded;
    assert.equal(new URL(page.url()).pathname, '/stations');
    await page.getByRole('heading', { name: 'Stations', exact: true }).waitFor();
    assert.equal(await page.getByText('Произошла ошибка').count(), 0);
  });
});
