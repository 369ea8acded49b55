import { queryOptions } from '@tanstack/react-query';
import { getPlayer, getPlayerTransactions, listPlayers } from './players.service';

export const PLAYERS_PAGE_SIZE = 20;
const TRANSACTIONS_SHOWN = 50;
const ANALYTICS_PLAYERS = 20;

// Members are built on their family's root, so marking the root stale marks every member.
const club = (tenantId?: string) => ['players', tenantId] as const;
const allDetails = ['player-detail'] as const;
const allTransactions = ['player-transactions'] as const;

export const playerKeys = {
  /** Every search and page of the club's players. */
  club,
  page: (tenantId: string | undefined, search: string, page: number) => [...club(tenantId), search, page] as const,
  /** Every player's details, whichever club. */
  allDetails,
  detail: (playerId: string | undefined, tenantId?: string) => [...allDetails, playerId, tenantId] as const,
  allTransactions,
  transactions: (playerId: string | undefined, tenantId?: string) => [...allTransactions, playerId, tenantId] as const,
  /** The analytics page's list, apart from the players page's family. */
  analytics: (tenantId?: string) => ['players-analytics', tenantId] as const,
};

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
