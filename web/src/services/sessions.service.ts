import { request } from './request';

/** Open set: a server may report states beyond these three. */
export type SessionStatus = 'active' | 'paused' | 'stopped' | (string & {});

export interface SessionResponse {
  id: string;
  user_id: string;
  username: string | null;
  station_id: string;
  station_name: string | null;
  status: SessionStatus;
  started_at: string;
  finished_at: string | null;
  duration_minutes: number | null;
  cost: number | null;
}

export interface SessionListResponse {
  sessions: SessionResponse[];
  total: number;
}

export interface ListSessionsParams {
  status_filter?: string;
  page?: number;
  page_size?: number;
}

/** A new session: the player plays on the station at the tariff's price. */
export interface SessionStartRequest {
  station_id: string;
  user_id: string;
  tariff_id: string;
}

export interface SessionStopRequest {
  note?: string | null;
}

export interface SessionStopResponse {
  id: string;
  status: string;
  duration_minutes: number;
  cost: number;
  balance_after: number;
}

export interface DashboardSessionStats {
  active_sessions: number;
  total_sessions_today: number;
  total_users: number;
  revenue_today: number;
}

export interface DashboardStationStats {
  total_stations: number;
  online_stations: number;
  offline_stations: number;
}

export interface DashboardStats {
  sessions: DashboardSessionStats;
  stations: DashboardStationStats;
}

// Undefined and null query values are left out by the client, so no params means no query.
export function listSessions(
  token?: string,
  params: ListSessionsParams = {},
  tenantId?: string,
): Promise<SessionListResponse> {
  return request('GET', '/sessions', { token, tenantId, params, reply: { listIn: 'sessions' } });
}

export function startSession(
  payload: SessionStartRequest,
  token?: string,
  tenantId?: string,
): Promise<SessionResponse> {
  return request('POST', '/sessions', { token, tenantId, body: payload, reply: 'object' });
}

// The JSON body leaves out keys whose value is undefined, so a stop without a note sends {}.
export function stopSession(
  sessionId: string,
  payload: SessionStopRequest,
  token?: string,
  tenantId?: string,
): Promise<SessionStopResponse> {
  return request('POST', `/sessions/${sessionId}/stop`, { token, tenantId, body: payload, reply: 'object' });
}

export function getDashboardStats(token?: string, tenantId?: string): Promise<DashboardStats> {
  return request('GET', '/stats/dashboard', { token, tenantId, reply: 'object' });
}
