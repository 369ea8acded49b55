import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ACCOUNTS, useConsole } from './harness/fixture.mjs';

/** The contrast ratio of two "rgb(r, g, b)" colours, as accessibility guidelines reckon it. */
function contrast(a, b) {
  const luminance = (colour) => {
    const [r, g, bl] = colour
      .match(/\d+(\.\d+)?/g)
      .slice(0, 3)
      .map((part) => {
        const c = Number(part) / 255;
        return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// The backdrop's gradient runs from #0a0a0f to #1a1a2e; its lightest stop is the hardest to read on.
const BACKDROP_LIGHTEST = 'rgb(26, 26, 46)';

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
    for (const text of ['Произошла ошибка', 'Что-то пошло не так. Попробуйте перезагрузить страницу.']) {
      const colour = await page.getByText(text).evaluate((element) => getComputedStyle(element).color);
      assert.ok(contrast(colour, BACKDROP_LIGHTEST) >= 4.5, `"${text}" in ${colour} reads on the backdrop`);
    }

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
