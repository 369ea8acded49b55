import { queryOptions } from '@tanstack/react-query';
import { listTariffs } from './tariff.service';

export const tariffKeys = {
  club: (tenantId?: string) => ['tariffs', tenantId] as const,
};

export const tariffQueries = {
  club: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: tariffKeys.club(tenantId), queryFn: () => listTariffs(token, tenantId) }),
};
