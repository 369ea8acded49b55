import { queryOptions } from '@tanstack/react-query';
import { getStation, listStations } from './station.service';

// The push channel writes the club's list and the floor under these very values, and the side menu
// reads the list: the values stay as they are. Members are built on their family's root, so
// marking the root stale marks every member.
const allDashboards = ['stations-dashboard'] as const;
const club = (tenantId?: string) => ['stations', tenantId] as const;

export const stationKeys = {
  /**
   * The club's whole list: the reservations page fetches it, the push channel writes it, the side
   * menu reads it. Its key begins the stations page's list of each status filter.
   */
  club,
  /** The stations page's list for one status filter ('' for all); no push writes it. */
  list: (tenantId: string | undefined, filter: string) => [...club(tenantId), filter] as const,
  /** Every club's dashboard floor, for marking them stale after a station command. */
  allDashboards,
  dashboard: (tenantId?: string) => [...allDashboards, tenantId] as const,
  /** One station's details; the station id alone tells them apart. */
  detail: (stationId: string | null) => ['station', stationId] as const,
  cashPicker: (tenantId?: string) => ['stations-for-cash', tenantId] as const,
};

export const stationQueries = {
  club: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: stationKeys.club(tenantId), queryFn: () => listStations(token, {}, tenantId) }),
  list: (token: string | undefined, tenantId: string | undefined, filter: string) =>
    queryOptions({
      queryKey: stationKeys.list(tenantId, filter),
      queryFn: () => listStations(token, filter ? { status: filter } : {}, tenantId),
    }),
  // Asked for only while a station is selected.
  detail: (token: string | undefined, tenantId: string | undefined, stationId: string | null) =>
    queryOptions({ queryKey: stationKeys.detail(stationId), queryFn: () => getStation(stationId!, token, tenantId) }),
  dashboard: (token?: string, tenantId?: string) =>
    queryOptions({
      queryKey: stationKeys.dashboard(tenantId),
      queryFn: () => listStations(token, undefined, tenantId),
    }),
  cashPicker: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: stationKeys.cashPicker(tenantId), queryFn: () => listStations(token, {}, tenantId) }),
};
