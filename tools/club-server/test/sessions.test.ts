import assert from 'node:assert/strict';
import { after, beforeEach, describe, mock, test } from 'node:test';
import { WebSocket } from 'ws';
import { call, signIn, startTestServer, TENANT } from './helpers.ts';

const server = await startTestServer();
const { token, csrf } = await signIn(server);
const api = (method: string, path: string, body?: unknown) => call(server, method, path, { token, body });
beforeEach(() => server.control('/reset'));

const ids = (body: { sessions: { id: string }[] }) => body.sessions.map((session) => session.id);

describe('session list', () => {
  test('filters by state and pages, newest first, with the total of the filter', async () => {
    const cases: [string, string[], number][] = [
      ['', ['ses-02', 'ses-01', 'ses-03', 'ses-04', 'ses-05', 'ses-06'], 6],
      ['?status_filter=active', ['ses-02', 'ses-01'], 2],
      ['?status_filter=stopped', ['ses-03', 'ses-04', 'ses-05', 'ses-06'], 4],
      ['?status_filter=paused', [], 0],
      ['?page=2&page_size=2', ['ses-03', 'ses-04'], 6],
      ['?status_filter=active&page=2&page_size=20', [], 2],
    ];
    for (const [query, expected, total] of cases) {
      const { body } = await api('GET', `/sessions${query}`);
      assert.deepEqual([ids(body), body.total], [expected, total], query);
    }
  });

  test("rows join the player's and station's names; a running one costs its minutes so far at its tariff's price", async () => {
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
    // dana_k plays on the standard tariff.
    assert.equal(running.cost, running.duration_minutes * 10);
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

describe('starting a session', () => {
  const start = (body: unknown, options: { tenant?: string; headers?: Record<string, string> } = {}) =>
    call(server, 'POST', '/sessions', { token, body, ...options });
  const FREE = { station_id: 'st-01', user_id: 'plr-yerlan', tariff_id: 'trf-standard' };
  const sockets: WebSocket[] = [];
  after(() => sockets.forEach((socket) => socket.terminate()));

  type Update = { data: { stations: { id: string; status: string }[]; sessions: { id: string }[] } };

  /** Opens the push channel; resolves, once its first message is in, with a reader of the next one. */
  async function pushChannel() {
    const socket = new WebSocket(`ws://127.0.0.1:${server.port}/api/v1/ws?tenant_id=${TENANT}`, [`Bearer.${token}`]);
    sockets.push(socket);
    const next = () =>
      new Promise<Update>((resolve) => socket.once('message', (data) => resolve(JSON.parse(String(data)))));
    await next();
    return next;
  }

  test('takes a free station, a player with money and an active tariff: the list, floor, player and push show it', async () => {
    const update = (await pushChannel())();
    const res = await start(FREE);
    assert.equal(res.status, 201);
    const listed = (await api('GET', '/sessions?status_filter=active')).body.sessions;
    assert.deepEqual(listed[0], res.body, 'the reply is the row the list shows');
    assert.deepEqual(
      [res.body.user_id, res.body.username, res.body.station_id, res.body.station_name, res.body.status],
      ['plr-yerlan', 'yerlan_pro', 'st-01', 'PC-01', 'active'],
    );
    assert.deepEqual([res.body.finished_at, res.body.duration_minutes, res.body.cost], [null, 0, 0]);
    assert.ok(Math.abs(Date.parse(res.body.started_at) - Date.now()) < 60_000);
    assert.equal((await api('GET', '/stations/st-01')).body.status, 'occupied');
    const player = (await api('GET', '/players/plr-yerlan')).body;
    assert.deepEqual([player.active_sessions, player.total_sessions], [1, 1]);
    assert.equal((await api('GET', '/stats/dashboard')).body.sessions.active_sessions, 3);

    const { data } = await update;
    assert.equal(data.stations.find((row) => row.id === 'st-01')?.status, 'occupied');
    assert.ok(data.sessions.some((row) => row.id === res.body.id));
  });

  test('refuses what a club would not start, with a readable reason, and changes nothing', async () => {
    const cases: [string, unknown, number, RegExp][] = [
      ['unknown station', { ...FREE, station_id: 'st-lost' }, 422, /station/],
      ['unknown player', { ...FREE, user_id: 'plr-lost' }, 422, /player/],
      ['unknown tariff', { ...FREE, tariff_id: 'trf-lost' }, 422, /tariff/],
      ['occupied station', { ...FREE, station_id: 'st-02' }, 409, /PC-02 is occupied/],
      ['offline station', { ...FREE, station_id: 'st-05' }, 409, /PC-05 is offline/],
      ['pending station', { ...FREE, station_id: 'st-09' }, 409, /is pending/],
      ['inactive tariff', { ...FREE, tariff_id: 'trf-student' }, 409, /not active/],
      ['player already playing', { ...FREE, user_id: 'plr-aidar' }, 409, /aidar already has a running session/],
      ['player without money', { ...FREE, user_id: 'plr-timur' }, 400, /Insufficient balance/],
      ['no tariff', { station_id: 'st-01', user_id: 'plr-yerlan' }, 422, /tariff_id/],
      ['a number for a station', { ...FREE, station_id: 1 }, 422, /station_id/],
      ['not an object', [], 422, /JSON object/],
    ];
    for (const [name, body, status, detail] of cases) {
      const res = await start(body);
      assert.equal(res.status, status, name);
      assert.match(res.body.detail, detail, name);
    }
    assert.equal((await api('GET', '/stations/st-01')).body.status, 'online');
    assert.equal((await api('GET', '/sessions')).body.total, 6);
  });

  test('a second start of the same player or on the same station is refused', async () => {
    assert.equal((await start(FREE)).status, 201);
    assert.equal((await start({ ...FREE, station_id: 'st-04' })).status, 409);
    assert.equal((await start({ ...FREE, user_id: 'plr-aruzhan' })).status, 409);
    assert.equal((await api('GET', '/sessions?status_filter=active')).body.total, 3);
  });

  test('a station holds one running session: a start on it is refused whatever its status says, and so is setting it free', async () => {
    // PC-02 runs aidar's session; a status that claims it free does not make it so.
    const stations = (await api('GET', '/stations')).body.map((row: { status: string; id: string }) =>
      row.id === 'st-02' ? { ...row, status: 'online' } : row,
    );
    assert.equal((await server.control('/state', { stations })).status, 200);
    const second = await start({ ...FREE, station_id: 'st-02' });
    assert.deepEqual([second.status, second.body.detail], [409, 'Station PC-02 already has a running session']);

    await server.control('/reset');
    const patch = (id: string, status: string) => api('PATCH', `/stations/${id}`, { status });
    const freed = await patch('st-02', 'online');
    assert.deepEqual([freed.status, freed.body.detail], [409, 'Station PC-02 has a running session; stop it first']);
    assert.equal((await patch('st-02', 'offline')).status, 200);
    assert.equal((await patch('st-02', 'online')).status, 409, 'nor once it has gone offline');
    assert.equal((await patch('st-01', 'online')).status, 200, 'a free station may be set online');
    assert.equal((await api('POST', '/sessions/ses-01/stop', {})).status, 200);
    assert.equal((await patch('st-02', 'online')).status, 200, 'once the session is stopped');
    assert.equal((await api('GET', '/sessions?status_filter=active')).body.total, 1);
  });

  test("charges by the chosen tariff's price per minute, as it was at the start", async (t) => {
    t.after(() => mock.timers.reset());
    mock.timers.enable({ apis: ['Date'], now: Date.now() });
    const cases: [string, string, string, number][] = [
      ['st-01', 'plr-yerlan', 'trf-night', 5],
      ['st-04', 'plr-aruzhan', 'trf-vip', 15],
    ];
    const ids: string[] = [];
    for (const [station, user, tariff] of cases) {
      const res = await start({ station_id: station, user_id: user, tariff_id: tariff });
      assert.equal(res.status, 201, tariff);
      ids.push(res.body.id);
    }
    // A later price change is the next session's business.
    assert.equal((await api('PATCH', '/tariffs/trf-night', { price_per_minute: 50 })).status, 200);
    mock.timers.tick(12 * 60_000);
    const running = (await api('GET', '/sessions?status_filter=active')).body.sessions;
    for (const [index, [, , tariff, price]] of cases.entries()) {
      assert.equal(running.find((row: { id: string }) => row.id === ids[index]).cost, 12 * price, tariff);
      const stopped = await api('POST', `/sessions/${ids[index]}/stop`, {});
      assert.deepEqual([stopped.body.duration_minutes, stopped.body.cost], [12, 12 * price], tariff);
    }
  });

  test("another club's tenant and a missing CSRF echo are refused", async () => {
    const cookie = { Cookie: `csrf_token=${csrf}` };
    assert.equal((await start(FREE, { tenant: 'other-club' })).status, 403);
    assert.equal((await start(FREE, { headers: cookie })).status, 403);
    assert.equal((await api('GET', '/stations/st-01')).body.status, 'online');
    assert.equal((await start(FREE, { headers: { ...cookie, 'X-CSRF-Token': csrf } })).status, 201);
  });
});

test('dashboard statistics count the seeded day and floor', async () => {
  const { body } = await api('GET', '/stats/dashboard');
  assert.deepEqual(body, {
    sessions: { active_sessions: 2, total_sessions_today: 3, total_users: 23, revenue_today: 1800 },
    stations: { total_stations: 10, online_stations: 4, offline_stations: 2 },
  });
});
