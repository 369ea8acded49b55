import { useQuery } from '@tanstack/react-query';
import { getCategories, getItems } from '../../services/bar.service';
import { getOrders, getTodayStats } from '../../services/orders.service';
import { useAuth } from '../../shared/auth';

const ORDERS_REFETCH_MS = 10_000;
const STATS_REFETCH_MS = 30_000;

export const barKeys = {
  categories: (tenantId?: string) => ['bar-categories', tenantId],
  items: (tenantId?: string) => ['bar-items', tenantId],
  orders: (tenantId?: string) => ['orders', tenantId],
  orderStats: (tenantId?: string) => ['orders-stats', tenantId],
};

// The bar keeps its whole menu in view, inactive categories and unavailable items included.
export function useBarCategories() {
  const { token, tenantId } = useAuth();
  return useQuery({ queryKey: barKeys.categories(tenantId), queryFn: () => getCategories(token, tenantId, true) });
}

export function useBarItems() {
  const { token, tenantId } = useAuth();
  return useQuery({ queryKey: barKeys.items(tenantId), queryFn: () => getItems(token, tenantId, undefined, true) });
}

// Polling pauses while the console is hidden, the query cache's default.
export function useTodayOrders() {
  const { token, tenantId } = useAuth();
  return useQuery({
    queryKey: barKeys.orders(tenantId),
    queryFn: () => getOrders(token, tenantId, { today_only: true }),
    refetchInterval: ORDERS_REFETCH_MS,
  });
}

export function useTodayOrderStats() {
  const { token, tenantId } = useAuth();
  return useQuery({
    queryKey: barKeys.orderStats(tenantId),
    queryFn: () => getTodayStats(token, tenantId),
    refetchInterval: STATS_REFETCH_MS,
  });
}
