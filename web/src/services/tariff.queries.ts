import { queryOptions } from '@tanstack/react-query';
import { tariffKeys } from '../shared/queryKeys';
import { listTariffs } from './tariff.service';

export const tariffQueries = {
  club: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: tariffKeys.club(tenantId), queryFn: () => listTariffs(token, tenantId) }),
};
