import { request } from './request';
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

export function listTariffs(token?: string, tenantId?: string): Promise<Tariff[]> {
  return request('GET', '/tariffs', { token, tenantId, reply: 'list' });
}

export function createTariff(data: CreateTariffRequest, token?: string, tenantId?: string): Promise<Tariff> {
  return request('POST', '/tariffs', { token, tenantId, body: data, reply: 'object' });
}

export function updateTariff(
  tariffId: string,
  data: UpdateTariffRequest,
  token?: string,
  tenantId?: string,
): Promise<Tariff> {
  return request('PATCH', `/tariffs/${tariffId}`, { token, tenantId, body: sanitizePayload(data), reply: 'object' });
}

export async function deleteTariff(tariffId: string, token?: string, tenantId?: string): Promise<void> {
  await request('DELETE', `/tariffs/${tariffId}`, { token, tenantId, reply: 'none' });
}

export function createTimeSlot(
  tariffId: string,
  data: CreateTimeSlotRequest,
  token?: string,
  tenantId?: string,
): Promise<TariffTimeSlot> {
  return request('POST', `/tariffs/${tariffId}/time-slots`, { token, tenantId, body: data, reply: 'object' });
}
