import { api } from '../shared/api';
import { buildHeaders } from './request-headers';
import { sanitizePayload } from './sanitize-payload';

export interface PCGroupResponse {
  id: string;
  tenant_id: string;
  name: string;
  description: string | null;
  color: string | null;
  priority: number;
  created_at: string;
  updated_at: string;
}

export interface PCGroupCreateInput {
  name: string;
  description?: string | null;
  color?: string | null;
  priority?: number;
}

export interface PCGroupUpdateInput {
  name?: string;
  description?: string | null;
  color?: string | null;
  priority?: number;
}

export async function listPCGroups(token?: string, tenantId?: string): Promise<PCGroupResponse[]> {
  const response = await api.get<PCGroupResponse[]>('/pc-groups', {
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}

export async function createPCGroup(
  payload: PCGroupCreateInput,
  token?: string,
  tenantId?: string,
): Promise<PCGroupResponse> {
  const response = await api.post<PCGroupResponse>('/pc-groups', payload, {
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}

export async function updatePCGroup(
  groupId: string,
  payload: PCGroupUpdateInput,
  token?: string,
  tenantId?: string,
): Promise<PCGroupResponse> {
  const response = await api.patch<PCGroupResponse>(
    `/pc-groups/${groupId}`,
    sanitizePayload(payload),
    { headers: buildHeaders(token, tenantId) },
  );
  return response.data;
}

export async function deletePCGroup(groupId: string, token?: string, tenantId?: string): Promise<void> {
  await api.delete(`/pc-groups/${groupId}`, { headers: buildHeaders(token, tenantId) });
}
