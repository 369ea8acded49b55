import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shownDialog } from './harness/dialog.mjs';
import { useConsole } from './harness/fixture.mjs';

/** The body row of the group with this name. */
const row = (page, name) => page.locator('tr.ant-table-row').filter({ has: page.getByText(name, { exact: true }) });

const toast = (page, text) => page.locator('.ant-message').getByText(text, { exact: true }).waitFor();

const openPopup = (page) => page.locator('.ant-popconfirm:not(.ant-popover-hidden)');

async function openGroups(env) {
  await env.openSignedIn(
    '/pc-groups',
    env.page.getByRole('heading', { name: 'PC Groups', exact: true }),
    row(env.page, 'VIP Zone'),
  );
}

const swatchColour = (page, name) =>
  row(page, name)
    .locator('span[style*="border-radius"]')
    .evaluate((swatch) => getComputedStyle(swatch).backgroundColor);

describe('PC groups page', () => {
  const env = useConsole();

  test('lists the seeded groups; a group created with a picked colour shows its swatch, also after a reload', async () => {
    const { page } = env;
    await openGroups(env);
    assert.equal(await page.locator('tr.ant-table-row').count(), 3);
    assert.equal(await swatchColour(page, 'VIP Zone'), 'rgb(114, 46, 209)');
    assert.equal(await row(page, 'Economy').locator('span[style*="border-radius"]').count(), 0);
    assert.equal(await row(page, 'Economy').locator('td').nth(1).innerText(), '-');

    await page.getByRole('button', { name: 'Add Group' }).click();
    await shownDialog(page).getByText('Create PC Group').waitFor();
    await shownDialog(page).getByPlaceholder('VIP Zone, Standard, Economy...').fill('Bootcamp');
    await shownDialog(page).locator('.ant-color-picker-trigger').click();
    const hex = page.locator('.ant-color-picker-hex-input input');
    await hex.fill('ff0000');
    await hex.press('Enter');
    await shownDialog(page).getByRole('spinbutton').fill('7');
    await shownDialog(page).getByRole('button', { name: 'OK' }).click();
    await toast(page, 'PC Group created successfully');
    await row(page, 'Bootcamp').waitFor();
    assert.equal(await swatchColour(page, 'Bootcamp'), 'rgb(255, 0, 0)');

    await page.reload();
    await row(page, 'Bootcamp').waitFor();
    assert.equal(await swatchColour(page, 'Bootcamp'), 'rgb(255, 0, 0)');
    assert.equal(await row(page, 'Bootcamp').locator('td').nth(2).innerText(), '7');
  });

  test('edit keeps what is not changed; delete asks, "No" keeps the group and "Yes" removes it', async () => {
    const { page } = env;
    await openGroups(env);
    await row(page, 'Standard').getByRole('button', { name: 'edit' }).click();
    await shownDialog(page).getByText('Edit PC Group').waitFor();
    await shownDialog(page).getByPlaceholder('VIP Zone, Standard, Economy...').fill('Main Hall');
    await shownDialog(page).getByRole('button', { name: 'OK' }).click();
    await toast(page, 'PC Group updated successfully');
    await row(page, 'Main Hall').waitFor();
    assert.equal(await swatchColour(page, 'Main Hall'), 'rgb(24, 144, 255)');
    assert.equal(await row(page, 'Main Hall').locator('td').nth(1).innerText(), 'Основной зал');

    await row(page, 'Main Hall').getByRole('button', { name: 'delete' }).click();
    await page.getByText('Delete this PC group?').waitFor();
    await openPopup(page).getByRole('button', { name: 'No' }).click();
    await openPopup(page).waitFor({ state: 'detached' });
    await row(page, 'Economy').getByRole('button', { name: 'delete' }).click();
    await openPopup(page).getByRole('button', { name: 'Yes' }).click();
    await toast(page, 'PC Group deleted successfully');
    await row(page, 'Economy').waitFor({ state: 'detached' });
    assert.equal(await page.locator('tr.ant-table-row').count(), 2);
    await row(page, 'Main Hall').waitFor();
  });
});
