import { queryOptions } from '@tanstack/react-query';
import { listPCGroups } from './pcgroups.service';

export const pcGroupKeys = {
  /** Shared by the PC groups page and the reservations page. */
  club: (tenantId?: string) => ['pcgroups', tenantId] as const,
  dashboard: (tenantId?: string) => ['pcgroups-dashboard', tenantId] as const,
};

export const pcGroupQueries = {
  club: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: pcGroupKeys.club(tenantId), queryFn: () => listPCGroups(token, tenantId) }),
  dashboard: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: pcGroupKeys.dashboard(tenantId), queryFn: () => listPCGroups(token, tenantId) }),
};
