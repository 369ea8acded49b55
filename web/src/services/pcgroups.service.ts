import { request } from './request';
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

export function listPCGroups(token?: string, tenantId?: string): Promise<PCGroupResponse[]> {
  return request('GET', '/pc-groups', { token, tenantId, reply: 'list' });
}

export function createPCGroup(
  payload: PCGroupCreateInput,
  token?: string,
  tenantId?: string,
): Promise<PCGroupResponse> {
  return request('POST', '/pc-groups', { token, tenantId, body: payload, reply: 'object' });
}

export function updatePCGroup(
  groupId: string,
  payload: PCGroupUpdateInput,
  token?: string,
  tenantId?: string,
): Promise<PCGroupResponse> {
  return request('PATCH', `/pc-groups/${groupId}`, {
    token,
    tenantId,
    body: sanitizePayload(payload),
    reply: 'object',
  });
}

export async function deletePCGroup(groupId: string, token?: string, tenantId?: string): Promise<void> {
  await request('DELETE', `/pc-groups/${groupId}`, { token, tenantId, reply: 'none' });
}
