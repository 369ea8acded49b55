import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { startClubServer } from './harness/clubServer.mjs';
import { useConsole } from './harness/fixture.mjs';

const NO_REPLY = 'API сервер не отвечает. Убедитесь что ZUNO Club Server запущен.';

describe('start-up page in a plain browser', () => {
  const env = useConsole();

  test('with the API healthy it goes on to sign-in, replacing itself in the history', async () => {
    const { page } = env;
    const failures = [];
    page.on('pageerror', (error) => failures.push(error.message));
    await page.goto(env.url('/startup'));
    await page.waitForURL(env.url('/login'));
    await page.getByRole('heading', { name: 'Панель управления клубом' }).waitFor();
    await page.goBack();
    assert.notEqual(new URL(page.url()).pathname, '/startup');
    assert.deepEqual(failures, []);
  });

  test('a first start at "/" shows the loading state on its way to sign-in, never the not-authorized page', async () => {
    const { page } = env;
    await page.addInitScript(() => {
      window.seenTexts = new Set();
      new MutationObserver(() => {
        for (const text of ['У вас нет доступа к этому разделу.', 'Загрузка...'])
          if (document.body.textContent.includes(text)) window.seenTexts.add(text);
      }).observe(document, { childList: true, subtree: true, characterData: true });
    });
    await page.goto(env.url('/'));
    await page.waitForURL(env.url('/login'));
    await page.getByRole('heading', { name: 'Панель управления клубом' }).waitFor();
    assert.deepEqual(await page.evaluate(() => [...window.seenTexts]), ['Загрузка...']);
  });

  test('with the API down it says so and offers a new check only; the check passes once the API is back', async () => {
    const { page } = env;
    await env.club.stop();
    // The page's texts stay Russian whatever the UI language.
    await page.addInitScript(() => localStorage.setItem('i18nextLng', 'en'));
    await page.goto(env.url('/startup'));
    await page.getByText(NO_REPLY).waitFor();
    await page.getByText('Ошибка подключения').waitFor();
    await page.getByText('Недоступен').waitFor();
    assert.equal(await page.getByRole('listitem').count(), 0);
    assert.deepEqual(await page.getByRole('button').allTextContents(), ['Повторить проверку']);
    assert.equal(new URL(page.url()).pathname, '/startup');

    env.club = await startClubServer();
    await page.getByRole('button', { name: 'Повторить проверку' }).click();
    await page.waitForURL(env.url('/login'));
  });
});
