import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shownDialog } from './harness/dialog.mjs';
import { useConsole } from './harness/fixture.mjs';

/** The body row of a reservation, found by the first 8 characters of its player's id. */
const row = (page, user) =>
  page.locator('tr.ant-table-row').filter({ has: page.getByText(user.slice(0, 8), { exact: true }) });

const toast = (page, text) => page.locator('.ant-message').getByText(text, { exact: true }).waitFor();

const cell = (page, user, column) => row(page, user).locator('td').nth(column).innerText();

async function openReservations(env) {
  await env.openSignedIn(
    '/reservations',
    env.page.getByRole('heading', { name: 'Reservations', exact: true }),
    row(env.page, 'plr-aruzhan'),
  );
}

describe('reservations page', () => {
  const env = useConsole();

  test('names stations and groups, and activates, cancels and deletes from the rows', async () => {
    const { page } = env;
    await openReservations(env);
    assert.equal(await page.locator('tr.ant-table-row').count(), 5);
    // Group and station names come in with loads of their own.
    await row(page, 'plr-yerlan').getByText('VIP Zone').waitFor();
    await row(page, 'plr-aruzhan').getByText('PC-04').waitFor();
    assert.deepEqual(
      [await cell(page, 'plr-aruzhan', 1), await cell(page, 'plr-aruzhan', 3), await cell(page, 'plr-aruzhan', 4)],
      ['PC-04', '120 min', 'Pending'],
    );
    assert.equal(await row(page, 'plr-timur').getByRole('button').count(), 1);

    await row(page, 'plr-aruzhan').getByRole('button', { name: 'Activate' }).click();
    await toast(page, 'Reservation activated');
    await row(page, 'plr-aruzhan').getByText('Active', { exact: true }).waitFor();

    await row(page, 'plr-dana').getByRole('button', { name: 'Cancel' }).click();
    await page.getByRole('button', { name: 'Go Back' }).click();
    await row(page, 'plr-dana').getByRole('button', { name: 'Cancel' }).click();
    await page.getByRole('button', { name: 'Cancel Reservation' }).click();
    await toast(page, 'Reservation cancelled');
    await row(page, 'plr-dana').getByText('Cancelled', { exact: true }).waitFor();

    await row(page, 'plr-timur').getByRole('button', { name: 'delete' }).click();
    await page.locator('.ant-popconfirm:not(.ant-popover-hidden)').getByRole('button', { name: 'Yes' }).click();
    await toast(page, 'Reservation deleted');
    await row(page, 'plr-timur').waitFor({ state: 'detached' });
  });

  test('creates a reservation at the picked local time, sent in UTC', async () => {
    const { page, club } = env;
    await openReservations(env);
    await page.getByRole('button', { name: 'New Reservation' }).click();
    const form = shownDialog(page);
    await form.getByText('Create Reservation').waitFor();
    await form.getByRole('button', { name: 'OK' }).click();
    await form.getByText('Please enter player ID').waitFor();

    await form.getByPlaceholder('Player ID').fill('plr-newcomer');
    const start = new Date();
    start.setDate(start.getDate() + 1);
    start.setHours(12, 0, 0, 0);
    const picker = form.locator('.ant-picker input');
    await picker.click();
    await picker.fill(
      `${String(start.getDate()).padStart(2, '0')} ${start.toLocaleString('en', { month: 'short' })} ${start.getFullYear()} 12:00`,
    );
    await page.locator('.ant-picker-dropdown:visible').getByRole('button', { name: 'OK' }).click();
    await form.locator('.ant-input-number-input').first().fill('60');
    await form.locator('.ant-select').first().click();
    await page.locator('.ant-select-dropdown:visible').getByText('PC-02', { exact: true }).click();
    await form.getByRole('button', { name: 'OK' }).click();
    await toast(page, 'Reservation created successfully');
    await row(page, 'plr-newcomer').getByText('PC-02').waitFor();

    const token = await page.evaluate(() => localStorage.getItem('zuno_club_auth_token'));
    const reply = await fetch(`${club.apiOrigin}/api/v1/reservations?user_id=plr-newcomer`, {
      headers: { Authorization: `Bearer ${token}`, 'X-Tenant-Id': 'zuno-arena' },
    });
    const [created] = await reply.json();
    assert.deepEqual(
      [
        created.start_time,
        created.duration_minutes,
        created.station_id,
        created.group_id,
        created.deposit_amount,
        created.notes,
      ],
      [start.toISOString(), 60, 'st-02', null, null, null],
    );
  });

  test('a change made elsewhere shows with the next push, without a reload', async () => {
    const { page, club } = env;
    await openReservations(env);
    const token = await page.evaluate(() => localStorage.getItem('zuno_club_auth_token'));
    const reply = await fetch(`${club.apiOrigin}/api/v1/reservations`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${token}`, 'X-Tenant-Id': 'zuno-arena', 'Content-Type': 'application/json' },
      body: JSON.stringify({
        user_id: 'plr-walkin',
        group_id: 'grp-standard',
        start_time: new Date().toISOString(),
        duration_minutes: 45,
      }),
    });
    assert.equal(reply.status, 201);
    await row(page, 'plr-walkin').getByText('Standard').waitFor();
    assert.equal(await cell(page, 'plr-walkin', 3), '45 min');
  });
});
