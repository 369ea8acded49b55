import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shownDialog } from './harness/dialog.mjs';
import { useConsole } from './harness/fixture.mjs';
import { readUntil } from './harness/readUntil.mjs';

const tile = (page, name) => page.getByTestId('station-tile').filter({ hasText: new RegExp(`^${name}`) });
const drawer = (page) => page.locator('.ant-drawer-content');
const toast = (page, text) => page.locator('.ant-message').getByText(text, { exact: true }).waitFor();

/** The value and suffix of a figure card, as shown. */
function figure(page, title) {
  return page
    .locator('.ant-statistic')
    .filter({ has: page.locator('.ant-statistic-title', { hasText: title }) })
    .locator('.ant-statistic-content')
    .innerText();
}

/** The group cards' titles, in order. */
function groupTitles(page) {
  return page.locator('.ant-card-head-title').filter({ hasText: 'свободно' }).allInnerTexts();
}

async function openDashboard(env) {
  await env.openSignedIn(
    '/',
    env.page.getByRole('heading', { name: 'Панель управления', level: 4 }),
    tile(env.page, 'PC-01'),
  );
}

async function confirmIn(page, title, button) {
  const dialog = shownDialog(page).filter({ hasText: title });
  await dialog.getByRole('button', { name: button }).click();
}

describe('dashboard', () => {
  const env = useConsole();

  test('the seeded club: groups in order, figures, the pending alert and the open bar orders', async () => {
    const { page } = env;
    await openDashboard(env);
    // The tiles come with the stations; the groups and the reservations have requests of their own.
    await page.locator('.ant-card-head-title').filter({ hasText: 'VIP Zone' }).waitFor();
    const titles = (await groupTitles(page)).map((title) => title.replace(/\s+/g, ' ').trim());
    assert.deepEqual(
      titles.toSorted(),
      ['Standard 2/6 свободно', 'VIP Zone 0/2 свободно', 'Без группы 0/2 свободно'].toSorted(),
    );
    assert.equal(titles.at(-1), 'Без группы 0/2 свободно');
    assert.equal(await figure(page, 'Свободно'), '2/ 10');
    assert.equal(await figure(page, 'Занято'), '2');
    assert.equal(await figure(page, 'Офлайн'), '2');
    assert.equal(await readUntil(() => figure(page, 'Брони'), '2'), '2');
    await page.getByText('2 новых станций ожидают одобрения').waitFor();
    assert.equal(await page.getByText('станций офлайн').count(), 0);

    const orders = page.getByTestId('order-card');
    await orders.first().waitFor();
    assert.equal(await orders.count(), 5);
    assert.equal(
      await page
        .locator('.ant-card-head')
        .filter({ hasText: 'Заказы из бара' })
        .locator('.ant-badge-count')
        .getAttribute('title'),
      '2',
    );

    await page.getByRole('button', { name: 'Проверить' }).click();
    await page.waitForURL(env.url('/stations'));
  });

  // The push channel's rows carry no MAC, so only names and host names are searched for here.
  test('search narrows the tiles by name or host name, whatever the case; nothing found says so', async () => {
    const { page } = env;
    await openDashboard(env);
    const search = page.getByPlaceholder('Поиск станции...');
    for (const [text, shown] of [
      ['vip', 2],
      ['zuno-pc-05', 1],
      ['zzz', 0],
    ]) {
      await search.fill(text);
      await page.waitForFunction(
        (count) => document.querySelectorAll('[data-testid="station-tile"]').length === count,
        shown,
      );
    }
    await page.getByText('Станции не найдены', { exact: true }).waitFor();
  });

  test('the drawer sends a message and a restart, reports a refused shutdown, and speaks Russian times', async () => {
    const { page } = env;
    await openDashboard(env);
    await tile(page, 'PC-01').click();
    await drawer(page)
      .getByRole('button', { name: /Начать сессию/ })
      .waitFor();
    assert.match(await drawer(page).innerText(), /назад/);

    await drawer(page)
      .getByRole('button', { name: /Отправить сообщение/ })
      .click();
    await page.getByPlaceholder('Введите сообщение для отображения на станции...').fill('Закрываемся через 10 минут');
    await page.getByRole('button', { name: 'Отправить', exact: true }).click();
    await toast(page, 'Сообщение отправлено');

    await drawer(page)
      .getByRole('button', { name: /Перезагрузить/ })
      .click();
    await confirmIn(page, 'Перезагрузить станцию?', 'Перезагрузить');
    await toast(page, 'Команда перезагрузки отправлена');

    await page.locator('.ant-drawer-close').click();
    await drawer(page).waitFor({ state: 'hidden' });
    await tile(page, 'PC-05').click();
    await drawer(page).locator('.ant-drawer-title').getByText('PC-05', { exact: true }).waitFor();
    assert.equal(
      await drawer(page)
        .getByRole('button', { name: /Начать сессию/ })
        .count(),
      0,
    );
    await drawer(page)
      .getByRole('button', { name: /Выключить/ })
      .click();
    await confirmIn(page, 'Выключить станцию?', 'Выключить');
    await toast(page, 'Ошибка отправки команды');
  });

  test('accepting a pending order moves it on', async () => {
    const { page } = env;
    await openDashboard(env);
    const card = page.getByTestId('order-card').filter({ hasText: '#1050' });
    await card.getByRole('button', { name: /Принять/ }).click();
    await toast(page, 'Статус заказа обновлен');
    await card.getByText('Подтвержден', { exact: true }).waitFor();
    await card.getByRole('button', { name: 'Готов' }).waitFor();
  });

  test('a pushed floor replaces the tiles: six of ten offline raise the alert; pushed rows have no MAC', async () => {
    const { page, club } = env;
    await openDashboard(env);
    const stations = Array.from({ length: 10 }, (_, index) => ({
      id: `st-p${index}`,
      name: `P-${index}`,
      host: `AA:00:00:00:00:0${index}`,
      status: index < 6 ? 'offline' : 'online',
    }));
    await club.control('/state', { stations });
    await page.getByText('6 станций офлайн', { exact: true }).waitFor();
    assert.equal(await page.getByText('новых станций ожидают одобрения').count(), 0);
    await tile(page, 'P-7').click();
    const mac = drawer(page).locator('tr').filter({ hasText: 'MAC' });
    assert.match(await mac.innerText(), /MAC\s*—/);
  });
});
