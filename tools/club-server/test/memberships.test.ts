import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { call, signIn, startTestServer } from './helpers.ts';

const server = await startTestServer();
const { token } = await signIn(server);
const api = (method: string, path: string, body?: unknown) => call(server, method, path, { token, body });
const ids = (rows: { id: string }[]) => rows.map((row) => row.id);
beforeEach(() => server.control('/reset'));

const NEW_MEMBERSHIP = {
  user_id: 'plr-new',
  tariff_id: 'trf-vip',
  tariff_name: 'Monthly VIP',
  expires_at: '2030-03-01T09:30:00.000Z',
  price_paid: 12000,
};

describe('listing', () => {
  test('newest purchase first; filters and paging combine; malformed values are 422', async () => {
    const cases: [string, number | string[]][] = [
      ['', ['mbr-01', 'mbr-02', 'mbr-04', 'mbr-05', 'mbr-03']],
      ['?status=active', ['mbr-01', 'mbr-02']],
      ['?user_id=plr-timur-c90e', ['mbr-03']],
      ['?offset=1&limit=2', ['mbr-02', 'mbr-04']],
      ['?offset=0&limit=1', ['mbr-01']],
      ['?status=lost', 422],
      ['?limit=0', 422],
      ['?offset=-1', 422],
    ];
    for (const [query, expected] of cases) {
      const res = await api('GET', `/memberships${query}`);
      if (typeof expected === 'number') assert.equal(res.status, expected, query);
      else assert.deepEqual(ids(res.body), expected, query);
    }
  });
});

describe('creating', () => {
  test('a new membership is active, bought now, and leads the list', async () => {
    const before = Date.now();
    const res = await api('POST', '/memberships', {
      ...NEW_MEMBERSHIP,
      total_minutes: 600,
      remaining_minutes: null,
      notes: null,
    });
    assert.equal(res.status, 201);
    assert.deepEqual(
      [res.body.status, res.body.expires_at, res.body.total_minutes, res.body.remaining_minutes, res.body.cancelled_at],
      ['active', NEW_MEMBERSHIP.expires_at, 600, 600, null],
    );
    assert.ok(Date.parse(res.body.purchased_at) >= before);
    assert.equal((await api('GET', '/memberships')).body[0].id, res.body.id);
  });

  test('refuses a body of the wrong shape with a detail', async () => {
    const cases: [string, unknown][] = [
      ['no player', { ...NEW_MEMBERSHIP, user_id: undefined }],
      ['empty tariff name', { ...NEW_MEMBERSHIP, tariff_name: ' ' }],
      ['no date', { ...NEW_MEMBERSHIP, expires_at: 'soon' }],
      ['negative price', { ...NEW_MEMBERSHIP, price_paid: -1 }],
      ['price as text', { ...NEW_MEMBERSHIP, price_paid: '100' }],
      ['negative minutes', { ...NEW_MEMBERSHIP, total_minutes: -5 }],
      ['not an object', [NEW_MEMBERSHIP]],
    ];
    for (const [label, body] of cases) {
      const res = await api('POST', '/memberships', body);
      assert.equal(res.status, 422, label);
      assert.equal(typeof res.body.detail, 'string', label);
    }
  });
});

describe('cancelling and deleting', () => {
  test('only an active membership can be cancelled, once', async () => {
    const res = await api('POST', '/memberships/mbr-01/cancel', {});
    assert.deepEqual([res.status, res.body.status], [200, 'cancelled']);
    assert.ok(res.body.cancelled_at);
    for (const id of ['mbr-01', 'mbr-03', 'mbr-05'])
      assert.equal((await api('POST', `/memberships/${id}/cancel`, {})).status, 409, id);
    assert.equal((await api('POST', '/memberships/mbr-99/cancel', {})).status, 404);
  });

  test('any membership can be deleted; an unknown one is 404', async () => {
    assert.equal((await api('DELETE', '/memberships/mbr-03')).status, 204);
    assert.ok(!ids((await api('GET', '/memberships')).body).includes('mbr-03'));
    assert.equal((await api('DELETE', '/memberships/mbr-03')).status, 404);
  });
});
