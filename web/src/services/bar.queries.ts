import { queryOptions } from '@tanstack/react-query';
import { barKeys } from '../shared/queryKeys';
import { getCategories, getItems } from './bar.service';

// The bar keeps its whole menu in view, inactive categories and unavailable items included.
export const barQueries = {
  categories: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: barKeys.categories(tenantId), queryFn: () => getCategories(token, tenantId, true) }),
  items: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: barKeys.items(tenantId), queryFn: () => getItems(token, tenantId, undefined, true) }),
};
