import assert from 'node:assert/strict';
import { beforeEach, test } from 'node:test';
import { call, signIn, startTestServer } from './helpers.ts';

const server = await startTestServer();
const { token } = await signIn(server);
const api = (method: string, path: string, body?: unknown) => call(server, method, path, { token, body });
beforeEach(() => server.control('/reset'));

const ids = (rows: { id: string }[]) => rows.map((row) => row.id);
const sale = {
  station_id: null,
  operator_id: 'admin',
  type: 'sale',
  amount: 1250.5,
  currency: 'KZT',
  note: null,
  tenant_id: 'zuno-arena',
};

test('lists newest first, by type and by page', async () => {
  const cases: [string, string[] | number][] = [
    ['', ['cash-003', 'cash-002', 'cash-001']],
    ['?operation_type=sale', ['cash-002', 'cash-001']],
    ['?operation_type=refund', ['cash-003']],
    ['?page=2&page_size=2', ['cash-001']],
    ['?operation_type=payout', 422],
    ['?page_size=0', 422],
  ];
  for (const [query, expected] of cases) {
    const res = await api('GET', `/cash${query}`);
    if (typeof expected === 'number') assert.equal(res.status, expected, query);
    else assert.deepEqual(ids(res.body), expected, query);
  }
});

test('records an operation with its amount as text to the cent; malformed ones are refused', async () => {
  const made = await api('POST', '/cash', { ...sale, station_id: 'st-01', note: 'Кофе' });
  assert.equal(made.status, 201);
  assert.deepEqual(
    { ...made.body, id: undefined, created_at: undefined },
    { ...sale, id: undefined, created_at: undefined, station_id: 'st-01', amount: '1250.50', note: 'Кофе' },
  );
  assert.equal((await api('GET', '/cash')).body[0].id, made.body.id);

  const refused: [Record<string, unknown>, number][] = [
    [{ amount: 0 }, 422],
    [{ amount: '10' }, 422],
    [{ amount: undefined }, 422],
    [{ type: 'payout' }, 422],
    [{ operator_id: '' }, 422],
    [{ currency: 'tenge' }, 422],
    [{ station_id: 'st-99' }, 422],
    [{ tenant_id: 'other-club' }, 403],
  ];
  for (const [change, status] of refused)
    assert.equal((await api('POST', '/cash', { ...sale, ...change })).status, status, JSON.stringify(change));
  assert.equal((await api('GET', '/cash')).body.length, 4);
});
