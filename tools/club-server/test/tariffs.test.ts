import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { call, signIn, startTestServer } from './helpers.ts';

const server = await startTestServer();
const { token } = await signIn(server);
const api = (method: string, path: string, body?: unknown) => call(server, method, path, { token, body });
beforeEach(() => server.control('/reset'));

describe('tariffs', () => {
  test('the seed lists VIP and switched-off tariffs, one without a description', async () => {
    const { body } = await api('GET', '/tariffs');
    assert.deepEqual(
      body.map((row: { id: string; is_vip: boolean; is_active: boolean; description?: string }) => [
        row.id,
        row.is_vip,
        row.is_active,
        'description' in row,
      ]),
      [
        ['trf-standard', false, true, true],
        ['trf-night', false, true, true],
        ['trf-vip', true, true, true],
        ['trf-student', false, false, false],
      ],
    );
  });

  test('/tariffs replaces the list with N tariffs of every kind; a count out of range is refused', async () => {
    assert.deepEqual(await (await server.control('/tariffs', { tariffs: 12 })).json(), { tariffs: 12 });
    const { body } = await api('GET', '/tariffs');
    assert.equal(body.length, 12);
    assert.equal(new Set(body.map((row: { id: string }) => row.id)).size, 12);
    const kinds = (test: (row: { is_vip: boolean; is_active: boolean; description?: string }) => boolean) =>
      body.filter(test).length;
    assert.deepEqual(
      [kinds((row) => row.is_vip), kinds((row) => !row.is_active), kinds((row) => !('description' in row))],
      [4, 3, 2],
    );
    for (const tariffs of [0, 10_001, 1.5, 'many', undefined])
      assert.equal((await server.control('/tariffs', { tariffs })).status, 422, String(tariffs));
  });

  test('a new tariff is active, joins the end of the list, and is refused with a detail when malformed', async () => {
    const res = await api('POST', '/tariffs', { name: 'Утро', price_per_minute: 6, is_vip: true });
    assert.equal(res.status, 201);
    assert.deepEqual(
      [res.body.name, res.body.is_vip, res.body.is_active, 'description' in res.body],
      ['Утро', true, true, false],
    );
    assert.equal((await api('GET', '/tariffs')).body.at(-1).id, res.body.id);
    for (const body of [
      { price_per_minute: 6 },
      { name: 'X', price_per_minute: 0.5 },
      { name: 'X', price_per_minute: 6, is_vip: 'yes' },
      { name: 'X' },
    ]) {
      const refused = await api('POST', '/tariffs', body);
      assert.equal(refused.status, 422, JSON.stringify(body));
      assert.equal(typeof refused.body.detail, 'string');
    }
  });

  test('an update changes only the keys it carries; a refused one changes nothing', async () => {
    const res = await api('PATCH', '/tariffs/trf-vip', { is_active: false, description: null });
    assert.deepEqual(
      [res.body.name, res.body.price_per_minute, res.body.is_vip, res.body.is_active, res.body.description],
      ['VIP', 15, true, false, null],
    );
    assert.equal((await api('PATCH', '/tariffs/trf-vip', { name: 'VIP+', price_per_minute: 0 })).status, 422);
    assert.equal((await api('GET', '/tariffs')).body[2].name, 'VIP');
    assert.equal((await api('PATCH', '/tariffs/trf-none', { name: 'X' })).status, 404);
  });

  test('a deleted tariff leaves the list; deleting it again is 404', async () => {
    assert.equal((await api('DELETE', '/tariffs/trf-night')).status, 204);
    assert.ok(!(await api('GET', '/tariffs')).body.some((row: { id: string }) => row.id === 'trf-night'));
    assert.equal((await api('DELETE', '/tariffs/trf-night')).status, 404);
  });
});

describe('time slots', () => {
  test('any two times of day make a slot, across midnight included; other texts are 422', async () => {
    const cases: [string, string, number][] = [
      ['23:00', '07:00', 201],
      ['08:00', '18:00', 201],
      ['00:00', '23:59', 201],
      ['24:00', '07:00', 422],
      ['8:00', '18:00', 422],
      ['08:00:00', '18:00', 422],
    ];
    for (const [start, end, status] of cases) {
      const res = await api('POST', '/tariffs/trf-standard/time-slots', {
        name: 'Слот',
        start_time: start,
        end_time: end,
        price_per_minute: 5,
      });
      assert.equal(res.status, status, `${start}-${end}`);
      if (status === 201)
        assert.deepEqual(
          [res.body.tariff_id, res.body.start_time, res.body.end_time, res.body.is_active],
          ['trf-standard', start, end, true],
        );
    }
    assert.equal(
      (
        await api('POST', '/tariffs/trf-none/time-slots', {
          name: 'Слот',
          start_time: '23:00',
          end_time: '07:00',
          price_per_minute: 5,
        })
      ).status,
      404,
    );
  });
});
