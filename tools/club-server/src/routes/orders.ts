import { conflict, notFound, unprocessable } from '../http/errors.ts';
import { jsonObject, oneOf } from '../http/fields.ts';
import { booleanFlag, oneOfQuery, positiveInteger } from '../http/query.ts';
import { ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import { ORDER_STATUSES, type Order, type OrderStatus } from '../state/records.ts';
import { iso, startOfLocalDay } from '../state/time.ts';
import { claimsOf, type ApiRoute, type RequestContext } from './context.ts';

/** The steps the club allows; delivered and cancelled are final. */
const NEXT_STATUSES: Record<OrderStatus, readonly OrderStatus[]> = {
  pending: ['confirmed', 'cancelled'],
  confirmed: ['preparing', 'ready', 'cancelled'],
  preparing: ['ready', 'cancelled'],
  ready: ['delivered'],
  delivered: [],
  cancelled: [],
};

const STAMPED_ON: Partial<Record<OrderStatus, 'confirmed_at' | 'ready_at' | 'delivered_at'>> = {
  confirmed: 'confirmed_at',
  ready: 'ready_at',
  delivered: 'delivered_at',
};

export function orderRoutes(club: Club): ApiRoute[] {
  const ordersOf = (context: RequestContext) =>
    club.state.orders.filter((order) => order.tenant_id === claimsOf(context).tenant_id);
  const placedToday = (order: Order) => Date.parse(order.created_at) >= startOfLocalDay(Date.now());

  return [
    {
      method: 'GET',
      path: '/orders',
      access: 'tenant',
      handler: (context) => {
        const { query } = context;
        const status = oneOfQuery(ORDER_STATUSES, query, 'status');
        const stationId = query.get('station_id');
        const userId = query.get('user_id');
        const todayOnly = booleanFlag(query, 'today_only') ?? false;
        const limit = positiveInteger(query, 'limit');
        const rows = ordersOf(context)
          .filter((order) => status === undefined || order.status === status)
          .filter((order) => stationId === null || order.station_id === stationId)
          .filter((order) => userId === null || order.user_id === userId)
          .filter((order) => !todayOnly || placedToday(order))
          .sort((a, b) => Date.parse(b.created_at) - Date.parse(a.created_at));
        return ok(rows.slice(0, limit));
      },
    },
    {
      method: 'GET',
      path: '/orders/stats/today',
      access: 'tenant',
      handler: (context) => {
        const today = ordersOf(context).filter(placedToday);
        const byStatus = Object.fromEntries(
          ORDER_STATUSES.map((status) => [status, today.filter((order) => order.status === status).length]),
        );
        const revenue = today
          .filter((order) => order.status !== 'cancelled')
          .reduce((sum, order) => sum + order.total_price, 0);
        return ok({ total_orders: today.length, total_revenue: revenue, by_status: byStatus });
      },
    },
    {
      method: 'PUT',
      path: '/orders/:id/status',
      access: 'tenant',
      handler: async (context, { id }) => {
        const order = ordersOf(context).find((candidate) => candidate.id === id) ?? missingOrder();
        const target = oneOf(ORDER_STATUSES, jsonObject(await context.readBody()), 'status');
        if (target === undefined) throw unprocessable("Field 'status' is required");
        if (!NEXT_STATUSES[order.status].includes(target))
          throw conflict(`Cannot change order status from ${order.status} to ${target}`);
        order.status = target;
        const stamp = STAMPED_ON[target];
        if (stamp) order[stamp] = iso(Date.now());
        return ok(order);
      },
    },
  ];
}

function missingOrder(): never {
  throw notFound('Order not found');
}
