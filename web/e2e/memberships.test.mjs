import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { useConsole } from './harness/fixture.mjs';

const rowOf = (page, text) => page.locator('.ant-table-row').filter({ hasText: text });

describe('memberships page against the club server', () => {
  const env = useConsole();

  test('lists the club memberships with their minutes and status', async () => {
    const { page } = env;
    await env.openSignedIn('/memberships', rowOf(page, 'Monthly Standard').first());
    assert.equal(await page.locator('.ant-table-row').count(), 5);
    const weekly = rowOf(page, 'Weekly VIP Pass');
    assert.match(await weekly.innerText(), /plr-dana\s[\s\S]*Unlimited[\s\S]*Active/);
    assert.match(await rowOf(page, 'Monthly VIP').innerText(), /120 \/ 900[\s\S]*Suspended/);
    assert.equal(await rowOf(page, 'Night Pack').getByRole('button', { name: 'Cancel' }).count(), 0);
  });

  test('creates, cancels and deletes a membership', async () => {
    const { page } = env;
    await env.openSignedIn('/memberships', rowOf(page, 'Night Pack'));

    await page.getByRole('button', { name: 'New Membership' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByPlaceholder('Player ID').fill('plr-e2e-000001');
    await dialog.getByPlaceholder('Tariff ID').fill('trf-night');
    await dialog.getByPlaceholder('Monthly Premium, Weekly Pass...').fill('Summer Pass');
    await dialog.getByLabel('Expiration Date').click();
    // Today is disabled; a day of next month always lies ahead.
    await page.locator('.ant-picker-header-next-btn').click();
    await page.locator('.ant-picker-cell-in-view').filter({ hasText: /^15$/ }).click();
    await dialog.getByLabel('Price Paid').fill('5000');
    await dialog.getByLabel('Total Minutes (leave empty for unlimited)').fill('600');
    await dialog.getByRole('button', { name: 'OK' }).click();
    await page.getByText('Membership created successfully').waitFor();
    const created = rowOf(page, 'Summer Pass');
    await created.waitFor();
    assert.match(await created.innerText(), /plr-e2e-[\s\S]*600 \/ 600[\s\S]*Active/);

    await created.getByRole('button', { name: 'Cancel' }).click();
    await page
      .getByText('Are you sure you want to cancel membership for Summer Pass? This action cannot be undone.')
      .waitFor();
    await page.getByRole('button', { name: 'Cancel Membership' }).click();
    await page.getByText('Membership cancelled').waitFor();
    await created.getByText('Cancelled').waitFor();
    assert.equal(await created.getByRole('button', { name: 'Cancel' }).count(), 0);

    await created.getByRole('img', { name: 'delete' }).click();
    await page.getByRole('button', { name: 'Yes' }).click();
    await page.getByText('Membership deleted').waitFor();
    await created.waitFor({ state: 'detached' });
    assert.equal(await page.locator('.ant-table-row').count(), 5);
  });
});
