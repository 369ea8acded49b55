import { api } from '../shared/api';
import { buildHeaders } from './request-headers';

// Open value set: the server may add states, which the page shows as they come.
export type ReservationStatus =
  | 'pending'
  | 'confirmed'
  | 'active'
  | 'completed'
  | 'cancelled'
  | 'expired'
  | (string & {});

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
export async function listReservations(
  token?: string,
  params: ListReservationsParams = {},
  tenantId?: string,
): Promise<ReservationResponse[]> {
  const response = await api.get<ReservationResponse[]>('/reservations', {
    params,
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}

export async function createReservation(
  payload: ReservationCreateInput,
  token?: string,
  tenantId?: string,
): Promise<ReservationResponse> {
  const response = await api.post<ReservationResponse>('/reservations', payload, {
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}

async function postReservationAction(
  reservationId: string,
  action: 'cancel' | 'activate',
  token?: string,
  tenantId?: string,
): Promise<ReservationResponse> {
  const response = await api.post<ReservationResponse>(
    `/reservations/${reservationId}/${action}`,
    {},
    { headers: buildHeaders(token, tenantId) },
  );
  return response.data;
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

export async function deleteReservation(
  reservationId: string,
  token?: string,
  tenantId?: string,
): Promise<void> {
  await api.delete(`/reservations/${reservationId}`, { headers: buildHeaders(token, tenantId) });
}
