import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { call, signIn, startTestServer } from './helpers.ts';

const server = await startTestServer();
const { token } = await signIn(server);
const api = (method: string, path: string, body?: unknown) => call(server, method, path, { token, body });
beforeEach(() => server.control('/reset'));

const ids = (body: { sessions: { id: string }[] }) => body.sessions.map((session) => session.id);

describe('session list', () => {
  test('filters by state and pages, newest first, with the total of the filter', async () => {
    const cases: [string, string[], number][] = [
      ['', ['ses-02', 'ses-01', 'ses-03'], 3],
      ['?status_filter=active', ['ses-02', 'ses-01'], 2],
      ['?status_filter=stopped', ['ses-03'], 1],
      ['?status_filter=paused', [], 0],
      ['?page=2&page_size=2', ['ses-03'], 3],
      ['?status_filter=active&page=2&page_size=20', [], 2],
    ];
    for (const [query, expected, total] of cases) {
      const { body } = await api('GET', `/sessions${query}`);
      assert.deepEqual([ids(body), body.total], [expected, total], query);
    }
  });

  test("rows join the player's and station's names; a running one costs its minutes so far", async () => {
    const { body } = await api('GET', '/sessions');
    const running = body.sessions.find((row: { id: string }) => row.id === 'ses-02');
    assert.deepEqual(Object.keys(running), [
      'id',
      'user_id',
      'username',
      'station_id',
      'station_name',
      'status',
      'started_at',
      'finished_at',
      'duration_minutes',
      'cost',
    ]);
    assert.deepEqual([running.username, running.station_name, running.finished_at], ['dana_k', 'PC-03', null]);
    assert.equal(running.cost, running.duration_minutes * 15);
    const finished = body.sessions.find((row: { id: string }) => row.id === 'ses-03');
    assert.equal(finished.status, 'stopped');
    assert.equal(typeof finished.finished_at, 'string');
  });

  test('malformed queries are refused', async () => {
    for (const query of ['?status_filter=all', '?page=0', '?page_size=x']) {
      const res = await api('GET', `/sessions${query}`);
      assert.equal(res.status, 422, query);
      assert.equal(typeof res.body.detail, 'string');
    }
  });
});

describe('stopping a session', () => {
  test('charges the player, frees the station and shows in the list and the statistics', async () => {
    const before = (await api('GET', '/players/plr-aidar')).body.balance;
    const stopped = await api('POST', '/sessions/ses-01/stop', {});
    assert.equal(stopped.status, 200);
    assert.deepEqual(Object.keys(stopped.body), ['id', 'status', 'duration_minutes', 'cost', 'balance_after']);
    assert.equal(stopped.body.status, 'stopped');
    assert.equal(stopped.body.cost, stopped.body.duration_minutes * 15);
    assert.equal(stopped.body.balance_after, before - stopped.body.cost);
    assert.equal((await api('GET', '/stations/st-02')).body.status, 'online');
    assert.deepEqual(ids((await api('GET', '/sessions?status_filter=active')).body), ['ses-02']);
    const stats = (await api('GET', '/stats/dashboard')).body;
    assert.equal(stats.sessions.active_sessions, 1);
    assert.equal(stats.sessions.revenue_today, 1800 + stopped.body.cost);
    assert.equal((await api('POST', '/sessions/ses-01/stop')).status, 409);
  });

  test('a body without a note or with one is taken; bad ones and unknown sessions are refused', async () => {
    assert.equal((await api('POST', '/sessions/ses-02/stop', { note: 'Закрытие' })).status, 200);
    const cases: [string, unknown, number][] = [
      ['/sessions/ses-01/stop', { note: 5 }, 422],
      ['/sessions/ses-01/stop', [], 422],
      ['/sessions/ses-lost/stop', {}, 404],
    ];
    for (const [path, body, status] of cases)
      assert.equal((await api('POST', path, body)).status, status, `${path} ${JSON.stringify(body)}`);
  });
});

test('dashboard statistics count the seeded day and floor', async () => {
  const { body } = await api('GET', '/stats/dashboard');
  assert.deepEqual(body, {
    sessions: { active_sessions: 2, total_sessions_today: 3, total_users: 23, revenue_today: 1800 },
    stations: { total_stations: 10, online_stations: 4, offline_stations: 2 },
  });
});
