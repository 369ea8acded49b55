import { api } from '../shared/api';
import { buildHeaders } from './request-headers';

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
export async function listMemberships(
  token?: string,
  params: ListMembershipsParams = {},
  tenantId?: string,
): Promise<MembershipResponse[]> {
  const response = await api.get<MembershipResponse[]>('/memberships', {
    params,
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}

export async function createMembership(
  payload: MembershipCreateInput,
  token?: string,
  tenantId?: string,
): Promise<MembershipResponse> {
  const response = await api.post<MembershipResponse>('/memberships', payload, {
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}

export async function cancelMembership(
  membershipId: string,
  token?: string,
  tenantId?: string,
): Promise<MembershipResponse> {
  const response = await api.post<MembershipResponse>(
    `/memberships/${membershipId}/cancel`,
    {},
    { headers: buildHeaders(token, tenantId) },
  );
  return response.data;
}

export async function deleteMembership(
  membershipId: string,
  token?: string,
  tenantId?: string,
): Promise<void> {
  await api.delete(`/memberships/${membershipId}`, { headers: buildHeaders(token, tenantId) });
}
