import { api } from '../shared/api';
import { buildHeaders } from './request-headers';
import { sanitizePayload } from './sanitize-payload';

export interface Tariff {
  id: string;
  name: string;
  price_per_minute: number;
  description?: string | null;
  is_vip: boolean;
  is_active: boolean;
}

export interface TariffTimeSlot {
  id: string;
  tariff_id: string;
  name: string;
  start_time: string;
  end_time: string;
  price_per_minute: number;
  is_active: boolean;
}

export interface CreateTariffRequest {
  name: string;
  price_per_minute: number;
  description?: string;
  is_vip?: boolean;
}

export type UpdateTariffRequest = Partial<Omit<Tariff, 'id'>>;

export interface CreateTimeSlotRequest {
  name: string;
  start_time: string;
  end_time: string;
  price_per_minute: number;
}

export async function listTariffs(token?: string, tenantId?: string): Promise<Tariff[]> {
  const response = await api.get<Tariff[]>('/tariffs', { headers: buildHeaders(token, tenantId) });
  return response.data;
}

export async function createTariff(data: CreateTariffRequest, token?: string, tenantId?: string): Promise<Tariff> {
  const response = await api.post<Tariff>('/tariffs', data, { headers: buildHeaders(token, tenantId) });
  return response.data;
}

export async function updateTariff(
  tariffId: string,
  data: UpdateTariffRequest,
  token?: string,
  tenantId?: string,
): Promise<Tariff> {
  const response = await api.patch<Tariff>(`/tariffs/${tariffId}`, sanitizePayload(data), {
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}

export async function deleteTariff(tariffId: string, token?: string, tenantId?: string): Promise<void> {
  await api.delete(`/tariffs/${tariffId}`, { headers: buildHeaders(token, tenantId) });
}

export async function createTimeSlot(
  tariffId: string,
  data: CreateTimeSlotRequest,
  token?: string,
  tenantId?: string,
): Promise<TariffTimeSlot> {
  const response = await api.post<TariffTimeSlot>(`/tariffs/${tariffId}/time-slots`, data, {
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}
