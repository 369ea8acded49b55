import { queryOptions } from '@tanstack/react-query';
import { pcGroupKeys } from '../shared/queryKeys';
import { listPCGroups } from './pcgroups.service';

export const pcGroupQueries = {
  club: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: pcGroupKeys.club(tenantId), queryFn: () => listPCGroups(token, tenantId) }),
  dashboard: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: pcGroupKeys.dashboard(tenantId), queryFn: () => listPCGroups(token, tenantId) }),
};
