import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shownDialog } from './harness/dialog.mjs';
import { useConsole } from './harness/fixture.mjs';

const row = (page, username) =>
  page.locator('tr.ant-table-row').filter({ has: page.getByText(username, { exact: true }) });

const toastOf = (page, text) => page.locator('.ant-message').getByText(text, { exact: true });
const toast = (page, text) => toastOf(page, text).waitFor();

// A dialog that is leaving may still be on screen, so each is found by what it holds.
const dialog = (page, holding) => shownDialog(page).filter({ hasText: holding });
const balanceDialog = (page) => dialog(page, 'Current Balance:');
const detailsDialog = (page) => dialog(page, 'Member since:');

const figure = (page, title) =>
  page.locator('.ant-card').filter({ hasText: title }).locator('.ant-statistic-content').first().innerText();

async function openPlayers(env) {
  await env.openSignedIn(
    '/players',
    env.page.getByRole('heading', { name: 'Players', exact: true }),
    row(env.page, 'aidar'),
  );
}

describe('players page', () => {
  const env = useConsole();

  test('pages on the server, searches on Enter, and says when nobody matches', async () => {
    const { page } = env;
    await openPlayers(env);
    await page.getByText('Total 23 players').waitFor();
    assert.equal(await page.locator('tr.ant-table-row').count(), 20);
    assert.equal(await figure(page, 'Total Players'), '23');

    await page.locator('.ant-pagination').getByText('2', { exact: true }).click();
    await row(page, 'daulet').waitFor();
    assert.equal(await page.locator('tr.ant-table-row').count(), 3);

    const search = page.getByPlaceholder('Search by username...');
    await search.fill('dana');
    // A short look for a search sent while typing: nothing marks that none is coming.
    await page.waitForTimeout(300);
    assert.equal(await page.locator('tr.ant-table-row').count(), 3);
    await search.press('Enter');
    await page.getByText('Total 1 players').waitFor();
    await row(page, 'dana_k').waitFor();

    await search.fill('nobody-here');
    await search.press('Enter');
    await page.getByText('No players yet').waitFor();
    assert.equal(await page.locator('.ant-pagination').count(), 0);
  });

  test('tops up a balance, withdraws after the confirmation, and shows it in the details and history', async () => {
    const { page } = env;
    await openPlayers(env);
    await row(page, 'timur').getByRole('button', { name: 'Top Up' }).click();
    const balance = balanceDialog(page);
    await balance.waitFor();
    await balance.getByRole('spinbutton').fill('700');
    await balance.getByPlaceholder('Reason for adjustment...').fill('Наличные');
    await balance.getByRole('button', { name: 'Deposit' }).click();
    await toast(page, 'Balance updated successfully');

    const details = detailsDialog(page);
    await details.waitFor();
    await details.locator('.ant-statistic').filter({ hasText: 'Balance' }).first().getByText('700').waitFor();
    await details.getByRole('button', { name: 'Manage Balance' }).click();
    await balance.waitFor();
    assert.match(await balance.innerText(), /Current Balance: 0 ₸/);
    await balance.getByRole('spinbutton').fill('200');
    await balance.getByRole('button', { name: 'Withdraw' }).click();
    await page
      .getByText('Вы уверены, что хотите снять 200 ₸ с баланса игрока timur? Это действие нельзя отменить.')
      .waitFor();
    // The deposit's toast, still shown on a slow machine, is not the withdrawal's.
    await toastOf(page, 'Balance updated successfully').waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'Снять' }).click();
    await toast(page, 'Balance updated successfully');

    await details.getByRole('tab', { name: 'История транзакций' }).click();
    const history = details.locator('tr.ant-table-row');
    await history.first().getByText('-200 ₸').waitFor();
    assert.match(await history.nth(1).innerText(), /Пополнение\s+\+700 ₸\s+700 ₸\s+Наличные/);
    await details.locator('.ant-modal-footer').getByRole('button', { name: 'Close' }).click();
    await row(page, 'timur').getByText('500 ₸').waitFor();
  });

  test("creates a player; a taken user name shows the server's reason", async () => {
    const { page } = env;
    await openPlayers(env);
    await page.getByRole('button', { name: 'Добавить игрока' }).click();
    const form = dialog(page, 'Начальный баланс');
    await form.getByPlaceholder('player123').fill('dana_k');
    await form.getByPlaceholder('••••••').fill('pass');
    await form.getByRole('button', { name: 'Создать' }).click();
    await toast(page, 'Username already exists');

    await form.getByPlaceholder('player123').fill('newbie');
    await form.locator('.ant-input-number-input').fill('1500');
    await form.getByRole('button', { name: 'Создать' }).click();
    await toast(page, 'Игрок успешно создан');
    await page.getByText('Total 24 players').waitFor();
    // The closing dialog hands the focus back to the button that opened it after it has gone from
    // sight; a search typed before that could lose its Enter to that button.
    await form.waitFor({ state: 'hidden' });
    await page.waitForFunction(() => document.activeElement?.textContent?.includes('Добавить игрока'));
    await page.getByPlaceholder('Search by username...').fill('newbie');
    await page.getByPlaceholder('Search by username...').press('Enter');
    await row(page, 'newbie').getByText('1500 ₸').waitFor();
  });
});
