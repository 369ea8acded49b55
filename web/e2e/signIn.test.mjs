import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ACCOUNTS, signIn, useConsole } from './harness/fixture.mjs';

describe('sign-in', () => {
  const env = useConsole();

  test('a signed-out start goes through start-up to sign-in; signing in in Russian opens the frame', async () => {
    const { page } = env;
    await page.goto(env.url('/'));
    await page.waitForURL(env.url('/login'));
    await page.getByRole('heading', { name: 'Панель управления клубом' }).waitFor();
    await signIn(page, ACCOUNTS.admin);
    await page.getByText('Вход выполнен успешно').waitFor();
    await page.waitForURL(env.url('/'));
    await page.getByRole('heading', { name: 'ZUNO — панель клуба' }).waitFor();
    await page.getByText(ACCOUNTS.admin.username, { exact: true }).waitFor();
    await page.getByRole('button', { name: 'Выйти' }).waitFor();
  });

  test('"EN" switches every text at once and is remembered after a reload', async () => {
    const { page } = env;
    await page.goto(env.url('/login'));
    await page.getByRole('button', { name: 'Войти' }).waitFor();
    await page.getByRole('button', { name: 'EN' }).click();
    for (const text of ['Club Management', 'ZUNO Club Manager']) await page.getByText(text, { exact: true }).waitFor();
    await page.getByRole('button', { name: 'Sign In' }).waitFor();
    await page.getByPlaceholder('Password').waitFor();
    assert.equal(await page.getByText('Панель управления клубом').count(), 0);

    await page.reload();
    await page.getByRole('heading', { name: 'Club Management' }).waitFor();
    assert.equal(await page.evaluate(() => localStorage.getItem('i18nextLng')), 'en');
    assert.equal(await page.getByRole('button', { name: 'EN' }).getAttribute('aria-pressed'), 'true');

    await signIn(page, ACCOUNTS.admin, 'Sign In');
    await page.getByText('Successfully signed in').waitFor();
    await page.getByRole('heading', { name: 'ZUNO Club Console' }).waitFor();
    await page.getByRole('button', { name: 'Sign out' }).waitFor();
  });

  test('a wrong password shows the error toast and stays on the page', async () => {
    const { page } = env;
    await page.goto(env.url('/login'));
    await signIn(page, { ...ACCOUNTS.admin, password: 'not-the-password' });
    await page.getByText('Неверный email или пароль').waitFor();
    assert.equal(new URL(page.url()).pathname, '/login');
    assert.equal(await page.evaluate(() => localStorage.getItem('zuno_club_auth_token')), null);
  });

  test('the form rules block a missing or malformed e-mail and an empty password', async () => {
    const { page } = env;
    await page.goto(env.url('/login'));
    await page.getByRole('button', { name: 'Войти' }).click();
    await page.getByText('Введите email').waitFor();
    await page.getByText('Введите пароль').waitFor();
    await page.locator('#login_email').fill('admin-at-zuno');
    await page.getByText('Некорректный формат email').waitFor();
  });

  test('signing out from the frame leads back through start-up to sign-in', async () => {
    const { page } = env;
    await page.goto(env.url('/login'));
    await signIn(page, ACCOUNTS.admin);
    await page.getByRole('button', { name: 'Выйти' }).click();
    await page.waitForURL(env.url('/login'));
    assert.equal(await page.evaluate(() => localStorage.getItem('zuno_club_auth_token')), null);
  });
});
