import { queryOptions } from '@tanstack/react-query';
import { getOrders, getTodayStats } from './orders.service';

const allDashboards = ['bar-orders-dashboard'] as const;

export const orderKeys = {
  /** The bar page's orders of today. */
  today: (tenantId?: string) => ['orders', tenantId] as const,
  todayStats: (tenantId?: string) => ['orders-stats', tenantId] as const,
  /** Every club's dashboard order widget, for marking them stale after a status change there. */
  allDashboards,
  dashboard: (tenantId?: string) => [...allDashboards, tenantId] as const,
  pendingBadge: (tenantId?: string) => ['orders-pending-sidebar', tenantId] as const,
};

export const orderQueries = {
  today: (token?: string, tenantId?: string) =>
    queryOptions({
      queryKey: orderKeys.today(tenantId),
      queryFn: () => getOrders(token, tenantId, { today_only: true }),
    }),
  todayStats: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: orderKeys.todayStats(tenantId), queryFn: () => getTodayStats(token, tenantId) }),
  dashboard: (token?: string, tenantId?: string) =>
    queryOptions({
      queryKey: orderKeys.dashboard(tenantId),
      queryFn: () => getOrders(token, tenantId, { today_only: true }),
    }),
  /** Today's pending orders, counted by the side menu's badge. */
  pendingBadge: (token?: string, tenantId?: string) =>
    queryOptions({
      queryKey: orderKeys.pendingBadge(tenantId),
      queryFn: () => getOrders(token, tenantId, { status: 'pending', today_only: true }),
    }),
};
