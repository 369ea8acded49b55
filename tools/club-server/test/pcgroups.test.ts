import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { call, signIn, startTestServer } from './helpers.ts';

const server = await startTestServer();
const { token } = await signIn(server);
const api = (method: string, path: string, body?: unknown) => call(server, method, path, { token, body });
beforeEach(() => server.control('/reset'));

describe('PC groups', () => {
  test('the seed holds the groups the stations name', async () => {
    const groups = (await api('GET', '/pc-groups')).body;
    assert.deepEqual(
      groups.map((group: { id: string }) => group.id),
      ['grp-vip', 'grp-standard', 'grp-economy'],
    );
    assert.deepEqual(Object.keys(groups[0]), [
      'id',
      'tenant_id',
      'name',
      'description',
      'color',
      'priority',
      'created_at',
      'updated_at',
    ]);
  });

  test('create fills what is left out; update changes only the given keys and null clears', async () => {
    const made = await api('POST', '/pc-groups', { name: 'Bootcamp' });
    assert.equal(made.status, 201);
    assert.deepEqual(
      { ...made.body, id: undefined, created_at: undefined, updated_at: undefined },
      {
        id: undefined,
        tenant_id: 'zuno-arena',
        name: 'Bootcamp',
        description: null,
        color: null,
        priority: 0,
        created_at: undefined,
        updated_at: undefined,
      },
    );
    const changed = await api('PATCH', '/pc-groups/grp-vip', { color: null, priority: 3 });
    assert.equal(changed.status, 200);
    assert.deepEqual(
      [changed.body.name, changed.body.description, changed.body.color, changed.body.priority],
      ['VIP Zone', 'Кресла и мониторы 240 Гц', null, 3],
    );
    assert.equal((await api('GET', '/pc-groups')).body.length, 4);
  });

  test('delete removes the group and takes its stations out of it', async () => {
    assert.equal((await api('DELETE', '/pc-groups/grp-vip')).status, 204);
    assert.deepEqual(
      (await api('GET', '/pc-groups')).body.map((group: { id: string }) => group.id),
      ['grp-standard', 'grp-economy'],
    );
    const vip = (await api('GET', '/stations/st-07')).body;
    assert.equal(vip.group_id, null);
    assert.equal((await api('DELETE', '/pc-groups/grp-vip')).status, 404);
  });

  test('bad input is refused with a detail', async () => {
    const cases: [string, string, unknown, number][] = [
      ['POST', '/pc-groups', {}, 422],
      ['POST', '/pc-groups', { name: '  ' }, 422],
      ['POST', '/pc-groups', { name: 'X', color: 'red' }, 422],
      ['POST', '/pc-groups', { name: 'X', priority: -1 }, 422],
      ['POST', '/pc-groups', { name: 'X', priority: '1' }, 422],
      ['POST', '/pc-groups', [], 422],
      ['PATCH', '/pc-groups/grp-vip', { name: null }, 422],
      ['PATCH', '/pc-groups/grp-vip', { priority: null }, 422],
      ['PATCH', '/pc-groups/grp-lost', { name: 'X' }, 404],
    ];
    for (const [method, path, body, status] of cases) {
      const res = await api(method, path, body);
      assert.equal(res.status, status, `${method} ${path} ${JSON.stringify(body)}`);
      assert.equal(typeof res.body.detail, 'string');
    }
    const malformed = await call(server, 'POST', '/pc-groups', { token, rawBody: '{' });
    assert.equal(malformed.status, 400);
  });
});
