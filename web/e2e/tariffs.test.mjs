import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shownDialog, shownPopconfirm } from './harness/dialog.mjs';
import { useConsole } from './harness/fixture.mjs';

const rowOf = (page, text) => page.locator('.ant-table-row').filter({ hasText: text });

describe('tariffs page against the club server', () => {
  const env = useConsole();

  test('creates a tariff, edits it, adds a night slot and deletes it', async () => {
    const { page } = env;
    await env.openSignedIn('/tariffs', rowOf(page, 'Студенческий'));
    assert.match(await rowOf(page, 'Студенческий').innerText(), /7 ₸\/мин[\s\S]*Неактивен/);
    assert.match(await rowOf(page, 'VIP-зал').innerText(), /VIP[\s\S]*Активен/);

    await page.getByRole('button', { name: 'Создать тариф' }).click();
    let dialog = shownDialog(page);
    await dialog.getByPlaceholder('Например: Стандарт, VIP, Студенческий').fill('Утренний');
    await dialog.getByPlaceholder('10').fill('6');
    await dialog.getByRole('button', { name: 'Создать', exact: true }).click();
    await page.getByText('Тариф создан успешно').waitFor();
    const created = rowOf(page, 'Утренний');
    await created.waitFor();
    assert.match(await created.innerText(), /6 ₸\/мин[\s\S]*Активен/);

    await created.getByRole('button', { name: 'Изменить' }).click();
    dialog = shownDialog(page);
    await dialog.getByText('Редактировать тариф - Утренний').waitFor();
    // Clicks on the labels reach this dialog's switches, though the create dialog's form stays in the page.
    await dialog.getByText('VIP тариф', { exact: true }).click();
    await dialog.getByText('Активен', { exact: true }).click();
    await dialog.getByRole('button', { name: 'Сохранить' }).click();
    await page.getByText('Тариф обновлен').waitFor();
    await created.getByText('Неактивен').waitFor();
    assert.match(await created.innerText(), /VIP/);

    await created.getByRole('button', { name: 'Слоты' }).click();
    dialog = shownDialog(page);
    await dialog.getByPlaceholder('Например: Ночной, Дневной, Пик').fill('Ночь');
    await dialog.getByPlaceholder('Начало').fill('23:00');
    await dialog.getByPlaceholder('Начало').press('Enter');
    await dialog.getByPlaceholder('Конец').fill('07:00');
    await dialog.getByPlaceholder('Конец').press('Enter');
    await dialog.getByPlaceholder('5', { exact: true }).fill('5');
    await dialog.getByRole('button', { name: 'Добавить слот' }).click();
    await page.getByText('Временной слот добавлен').waitFor();
    await dialog.waitFor({ state: 'hidden' });

    await created.getByRole('img', { name: 'delete' }).click();
    await shownPopconfirm(page).getByRole('button', { name: 'Да', exact: true }).click();
    await page.getByText('Тариф удален').waitFor();
    await created.waitFor({ state: 'detached' });
  });
});
