import { queryOptions } from '@tanstack/react-query';
import { membershipKeys } from '../shared/queryKeys';
import { listMemberships } from './memberships.service';

export const membershipQueries = {
  club: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: membershipKeys.club(tenantId), queryFn: () => listMemberships(token, {}, tenantId) }),
};
