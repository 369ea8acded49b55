import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { startClubServer } from './harness/clubServer.mjs';
import { ACCOUNTS, signIn, useConsole } from './harness/fixture.mjs';

// Keeps the text of every toast the page shows in the tab's session storage, which outlives a
// reload: the session-expired toast is up for a second only, and on a loaded machine the reload
// may come before a look from outside would have seen it.
function recordToasts() {
  new MutationObserver(() => {
    const seen = JSON.parse(sessionStorage.getItem('seenToasts') ?? '[]');
    const added = [...document.querySelectorAll('.ant-message-notice')]
      .map((notice) => notice.textContent)
      .filter((text) => !seen.includes(text));
    if (added.length > 0) sessionStorage.setItem('seenToasts', JSON.stringify([...seen, ...added]));
  }).observe(document, { childList: true, subtree: true });
}

describe('signed-in session', () => {
  const env = useConsole();

  test('a token the server no longer accepts ends the session: toast, token removed, reload at /login', async () => {
    const { page } = env;
    await page.addInitScript(recordToasts);
    await env.signInAtFrame(ACCOUNTS.admin);
    await env.club.control('/revoke');

    // The frame's own requests (the side menu's counts) and the stations page's list go through the
    // shared client; whichever the server refuses first ends the session, and on a loaded machine the
    // page's script may still be loading by then, so that its list is never asked for.
    const loads = [];
    page.on('load', () => loads.push(page.url()));
    // A whole page load and start-up come before the request: more than one action's wait on a
    // loaded machine.
    const refused = page.waitForResponse(
      (response) =>
        ['xhr', 'fetch'].includes(response.request().resourceType()) &&
        response.url().includes('/api/v1/') &&
        response.status() === 401,
      { timeout: 60_000 },
    );
    await page.goto(env.url('/stations'));
    await refused;
    await page.waitForURL(env.url('/login'));
    await page.getByRole('heading', { name: 'Панель управления клубом' }).waitFor();
    // The page reloads a second after the toast, so the storage is read in the page that follows:
    // a reading between the two could meet the reload half-way.
    const toasts = await page.evaluate(() => JSON.parse(sessionStorage.getItem('seenToasts') ?? '[]'));
    assert.ok(toasts.includes('Сессия истекла. Требуется вход.'), `toasts shown: ${toasts.join(', ')}`);
    assert.equal(await page.evaluate(() => localStorage.getItem('zuno_club_auth_token')), null);
    assert.deepEqual(loads.slice(-1), [env.url('/login')]);
  });

  test('a stored token that a restarted club server refuses: a reload at the start ends on the sign-in page', async () => {
    const { page } = env;
    await page.addInitScript(recordToasts);
    await env.signInAtFrame(ACCOUNTS.admin);
    const stored = await page.evaluate(() => localStorage.getItem('zuno_club_auth_token'));
    // A new process signs with a new key, so the token it issued before is no longer its own.
    await env.club.stop();
    env.club = await startClubServer();

    const loads = [];
    page.on('load', () => loads.push(page.url()));
    await page.reload();
    await page.getByRole('heading', { name: 'Панель управления клубом' }).waitFor({ timeout: 60_000 });
    assert.equal(page.url(), env.url('/login'));
    const toasts = await page.evaluate(() => JSON.parse(sessionStorage.getItem('seenToasts') ?? '[]'));
    assert.ok(toasts.includes('Сессия истекла. Требуется вход.'), `toasts shown: ${toasts.join(', ')}`);
    assert.equal(await page.evaluate(() => localStorage.getItem('zuno_club_auth_token')), null);
    assert.deepEqual(loads, [env.url('/'), env.url('/login')]);

    // The sign-in page signs in against the restarted server.
    await signIn(page, ACCOUNTS.admin);
    await page.waitForURL(env.url('/'));
    await page.getByText('admin', { exact: true }).waitFor();
    assert.notEqual(await page.evaluate(() => localStorage.getItem('zuno_club_auth_token')), stored);
  });

  test('a refused stored token shows the loading state, never an empty club, until the sign-in page', async (t) => {
    const { page } = env;
    await page.addInitScript(recordToasts);
    // Kept across the reload: whether the dashboard's empty floor was ever drawn, and when the
    // first page of the run began loading.
    await page.addInitScript(() => {
      if (sessionStorage.getItem('firstLoadAt') === null)
        sessionStorage.setItem('firstLoadAt', String(performance.timeOrigin));
      new MutationObserver(() => {
        if (document.body.textContent.includes('Нет станций')) sessionStorage.setItem('emptyClubSeen', 'yes');
      }).observe(document, { childList: true, subtree: true, characterData: true });
    });
    await env.openSignedIn('/', page.getByRole('heading', { name: 'Панель управления', exact: true }));
    await env.club.control('/revoke');
    await page.evaluate(() => sessionStorage.clear());

    await page.reload();
    await page.getByRole('heading', { name: 'Панель управления клубом' }).waitFor({ timeout: 60_000 });
    const shownAfterMs = await page.evaluate(() => Date.now() - Number(sessionStorage.getItem('firstLoadAt')));
    t.diagnostic(`console load to the sign-in page: ${Math.round(shownAfterMs)} ms`);
    assert.equal(page.url(), env.url('/login'));
    assert.equal(await page.evaluate(() => sessionStorage.getItem('emptyClubSeen')), null);
    const toasts = await page.evaluate(() => JSON.parse(sessionStorage.getItem('seenToasts') ?? '[]'));
    assert.ok(toasts.includes('Сессия истекла. Требуется вход.'), `toasts shown: ${toasts.join(', ')}`);
  });

  test('a valid stored token opens the frame directly, and its requests carry it', async () => {
    const { page } = env;
    await env.signInAtFrame(ACCOUNTS.admin);
    const stationsReply = page.waitForResponse((response) => response.url().endsWith('/api/v1/stations'));
    await page.goto(env.url('/stations'));
    const reply = await stationsReply;
    assert.equal(reply.status(), 200);
    assert.equal(new URL(page.url()).pathname, '/stations');
    assert.equal(await page.getByText('Сессия истекла. Требуется вход.').count(), 0);
  });
});
