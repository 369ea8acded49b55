import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { useConsole } from './harness/fixture.mjs';

const STORAGE_KEY = 'zuno_club_settings';

const storedSettings = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? 'null'), STORAGE_KEY);
const openTab = (page, label) => page.getByRole('tab', { name: label }).click();
const toast = (page, text) => page.locator('.ant-message-notice').filter({ hasText: text }).waitFor();

describe('settings page', () => {
  const env = useConsole();

  async function openSettings() {
    await env.openSignedIn('/settings', env.page.getByRole('button', { name: 'Сохранить' }));
  }

  test('in a plain browser the about tab names the browser and offers no update check', async () => {
    const { page } = env;
    await openSettings();
    await openTab(page, 'О программе');
    await page.getByText('v0.3.1').waitFor();
    await page.getByText('Web Browser').waitFor();
    assert.equal(await page.getByText('Windows (Desktop)').count(), 0);
    assert.equal(await page.getByRole('button', { name: 'Проверить обновления' }).isDisabled(), true);
    await page.getByText('Автообновления доступны только в десктоп-версии').waitFor();
  });

  test('saved settings survive a reload; limits and times are stored as the page shows them', async () => {
    const { page } = env;
    await openSettings();
    await page.getByLabel('Название клуба').fill('Neon Hall');

    await openTab(page, 'Станции');
    const threshold = page.getByLabel('Порог офлайн (сек)');
    await threshold.fill('500');
    await threshold.blur();
    assert.equal(await threshold.inputValue(), '300');

    await openTab(page, 'Рабочее время');
    const opening = page.getByLabel('Время открытия');
    await opening.click();
    await opening.fill('10:30');
    await opening.press('Enter');

    await page.getByRole('button', { name: 'Сохранить' }).click();
    await toast(page, 'Настройки сохранены');
    const saved = await storedSettings(page);
    assert.equal(Object.keys(saved).length, 28);
    assert.deepEqual(
      [saved.clubName, saved.offlineThresholdSeconds, saved.workingHoursStart, saved.workingHoursEnd],
      ['Neon Hall', 300, '10:30', '23:00'],
    );

    await page.reload();
    await page.getByRole('button', { name: 'Сохранить' }).waitFor();
    assert.equal(await page.getByLabel('Название клуба').inputValue(), 'Neon Hall');
    await openTab(page, 'Рабочее время');
    assert.equal(await page.getByLabel('Время открытия').inputValue(), '10:30');
    await openTab(page, 'Станции');
    assert.equal(await page.getByLabel('Порог офлайн (сек)').inputValue(), '300');
  });

  test('an empty club name is refused at the field and nothing is stored', async () => {
    const { page } = env;
    await openSettings();
    await page.getByLabel('Название клуба').fill('');
    await page.getByRole('button', { name: 'Сохранить' }).click();
    await toast(page, 'Проверьте правильность заполнения полей');
    await page.getByText('Введите название').waitFor();
    assert.equal(await storedSettings(page), null);
  });
});
