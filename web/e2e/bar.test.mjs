import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shownDropdown, shownPopconfirm } from './harness/dialog.mjs';
import { useConsole } from './harness/fixture.mjs';
import { readUntil } from './harness/readUntil.mjs';

// Records the frequency of every tone the page starts, through the browser's real audio interface.
function recordTones() {
  window.startedTones = [];
  const start = OscillatorNode.prototype.start;
  OscillatorNode.prototype.start = function (...args) {
    window.startedTones.push(this.frequency.value);
    return start.apply(this, args);
  };
}

const tones = (page) => page.evaluate(() => window.startedTones);

async function waitForTones(page, expected) {
  await page.waitForFunction((count) => window.startedTones.length >= count, expected.length);
  // A short look for a tone too many: nothing marks that none is coming.
  await page.waitForTimeout(400);
  assert.deepEqual(await tones(page), expected);
}

const panel = (page) => page.locator('.ant-tabs-tabpane-active');
const rowOf = (page, text) => panel(page).locator('tr', { hasText: text });

async function apiCall(env, method, path, body) {
  const token = await env.page.evaluate(() => localStorage.getItem('zuno_club_auth_token'));
  const reply = await fetch(`${env.club.apiOrigin}/api/v1${path}`, {
    method,
    headers: { Authorization: `Bearer ${token}`, 'X-Tenant-Id': 'zuno-arena', 'Content-Type': 'application/json' },
    body: body && JSON.stringify(body),
  });
  return { status: reply.status, body: reply.status === 204 ? undefined : await reply.json() };
}

describe('bar page', () => {
  const env = useConsole();

  test("today's figures, the order chain and the beep for a new pending order", async () => {
    const { page } = env;
    await page.addInitScript(recordTones);
    await env.openSignedIn('/bar', page.getByRole('heading', { name: 'Управление баром', level: 3 }));
    // Seed: seven orders today, 9800 ₸ taken outside the cancelled one, four in process. The first
    // two come with the day's figures, the third with the orders: two requests, either first.
    const figures = () => page.locator('.ant-statistic-content').allTextContents();
    assert.deepEqual(await readUntil(figures, ['7', '9,800₸', '4']), ['7', '9,800₸', '4']);
    await waitForTones(page, [800, 1000]);

    await page.getByRole('tab', { name: /Заказы/ }).click();
    assert.equal(
      await page
        .getByRole('tab', { name: /Заказы/ })
        .locator('.ant-badge-count')
        .getAttribute('title'),
      '4',
    );
    await rowOf(page, '#1050').getByRole('button', { name: 'Подтвержден' }).click();
    await page.getByText('Статус заказа обновлен').waitFor();
    await rowOf(page, '#1050').getByText('Подтвержден', { exact: true }).waitFor();
    await rowOf(page, '#1050').getByRole('button', { name: 'Готовится' }).waitFor();

    await rowOf(page, '#1049').getByRole('button', { name: 'Отменить' }).click();
    await shownPopconfirm(page).getByRole('button', { name: 'Да' }).click();
    await rowOf(page, '#1049').getByText('Отменен', { exact: true }).waitFor();
    assert.equal(await rowOf(page, '#1049').getByRole('button').count(), 0);
    await page.waitForFunction(() => document.querySelectorAll('.ant-statistic-content-value')[2]?.textContent === '3');
    const revenue = async () => (await figures())[1];
    assert.equal(await readUntil(revenue, '8,900₸'), '8,900₸');

    // A change made elsewhere shows with the next poll; fewer pending orders stay silent.
    assert.equal((await apiCall(env, 'PUT', '/orders/ord-1046/status', { status: 'delivered' })).status, 200);
    await rowOf(page, '#1046').getByText('Доставлен', { exact: true }).waitFor({ timeout: 15_000 });
    assert.deepEqual(await tones(page), [800, 1000]);
  });

  test('menu and categories: create, edit and delete through the dialogs', async () => {
    const { page } = env;
    await env.openSignedIn('/bar', rowOf(page, 'Кола 0.5 л'));
    assert.deepEqual((await rowOf(page, 'Кола 0.5 л').locator('td').allInnerTexts()).slice(1, 6), [
      'Кола 0.5 л',
      'Напитки',
      '600 ₸',
      '∞',
      'Доступен',
    ]);
    assert.equal(await rowOf(page, 'Вода 0.5 л').locator('td').nth(4).innerText(), '0');
    assert.equal(await rowOf(page, 'Пицца Маргарита').locator('img[alt="item"]').count(), 1);

    await page.getByRole('tab', { name: /Категории/ }).click();
    await page.getByRole('button', { name: /Добавить категорию/ }).click();
    const dialog = page.getByRole('dialog');
    // Its labels reach its own fields, though the item dialog's form, of the same field names, came first.
    await dialog.getByLabel('Название').fill('Десерты');
    await dialog.getByPlaceholder('🥤').fill('🍰');
    await dialog.getByRole('button', { name: 'Создать' }).click();
    await page.getByText('Категория создана').waitFor();
    await rowOf(page, 'Десерты').waitFor();
    assert.equal(await rowOf(page, 'Десерты').locator('td').nth(1).innerText(), '0');

    await page.getByRole('tab', { name: /Меню/ }).click();
    await page.getByRole('button', { name: /Добавить товар/ }).click();
    await dialog.getByRole('combobox').click();
    await shownDropdown(page).locator('.ant-select-item-option', { hasText: '🍰 Десерты' }).click();
    await dialog.getByPlaceholder('Coca-Cola 0.5л').fill('Чизкейк');
    await dialog.getByLabel('Цена (₸)').fill('1500');
    await dialog.getByRole('button', { name: 'Создать' }).click();
    await page.getByText('Товар создан').waitFor();
    await rowOf(page, 'Чизкейк').waitFor();
    // Prices follow the web view's own number format (here Russian: a narrow blank between thousands).
    const localPrice = await page.evaluate(() => (1500).toLocaleString());
    assert.notEqual(localPrice, '1500');
    assert.deepEqual((await rowOf(page, 'Чизкейк').locator('td').allInnerTexts()).slice(2, 5), [
      'Десерты',
      `${localPrice} ₸`,
      '∞',
    ]);

    await rowOf(page, 'Чизкейк').getByRole('button').first().click();
    await dialog.getByText('Редактировать товар').waitFor();
    await dialog.getByPlaceholder('Пусто = неограничено').fill('5');
    await dialog.getByRole('switch').click();
    await dialog.getByRole('button', { name: 'Сохранить' }).click();
    await page.getByText('Товар обновлен').waitFor();
    await rowOf(page, 'Чизкейк').getByText('Недоступен').waitFor();
    assert.equal(await rowOf(page, 'Чизкейк').locator('td').nth(4).innerText(), '5');

    // A category that still has items is kept by the server, and the page says so.
    await page.getByRole('tab', { name: /Категории/ }).click();
    await rowOf(page, 'Десерты').getByRole('button').nth(1).click();
    await page.getByText('Удалить категорию?').waitFor();
    await shownPopconfirm(page).getByRole('button', { name: 'Да' }).click();
    await page.getByText('Ошибка при удалении категории').waitFor();

    await page.getByRole('tab', { name: /Меню/ }).click();
    await rowOf(page, 'Чизкейк').getByRole('button').nth(1).click();
    await shownPopconfirm(page).getByRole('button', { name: 'Да' }).click();
    await page.getByText('Товар удален').waitFor();
    await rowOf(page, 'Чизкейк').waitFor({ state: 'detached' });
  });
});
