import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { call, signIn, startTestServer } from './helpers.ts';

const server = await startTestServer();
const { token } = await signIn(server);
const api = (method: string, path: string, body?: unknown) => call(server, method, path, { token, body });
beforeEach(() => server.control('/reset'));

const startOfToday = () => new Date().setHours(0, 0, 0, 0);

describe('listing', () => {
  test("filters combine, newest first; today_only leaves out yesterday's pending order", async () => {
    const all = (await api('GET', '/orders')).body;
    assert.ok(all.some((order: { created_at: string }) => Date.parse(order.created_at) < startOfToday()));
    const pendingToday = (await api('GET', '/orders?status=pending&today_only=true')).body;
    assert.deepEqual(
      pendingToday.map((order: { order_number: number }) => order.order_number),
      [1050, 1049],
    );
    assert.ok(pendingToday.every((order: { created_at: string }) => Date.parse(order.created_at) >= startOfToday()));
    const cases: [string, number | number[]][] = [
      ['?status=pending', [1050, 1049, 1043]],
      ['?today_only=false&status=pending', [1050, 1049, 1043]],
      ['?station_id=st-02&today_only=true', [1048, 1046]],
      ['?user_id=plr-timur', [1044, 1041]],
      ['?limit=2', [1050, 1049]],
      ['?status=lost', 422],
      ['?today_only=yes', 422],
      ['?limit=-1', 422],
    ];
    for (const [query, expected] of cases) {
      const res = await api('GET', `/orders${query}`);
      if (typeof expected === 'number') assert.equal(res.status, expected, query);
      else
        assert.deepEqual(
          res.body.map((order: { order_number: number }) => order.order_number),
          expected,
          query,
        );
    }
  });

  test('order rows carry their lines with subtotals that add up to the total', async () => {
    for (const order of (await api('GET', '/orders')).body) {
      assert.equal(
        order.items.reduce((sum: number, item: { subtotal: number }) => sum + item.subtotal, 0),
        order.total_price,
      );
      for (const item of order.items) assert.equal(item.subtotal, item.unit_price * item.quantity);
    }
  });

  test("today's figures count today's orders and leave cancelled ones out of the revenue", async () => {
    const { body } = await api('GET', '/orders/stats/today');
    assert.deepEqual(body, {
      total_orders: 7,
      total_revenue: 9800,
      by_status: { pending: 2, confirmed: 1, preparing: 1, ready: 1, delivered: 1, cancelled: 1 },
    });
  });
});

describe('status chain', () => {
  test("allows each screen's steps and refuses any other", async () => {
    // Seeded today: 1050 pending, 1048 confirmed, 1047 preparing, 1046 ready, 1044 delivered, 1045 cancelled.
    const cases: [string, string, number][] = [
      ['ord-1050', 'confirmed', 200],
      ['ord-1049', 'cancelled', 200],
      ['ord-1048', 'ready', 200],
      ['ord-1047', 'ready', 200],
      ['ord-1046', 'delivered', 200],
      ['ord-1044', 'pending', 409],
      ['ord-1045', 'confirmed', 409],
      ['ord-1050', 'pending', 409],
      ['ord-1050', 'delivered', 409],
      ['ord-1050', 'shipped', 422],
      ['ord-9999', 'confirmed', 404],
    ];
    for (const [id, status, expected] of cases) {
      const res = await api('PUT', `/orders/${id}/status`, { status });
      assert.equal(res.status, expected, `${id} -> ${status}`);
      if (expected === 200) assert.equal(res.body.status, status);
    }
  });

  test("walking the bar page's chain stamps the times", async () => {
    for (const status of ['confirmed', 'preparing', 'ready', 'delivered'])
      await api('PUT', '/orders/ord-1050/status', { status });
    const [order] = (await api('GET', '/orders?limit=1')).body;
    assert.equal(order.status, 'delivered');
    for (const stamp of ['confirmed_at', 'ready_at', 'delivered_at'])
      assert.ok(Date.parse(order[stamp]) >= Date.parse(order.created_at), stamp);
  });

  test('a status body that is missing or of the wrong shape is refused', async () => {
    for (const body of [{}, { status: 3 }, [], 'ready'])
      assert.equal((await api('PUT', '/orders/ord-1050/status', body)).status, 422, JSON.stringify(body));
  });
});
