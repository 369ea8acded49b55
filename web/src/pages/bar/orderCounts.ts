import { isOpenOrder, type Order } from '../../services/orders.service';

/** Orders the bar still has to work on; a ready one only waits to be picked up. */
export function countInProcess(orders: Order[]): number {
  return orders.filter((order) => isOpenOrder(order) && order.status !== 'ready').length;
}

export function countPending(orders: Order[]): number {
  return orders.filter((order) => order.status === 'pending').length;
}
