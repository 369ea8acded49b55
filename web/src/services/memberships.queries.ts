import { queryOptions } from '@tanstack/react-query';
import { listMemberships } from './memberships.service';

export const membershipKeys = {
  club: (tenantId?: string) => ['memberships', tenantId] as const,
};

export const membershipQueries = {
  club: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: membershipKeys.club(tenantId), queryFn: () => listMemberships(token, {}, tenantId) }),
};
