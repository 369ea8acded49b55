// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import {
  createCategory,
  createItem,
  deleteCategory,
  deleteItem,
  getCategories,
  getItems,
  updateCategory,
  updateItem,
} from '../../src/services/bar.service';
import { itSendsEachRequest, useRecordingApi, type RequestRow } from '../services/recordingApi';

const recording = useRecordingApi();

const item = { category_id: 'cat-1', name: 'Кола', price: 600 };

const requests: RequestRow[] = [
  ['getCategories', (t, x) => getCategories(t, x), 'GET', '/bar/categories', '?include_inactive=false', undefined],
  [
    'getCategories all',
    (t, x) => getCategories(t, x, true),
    'GET',
    '/bar/categories',
    '?include_inactive=true',
    undefined,
  ],
  [
    'createCategory',
    (t, x) => createCategory({ name: 'Снеки', sort_order: 0 }, t, x),
    'POST',
    '/bar/categories',
    '',
    { name: 'Снеки', sort_order: 0 },
  ],
  [
    'updateCategory',
    (t, x) => updateCategory('cat 1', { is_active: false, icon: '' }, t, x),
    'PUT',
    '/bar/categories/cat 1',
    '',
    { is_active: false, icon: '' },
  ],
  ['deleteCategory', (t, x) => deleteCategory('cat-1', t, x), 'DELETE', '/bar/categories/cat-1', '', undefined],
  ['getItems', (t, x) => getItems(t, x), 'GET', '/bar/items', '?include_unavailable=false', undefined],
  [
    'getItems all',
    (t, x) => getItems(t, x, undefined, true),
    'GET',
    '/bar/items',
    '?include_unavailable=true',
    undefined,
  ],
  [
    'getItems of a category',
    (t, x) => getItems(t, x, 'cat-1'),
    'GET',
    '/bar/items',
    '?category_id=cat-1&include_unavailable=false',
    undefined,
  ],
  ['createItem', (t, x) => createItem(item, t, x), 'POST', '/bar/items', '', item],
  [
    'updateItem',
    (t, x) => updateItem('it-1', { stock_quantity: null, description: undefined }, t, x),
    'PUT',
    '/bar/items/it-1',
    '',
    { stock_quantity: null },
  ],
  ['deleteItem', (t, x) => deleteItem('it-1', t, x), 'DELETE', '/bar/items/it-1', '', undefined],
];

describe('bar requests', () => {
  itSendsEachRequest(recording, requests);

  it('resolves to the reply body as it came and rejects with the client error', async () => {
    const rows = [{ id: 'cat-1', name: 'Напитки', items_count: 0 }];
    recording.reply(200, rows);
    await expect(getCategories('tok', 'tenant-1', true)).resolves.toEqual(rows);
    recording.reply(409, { detail: 'Category still has items' });
    await expect(deleteCategory('cat-1')).rejects.toMatchObject({ response: { status: 409 } });
  });
});
