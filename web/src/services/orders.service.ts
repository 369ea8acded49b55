import { isRecord } from '../shared/listEntries';
import { buildHeaders } from './request-headers';
import { request } from './request';

export { buildHeaders };

export type OrderStatus = 'pending' | 'confirmed' | 'preparing' | 'ready' | 'delivered' | 'cancelled';

export interface OrderItem {
  id: string;
  bar_item_id: string;
  item_name: string;
  quantity: number;
  unit_price: number;
  subtotal: number;
}

export interface Order {
  id: string;
  user_id: string;
  station_id?: string;
  order_number: number;
  total_price: number;
  status: OrderStatus;
  notes?: string;
  items: OrderItem[];
  created_at: string;
  confirmed_at?: string;
  ready_at?: string;
  delivered_at?: string;
}

export interface OrderStats {
  total_orders: number;
  total_revenue: number;
  by_status: Record<string, number>;
}

export interface OrderFilters {
  status?: OrderStatus;
  station_id?: string;
  user_id?: string;
  today_only?: boolean;
  limit?: number;
}

const STATUS_PRESENTATION = new Map<string, { label: string; color: string }>([
  ['pending', { label: 'Ожидает', color: 'gold' }],
  ['confirmed', { label: 'Подтвержден', color: 'blue' }],
  ['preparing', { label: 'Готовится', color: 'orange' }],
  ['ready', { label: 'Готов', color: 'green' }],
  ['delivered', { label: 'Доставлен', color: 'default' }],
  ['cancelled', { label: 'Отменен', color: 'red' }],
]);

// An order moves forward one step at a time, one status change per step; delivered and cancelled
// are final. The dashboard leaves the preparing to the bar page: it moves a confirmed order straight
// to ready and offers no step while the bar prepares one.
const NEXT_STATUS = new Map<string, { bar: OrderStatus; dashboard?: OrderStatus }>([
  ['pending', { bar: 'confirmed', dashboard: 'confirmed' }],
  ['confirmed', { bar: 'preparing', dashboard: 'ready' }],
  ['preparing', { bar: 'ready' }],
  ['ready', { bar: 'delivered', dashboard: 'delivered' }],
]);

export type OrderScreen = 'bar' | 'dashboard';

/** An order's lines that can be shown; an order that came without a list of them has none. */
export function orderLines(order: Order): OrderItem[] {
  return Array.isArray(order.items) ? order.items.filter(isRecord) : [];
}

// Absent filters are left out by the client, so no filters means no query string.
export function getOrders(token?: string, tenantId?: string, filters?: OrderFilters): Promise<Order[]> {
  return request('GET', '/orders', { token, tenantId, params: filters, reply: 'list' });
}

export function updateOrderStatus(
  orderId: string,
  status: OrderStatus,
  token?: string,
  tenantId?: string,
): Promise<Order> {
  return request('PUT', `/orders/${orderId}/status`, { token, tenantId, body: { status }, reply: 'object' });
}

export function getTodayStats(token?: string, tenantId?: string): Promise<OrderStats> {
  return request('GET', '/orders/stats/today', { token, tenantId, reply: 'object' });
}

export function getStatusLabel(status: string): string {
  return STATUS_PRESENTATION.get(status)?.label ?? status;
}

export function getStatusColor(status: string): string {
  return STATUS_PRESENTATION.get(status)?.color ?? 'default';
}

/** The step the given screen offers from this status, if any. */
export function nextStatus(status: string, screen: OrderScreen): OrderStatus | undefined {
  return NEXT_STATUS.get(status)?.[screen];
}

/** An order not yet delivered or cancelled: it still needs the bar's action. */
export function isOpenOrder(order: Pick<Order, 'status'>): boolean {
  return NEXT_STATUS.has(order.status);
}
