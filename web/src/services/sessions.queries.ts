import { queryOptions } from '@tanstack/react-query';
import { getDashboardStats, listSessions } from './sessions.service';

export const SESSIONS_PAGE_SIZE = 20;
/** The analytics page works its period figures out over the latest sessions of this many. */
export const ANALYTICS_SESSIONS = 100;

// The push channel writes the club's sessions under this very value: the values stay as they are.
// Members are built on their family's root, so marking the root stale marks every member.
const all = ['sessions'] as const;
const club = (tenantId?: string) => [...all, tenantId] as const;

export const sessionKeys = {
  /** Every sessions entry: the push-fed one and each filter's pages, whichever club. */
  all,
  /** Written by the push channel; no page reads it. */
  club,
  page: (tenantId: string | undefined, statusFilter: string, page: number) =>
    [...club(tenantId), statusFilter, page] as const,
  analytics: (tenantId?: string) => ['sessions-analytics', tenantId] as const,
  /** Shared by the dashboard and the analytics page. */
  dashboardStats: (tenantId?: string) => ['dashboard-stats', tenantId] as const,
};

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
