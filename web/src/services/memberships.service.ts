import { request } from './request';

export interface MembershipResponse {
  id: string;
  user_id: string;
  tariff_id: string;
  tariff_name: string;
  purchased_at: string;
  expires_at: string;
  remaining_minutes: number | null;
  total_minutes: number | null;
  status: string;
  price_paid: number;
  notes: string | null;
  cancelled_at: string | null;
}

export interface MembershipCreateInput {
  user_id: string;
  tariff_id: string;
  tariff_name: string;
  expires_at: string;
  price_paid: number;
  remaining_minutes?: number | null;
  total_minutes?: number | null;
  notes?: string | null;
}

export interface ListMembershipsParams {
  user_id?: string;
  status?: string;
  offset?: number;
  limit?: number;
}

// Undefined and null query values are left out by the client, so an empty record sends no query.
export function listMemberships(
  token?: string,
  params: ListMembershipsParams = {},
  tenantId?: string,
): Promise<MembershipResponse[]> {
  return request('GET', '/memberships', { token, tenantId, params, reply: 'list' });
}

export function createMembership(
  payload: MembershipCreateInput,
  token?: string,
  tenantId?: string,
): Promise<MembershipResponse> {
  return request('POST', '/memberships', { token, tenantId, body: payload, reply: 'object' });
}

export function cancelMembership(membershipId: string, token?: string, tenantId?: string): Promise<MembershipResponse> {
  return request('POST', `/memberships/${membershipId}/cancel`, { token, tenantId, body: {}, reply: 'object' });
}

export async function deleteMembership(membershipId: string, token?: string, tenantId?: string): Promise<void> {
  await request('DELETE', `/memberships/${membershipId}`, { token, tenantId, reply: 'none' });
}
