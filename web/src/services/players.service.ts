import { request } from './request';

export interface PlayerResponse {
  id: string;
  username: string;
  created_at: string;
  balance: number;
  active_sessions: number;
  total_sessions: number;
  total_playtime_minutes: number;
}

export interface PlayerListResponse {
  players: PlayerResponse[];
  /** How many players match over all pages. */
  total: number;
}

export interface PlayerDetailResponse extends PlayerResponse {
  last_session_at: string | null;
}

export interface BalanceUpdateRequest {
  /** Positive puts money on the balance, negative takes it off. */
  amount: number;
  note?: string | null;
}

export interface BalanceUpdateResponse {
  transaction_id: string;
  type: string;
  amount: number;
  balance_before: number;
  balance_after: number;
}

export interface CreatePlayerRequest {
  username: string;
  password: string;
  full_name?: string;
  phone?: string;
  email?: string;
  initial_balance?: number | null;
}

export interface CreatePlayerResponse {
  id: string;
  username: string;
  balance: number;
  message: string;
}

export interface TransactionResponse {
  id: string;
  type: string;
  amount: number;
  balance_before: number;
  balance_after: number;
  note: string | null;
  created_at: string;
}

export interface TransactionListResponse {
  transactions: TransactionResponse[];
  total: number;
}

export interface ListPlayersParams {
  search?: string;
  /** Counted from 1. */
  page?: number;
  page_size?: number;
}

export interface PlayerTransactionsParams {
  page?: number;
  page_size?: number;
}

// Absent query values are left out by the client, so no params means no query string.
export function listPlayers(
  token?: string,
  params?: ListPlayersParams,
  tenantId?: string,
): Promise<PlayerListResponse> {
  return request('GET', '/players', { token, tenantId, params, reply: { listIn: 'players' } });
}

export function getPlayer(playerId: string, token?: string, tenantId?: string): Promise<PlayerDetailResponse> {
  return request('GET', `/players/${playerId}`, { token, tenantId, reply: 'object' });
}

export function updatePlayerBalance(
  playerId: string,
  payload: BalanceUpdateRequest,
  token?: string,
  tenantId?: string,
): Promise<BalanceUpdateResponse> {
  return request('POST', `/players/${playerId}/balance`, { token, tenantId, body: payload, reply: 'object' });
}

export function createPlayer(
  payload: CreatePlayerRequest,
  token?: string,
  tenantId?: string,
): Promise<CreatePlayerResponse> {
  return request('POST', '/players', { token, tenantId, body: payload, reply: 'object' });
}

export function getPlayerTransactions(
  playerId: string,
  params?: PlayerTransactionsParams,
  token?: string,
  tenantId?: string,
): Promise<TransactionListResponse> {
  return request('GET', `/players/${playerId}/transactions`, {
    token,
    tenantId,
    params,
    reply: { listIn: 'transactions' },
  });
}
