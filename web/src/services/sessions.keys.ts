// Apart from the queries, so that the frame (the push channel, the side menu) names these entries
// without loading the request module.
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
