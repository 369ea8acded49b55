import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { call, signIn, startTestServer } from './helpers.ts';

const server = await startTestServer();
const { token } = await signIn(server);
const api = (method: string, path: string, body?: unknown) => call(server, method, path, { token, body });
beforeEach(() => server.control('/reset'));

const ids = (rows: { id: string }[]) => rows.map((row) => row.id);

describe('bar categories', () => {
  test('active ones by their order unless inactive ones are asked for, each with its item count', async () => {
    assert.deepEqual(ids((await api('GET', '/bar/categories')).body), ['cat-drinks', 'cat-snacks', 'cat-food']);
    const all = (await api('GET', '/bar/categories?include_inactive=true')).body;
    assert.deepEqual(ids(all), ['cat-drinks', 'cat-snacks', 'cat-food', 'cat-seasonal']);
    assert.deepEqual(
      all.map((row: { items_count: number }) => row.items_count),
      [4, 1, 1, 1],
    );
    assert.equal(all[0].tenant_id, undefined);
    assert.equal((await api('GET', '/bar/categories?include_inactive=maybe')).status, 422);
  });

  test('create, change and clear fields; refused bodies change nothing', async () => {
    const made = await api('POST', '/bar/categories', { name: 'Десерты', icon: '🍰', sort_order: 5 });
    assert.equal(made.status, 201);
    assert.deepEqual(
      { ...made.body, id: undefined },
      { id: undefined, name: 'Десерты', icon: '🍰', sort_order: 5, is_active: true, items_count: 0 },
    );

    const changed = await api('PUT', `/bar/categories/${made.body.id}`, {
      icon: '',
      description: 'Сладкое',
      sort_order: null,
      is_active: false,
    });
    assert.equal(changed.status, 200);
    assert.equal(changed.body.icon, undefined);
    assert.deepEqual(
      [changed.body.description, changed.body.sort_order, changed.body.is_active],
      ['Сладкое', 0, false],
    );

    const refused: [string, string, unknown, number][] = [
      ['POST', '/bar/categories', {}, 422],
      ['POST', '/bar/categories', { name: '  ' }, 422],
      ['POST', '/bar/categories', { name: 'X', sort_order: -1 }, 422],
      ['PUT', '/bar/categories/cat-drinks', { is_active: 'no' }, 422],
      ['PUT', '/bar/categories/cat-drinks', { name: null }, 422],
      ['PUT', '/bar/categories/cat-none', { name: 'X' }, 404],
    ];
    for (const [method, path, body, status] of refused)
      assert.equal((await api(method, path, body)).status, status, JSON.stringify(body));
    assert.equal((await api('GET', '/bar/categories?include_inactive=true')).body.length, 5);
  });

  test('a category that still has items is kept; an empty one goes', async () => {
    assert.equal((await api('DELETE', '/bar/categories/cat-snacks')).status, 409);
    assert.equal((await api('DELETE', '/bar/items/bar-chips')).status, 204);
    assert.equal((await api('DELETE', '/bar/categories/cat-snacks')).status, 204);
    assert.equal((await api('DELETE', '/bar/categories/cat-snacks')).status, 404);
  });
});

describe('bar items', () => {
  test('available ones unless unavailable ones are asked for; by category', async () => {
    const cases: [string, string[]][] = [
      ['', ['bar-energy', 'bar-cola', 'bar-coffee', 'bar-chips', 'bar-pizza']],
      ['?category_id=cat-drinks&include_unavailable=true', ['bar-energy', 'bar-cola', 'bar-water', 'bar-coffee']],
      [
        '?include_unavailable=true',
        ['bar-energy', 'bar-cola', 'bar-water', 'bar-coffee', 'bar-chips', 'bar-pizza', 'bar-mulled'],
      ],
      ['?category_id=cat-none', []],
    ];
    for (const [query, expected] of cases)
      assert.deepEqual(ids((await api('GET', `/bar/items${query}`)).body), expected, query);
  });

  test('create needs a known category, a name and a price; stock null is unlimited and stays null', async () => {
    const made = await api('POST', '/bar/items', {
      category_id: 'cat-food',
      name: 'Бургер',
      price: 1900,
      stock_quantity: null,
      sort_order: 0,
    });
    assert.equal(made.status, 201);
    assert.deepEqual([made.body.stock_quantity, made.body.is_available, made.body.sort_order], [null, true, 0]);

    const changed = await api('PUT', `/bar/items/${made.body.id}`, {
      stock_quantity: 3,
      is_available: false,
      image_url: 'https://img/b.png',
    });
    assert.deepEqual(
      [changed.body.stock_quantity, changed.body.is_available, changed.body.image_url],
      [3, false, 'https://img/b.png'],
    );
    const unlimited = await api('PUT', `/bar/items/${made.body.id}`, { stock_quantity: null, image_url: '' });
    assert.deepEqual([unlimited.body.stock_quantity, unlimited.body.image_url], [null, undefined]);

    const refused: [string, string, unknown, number][] = [
      ['POST', '/bar/items', { name: 'X', price: 1 }, 422],
      ['POST', '/bar/items', { category_id: 'cat-none', name: 'X', price: 1 }, 422],
      ['POST', '/bar/items', { category_id: 'cat-food', name: 'X' }, 422],
      ['POST', '/bar/items', { category_id: 'cat-food', name: 'X', price: -5 }, 422],
      ['PUT', '/bar/items/bar-cola', { price: null }, 422],
      ['PUT', '/bar/items/bar-cola', { category_id: 'cat-none' }, 422],
      ['PUT', '/bar/items/bar-none', { price: 1 }, 404],
    ];
    for (const [method, path, body, status] of refused)
      assert.equal((await api(method, path, body)).status, status, JSON.stringify(body));
    const cola = (await api('GET', '/bar/items?category_id=cat-drinks')).body.find(
      (row: { id: string }) => row.id === 'bar-cola',
    );
    assert.deepEqual([cola.price, cola.category_id], [600, 'cat-drinks']);
  });
});
