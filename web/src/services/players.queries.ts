import { queryOptions } from '@tanstack/react-query';
import { playerKeys } from '../shared/queryKeys';
import { getPlayer, getPlayerTransactions, listPlayers } from './players.service';

export const PLAYERS_PAGE_SIZE = 20;
const TRANSACTIONS_SHOWN = 50;
const ANALYTICS_PLAYERS = 20;

export const playerQueries = {
  /** One page of the players whose name matches the search; an empty search asks for all. */
  page: (token: string | undefined, tenantId: string | undefined, search: string, page: number) =>
    queryOptions({
      queryKey: playerKeys.page(tenantId, search, page),
      queryFn: () => listPlayers(token, { search: search || undefined, page, page_size: PLAYERS_PAGE_SIZE }, tenantId),
    }),
  // The two of the selected player, asked for only while one is selected.
  detail: (token: string | undefined, tenantId: string | undefined, playerId: string | undefined) =>
    queryOptions({
      queryKey: playerKeys.detail(playerId, tenantId),
      queryFn: () => getPlayer(playerId!, token, tenantId),
    }),
  transactions: (token: string | undefined, tenantId: string | undefined, playerId: string | undefined) =>
    queryOptions({
      queryKey: playerKeys.transactions(playerId, tenantId),
      queryFn: () => getPlayerTransactions(playerId!, { page_size: TRANSACTIONS_SHOWN }, token, tenantId),
    }),
  analytics: (token?: string, tenantId?: string) =>
    queryOptions({
      queryKey: playerKeys.analytics(tenantId),
      queryFn: () => listPlayers(token, { page_size: ANALYTICS_PLAYERS }, tenantId),
    }),
};
