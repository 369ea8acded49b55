import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shownDialog, shownDropdown, shownPopconfirm } from './harness/dialog.mjs';
import { useConsole } from './harness/fixture.mjs';

const rowOf = (page, text) => page.locator('.ant-table-row').filter({ hasText: text });
const figure = (page, title) =>
  page.locator('.ant-statistic').filter({ hasText: title }).locator('.ant-statistic-content').innerText();

describe('game library against the club server', () => {
  const env = useConsole();

  test('shows the library with its totals, top list and genres', async () => {
    const { page } = env;
    await env.openSignedIn('/games', rowOf(page, 'Minecraft'));
    assert.equal(await figure(page, 'Всего игр'), '5');
    assert.equal(await figure(page, 'Всего запусков'), '4,001');
    assert.match(await rowOf(page, 'Minecraft').innerText(), /Неактивна/);
    await page.getByText('1840 запусков • 1608.8 ч').waitFor();
    await page.getByText('FPS (2)').waitFor();
  });

  test('adds a game, edits it and deletes it', async () => {
    const { page } = env;
    await env.openSignedIn('/games', rowOf(page, 'Dota 2'));

    await page.getByRole('button', { name: 'Добавить игру' }).click();
    let dialog = shownDialog(page);
    await dialog.getByPlaceholder('Counter-Strike 2').fill('Apex Legends');
    await dialog.getByPlaceholder('Valve').fill('Respawn');
    await dialog.locator('.ant-select').click();
    await page.keyboard.type('roy');
    await shownDropdown(page).locator('.ant-select-item-option').filter({ hasText: 'Battle Royale' }).first().click();
    await dialog.getByRole('button', { name: 'Создать', exact: true }).click();
    await page.getByText('Игра добавлена').waitFor();
    const created = rowOf(page, 'Apex Legends');
    await created.waitFor();
    assert.match(await created.innerText(), /Respawn[\s\S]*Battle Royale[\s\S]*Активна/);
    await page.getByText('Battle Royale (2)').waitFor();

    await created.getByRole('img', { name: 'edit' }).click();
    dialog = shownDialog(page);
    await dialog.getByText('Редактировать игру').waitFor();
    assert.equal(await dialog.getByPlaceholder('Valve').inputValue(), 'Respawn');
    await dialog.getByRole('switch').last().click();
    await dialog.getByRole('button', { name: 'Сохранить' }).click();
    await page.getByText('Игра обновлена').waitFor();
    await created.getByText('Неактивна').waitFor();

    await created.getByRole('img', { name: 'delete' }).click();
    await shownPopconfirm(page).getByRole('button', { name: 'Да', exact: true }).click();
    await page.getByText('Игра удалена').waitFor();
    await created.waitFor({ state: 'detached' });
  });
});
