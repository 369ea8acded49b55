import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shownDropdown } from './harness/dialog.mjs';
import { useConsole } from './harness/fixture.mjs';

const listCard = (page) => page.locator('.ant-card').filter({ hasText: 'Operations' });
// The table's own measuring row sits in its body too.
const rowsOf = (page) => listCard(page).locator('tbody tr.ant-table-row');
const cellsOf = (row) => row.locator('td').allInnerTexts();

describe('cash page', () => {
  const env = useConsole();

  test('records a sale at a station and finds it again by type', async () => {
    const { page } = env;
    await env.openSignedIn('/cash', listCard(page).locator('tr', { hasText: 'cash-003' }));
    assert.equal(await rowsOf(page).count(), 3);

    const form = page.locator('.ant-card').filter({ hasText: 'New cash operation' });
    await form.getByLabel('Amount').fill('1250.5');
    await form.getByLabel('Station').click();
    await shownDropdown(page).locator('.ant-select-item-option', { hasText: 'PC-01 (AA:BB:CC:00:00:01)' }).click();
    await form.getByPlaceholder('Optional').fill('  Кофе и снеки  ');
    await form.getByRole('button', { name: 'Create' }).click();
    await page.getByText('Operation created').waitFor();

    // Newest first: the new operation heads the list.
    await rowsOf(page).nth(3).waitFor();
    const cells = await cellsOf(rowsOf(page).first());
    assert.deepEqual(cells.slice(1, 6), ['sale', '1250.50', 'KZT', 'st-01', 'admin']);
    assert.equal(await form.getByLabel('Amount').inputValue(), '');

    await listCard(page).getByRole('combobox').click();
    await shownDropdown(page).locator('.ant-select-item-option', { hasText: 'Refund' }).click();
    await page.waitForFunction(() => document.querySelectorAll('.ant-card tbody tr.ant-table-row').length === 1);
    assert.deepEqual((await cellsOf(rowsOf(page))).slice(0, 3), ['cash-003', 'refund', '500.00']);
  });
});
