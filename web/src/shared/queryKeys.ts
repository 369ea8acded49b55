/**
 * The query cache's keys, each spelled once. Pages read and mark entries through them, and the push
 * channel writes its entries through them, so no reader can drift from a writer. Each entity's query
 * options, beside its request module, build on these.
 */

const stationDashboards = ['stations-dashboard'] as const;

export const stationKeys = {
  /** The club's whole list: the reservations page fetches it, the push channel writes it, the side menu reads it. */
  club: (tenantId?: string) => ['stations', tenantId] as const,
  /** Every club's dashboard floor, for marking them stale after a station command. */
  dashboards: stationDashboards,
  /** The dashboard's floor; the push channel writes it between fetches. */
  dashboard: (tenantId?: string) => [...stationDashboards, tenantId] as const,
  /** One station's details; the station id alone tells them apart. */
  detail: (stationId: string | null) => ['station', stationId] as const,
  cashPicker: (tenantId?: string) => ['stations-for-cash', tenantId] as const,
};

/** The stations page's list for one status filter ('' for all); no push writes it. */
export const stationsQueryKey = (tenantId: string | undefined, filter: string) =>
  [...stationKeys.club(tenantId), filter] as const;

export const pcGroupKeys = {
  /** Shared by the PC groups page and the reservations page. */
  club: (tenantId?: string) => ['pcgroups', tenantId] as const,
  dashboard: (tenantId?: string) => ['pcgroups-dashboard', tenantId] as const,
};

// The push channel writes both entries whole.
export const reservationKeys = {
  club: (tenantId?: string) => ['reservations', tenantId] as const,
  dashboard: (tenantId?: string) => ['reservations-dashboard', tenantId] as const,
};

const allSessions = ['sessions'] as const;
const clubSessions = (tenantId?: string) => [...allSessions, tenantId] as const;

export const sessionKeys = {
  /** Every sessions entry: the push-fed one and each filter's pages. */
  all: allSessions,
  /** Written by the push channel; no page reads it. */
  club: clubSessions,
  page: (tenantId: string | undefined, statusFilter: string, page: number) =>
    [...clubSessions(tenantId), statusFilter, page] as const,
  analytics: (tenantId?: string) => ['sessions-analytics', tenantId] as const,
  /** Shared by the dashboard and the analytics page. */
  dashboardStats: (tenantId?: string) => ['dashboard-stats', tenantId] as const,
};

const clubPlayers = (tenantId?: string) => ['players', tenantId] as const;
const allPlayerDetails = ['player-detail'] as const;
const allPlayerTransactions = ['player-transactions'] as const;

export const playerKeys = {
  /** Every search and page of the club's players. */
  club: clubPlayers,
  page: (tenantId: string | undefined, search: string, page: number) =>
    [...clubPlayers(tenantId), search, page] as const,
  /** Every player's details, whichever club. */
  allDetails: allPlayerDetails,
  detail: (playerId: string | undefined, tenantId?: string) => [...allPlayerDetails, playerId, tenantId] as const,
  allTransactions: allPlayerTransactions,
  transactions: (playerId: string | undefined, tenantId?: string) =>
    [...allPlayerTransactions, playerId, tenantId] as const,
  analytics: (tenantId?: string) => ['players-analytics', tenantId] as const,
};

export const gameKeys = {
  library: (tenantId?: string) => ['games', tenantId] as const,
  genres: (tenantId?: string) => ['game-genres', tenantId] as const,
  popular: (tenantId?: string) => ['popular-games', tenantId] as const,
};

export const tariffKeys = {
  club: (tenantId?: string) => ['tariffs', tenantId] as const,
};

export const membershipKeys = {
  club: (tenantId?: string) => ['memberships', tenantId] as const,
};

export const cashKeys = {
  /** The operations of one type, or of all types while none is chosen. */
  list: (tenantId: string | undefined, type: string | undefined) => ['cash', tenantId, type] as const,
};

export const barKeys = {
  categories: (tenantId?: string) => ['bar-categories', tenantId] as const,
  items: (tenantId?: string) => ['bar-items', tenantId] as const,
};

const orderDashboards = ['bar-orders-dashboard'] as const;

export const orderKeys = {
  /** The bar page's orders of today. */
  today: (tenantId?: string) => ['orders', tenantId] as const,
  todayStats: (tenantId?: string) => ['orders-stats', tenantId] as const,
  /** Every club's dashboard order widget, for marking them stale after a status change there. */
  dashboards: orderDashboards,
  dashboard: (tenantId?: string) => [...orderDashboards, tenantId] as const,
  pendingBadge: (tenantId?: string) => ['orders-pending-sidebar', tenantId] as const,
};
