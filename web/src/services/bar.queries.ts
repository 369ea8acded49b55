import { queryOptions } from '@tanstack/react-query';
import { getCategories, getItems } from './bar.service';

export const barKeys = {
  categories: (tenantId?: string) => ['bar-categories', tenantId] as const,
  items: (tenantId?: string) => ['bar-items', tenantId] as const,
};

// The bar keeps its whole menu in view, inactive categories and unavailable items included.
export const barQueries = {
  categories: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: barKeys.categories(tenantId), queryFn: () => getCategories(token, tenantId, true) }),
  items: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: barKeys.items(tenantId), queryFn: () => getItems(token, tenantId, undefined, true) }),
};
