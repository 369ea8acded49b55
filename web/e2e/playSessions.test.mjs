import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shownDialog, shownDropdown } from './harness/dialog.mjs';
import { ACCOUNTS, useConsole } from './harness/fixture.mjs';

/** The body row of the session of this player. */
const row = (page, player) => page.locator('tr.ant-table-row').filter({ has: page.getByText(player, { exact: true }) });

const toast = (page, text) => page.locator('.ant-message').getByText(text, { exact: true }).waitFor();

const players = (page) => page.locator('tr.ant-table-row td:first-child').allInnerTexts();

const option = (page, text) => shownDropdown(page).locator('.ant-select-item-option').filter({ hasText: text });

const figure = (page, title) =>
  page.locator('.ant-statistic').filter({ hasText: title }).locator('.ant-statistic-content-value').innerText();

async function openSessions(env) {
  await env.openSignedIn(
    '/sessions',
    env.page.getByRole('heading', { name: 'Сессии', exact: true }),
    row(env.page, 'aidar'),
  );
}

describe('sessions page', () => {
  const env = useConsole();

  test('shows the active sessions with their figures; the filters page through the states', async () => {
    const { page } = env;
    await openSessions(env);
    assert.deepEqual((await players(page)).map((text) => text.trim()).sort(), ['aidar', 'dana_k']);
    assert.equal(await figure(page, 'Активных'), '2');
    await row(page, 'aidar').locator('.ant-tag').getByText('PC-02', { exact: true }).waitFor();
    await page.getByText('Всего: 2').waitFor();

    await page.getByText('Завершённые', { exact: true }).click();
    await row(page, 'timur').getByText('Завершена').waitFor();
    assert.equal(await figure(page, 'Активных'), '0');
    assert.equal(await row(page, 'timur').getByRole('button').count(), 0);

    await page.getByText('Все', { exact: true }).click();
    await page.getByText('Всего: 6').waitFor();

    await page.getByPlaceholder('Поиск...').fill('PC-03');
    await row(page, 'dana_k').waitFor();
    assert.equal(await page.locator('tr.ant-table-row').count(), 1);
    await page.getByPlaceholder('Поиск...').fill('nobody');
    await page.getByText('Сессии не найдены').waitFor();
  });

  test('stopping a session asks first, then ends it and the lists refetch', async () => {
    const { page } = env;
    await openSessions(env);
    await row(page, 'aidar').getByRole('button', { name: 'Завершить' }).click();
    const confirm = shownDialog(page);
    await confirm.locator('.ant-modal-confirm-title').getByText('Завершить сессию?').waitFor();
    assert.match(
      await confirm.innerText(),
      /Игрок: aidar\s+Станция: PC-02\s+Будет выполнен расчёт и блокировка станции\./,
    );
    await confirm.getByRole('button', { name: 'Отмена' }).click();
    await confirm.waitFor({ state: 'detached' });
    await row(page, 'aidar').waitFor();

    await row(page, 'aidar').getByRole('button', { name: 'Завершить' }).click();
    await confirm.getByRole('button', { name: 'Завершить' }).click();
    await toast(page, 'Сессия завершена');
    await row(page, 'aidar').waitFor({ state: 'detached' });
    assert.equal(await figure(page, 'Активных'), '1');

    await page.getByText('Завершённые', { exact: true }).click();
    await row(page, 'aidar').getByText('Завершена').waitFor();
    await page.getByText('Всего: 5').waitFor();
  });

  test('a session started from the dashboard drawer shows on the sessions page and occupies the tile', async () => {
    const { page } = env;
    const tile = page.getByTestId('station-tile').filter({ hasText: /^PC-01/ });
    await env.signInAtFrame(ACCOUNTS.admin);
    await tile.click();
    await page
      .locator('.ant-drawer-content')
      .getByRole('button', { name: /Начать сессию/ })
      .click();
    await page.waitForURL(env.url('/sessions/new?station=st-01'));
    await page.getByRole('heading', { name: 'Новая сессия', exact: true }).waitFor();
    await page.getByText('Свободен', { exact: true }).waitFor();

    // Players the server would refuse are shown as such and cannot be chosen.
    for (const [name, reason] of [
      ['timur', 'нет средств'],
      ['aidar', 'уже играет'],
    ]) {
      await page.getByRole('combobox', { name: 'Игрок' }).fill(name);
      const unplayable = option(page, name).filter({ hasText: reason });
      await unplayable.waitFor();
      assert.match(await unplayable.getAttribute('class'), /ant-select-item-option-disabled/);
    }

    // A player who has money and no session running yet, found by the server's search; the balance
    // comes in the browser's own number format.
    await page.getByRole('combobox', { name: 'Игрок' }).fill('yerlan');
    await option(page, 'yerlan_pro')
      .filter({ hasText: /15[\s,]000 ₸/ })
      .click();
    await page.getByRole('combobox', { name: 'Тариф' }).click();
    await option(page, 'Стандарт — 10 ₸/мин').click();
    await page.getByRole('button', { name: /Начать сессию/ }).click();

    await toast(page, 'Сессия начата');
    await page.waitForURL(env.url('/sessions'));
    await row(page, 'yerlan_pro').locator('.ant-tag').getByText('PC-01', { exact: true }).waitFor();
    await row(page, 'yerlan_pro').getByText('Активна').waitFor();
    assert.equal(await figure(page, 'Активных'), '3');

    await page.getByRole('menuitem', { name: /Дашборд/ }).click();
    await tile.getByText('Занят', { exact: true }).waitFor();
  });
});
