import { request, type ReplyShape } from './request';
import { sanitizePayload } from './sanitize-payload';

export type StationStatus = 'online' | 'offline' | 'occupied' | 'pending' | 'suspended' | 'maintenance';

export interface StationResponse {
  id: string;
  tenant_id: string;
  name: string;
  host: string;
  status: StationStatus;
  notes: string | null;
  config: Record<string, unknown> | null;
  created_at: string;
  updated_at: string;
  last_seen_at: string | null;
  group_id?: string | null;
  hostname?: string | null;
  os_info?: string | null;
  hardware_id?: string | null;
  client_version?: string | null;
  cpu_usage?: number | null;
  memory_usage?: number | null;
  gpu_usage?: number | null;
  current_game?: string | null;
}

export type Station = StationResponse;

export interface StationCreateInput {
  name: string;
  host: string;
  status?: string;
  notes?: string | null;
  tenant_id?: string;
}

export interface StationUpdateInput {
  name?: string;
  host?: string;
  status?: string;
  notes?: string | null;
  config?: Record<string, unknown> | null;
  last_seen_at?: string | null;
}

export interface ListStationsParams {
  status?: string;
  page?: number;
  page_size?: number;
}

export interface StationActionResponse {
  station_id: string;
  status: string;
  issued_at: string;
}

export type StationCommandType =
  'restart' | 'shutdown' | 'lock_screen' | 'unlock_screen' | 'show_message' | 'force_logout';

export interface StationCommandRequest {
  command_type: StationCommandType;
  payload?: Record<string, unknown>;
}

export interface StationCommandResponse {
  id: string;
  type: string;
  payload: Record<string, unknown>;
  issued_at: string;
}

export interface WakeOnLanResponse {
  station_id: string;
  mac_address: string;
  status: string;
  message: string;
}

export interface BulkCommandResult {
  station_id: string;
  success: boolean;
  error?: string | null;
}

export interface BulkCommandResponse {
  total: number;
  successful: number;
  failed: number;
  results: BulkCommandResult[];
}

// Undefined and null query values are left out by the client, so an empty record sends no query.
export function listStations(
  token?: string,
  params: ListStationsParams = {},
  tenantId?: string,
): Promise<StationResponse[]> {
  return request('GET', '/stations', { token, tenantId, params, reply: 'list' });
}

export function getStation(stationId: string, token?: string, tenantId?: string): Promise<StationResponse> {
  return request('GET', `/stations/${stationId}`, { token, tenantId, reply: 'object' });
}

export function createStation(
  payload: StationCreateInput,
  token?: string,
  tenantId?: string,
): Promise<StationResponse> {
  const body = tenantId ? { ...payload, tenant_id: tenantId } : payload;
  return request('POST', '/stations', { token, tenantId, body, reply: 'object' });
}

export function updateStation(
  stationId: string,
  payload: StationUpdateInput,
  token?: string,
  tenantId?: string,
): Promise<StationResponse> {
  return request('PATCH', `/stations/${stationId}`, {
    token,
    tenantId,
    body: sanitizePayload(payload),
    reply: 'object',
  });
}

function postStationAction<T>(
  stationId: string,
  action: string,
  reply: ReplyShape,
  token?: string,
  tenantId?: string,
): Promise<T> {
  return request('POST', `/stations/${stationId}/${action}`, { token, tenantId, body: {}, reply });
}

export function restartStation(stationId: string, token?: string, tenantId?: string): Promise<StationActionResponse> {
  return postStationAction(stationId, 'actions/restart', 'object', token, tenantId);
}

export function sendStationCommand(
  stationId: string,
  command: StationCommandRequest,
  token?: string,
  tenantId?: string,
): Promise<StationCommandResponse> {
  return request('POST', `/stations/${stationId}/commands`, { token, tenantId, body: command, reply: 'object' });
}

export function shutdownStation(stationId: string, token?: string, tenantId?: string): Promise<StationCommandResponse> {
  return sendStationCommand(stationId, { command_type: 'shutdown' }, token, tenantId);
}

export function sendMessageToStation(
  stationId: string,
  title: string,
  message: string,
  token?: string,
  tenantId?: string,
): Promise<StationCommandResponse> {
  return sendStationCommand(stationId, { command_type: 'show_message', payload: { title, message } }, token, tenantId);
}

export function approveStation(stationId: string, token?: string, tenantId?: string): Promise<StationResponse> {
  return postStationAction(stationId, 'approve', 'object', token, tenantId);
}

export async function rejectStation(stationId: string, token?: string, tenantId?: string): Promise<void> {
  await postStationAction<unknown>(stationId, 'reject', 'none', token, tenantId);
}

export function wakeStation(stationId: string, token?: string, tenantId?: string): Promise<WakeOnLanResponse> {
  return postStationAction(stationId, 'wake', 'object', token, tenantId);
}

export function bulkSendCommand(
  stationIds: string[],
  commandType: string,
  token?: string,
  tenantId?: string,
): Promise<BulkCommandResponse> {
  const body = { station_ids: stationIds, command_type: commandType };
  return request('POST', '/stations/bulk/command', { token, tenantId, body, reply: 'object' });
}

export function bulkWakeStations(
  stationIds: string[],
  token?: string,
  tenantId?: string,
): Promise<BulkCommandResponse> {
  return request('POST', '/stations/bulk/wake', {
    token,
    tenantId,
    body: { station_ids: stationIds },
    reply: 'object',
  });
}
