import { request } from './request';

// Open value set: the server may add states, which the page shows as they come.
export type ReservationStatus =
  'pending' | 'confirmed' | 'active' | 'completed' | 'cancelled' | 'expired' | (string & {});

export interface ReservationResponse {
  id: string;
  tenant_id: string;
  station_id: string | null;
  group_id: string | null;
  user_id: string;
  start_time: string;
  duration_minutes: number;
  status: ReservationStatus;
  deposit_amount: number | null;
  notes: string | null;
  created_at: string;
  cancelled_at: string | null;
  activated_at: string | null;
}

export interface ReservationCreateInput {
  station_id?: string | null;
  group_id?: string | null;
  user_id: string;
  /** ISO 8601 date-time in UTC. */
  start_time: string;
  duration_minutes: number;
  deposit_amount?: number | null;
  notes?: string | null;
}

export interface ListReservationsParams {
  user_id?: string;
  station_id?: string;
  group_id?: string;
  status?: string;
  offset?: number;
  limit?: number;
}

// Undefined and null query values are left out by the client, so an empty record sends no query.
export function listReservations(
  token?: string,
  params: ListReservationsParams = {},
  tenantId?: string,
): Promise<ReservationResponse[]> {
  return request('GET', '/reservations', { token, tenantId, params, reply: 'list' });
}

export function createReservation(
  payload: ReservationCreateInput,
  token?: string,
  tenantId?: string,
): Promise<ReservationResponse> {
  return request('POST', '/reservations', { token, tenantId, body: payload, reply: 'object' });
}

function postReservationAction(
  reservationId: string,
  action: 'cancel' | 'activate',
  token?: string,
  tenantId?: string,
): Promise<ReservationResponse> {
  return request('POST', `/reservations/${reservationId}/${action}`, { token, tenantId, body: {}, reply: 'object' });
}

export function cancelReservation(
  reservationId: string,
  token?: string,
  tenantId?: string,
): Promise<ReservationResponse> {
  return postReservationAction(reservationId, 'cancel', token, tenantId);
}

export function activateReservation(
  reservationId: string,
  token?: string,
  tenantId?: string,
): Promise<ReservationResponse> {
  return postReservationAction(reservationId, 'activate', token, tenantId);
}

export async function deleteReservation(reservationId: string, token?: string, tenantId?: string): Promise<void> {
  await request('DELETE', `/reservations/${reservationId}`, { token, tenantId, reply: 'none' });
}
