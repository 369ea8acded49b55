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
