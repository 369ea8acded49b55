import type { Order, OrderStatus } from '../../services/orders.service';
import { asList } from './stationFigures';

const OPEN_STATUSES = new Set<string>(['pending', 'confirmed', 'preparing', 'ready']);

export const SHOWN_ORDERS = 6;
export const SHOWN_LINES = 2;

/** Today's orders that still need the bar's action, in the order received. */
export function openOrders(orders: unknown): Order[] {
  return asList<Order>(orders).filter((order) => OPEN_STATUSES.has(order.status));
}

export interface OrderStep {
  label: string;
  target: OrderStatus;
  primary: boolean;
}

// An order being prepared waits for the bar to finish; cancelling is done on the bar page.
const NEXT_STEP = new Map<string, OrderStep>([
  ['pending', { label: 'Принять', target: 'confirmed', primary: true }],
  ['confirmed', { label: 'Готов', target: 'ready', primary: false }],
  ['ready', { label: 'Выдано', target: 'delivered', primary: false }],
]);

export function nextOrderStep(status: string): OrderStep | undefined {
  return NEXT_STEP.get(status);
}
