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
  [
    'getCategories',
    (t, x) => getCategories(t, x),
    'GET',
    '/bar/categories',
    '?include_inactive=false',
    undefined,
    'list',
  ],
  [
    'getCategories all',
    (t, x) => getCategories(t, x, true),
    'GET',
    '/bar/categories',
    '?include_inactive=true',
    undefined,
    'list',
  ],
  [
    'createCategory',
    (t, x) => createCategory({ name: 'Снеки', sort_order: 0 }, t, x),
    'POST',
    '/bar/categories',
    '',
    { name: 'Снеки', sort_order: 0 },
    'object',
  ],
  [
    'updateCategory',
    (t, x) => updateCategory('cat 1', { is_active: false, icon: '' }, t, x),
    'PUT',
    '/bar/categories/cat 1',
    '',
    { is_active: false, icon: '' },
    'object',
  ],
  ['deleteCategory', (t, x) => deleteCategory('cat-1', t, x), 'DELETE', '/bar/categories/cat-1', '', undefined, 'none'],
  ['getItems', (t, x) => getItems(t, x), 'GET', '/bar/items', '?include_unavailable=false', undefined, 'list'],
  [
    'getItems all',
    (t, x) => getItems(t, x, undefined, true),
    'GET',
    '/bar/items',
    '?include_unavailable=true',
    undefined,
    'list',
  ],
  [
    'getItems of a category',
    (t, x) => getItems(t, x, 'cat-1'),
    'GET',
    '/bar/items',
    '?category_id=cat-1&include_unavailable=false',
    undefined,
    'list',
  ],
  ['createItem', (t, x) => createItem(item, t, x), 'POST', '/bar/items', '', item, 'object'],
  [
    'updateItem',
    (t, x) => updateItem('it-1', { stock_quantity: null, description: undefined }, t, x),
    'PUT',
    '/bar/items/it-1',
    '',
    { stock_quantity: null },
    'object',
  ],
  ['deleteItem', (t, x) => deleteItem('it-1', t, x), 'DELETE', '/bar/items/it-1', '', undefined, 'none'],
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
