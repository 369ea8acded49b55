import { api } from '../shared/api';
import { buildHeaders } from './request-headers';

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
export async function getGames(token?: string, tenantId?: string, params?: GameFilters): Promise<Game[]> {
  const response = await api.get<Game[]>('/games', { params, headers: buildHeaders(token, tenantId) });
  return response.data;
}

export async function getGenres(token?: string, tenantId?: string): Promise<Genre[]> {
  const response = await api.get<Genre[]>('/games/genres', { headers: buildHeaders(token, tenantId) });
  return response.data;
}

export async function getPopularGames(token?: string, tenantId?: string, limit = 10): Promise<PopularGame[]> {
  const response = await api.get<PopularGame[]>('/games/stats/popular', {
    params: { limit },
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}

export async function createGame(data: CreateGameRequest, token?: string, tenantId?: string): Promise<Game> {
  const response = await api.post<Game>('/games', data, { headers: buildHeaders(token, tenantId) });
  return response.data;
}

export async function updateGame(gameId: string, data: UpdateGameRequest, token?: string, tenantId?: string): Promise<Game> {
  const response = await api.put<Game>(`/games/${gameId}`, data, { headers: buildHeaders(token, tenantId) });
  return response.data;
}

export async function deleteGame(gameId: string, token?: string, tenantId?: string): Promise<void> {
  await api.delete(`/games/${gameId}`, { headers: buildHeaders(token, tenantId) });
}
