import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { useConsole } from './harness/fixture.mjs';
import { readUntil } from './harness/readUntil.mjs';

/** The value and suffix of a figure, as shown. */
function figure(page, title) {
  return page
    .locator('.ant-statistic')
    .filter({ has: page.getByText(title, { exact: true }) })
    .locator('.ant-statistic-content')
    .innerText();
}

/** What the stand-in answers the signed-in console for a path. */
async function askClub(page, club, path) {
  const token = await page.evaluate(() => localStorage.getItem('zuno_club_auth_token'));
  const reply = await fetch(`${club.apiOrigin}/api/v1${path}`, {
    headers: { Authorization: `Bearer ${token}`, 'X-Tenant-Id': 'zuno-arena' },
  });
  assert.equal(reply.status, 200, path);
  return reply.json();
}

const grouped = (value) => value.toLocaleString('en-US');

/** The sessions that started today or on the `days` - 1 local days before it. */
function startedInLast(sessions, days) {
  const first = new Date();
  first.setHours(0, 0, 0, 0);
  first.setDate(first.getDate() - (days - 1));
  return sessions.filter((session) => Date.parse(session.started_at) >= first.getTime());
}

const completed = (sessions) => String(sessions.filter((session) => session.status === 'stopped').length);

const BANDS = ['10:00', '12:00', '14:00', '16:00', '18:00', '20:00', '22:00', '00:00'];

/** The popular-hours rows for these sessions: two-hour bands of the local start, 02:00 to 10:00 in none. */
function hoursOf(sessions) {
  const counts = new Map(BANDS.map((band) => [band, 0]));
  for (const { started_at } of sessions) {
    const hour = new Date(started_at).getHours();
    const band = `${String(hour - (hour % 2)).padStart(2, '0')}:00`;
    if (counts.has(band)) counts.set(band, counts.get(band) + 1);
  }
  return [...counts].map(([band, count]) => `${band}\t${count}`);
}

/** Each hour row's hour and count, left and right of its bar. */
const shownHours = (page) =>
  page
    .getByTestId('hour-row')
    .evaluateAll((rows) => rows.map((row) => `${row.firstElementChild.innerText}\t${row.lastElementChild.innerText}`));

describe('analytics', () => {
  const env = useConsole();

  test("the club's figures, the top players by play time and the station figures; the period and the range narrow the session figures", async () => {
    const { page, club } = env;
    await env.openSignedIn('/analytics', page.getByRole('heading', { name: 'Аналитика и отчёты' }));
    const stats = await askClub(page, club, '/stats/dashboard');
    const { sessions } = await askClub(page, club, '/sessions?page_size=100');
    const { players } = await askClub(page, club, '/players?page_size=20');

    const periods = {
      today: startedInLast(sessions, 1),
      week: startedInLast(sessions, 7),
      month: startedInLast(sessions, 30),
    };
    // The demo's earlier sessions end yesterday, three days ago and two weeks ago.
    assert.equal(new Set(Object.values(periods).map(completed)).size, 3, 'each period holds other sessions');
    const expected = {
      'Выручка сегодня': `${grouped(stats.sessions.revenue_today)}\n₸`,
      'Сессий сегодня': String(stats.sessions.total_sessions_today),
      'Всего игроков': String(stats.sessions.total_users),
      'Завершённых сессий': completed(periods.today),
      'Всего станций': String(stats.stations.total_stations),
      Онлайн: String(stats.stations.online_stations),
      Офлайн: String(stats.stations.offline_stations),
    };
    const shown = async () =>
      Object.fromEntries(
        await Promise.all(
          Object.keys(expected).map(async (title) => [title, (await figure(page, title)).replace(/\s*₸/, '\n₸')]),
        ),
      );
    // The day's figures and the completed sessions come from two requests, either first.
    assert.deepEqual(await readUntil(shown, expected), expected);

    const rows = page.locator('.ant-table-tbody tr.ant-table-row');
    await rows.first().waitFor();
    assert.equal(await rows.count(), Math.min(10, players.length));
    const most = players.reduce((best, player) =>
      player.total_playtime_minutes > best.total_playtime_minutes ? player : best,
    );
    assert.match(await rows.first().innerText(), new RegExp(`^1\\s+${most.username}\\s`));

    assert.deepEqual(await readUntil(() => shownHours(page), hoursOf(periods.today)), hoursOf(periods.today));
    await page.getByText('Показатели за период — по последним 100 сессиям').waitFor();
    const month = { ...expected, 'Завершённых сессий': completed(periods.month) };
    await page.getByText('Месяц', { exact: true }).click();
    assert.deepEqual(await shown(), month);
    assert.deepEqual(await shownHours(page), hoursOf(periods.month));
    const week = { ...expected, 'Завершённых сессий': completed(periods.week) };
    const hours = hoursOf(periods.week);
    await page.getByText('Неделя', { exact: true }).click();
    assert.deepEqual(await shown(), week);
    assert.deepEqual(await shownHours(page), hours);

    // Days with no session: the range wins, the day's figures stay.
    const picker = page.locator('.ant-picker-range');
    await picker.locator('input').first().click();
    await page.keyboard.type('01.01.2026');
    await page.keyboard.press('Enter');
    await page.keyboard.type('02.01.2026');
    await page.keyboard.press('Enter');
    const empty = { ...expected, 'Завершённых сессий': '0' };
    assert.deepEqual(await readUntil(shown, empty), empty);
    const noHours = BANDS.map((band) => `${band}\t0`);
    assert.deepEqual(await shownHours(page), noHours);
    assert.equal(await page.locator('.ant-segmented-item-selected').count(), 0);

    // Clearing the range returns to the week.
    await picker.hover();
    await picker.locator('.ant-picker-clear').click();
    assert.deepEqual(await readUntil(shown, week), week);
    assert.deepEqual(await shownHours(page), hours);
    assert.equal(await page.locator('.ant-segmented-item-selected').innerText(), 'Неделя');
  });
});
