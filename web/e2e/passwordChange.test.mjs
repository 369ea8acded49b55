import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ACCOUNTS, signIn, useConsole } from './harness/fixture.mjs';

describe('password change', () => {
  const env = useConsole();

  test('a forced change blocks short and mismatched passwords, then leads to the frame', async () => {
    const { page } = env;
    const changeRequests = [];
    page.on('request', (request) => {
      if (request.url().endsWith('/auth/change-password') && request.method() === 'POST') changeRequests.push(request);
    });
    await page.goto(env.url('/login'));
    await signIn(page, ACCOUNTS.forcedChange);
    await page.waitForURL(env.url('/change-password'));
    await page.getByText('You must change your password before continuing').waitFor();
    await page.getByText('Security Notice').waitFor();
    await page.getByText('For security reasons, please change your default password.').waitFor();

    const current = page.getByPlaceholder('Current password');
    const next = page.getByPlaceholder('New password (min 8 characters)');
    const confirm = page.getByPlaceholder('Confirm new password');
    const submit = page.getByRole('button', { name: 'Change Password' });

    await current.fill(ACCOUNTS.forcedChange.password);
    await next.fill('Short12');
    await confirm.fill('Short12');
    await submit.click();
    await page.getByText('Password must be at least 8 characters').waitFor();

    await next.fill('LongEnough2026');
    await confirm.fill('LongEnough2027');
    await submit.click();
    await page.getByText('Passwords do not match').waitFor();
    assert.equal(changeRequests.length, 0);

    await confirm.fill('LongEnough2026');
    await submit.click();
    await page.getByText('Password changed successfully').waitFor();
    await page.waitForURL(env.url('/'));
    await page.getByRole('heading', { name: 'ZUNO — панель клуба' }).waitFor();
    assert.equal(changeRequests.length, 1);
    assert.match(changeRequests[0].headers().authorization ?? '', /^Bearer .+\..+\..+$/);
  });

  test('a due change holds across a reload, a new start and a server refusal, until it is made or the user signs out', async () => {
    const { page, context } = env;
    const forcedSubtitle = 'You must change your password before continuing';
    // Whether the frame was ever drawn in a document (its header's title), kept across reloads.
    await context.context.addInitScript(() => {
      new MutationObserver(() => {
        if (document.body.textContent.includes('ZUNO — панель клуба')) sessionStorage.setItem('frameSeen', 'yes');
      }).observe(document, { childList: true, subtree: true, characterData: true });
    });
    await page.goto(env.url('/login'));
    await signIn(page, ACCOUNTS.forcedChange);
    await page.getByText(forcedSubtitle).waitFor();

    await page.goto(env.url('/'));
    await page.waitForURL(env.url('/change-password'));
    await page.getByText(forcedSubtitle).waitFor();
    assert.equal(await page.evaluate(() => sessionStorage.getItem('frameSeen')), null);

    // A new start: a new window of the same profile, at the console's first address.
    const restarted = await context.context.newPage();
    await restarted.goto(env.url('/'));
    await restarted.waitForURL(env.url('/change-password'));
    await restarted.getByText(forcedSubtitle).waitFor();
    assert.equal(await restarted.evaluate(() => sessionStorage.getItem('frameSeen')), null);

    // A console that forgot the change is sent back to it by the server's refusal.
    await restarted.evaluate(() => localStorage.removeItem('zuno_club_password_change_due'));
    await restarted.goto(env.url('/stations'));
    await restarted.waitForURL(env.url('/change-password'));
    await restarted.getByText(forcedSubtitle).waitFor();

    await restarted.getByRole('button', { name: 'Выйти' }).click();
    await restarted.waitForURL(env.url('/login'));
    await restarted.getByRole('heading', { name: 'Панель управления клубом' }).waitFor();
    assert.deepEqual(
      await restarted.evaluate(() => [
        localStorage.getItem('zuno_club_auth_token'),
        localStorage.getItem('zuno_club_password_change_due'),
      ]),
      [null, null],
    );
  });

  test("a wrong current password shows the server's own explanation", async () => {
    const { page } = env;
    await env.openSignedIn('/change-password', page.getByText('Enter your current and new password'));
    assert.equal(await page.getByText('Security Notice').count(), 0);
    await page.getByPlaceholder('Current password').fill('not-my-password');
    await page.getByPlaceholder('New password (min 8 characters)').fill('LongEnough2026');
    await page.getByPlaceholder('Confirm new password').fill('LongEnough2026');
    await page.getByRole('button', { name: 'Change Password' }).click();
    await page.getByText('Current password is incorrect').waitFor();
    assert.equal(new URL(page.url()).pathname, '/change-password');
  });
});
