import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { call, signIn, startTestServer } from './helpers.ts';

const server = await startTestServer();
const { token } = await signIn(server);
const api = (method: string, path: string, body?: unknown) => call(server, method, path, { token, body });
const ids = (rows: { id: string }[]) => rows.map((row) => row.id);
beforeEach(() => server.control('/reset'));

const booking = { user_id: 'plr-dana', start_time: '2026-12-20T07:00:00.000Z', duration_minutes: 60 };

describe('listing', () => {
  test('filters combine and page by offset and limit', async () => {
    const cases: [string, number | string[]][] = [
      ['', ['rsv-01', 'rsv-02', 'rsv-03', 'rsv-04', 'rsv-05']],
      ['?status=pending', ['rsv-01', 'rsv-02']],
      ['?group_id=grp-vip&status=pending', ['rsv-02']],
      ['?station_id=st-01', ['rsv-03']],
      ['?user_id=plr-timur', ['rsv-04']],
      ['?offset=1&limit=2', ['rsv-02', 'rsv-03']],
      ['?offset=0', ['rsv-01', 'rsv-02', 'rsv-03', 'rsv-04', 'rsv-05']],
      ['?status=someday', []],
      ['?offset=-1', 422],
      ['?limit=0', 422],
    ];
    for (const [query, expected] of cases) {
      const res = await api('GET', `/reservations${query}`);
      if (typeof expected === 'number') assert.equal(res.status, expected, query);
      else assert.deepEqual(ids(res.body), expected, query);
    }
  });

  test('a row is the full record', async () => {
    const [first] = (await api('GET', '/reservations')).body;
    assert.deepEqual(Object.keys(first), [
      'id',
      'tenant_id',
      'station_id',
      'group_id',
      'user_id',
      'start_time',
      'duration_minutes',
      'status',
      'deposit_amount',
      'notes',
      'created_at',
      'cancelled_at',
      'activated_at',
    ]);
  });
});

describe('creating', () => {
  test('creates a pending reservation with what was given, empty where nothing was', async () => {
    const res = await api('POST', '/reservations', {
      ...booking,
      station_id: 'st-02',
      group_id: 'grp-standard',
      deposit_amount: 1500,
      notes: 'Окно',
    });
    assert.equal(res.status, 201);
    assert.deepEqual(
      [
        res.body.status,
        res.body.station_id,
        res.body.group_id,
        res.body.deposit_amount,
        res.body.notes,
        res.body.start_time,
      ],
      ['pending', 'st-02', 'grp-standard', 1500, 'Окно', booking.start_time],
    );
    const bare = (await api('POST', '/reservations', booking)).body;
    assert.deepEqual(
      [bare.station_id, bare.group_id, bare.deposit_amount, bare.notes, bare.cancelled_at, bare.activated_at],
      [null, null, null, null, null, null],
    );
    assert.ok(ids((await api('GET', '/reservations')).body).includes(bare.id));
  });

  test('refuses bad bodies', async () => {
    const cases: unknown[] = [
      { ...booking, user_id: undefined },
      { ...booking, start_time: 'tomorrow' },
      { ...booking, duration_minutes: 0 },
      { ...booking, duration_minutes: 30.5 },
      { ...booking, duration_minutes: '60' },
      { ...booking, station_id: 4 },
      { ...booking, deposit_amount: -1 },
      { ...booking, notes: [] },
      [booking],
    ];
    for (const body of cases)
      assert.equal((await api('POST', '/reservations', body)).status, 422, JSON.stringify(body));
  });
});

describe('activating, cancelling and deleting', () => {
  test('activation takes only a pending reservation and stamps it', async () => {
    const res = await api('POST', '/reservations/rsv-01/activate');
    assert.equal(res.status, 200);
    assert.equal(res.body.status, 'active');
    assert.ok(res.body.activated_at);
    for (const id of ['rsv-01', 'rsv-03', 'rsv-05'])
      assert.equal((await api('POST', `/reservations/${id}/activate`)).status, 409, id);
  });

  test('cancelling takes anything but a cancelled or completed one', async () => {
    for (const id of ['rsv-01', 'rsv-03']) {
      const res = await api('POST', `/reservations/${id}/cancel`);
      assert.deepEqual([res.status, res.body.status, typeof res.body.cancelled_at], [200, 'cancelled', 'string'], id);
    }
    for (const id of ['rsv-04', 'rsv-05'])
      assert.equal((await api('POST', `/reservations/${id}/cancel`)).status, 409, id);
  });

  test('deletes any reservation; unknown ids are 404', async () => {
    assert.equal((await api('DELETE', '/reservations/rsv-04')).status, 204);
    assert.ok(!ids((await api('GET', '/reservations')).body).includes('rsv-04'));
    for (const [method, path] of [
      ['DELETE', '/reservations/rsv-04'],
      ['POST', '/reservations/rsv-99/cancel'],
      ['POST', '/reservations/rsv-99/activate'],
    ]) {
      assert.equal((await api(method!, path!)).status, 404, path);
    }
  });
});
