import { request } from './request';

/** What a game may say about itself; the server may leave any of it out. */
interface GameDetails {
  description?: string;
  genre?: string;
  publisher?: string;
  release_year?: number;
  image_url?: string;
  banner_url?: string;
  executable_path?: string;
  launch_args?: string;
  min_specs?: Record<string, unknown>;
}

export interface Game extends GameDetails {
  id: string;
  name: string;
  is_popular: boolean;
  is_new: boolean;
  is_active: boolean;
  sort_order: number;
  play_count: number;
  total_play_minutes: number;
}

export interface Genre {
  name: string;
  count: number;
}

export interface CreateGameRequest extends GameDetails {
  name: string;
  is_popular?: boolean;
  is_new?: boolean;
  sort_order?: number;
}

export type UpdateGameRequest = Partial<CreateGameRequest> & { is_active?: boolean };

export interface PopularGame {
  id: string;
  name: string;
  genre?: string;
  image_url?: string;
  play_count: number;
  total_play_hours: number;
}

export interface GameFilters {
  genre?: string;
  popular_only?: boolean;
  new_only?: boolean;
  include_inactive?: boolean;
  search?: string;
}

// Absent filters are left out by the client, so no filters means no query string.
export function getGames(token?: string, tenantId?: string, params?: GameFilters): Promise<Game[]> {
  return request('GET', '/games', { token, tenantId, params, reply: 'list' });
}

export function getGenres(token?: string, tenantId?: string): Promise<Genre[]> {
  return request('GET', '/games/genres', { token, tenantId, reply: 'list' });
}

export function getPopularGames(token?: string, tenantId?: string, limit = 10): Promise<PopularGame[]> {
  return request('GET', '/games/stats/popular', { token, tenantId, params: { limit }, reply: 'list' });
}

export function createGame(data: CreateGameRequest, token?: string, tenantId?: string): Promise<Game> {
  return request('POST', '/games', { token, tenantId, body: data, reply: 'object' });
}

export function updateGame(gameId: string, data: UpdateGameRequest, token?: string, tenantId?: string): Promise<Game> {
  return request('PUT', `/games/${gameId}`, { token, tenantId, body: data, reply: 'object' });
}

export async function deleteGame(gameId: string, token?: string, tenantId?: string): Promise<void> {
  await request('DELETE', `/games/${gameId}`, { token, tenantId, reply: 'none' });
}
