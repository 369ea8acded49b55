import { request } from './request';

export interface BarCategory {
  id: string;
  name: string;
  description?: string;
  icon?: string;
  sort_order: number;
  is_active: boolean;
  items_count: number;
}

export interface BarItem {
  id: string;
  category_id: string;
  name: string;
  description?: string;
  price: number;
  image_url?: string;
  is_available: boolean;
  stock_quantity?: number | null;
  sort_order: number;
}

// Keys the form left empty stay out of a body; a cleared number goes out as null.
export interface CreateCategoryRequest {
  name: string;
  description?: string;
  icon?: string;
  sort_order?: number | null;
}

export interface UpdateCategoryRequest extends Partial<CreateCategoryRequest> {
  is_active?: boolean;
}

export interface CreateItemRequest {
  category_id: string;
  name: string;
  description?: string;
  price: number;
  image_url?: string;
  stock_quantity?: number | null;
  sort_order?: number | null;
}

export interface UpdateItemRequest extends Partial<CreateItemRequest> {
  is_available?: boolean;
}

export function getCategories(token?: string, tenantId?: string, includeInactive = false): Promise<BarCategory[]> {
  return request('GET', '/bar/categories', {
    token,
    tenantId,
    params: { include_inactive: includeInactive },
    reply: 'list',
  });
}

export function createCategory(body: CreateCategoryRequest, token?: string, tenantId?: string): Promise<BarCategory> {
  return request('POST', '/bar/categories', { token, tenantId, body, reply: 'object' });
}

export function updateCategory(
  categoryId: string,
  body: UpdateCategoryRequest,
  token?: string,
  tenantId?: string,
): Promise<BarCategory> {
  return request('PUT', `/bar/categories/${categoryId}`, { token, tenantId, body, reply: 'object' });
}

export async function deleteCategory(categoryId: string, token?: string, tenantId?: string): Promise<void> {
  await request('DELETE', `/bar/categories/${categoryId}`, { token, tenantId, reply: 'none' });
}

// Without a category the client leaves `category_id` out of the query.
export function getItems(
  token?: string,
  tenantId?: string,
  categoryId?: string,
  includeUnavailable = false,
): Promise<BarItem[]> {
  const params = { category_id: categoryId, include_unavailable: includeUnavailable };
  return request('GET', '/bar/items', { token, tenantId, params, reply: 'list' });
}

export function createItem(body: CreateItemRequest, token?: string, tenantId?: string): Promise<BarItem> {
  return request('POST', '/bar/items', { token, tenantId, body, reply: 'object' });
}

export function updateItem(
  itemId: string,
  body: UpdateItemRequest,
  token?: string,
  tenantId?: string,
): Promise<BarItem> {
  return request('PUT', `/bar/items/${itemId}`, { token, tenantId, body, reply: 'object' });
}

export async function deleteItem(itemId: string, token?: string, tenantId?: string): Promise<void> {
  await request('DELETE', `/bar/items/${itemId}`, { token, tenantId, reply: 'none' });
}
