// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import {
  buildHeaders,
  getOrders,
  getStatusColor,
  getStatusLabel,
  getTodayStats,
  updateOrderStatus,
  type OrderFilters,
} from '../../src/services/orders.service';
import { itSendsEachRequest, useRecordingApi, type RequestRow } from './recordingApi';

const recording = useRecordingApi();

const requests: RequestRow[] = [
  ['getOrders', (t, x) => getOrders(t, x), 'GET', '/orders', '', undefined, 'list'],
  [
    'getOrders today',
    (t, x) => getOrders(t, x, { today_only: true }),
    'GET',
    '/orders',
    '?today_only=true',
    undefined,
    'list',
  ],
  [
    'updateOrderStatus',
    (t, x) => updateOrderStatus('ord-7', 'ready', t, x),
    'PUT',
    '/orders/ord-7/status',
    '',
    { status: 'ready' },
    'object',
  ],
  ['getTodayStats', (t, x) => getTodayStats(t, x), 'GET', '/orders/stats/today', '', undefined, 'object'],
];

describe('order requests', () => {
  itSendsEachRequest(recording, requests);

  it.each([
    [{ status: 'pending', today_only: true } as OrderFilters, '?status=pending&today_only=true'],
    [{ today_only: false, limit: 5 }, '?today_only=false&limit=5'],
    [{ station_id: 'st-1', user_id: 'u-1' }, '?station_id=st-1&user_id=u-1'],
    [{ status: undefined, station_id: null, today_only: true } as unknown as OrderFilters, '?today_only=true'],
    [{}, ''],
  ])('getOrders filters %j -> %j', async (filters, query) => {
    recording.reply(200, []);
    await getOrders('tok', 'tenant-1', filters);
    expect(recording.requests[0].query).toBe(query);
  });

  it('resolves to the reply body as it came', async () => {
    const orders = [{ id: 'ord-1', status: 'pending', items: [] }];
    recording.reply(200, orders);
    await expect(getOrders()).resolves.toEqual(orders);
  });

  it('a failed status change rejects with the client error', async () => {
    recording.reply(422, { detail: 'Invalid transition' });
    await expect(updateOrderStatus('ord-1', 'delivered')).rejects.toMatchObject({
      response: { status: 422, data: { detail: 'Invalid transition' } },
    });
  });
});

describe('buildHeaders', () => {
  it.each([
    ['tok', 'tenant-1', { Authorization: 'Bearer tok', 'X-Tenant-Id': 'tenant-1' }],
    ['tok', undefined, { Authorization: 'Bearer tok' }],
    [undefined, 'tenant-1', { 'X-Tenant-Id': 'tenant-1' }],
    ['', '', {}],
    [undefined, undefined, {}],
  ])('token %j, tenant %j -> %j', (token, tenantId, headers) => {
    expect(buildHeaders(token, tenantId)).toEqual(headers);
  });
});

describe('order status presentation', () => {
  it.each([
    ['pending', 'Ожидает', 'gold'],
    ['confirmed', 'Подтвержден', 'blue'],
    ['preparing', 'Готовится', 'orange'],
    ['ready', 'Готов', 'green'],
    ['delivered', 'Доставлен', 'default'],
    ['cancelled', 'Отменен', 'red'],
    ['refunded', 'refunded', 'default'],
    ['Pending', 'Pending', 'default'],
    ['toString', 'toString', 'default'],
    ['', '', 'default'],
  ])('%j -> label %j, colour %j', (status, label, color) => {
    expect(getStatusLabel(status)).toBe(label);
    expect(getStatusColor(status)).toBe(color);
  });
});
