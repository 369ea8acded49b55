import { queryOptions } from '@tanstack/react-query';
import { getDashboardStats, listSessions } from './sessions.service';
import { sessionKeys } from './sessions.keys';

export const SESSIONS_PAGE_SIZE = 20;
/** The analytics page works its period figures out over the latest sessions of this many. */
export const ANALYTICS_SESSIONS = 100;

export const sessionQueries = {
  /** One page of one status filter; the filter "all" asks for every status. */
  page: (token: string | undefined, tenantId: string | undefined, statusFilter: string, page: number) =>
    queryOptions({
      queryKey: sessionKeys.page(tenantId, statusFilter, page),
      queryFn: () =>
        listSessions(
          token,
          { status_filter: statusFilter === 'all' ? undefined : statusFilter, page, page_size: SESSIONS_PAGE_SIZE },
          tenantId,
        ),
    }),
  analytics: (token?: string, tenantId?: string) =>
    queryOptions({
      queryKey: sessionKeys.analytics(tenantId),
      queryFn: () => listSessions(token, { page_size: ANALYTICS_SESSIONS }, tenantId),
    }),
  dashboardStats: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: sessionKeys.dashboardStats(tenantId), queryFn: () => getDashboardStats(token, tenantId) }),
};
