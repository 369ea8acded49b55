import { api } from '../shared/api';
import { buildHeaders } from './request-headers';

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

export async function getCategories(
  token?: string,
  tenantId?: string,
  includeInactive = false,
): Promise<BarCategory[]> {
  const response = await api.get<BarCategory[]>('/bar/categories', {
    params: { include_inactive: includeInactive },
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}

export async function createCategory(
  body: CreateCategoryRequest,
  token?: string,
  tenantId?: string,
): Promise<BarCategory> {
  const response = await api.post<BarCategory>('/bar/categories', body, { headers: buildHeaders(token, tenantId) });
  return response.data;
}

export async function updateCategory(
  categoryId: string,
  body: UpdateCategoryRequest,
  token?: string,
  tenantId?: string,
): Promise<BarCategory> {
  const response = await api.put<BarCategory>(`/bar/categories/${categoryId}`, body, {
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}

export async function deleteCategory(categoryId: string, token?: string, tenantId?: string): Promise<void> {
  await api.delete(`/bar/categories/${categoryId}`, { headers: buildHeaders(token, tenantId) });
}

// Without a category the client leaves `category_id` out of the query.
export async function getItems(
  token?: string,
  tenantId?: string,
  categoryId?: string,
  includeUnavailable = false,
): Promise<BarItem[]> {
  const response = await api.get<BarItem[]>('/bar/items', {
    params: { category_id: categoryId, include_unavailable: includeUnavailable },
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}

export async function createItem(body: CreateItemRequest, token?: string, tenantId?: string): Promise<BarItem> {
  const response = await api.post<BarItem>('/bar/items', body, { headers: buildHeaders(token, tenantId) });
  return response.data;
}

export async function updateItem(
  itemId: string,
  body: UpdateItemRequest,
  token?: string,
  tenantId?: string,
): Promise<BarItem> {
  const response = await api.put<BarItem>(`/bar/items/${itemId}`, body, { headers: buildHeaders(token, tenantId) });
  return response.data;
}

export async function deleteItem(itemId: string, token?: string, tenantId?: string): Promise<void> {
  await api.delete(`/bar/items/${itemId}`, { headers: buildHeaders(token, tenantId) });
}
