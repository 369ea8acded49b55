import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shownDialog, shownDropdown } from './harness/dialog.mjs';
import { useConsole } from './harness/fixture.mjs';

/** The body row of the station with this name. */
const row = (page, name) => page.locator('tr.ant-table-row').filter({ has: page.getByText(name, { exact: true }) });

const toast = (page, text) => page.locator('.ant-message').getByText(text, { exact: true }).waitFor();

/** Waits until the filter select shows the label. */
const filterShows = (page, label) =>
  page.locator('.ant-card-extra .ant-select-selection-item').getByText(label, { exact: true }).waitFor();

async function chooseFilter(page, label) {
  await page.locator('.ant-card-extra .ant-select').click();
  await shownDropdown(page).locator(`.ant-select-item-option[title="${label}"]`).click();
}

async function openStations(env, path = '/stations') {
  await env.openSignedIn(path, env.page.getByRole('heading', { name: 'Stations', exact: true }));
}

describe('stations page', () => {
  const env = useConsole();

  test('the pending link filters the list; approve and reject empty it', async () => {
    const { page } = env;
    await openStations(env, '/stations/pending');
    await page.waitForURL(env.url('/stations?status=pending'));
    await row(page, 'DESKTOP-4KQ2M7').waitFor();
    await filterShows(page, 'Pending Approval');
    assert.equal(await page.locator('tr.ant-table-row').count(), 2);
    await page.getByText('2 station(s) awaiting approval').waitFor();

    await row(page, 'DESKTOP-4KQ2M7').getByRole('button', { name: 'Approve' }).click();
    await toast(page, 'Station approved!');
    await row(page, 'DESKTOP-4KQ2M7').waitFor({ state: 'detached' });

    await row(page, 'DESKTOP-9TR5X1').getByRole('button', { name: 'Reject' }).click();
    await page.getByText('Are you sure you want to reject "DESKTOP-9TR5X1"?').waitFor();
    await shownDialog(page).getByRole('button', { name: 'OK' }).click();
    await toast(page, 'Station rejected');
    await page.getByText('No stations found').waitFor();
    await page.getByRole('button', { name: 'Add First Station' }).waitFor();

    await chooseFilter(page, 'All Stations');
    await page.waitForURL(env.url('/stations'));
    await row(page, 'DESKTOP-4KQ2M7').locator('.ant-tag').getByText('Online').waitFor();
    assert.equal(await page.locator('tr.ant-table-row').count(), 9);
  });

  test('wake-up: the reply message, or the reason the server gives', async () => {
    const { page } = env;
    await openStations(env);
    await chooseFilter(page, 'Offline');
    await page.waitForURL(env.url('/stations?status=offline'));
    await row(page, 'PC-01').waitFor({ state: 'detached' });
    await row(page, 'PC-06').waitFor();
    assert.equal(await page.locator('tr.ant-table-row').count(), 2);

    await row(page, 'PC-05').getByRole('button', { name: 'Wake Up (WoL)' }).click();
    await toast(page, 'Wake-on-LAN packet sent to PC-05 (AA:BB:CC:00:00:05)');
    await row(page, 'PC-06').getByRole('button', { name: 'Wake Up (WoL)' }).click();
    await toast(page, 'Station PC-06 has no MAC address (host 192.168.1.16)');

    await page.goBack();
    await page.waitForURL(env.url('/stations'));
    await filterShows(page, 'All Stations');
  });

  test('bulk actions report per-station results and clear the ticks', async () => {
    const { page } = env;
    await openStations(env);
    for (const name of ['PC-01', 'PC-05']) await row(page, name).locator('.ant-checkbox-input').check();
    await page.getByText('2 selected', { exact: true }).waitFor();
    await page.getByRole('button', { name: /Restart All/ }).click();
    await toast(page, 'restart: 1 successful, 1 failed');
    await page.getByText('2 selected', { exact: true }).waitFor({ state: 'detached' });

    for (const name of ['PC-05', 'PC-06']) await row(page, name).locator('.ant-checkbox-input').check();
    await page.getByRole('button', { name: /Wake All/ }).click();
    await toast(page, 'WoL sent: 1 successful, 1 failed');
  });

  test('create a station, edit its notes in the drawer and send a command from there', async () => {
    const { page } = env;
    await openStations(env);
    await page.getByRole('button', { name: /Add Station/ }).click();
    const create = shownDialog(page).filter({ hasText: 'Add New Station' });
    await create.getByPlaceholder('PC-01').fill('PC-11');
    await create.getByPlaceholder('192.168.1.10 or AA:BB:CC:DD:EE:FF').fill('AA:BB:CC:00:00:11');
    await create.getByRole('button', { name: 'OK' }).click();
    await toast(page, 'Station created successfully');
    // Ten rows a page: the eleventh station is on the second.
    await page.locator('.ant-pagination-item-2').click();
    await row(page, 'PC-11').click();

    const drawer = page.locator('.ant-drawer-content');
    await drawer.locator('.ant-drawer-title').getByText('PC-11').waitFor();
    await drawer.getByText('No notes').waitFor();
    await drawer.getByRole('button', { name: 'Edit Notes' }).click();
    await page.getByPlaceholder('Add notes').fill('  Corner seat\nnear the window  ');
    await shownDialog(page).filter({ hasText: 'Edit Notes' }).getByRole('button', { name: 'OK' }).click();
    await toast(page, 'Notes updated');
    const notes = drawer.locator('.ant-typography').filter({ hasText: 'Corner seat' });
    assert.equal(await notes.innerText(), 'Corner seat\nnear the window');
    await drawer.locator('.ant-drawer-close').click();

    await page.locator('.ant-pagination-item-1').click();
    await row(page, 'PC-01').click();
    await drawer.locator('.ant-drawer-title').getByText('PC-01').waitFor();
    await drawer.getByRole('tab', { name: 'Commands' }).click();
    assert.equal(await drawer.getByRole('button', { name: /Wake Up/ }).isDisabled(), true);
    await drawer.getByRole('button', { name: /Lock Screen/ }).click();
    await toast(page, 'Command "lock_screen" sent successfully');
  });
});
