import { queryOptions } from '@tanstack/react-query';
import { getGames, getGenres, getPopularGames } from './games.service';

const POPULAR_SHOWN = 5;

export const gameKeys = {
  library: (tenantId?: string) => ['games', tenantId] as const,
  genres: (tenantId?: string) => ['game-genres', tenantId] as const,
  popular: (tenantId?: string) => ['popular-games', tenantId] as const,
};

export const gameQueries = {
  /** The whole library, inactive games included. */
  library: (token?: string, tenantId?: string) =>
    queryOptions({
      queryKey: gameKeys.library(tenantId),
      queryFn: () => getGames(token, tenantId, { include_inactive: true }),
    }),
  genres: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: gameKeys.genres(tenantId), queryFn: () => getGenres(token, tenantId) }),
  popular: (token?: string, tenantId?: string) =>
    queryOptions({
      queryKey: gameKeys.popular(tenantId),
      queryFn: () => getPopularGames(token, tenantId, POPULAR_SHOWN),
    }),
};
