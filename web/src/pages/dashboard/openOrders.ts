import { isOpenOrder, nextStatus, type Order, type OrderStatus } from '../../services/orders.service';
import { asList } from './stationFigures';

export const SHOWN_ORDERS = 6;
export const SHOWN_LINES = 2;

/** Today's orders that still need the bar's action, in the order received. */
export function openOrders(orders: unknown): Order[] {
  return asList<Order>(orders).filter(isOpenOrder);
}

export interface OrderStep {
  label: string;
  target: OrderStatus;
  primary: boolean;
}

// The button of each step the widget offers, by the status it leads to; cancelling is done on the
// bar page.
const STEP_BUTTONS = new Map<string, Omit<OrderStep, 'target'>>([
  ['confirmed', { label: 'Принять', primary: true }],
  ['ready', { label: 'Готов', primary: false }],
  ['delivered', { label: 'Выдано', primary: false }],
]);

export function nextOrderStep(status: string): OrderStep | undefined {
  const target = nextStatus(status, 'dashboard');
  const button = target === undefined ? undefined : STEP_BUTTONS.get(target);
  return target === undefined || button === undefined ? undefined : { ...button, target };
}
