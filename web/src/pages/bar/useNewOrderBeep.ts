import { useEffect, useRef } from 'react';
import type { Order } from '../../services/orders.service';
import { playNewOrderBeep } from './newOrderBeep';
import { countPending } from './orderCounts';

/** Beeps whenever a fresh list holds more pending orders than the one before it on this visit. */
export function useNewOrderBeep(orders: Order[] | undefined): void {
  const prevPendingCountRef = useRef(0);
  useEffect(() => {
    if (orders === undefined) return;
    const pending = countPending(orders);
    if (pending > prevPendingCountRef.current) playNewOrderBeep();
    prevPendingCountRef.current = pending;
  }, [orders]);
}
