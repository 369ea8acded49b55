import { queryOptions } from '@tanstack/react-query';
import { orderKeys } from '../shared/queryKeys';
import { getOrders, getTodayStats } from './orders.service';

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
