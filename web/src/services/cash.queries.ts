import { queryOptions } from '@tanstack/react-query';
import { cashKeys } from '../shared/queryKeys';
import { listCashOperations } from './cash.service';

export const cashQueries = {
  list: (token: string | undefined, tenantId: string | undefined, type: string | undefined) =>
    queryOptions({
      queryKey: cashKeys.list(tenantId, type),
      queryFn: () => listCashOperations(token, type ? { operation_type: type } : {}, tenantId),
    }),
};
