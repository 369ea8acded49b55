import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ACCOUNTS, useConsole } from './harness/fixture.mjs';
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

describe('analytics', () => {
  const env = useConsole();

  test("the club's figures, the top players by play time and the station figures; the period changes nothing", async () => {
    const { page, club } = env;
    await env.signInAtFrame(ACCOUNTS.admin);
    await page.goto(env.url('/analytics'));
    await page.getByRole('heading', { name: 'Аналитика и отчёты' }).waitFor();
    const stats = await askClub(page, club, '/stats/dashboard');
    const { sessions } = await askClub(page, club, '/sessions?page_size=100');
    const { players } = await askClub(page, club, '/players?page_size=20');

    const expected = {
      'Выручка сегодня': `${grouped(stats.sessions.revenue_today)}\n₸`,
      'Сессий сегодня': String(stats.sessions.total_sessions_today),
      'Всего игроков': String(stats.sessions.total_users),
      'Завершённых сессий': String(sessions.filter((session) => session.status === 'stopped').length),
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

    await page.getByText('Неделя', { exact: true }).click();
    await page.locator('.ant-picker-range').waitFor();
    assert.deepEqual(await shown(), expected);
    assert.equal(await page.getByText('18:00', { exact: true }).count(), 1);
  });
});
