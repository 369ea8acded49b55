import { queryOptions } from '@tanstack/react-query';
import { listCashOperations } from './cash.service';

export const cashKeys = {
  /** The operations of one type, or of all types while none is chosen. */
  list: (tenantId: string | undefined, type: string | undefined) => ['cash', tenantId, type] as const,
};

export const cashQueries = {
  list: (token: string | undefined, tenantId: string | undefined, type: string | undefined) =>
    queryOptions({
      queryKey: cashKeys.list(tenantId, type),
      queryFn: () => listCashOperations(token, type ? { operation_type: type } : {}, tenantId),
    }),
};
