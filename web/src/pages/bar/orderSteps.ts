import type { Order, OrderStatus } from '../../services/orders.service';

// One step forward at a time; delivered and cancelled are final.
const NEXT_STATUS = new Map<string, OrderStatus>([
  ['pending', 'confirmed'],
  ['confirmed', 'preparing'],
  ['preparing', 'ready'],
  ['ready', 'delivered'],
]);

const IN_PROCESS = new Set<string>(['pending', 'confirmed', 'preparing']);

export function nextStatus(status: string): OrderStatus | undefined {
  return NEXT_STATUS.get(status);
}

/** Orders the bar still has to work on; a ready one only waits to be picked up. */
export function countInProcess(orders: Order[]): number {
  return orders.filter((order) => IN_PROCESS.has(order.status)).length;
}

export function countPending(orders: Order[]): number {
  return orders.filter((order) => order.status === 'pending').length;
}
